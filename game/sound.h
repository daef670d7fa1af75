// The game's sound effects: the drag ratchet, the match and landing sounds, the
// whooshes of a removal, undo, and the interface's pops and scroll clicks.
//
// Every effect is silent while `global.sfx_muted` is set. Game-screen sounds run
// as actions on `gs.view.main_scene` and end with the screen; interface sounds run on
// the root scene and play on across screens.
#pragma once

#include <memory>
#include <string>

namespace vt {

struct game_state;
struct board_view_sounds;
class node;
class action;
class sound_buffer;
using node_ptr = std::shared_ptr<node>;
using action_ptr = std::shared_ptr<action>;
using sound_ptr = std::shared_ptr<sound_buffer>;

// Remembers the root scene for the interface sounds and turns sound effects on
// (`global.sfx_muted` = false), so every run starts with them on. The effect files
// are read on the root scene from the second frame on, one a frame (each once per
// run); one asked for sooner is read when asked.
void load_sound_effects(const node_ptr& root);

// The game's sounds for a drawn board (board_view::sounds), played on the view's
// main_scene.
board_view_sounds game_view_sounds();
// The game screen's sound timers back to 0 and its view's sounds set to the game's;
// each time a game screen is built.
void init_game_audio(game_state& gs);
// The drag ratchet and the full-flip match sound; every frame from game_update.
void update_game_audio(game_state& gs);
// How long the ratchet can go without a frame: until a tooth the held drag has
// earned may sound (0 when it may now), `rest_forever` when none is earned.
double game_audio_rest(const game_state& gs);

void play_matched(game_state& gs);       // at most once per 0.2 s of frame time
void start_auto_unwind(game_state& gs);  // the looping turn-back ratchet, slot "wind"
void stop_wind_audio(game_state& gs);    // stops slot "wind", muted or not
// The board view's sounds, played on the screen's scene (board_view::main_scene).
void play_matched2(const node_ptr& scene);   // the opening's landing
void play_disappear(const node_ptr& scene);  // the next whoosh, 0.1 s late
void play_undo(const node_ptr& scene);
void play_scrollclick();
void play_ui_pop();
void play_ui_pop2();

// An action that plays one sound: it starts at once (or, with start_now false,
// on its first step), keeps a stream fed, finishes when a non-looping sound has
// ended, and stops the sound when it is dropped (its slot replaced, its node
// taken out of the scene).
action_ptr sound_action(const sound_ptr& sound, float gain, float pitch, bool loop, bool start_now = true);

// An effect sound by its file stem ("windup"), read now if it was not yet;
// nullptr for an unknown stem or a missing file.
sound_ptr effect_sound(const std::string& stem);
// Whether the effect's file has been read (or found missing) in this run.
bool effect_sound_read(const std::string& stem);

// Replaces a loaded sound (tests use tones of known length).
void set_effect_sound(const std::string& stem, sound_ptr sound);
// Drops every effect read so far (tests of the reading).
void forget_effect_sounds();

// The full path of a sound file in the data ("sounds/<file>"), "" when absent.
std::string sound_file_path(const std::string& file);

}  // namespace vt
