// The six completion chords: a harp sweep up a wide chord, bells on top, a pad
// blooming underneath. They sound over whatever track plays, so they are
// built from soft, open voicings.
#include "tools/synth/instruments.h"
#include "tools/synth/sounds.h"

namespace synth {

buffer make_chord(int number) {
    static const std::vector<std::vector<int>> voicings = {
        {48, 55, 64, 67, 71, 74, 79},  // C major nine
        {41, 53, 57, 60, 64, 67, 72},  // F major nine
        {45, 52, 57, 59, 60, 64, 71},  // A minor, added ninth
        {50, 57, 62, 66, 69, 73, 76},  // D major nine
        {51, 58, 62, 67, 70, 74, 77},  // E-flat major seven
        {43, 50, 59, 62, 64, 69, 74},  // G six-nine
    };
    if (number < 1 || number > 6) return {};
    const auto& v = voicings[std::size_t(number - 1)];
    const double length = 4.5;
    buffer dry(2, length), wet_send(2, length);
    for (std::size_t k = 0; k < v.size(); ++k) {
        double at = 0.01 + 0.065 * k;
        double pan = -0.6 + 1.2 * double(k) / (v.size() - 1);
        render_note(dry, instrument::harp, at, v[k], 2.2, 0.55 - 0.03 * k, pan, std::uint32_t(number * 10 + k));
        render_note(wet_send, instrument::pad, 0.0, v[k], 2.0, 0.10, pan, std::uint32_t(number * 20 + k));
    }
    for (std::size_t k = v.size() - 3; k < v.size(); ++k)
        render_note(dry, instrument::celesta, 0.05 + 0.065 * k + 0.12, v[k] + 12, 0.8, 0.3, 0.3, 0);
    dry.ensure(std::size_t(length * rate));
    wet_send.ensure(dry.frames());
    buffer out(2, length);
    reverb rv(0.86, 0.45);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        double l = dry.s[2 * i] + wet_send.s[2 * i], r = dry.s[2 * i + 1] + wet_send.s[2 * i + 1];
        float wl, wr;
        rv.process(float(0.25 * (l + r)), wl, wr);
        out.s[2 * i] = float(l + wl);
        out.s[2 * i + 1] = float(r + wr);
    }
    finish(out, -3.0, 0.002, 1.2);
    return out;
}

std::vector<sound_job> all_sounds() {
    std::vector<sound_job> jobs;
    // Music first: the longest renders start first.
    for (int i = 1; i <= 11; ++i) jobs.push_back({"music" + std::to_string(i) + ".ogg", 2, 0.3f});
    for (int i = 1; i <= 6; ++i) jobs.push_back({"chord" + std::to_string(i) + ".ogg", 2, 0.4f});
    for (const char* e : {"windup", "unwind", "matched", "matched2", "whoosh1", "whoosh2", "whoosh3", "whoosh4",
                          "undo", "pop", "scrollclick"})
        jobs.push_back({std::string(e) + ".ogg", 1, 0.5f});
    return jobs;
}

buffer render(const std::string& file) {
    auto strip = [&](const char* prefix) -> int {
        std::size_t n = std::char_traits<char>::length(prefix);
        if (file.compare(0, n, prefix) != 0 || file.size() < n + 5) return 0;
        std::string mid = file.substr(n, file.size() - n - 4);
        if (mid.empty() || mid.find_first_not_of("0123456789") != std::string::npos) return 0;
        return std::stoi(mid);
    };
    if (file.size() < 5 || file.substr(file.size() - 4) != ".ogg") return {};
    if (int n = strip("music")) return make_track(n);
    if (int n = strip("chord")) return make_chord(n);
    return make_effect(file.substr(0, file.size() - 4));
}

}  // namespace synth
