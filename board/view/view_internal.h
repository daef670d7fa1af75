// Helpers shared by the board view's source files.
#pragma once

#include "board/view/board_view.h"
#include "board/view/ring_mesh.h"

namespace vt::view_detail {

// The ring's first vertex in bv.quads (64 vertices follow).
board_vertex* ring_vertices(board_view& bv, int i, int j, int k);
const ring_corners& rest_corners(const board_view& bv, int i, int j, int k);
void write_corners(board_view& bv, int i, int j, int k, const ring_corners& c);
// A colour number as the programs take it: through the colour-blind map when the
// view was built colour-blind.
int view_color(const board_view& bv, int c);
// Every ring of the tile redrawn at rest from `s`, a board of the drawn board's shape
// (the board as it stood before the rules moved on).
void draw_tile_from(board_view& bv, const board_state& s, int row, int col);
// The ring's corners inside `bounds`, whatever the cells hold now.
void place_ring(board_view& bv, int i, int j, int k, const ring_bounds& bounds);

}  // namespace vt::view_detail
