#include "generator/earlier/shape_outline.h"

#include <algorithm>

namespace vt::shape_outline {

occupancy_grid make_occupancy_grid(int num_rows, int num_cols, int depth) {
    occupancy_grid g;
    num_rows = std::max(0, num_rows);
    num_cols = std::max(0, num_cols);
    g.rows = num_rows + 2 * grid_margin;
    g.cols = num_cols + 2 * grid_margin;
    g.cells.assign(static_cast<std::size_t>(g.rows * g.cols), 0);
    for (int r = 0; r < num_rows; ++r)
        for (int c = 0; c < num_cols; ++c)
            g.cells[static_cast<std::size_t>((r + grid_margin) * g.cols + c + grid_margin)] = depth;
    return g;
}

bool gen_puzzle(outline_state& s) {
    s.grid = make_occupancy_grid(s.num_rows, s.num_cols, s.depth);
    s.shapes.clear();
    // Here the outline would place the last pair of groups with a flip, then add
    // groups and flips in turn up to 1000 times. Neither step was ever written.
    return false;
}

}  // namespace vt::shape_outline
