// What the board's view asks of the game around it: the sounds it starts, the
// player's colour-blind option and the platform flag. The game installs these at
// start-up; until then the sounds are silent, colour-blind mode is off and the
// platform counts as a desktop.
//
//   vt::view_hooks::play_undo = [](vt::game_state& gs) { play_sound(gs, "undo"); };
//   vt::view_hooks::colorblind_mode = [] { return global.colorblind_mode.value_or(false); };
//
// An unset hook is skipped.
#pragma once

#include <functional>

namespace vt {

struct game_state;

namespace view_hooks {
// When a removal's rings start to fly away.
inline std::function<void(game_state&)> play_disappear;
// When an undo takes back a move, and when undo-all finds entries.
inline std::function<void(game_state&)> play_undo;
// In the opening's end step.
inline std::function<void(game_state&)> play_matched2;
// The player's colour-blind option and the platform flag (true on phones), read when
// a board of the game is built (game_view_settings); a board keeps what it was built
// with.
inline std::function<bool()> colorblind_mode;
inline std::function<bool()> is_mobile;
}  // namespace view_hooks

// The hooks' answers, false when unset.
inline bool view_colorblind_mode() { return view_hooks::colorblind_mode && view_hooks::colorblind_mode(); }
inline bool view_is_mobile() { return view_hooks::is_mobile && view_hooks::is_mobile(); }

}  // namespace vt
