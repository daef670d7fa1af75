// The Daily item's content in the main menu: the day's puzzles. `main_menu` is
// the menu's screen node, whose exit() the panel calls before starting a puzzle.
#pragma once

#include <memory>

#include "platform/scene.h"

namespace vt {

class main_menu_node;

node_ptr create_daily_menu(float x1, float y1, float x2, float y2, const std::shared_ptr<main_menu_node>& main_menu);

}  // namespace vt
