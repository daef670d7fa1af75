// Background music and completion chords.
//
// Eleven tracks play one at a time with silence between them, drawn from a bag
// so none repeats before all have played; a new player hears them in a fixed
// order. Six chords take turns when a puzzle is solved or an infinite game ends
// on a best score. Both follow `global.music_muted` only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vt {

class node;
using node_ptr = std::shared_ptr<node>;

// The track files in list order; the bag hands them out from its end.
const std::vector<std::string>& music_track_files();

// Builds the bag (shuffled when `first_level` is solved in `global.puzzle_complete`),
// and starts the music with play_music(). A track is read when it is about to
// play and let go when it ends; a chord is read when first played (both kept
// encoded, decoded while they play). The root scene carries the music loop and
// the chords.
void load_music(const node_ptr& root, const std::string& first_level);

// Installs the music loop as the root scene's action "music" unless music is muted.
void play_music();
// Cancels the action "music"; the playing track stops with it.
void stop_music();
// Plays the next completion chord at gain 0.5 unless music is muted.
void fadein_complete_music();

// For tests: the bag (next track at the back), the gap still to wait, the track
// playing ("" when none) and the next chord's number.
struct music_status {
    std::vector<std::string> bag;
    double gap;
    std::string current;
    int next_chord;
};
music_status get_music_status();

}  // namespace vt
