// The game's sound effects, each built from a few oscillators and filtered noise.
#include "tools/synth/sounds.h"

#include "tools/synth/instruments.h"

namespace synth {

namespace {

// A ratchet tooth: a bright click over a short wooden body. The sound's length
// sets how fast the ratchet may tick, so the tail is kept short and quiet.
buffer tick(double length, double ping_hz, double body_hz, double brightness, std::uint32_t seed) {
    buffer b(1, length);
    noise nz(seed);
    svf hp;
    hp.set(ping_hz, 6);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = double(i) / rate;
        double n = nz.white() * std::exp(-t / 0.0018);
        double lo, bp, hi;
        hp.step(n, lo, bp, hi);
        double ping = std::sin(two_pi * ping_hz * t) * std::exp(-t / 0.006);
        double body = std::sin(two_pi * body_hz * t) * std::exp(-t / 0.011);
        b.s[i] = float(brightness * (0.6 * bp + 0.35 * ping) + 0.5 * body);
    }
    finish(b, -4.0, 0.0004, 0.004);
    return b;
}

buffer whoosh(double length, double f_from, double f_to, double peak_at, std::uint32_t seed) {
    buffer b(1, length);
    noise nz(seed);
    svf bpf, bpf2;
    lowpass1 soft;  // takes the hiss off the top
    soft.set(5000);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = double(i) / rate, u = t / length;
        double f = f_from * std::pow(f_to / f_from, u);
        if ((i & 15) == 0) {
            bpf.set(f, 3.5);
            bpf2.set(f * 1.6, 4.5);
        }
        double x = nz.white();
        double lo, bp, hi, lo2, bp2, hi2;
        bpf.step(x, lo, bp, hi);
        bpf2.step(x, lo2, bp2, hi2);
        // Swells in, falls away: an airy rush.
        double env = u < peak_at ? std::pow(u / peak_at, 1.6) : std::pow((1 - u) / (1 - peak_at), 2.2);
        b.s[i] = float(env * soft(0.7 * bp + 0.3 * bp2));
    }
    finish(b, -6.0, 0.003, 0.03);
    return b;
}

}  // namespace

buffer make_effect(const std::string& name) {
    if (name == "windup") return tick(0.052, 3400, 1250, 1.0, 11);
    if (name == "unwind") return tick(0.058, 2600, 900, 0.8, 12);
    if (name == "scrollclick") {
        buffer b = tick(0.028, 4200, 1900, 0.7, 13);
        for (float& x : b.s) x *= float(db(-6));
        return b;
    }
    if (name == "whoosh1") return whoosh(0.48, 500, 2600, 0.35, 21);
    if (name == "whoosh2") return whoosh(0.52, 700, 3200, 0.45, 22);
    if (name == "whoosh3") return whoosh(0.46, 2400, 650, 0.30, 23);
    if (name == "whoosh4") return whoosh(0.56, 450, 1900, 0.55, 24);
    if (name == "pop") {
        // A bubble: a sine that sweeps upwards as it dies.
        buffer b(1, 0.11);
        double ph = 0;
        for (std::size_t i = 0; i < b.frames(); ++i) {
            double t = double(i) / rate;
            double f = 380 + 900 * (1 - std::exp(-t / 0.018));
            ph += two_pi * f / rate;
            double env = std::min(1.0, t / 0.0015) * std::exp(-t / 0.022);
            b.s[i] = float(env * (std::sin(ph) + 0.15 * std::sin(2 * ph)));
        }
        finish(b, -5.0, 0.0005, 0.01);
        return b;
    }
    if (name == "matched") {
        // A bright two-note chime, the fifth above answering the root.
        buffer b(1, 1.1);
        render_note(b, instrument::celesta, 0.0, 84, 0.25, 0.8, 0);
        render_note(b, instrument::marimba, 0.0, 84, 0.25, 0.5, 0);
        render_note(b, instrument::celesta, 0.07, 91, 0.3, 0.7, 0);
        render_note(b, instrument::marimba, 0.07, 91, 0.3, 0.4, 0);
        b.s.resize(std::size_t(1.1 * rate));
        finish(b, -3.0, 0.0005, 0.15);
        return b;
    }
    if (name == "matched2") {
        // The board lands: a soft low thump under a warm major chord.
        buffer b(1, 1.6);
        double ph = 0;
        for (std::size_t i = 0; i < b.frames(); ++i) {
            double t = double(i) / rate;
            double f = 70 + 60 * std::exp(-t / 0.03);
            ph += two_pi * f / rate;
            b.s[i] += float(0.9 * std::min(1.0, t / 0.002) * std::exp(-t / 0.09) * std::sin(ph));
        }
        const double notes[4] = {60, 67, 72, 76};
        for (int k = 0; k < 4; ++k) {
            render_note(b, instrument::vibes, 0.01 + 0.025 * k, notes[k], 0.5, 0.35, 0);
            render_note(b, instrument::celesta, 0.01 + 0.025 * k, notes[k] + 12, 0.4, 0.18, 0);
        }
        b.s.resize(std::size_t(1.6 * rate));
        finish(b, -3.0, 0.0005, 0.3);
        return b;
    }
    if (name == "undo") {
        // A reversed breath with a falling two-note blip: time running back.
        buffer b = whoosh(0.36, 2800, 700, 0.75, 31);
        for (float& x : b.s) x *= 0.35f;
        render_note(b, instrument::marimba, 0.05, 79, 0.1, 0.55, 0);
        render_note(b, instrument::marimba, 0.14, 74, 0.15, 0.6, 0);
        b.s.resize(std::size_t(0.55 * rate));
        finish(b, -4.0, 0.001, 0.08);
        return b;
    }
    return {};
}

}  // namespace synth
