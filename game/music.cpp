/*
 * Runs a playlist as a per-frame action on the root node and plays short completion chords beside
 * it. Loading fills one shared state, which the frame step then moves from silence to a track and
 * back to silence, taking names from the back of a bag. Loading has to come first: without a root
 * that is still alive, no loop starts and no chord sounds. Muting is tested only when the loop
 * starts or a chord is asked for, so a loop already running has to be stopped explicitly.
 */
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
constexpr float chord_gain = 0.5f;
constexpr int chord_count = 6;

struct music_state {
    // Weak, so the music state does not keep the scene alive.
    std::weak_ptr<node> root;
    std::map<std::string, sound_ptr> tracks;  // by file name
    std::vector<sound_ptr> chords;            // chord1 .. chord6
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
    // The frame that uses up the gap still returns, so the track starts on the next one.
    if (m.gap > 0) {
        m.gap -= dt;
        return;
    }
    // A track that got no voice counts as ended too, so it costs its turn and a 20 second gap
    // instead of stalling the loop.
    if (!m.current.empty() && (!m.current_voice || m.current_voice->finished())) {
        m.current.clear();
        m.current_voice.reset();
        m.gap = between_gap;
        return;
    }
    if (m.current.empty()) {
        if (m.bag.empty()) refill_bag();
        m.current = m.bag.back();
        m.bag.pop_back();
        auto it = m.tracks.find(m.current);
        m.current_voice = play_sound(it == m.tracks.end() ? nullptr : it->second, play_params{});
    }
    if (m.current_voice) m.current_voice->update();
}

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
    if (m.tracks.empty()) {
        for (const auto& f : music_track_files()) {
            std::string path = sound_file_path(f);
            m.tracks[f] = path.empty() ? nullptr : load_sound(path, true);
        }
        m.chords.clear();
        for (int i = 1; i <= chord_count; ++i) {
            std::string path = sound_file_path("chord" + std::to_string(i) + ".ogg");
            // A chord without a file leaves a null in its place, so chord n stays at index n - 1.
            m.chords.push_back(path.empty() ? nullptr : load_sound(path, true));
        }
    }
    // Drawn from the back, the unshuffled list starts with music2.ogg, then music5.ogg, then
    // music1.ogg.
    m.bag = music_track_files();
    if (!first_level.empty() && global.is_puzzle_complete(first_level)) shuffle(m.bag, general_random());
    m.gap = first_gap;
    m.current.clear();
    m.current_voice.reset();
    m.next_chord = 1;
    play_music();
}

void play_music() {
    if (muted()) return;
    auto root = ms().root.lock();
    if (!root) return;
    root->run("music", every_frame(music_frame));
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
    // Stays within 1 to 6: 5 gives 5 % 6 + 1 = 6, and 6 gives 0 + 1 = 1. The turn passes even when
    // the chord cannot be played.
    m.next_chord = n % chord_count + 1;
    auto root = m.root.lock();
    sound_ptr chord = n - 1 < int(m.chords.size()) ? m.chords[std::size_t(n - 1)] : nullptr;
    if (root && chord) root->run(sound_action(chord, chord_gain, 1.0f, false));
}

music_status get_music_status() {
    auto& m = ms();
    return {m.bag, m.gap, m.current, m.next_chord};
}

}  // namespace vt
