// The sounds the board's view starts. The game installs these at start-up; until
// then they are silent. (What the view is built with comes in a view_settings.)
//
//   vt::view_hooks::play_undo = [](vt::board_view& v) { play_sound(v.main_scene, "undo"); };
//
// An unset hook is skipped.
#pragma once

#include <functional>

namespace vt {

struct board_view;

namespace view_hooks {
// When a removal's rings start to fly away.
inline std::function<void(board_view&)> play_disappear;
// When an undo takes back a move, and when undo-all finds entries.
inline std::function<void(board_view&)> play_undo;
// In the opening's end step.
inline std::function<void(board_view&)> play_matched2;
}  // namespace view_hooks

}  // namespace vt
