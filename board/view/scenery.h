// Scenery the game does not show: a sea with a wavy shore, a burst of sand grains, a
// flat backdrop. Each is a self-contained piece of scene over the platform's scene
// graph, kept for trying looks around the board.
#pragma once

#include <functional>

#include "board/view/board_view.h"
#include "platform/scene.h"

namespace vt {

// The sea: a water-coloured rectangle left of x = 0 (x -4000..0, y -1000..1000) with
// a shore of 100 strips whose right side waves out to x = 50 + 50 sin(0.3 i). Built
// on the first call and shared.
node_ptr sea_node();

// A burst of sand grains over the rectangle of centre (x, y) and size w x h:
// min(2000, w h / 80) grains drifting at 20° ± 5°, background-coloured. It emits for
// 0.7 s, lets the last grains die for 2 s, then calls `ondone` once.
node_ptr make_sand(float x, float y, float w, float h, std::function<void()> ondone = nullptr);

// A flat backdrop reaching 1000 units past every edge of the window, in the colour
// `bg_color` of bv.state (four components; the palette's background when the record
// carries none). Stored as bv.bg_node, not added to any scene.
void create_bg(board_view& bv);

}  // namespace vt
