#include "game/music.h"

#include <map>

#include "game/global_state.h"
#include "game/sound.h"
#include "platform/actions.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace vt {

namespace {

constexpr double first_gap = 3.0;      // silence before the first track of the run
constexpr double between_gap = 20.0;   // silence after each track
constexpr double missing_track_retry = 1.0;
constexpr float chord_gain = 0.5f;
constexpr int chord_count = 6;

struct music_state {
    std::weak_ptr<node> root;
    sound_ptr track;                  // the track playing, read when it starts
    std::map<int, sound_ptr> chords;  // chords read on first use, by number
    std::vector<std::string> bag;
    double gap = first_gap;
    std::string current;  // the track playing, "" when none
    voice_ptr current_voice;
    int next_chord = 1;
};

music_state& ms() {
    static music_state m;
    return m;
}

bool muted() { return global.is_music_muted(); }

void refill_bag() {
    auto& m = ms();
    m.bag = music_track_files();
    shuffle(m.bag, general_random());
}

// One frame of the music loop.
void music_frame(double dt) {
    auto& m = ms();
    if (m.gap > 0) {
        m.gap -= dt;
        return;
    }
    if (!m.current.empty() && (!m.current_voice || m.current_voice->finished())) {
        m.current.clear();
        m.current_voice.reset();
        m.track.reset();
        m.gap = between_gap;
        return;
    }
    if (m.current.empty()) {
        if (m.bag.empty()) refill_bag();
        // A track whose file has not arrived yet (the browser fetches the music after
        // the first frame) stays next in the bag and is looked for again shortly.
        const std::string path = sound_file_path(m.bag.back());
        if (path.empty()) {
            m.gap = missing_track_retry;
            return;
        }
        m.current = m.bag.back();
        m.bag.pop_back();
        // Only the track about to play is held (kept encoded, decoded as it plays).
        m.track = load_sound(path, true);
        m.current_voice = play_sound(m.track, play_params{});
    }
    if (m.current_voice) m.current_voice->update();
}

// The music loop as an action: it draws nothing, sleeps through the gaps and
// feeds a playing stream a few times a second (its queue holds most of a second).
class music_loop : public action {
public:
    double update(double dt) override {
        music_frame(dt);
        return -1;
    }
    double rest() const override {
        const auto& m = ms();
        return m.gap > 0 ? m.gap : stream_feed_interval;
    }
    bool draws() const override { return false; }

private:
    // A stream keeps about 0.75 s queued (platform/audio.cpp): feeding it four times a
    // second leaves half a second to spare and wakes a resting loop no more than needed.
    static constexpr double stream_feed_interval = 0.25;
};

}  // namespace

const std::vector<std::string>& music_track_files() {
    static const std::vector<std::string> files = {"music10.ogg", "music11.ogg", "music9.ogg", "music6.ogg",
                                                   "music3.ogg",  "music7.ogg",  "music4.ogg", "music8.ogg",
                                                   "music1.ogg",  "music5.ogg",  "music2.ogg"};
    return files;
}

void load_music(const node_ptr& root, const std::string& first_level) {
    auto& m = ms();
    m.root = root;
    m.bag = music_track_files();
    if (!first_level.empty() && global.is_puzzle_complete(first_level)) shuffle(m.bag, general_random());
    m.gap = first_gap;
    m.current.clear();
    m.current_voice.reset();
    m.track.reset();
    m.next_chord = 1;
    play_music();
}

void play_music() {
    if (muted()) return;
    auto root = ms().root.lock();
    if (!root) return;
    root->run("music", std::make_shared<music_loop>());
}

void stop_music() {
    auto& m = ms();
    if (auto root = m.root.lock()) root->stop("music");
    // The track stops with the loop; when the loop comes back it counts as ended.
    if (m.current_voice) m.current_voice->stop();
}

void fadein_complete_music() {
    if (muted()) return;
    auto& m = ms();
    int n = m.next_chord;
    m.next_chord = n % chord_count + 1;
    auto root = m.root.lock();
    auto it = m.chords.find(n);
    if (it == m.chords.end()) {
        const std::string path = sound_file_path("chord" + std::to_string(n) + ".ogg");
        it = m.chords.emplace(n, path.empty() ? nullptr : load_sound(path, true)).first;
    }
    sound_ptr chord = it->second;
    if (root && chord) root->run(sound_action(chord, chord_gain, 1.0f, false));
}

music_status get_music_status() {
    auto& m = ms();
    return {m.bag, m.gap, m.current, m.next_chord};
}

}  // namespace vt
