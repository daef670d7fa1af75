// Helpers shared by the board view's source files.
#pragma once

#include "board/game_state.h"
#include "board/view/board_view.h"
#include "board/view/ring_mesh.h"

namespace vt::view_detail {

// The ring inset ε: 0.025 on phones, 0.05 elsewhere, fixed at first use.
float ring_inset();
// The ring's first vertex in gs.quads (64 vertices follow).
board_vertex* ring_vertices(game_state& gs, int i, int j, int k);
const ring_corners& rest_corners(const game_state& gs, int i, int j, int k);
void write_corners(game_state& gs, int i, int j, int k, const ring_corners& c);
// A colour number as the programs take it: through the colour-blind map when the
// option is on.
int view_color(const game_state& gs, int c);

}  // namespace vt::view_detail
