// Loading the game's modules at start-up, after the window exists: the board view's
// hooks, sound effects and music, the language, the interface atlases and the store
// layer.
#pragma once

namespace vt {

// Once per run, after init_window_module().
void load_game_modules();

}  // namespace vt
