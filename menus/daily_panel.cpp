#include "menus/daily_panel.h"

#include "menus/daily_menu.h"
#include "menus/main_menu.h"

namespace vt {

// The Daily panel itself lives in menus/daily_menu.cpp.
node_ptr create_daily_menu(float x1, float y1, float x2, float y2, const std::shared_ptr<main_menu_node>& main_menu) {
    return create_daily_panel(x1, y1, x2, y2, main_menu);
}

}  // namespace vt
