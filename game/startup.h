// Start-up of the game program: the window module (platform flag, persistent
// record, palette, window, root node) and the program-wide root node.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"
#include "platform/window.h"

namespace vt {

// The program-wide root node, installed as the window's scene. A screen is shown
// by replacing its children; actions that outlive a screen run on it.
extern node_ptr root_scene;

// The window settings of the game: logical 16/9 × 711 by 750 on desktop and 400 by
// 711 on phones, depth buffer, high-DPI, 4× multisampling except in the browser
// build ("html"), full screen when `fullscreen` is set, clear colour `clear_rgb`.
window_settings game_window_settings(bool mobile, bool fullscreen, const std::string& platform,
                                     unsigned clear_rgb);

// Runs the window module once: sets `is_mobile`, loads `global_state`, loads the
// palette, creates the window and `root_scene` and installs it as the window's
// scene. A second call does nothing. `before_window` runs once the record is read,
// just before the window is made (the game starts reading its first pictures there).
void init_window_module(const std::function<void()>& before_window = nullptr);

// Starts reading the pictures the first screen needs on a worker thread while the
// window opens: the font atlas of the record's language, the sprites and the tiles.
void prefetch_first_pictures();

}  // namespace vt
