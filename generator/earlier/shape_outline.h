// The second earlier generator: the start of a shape-based generator that was never
// finished, kept as the outline it is. It lays an occupancy grid over the board with
// a margin of 10 cells on every side (0 in the margin, the board's depth on the
// board: the rings each tile can still take) and holds an empty list of shapes. Its
// gen_puzzle would place a last pair of groups with a flip, then alternate adding
// groups and flips up to 1000 times; those steps were never written, so it places
// nothing. The game loads none of this.
#pragma once

#include <vector>

namespace vt::shape_outline {

inline constexpr int grid_margin = 10;

// Cells of the board and its margin: row r, column c of the board (from 1) sit at
// grid row r - 1 + margin, grid column c - 1 + margin.
struct occupancy_grid {
    int rows = 0, cols = 0;  // including the margin on both sides
    std::vector<int> cells;  // row-major

    int at(int grid_row, int grid_col) const { return cells[static_cast<std::size_t>(grid_row * cols + grid_col)]; }
    // The cell of board tile (row, col).
    int tile(int row, int col) const { return at(row - 1 + grid_margin, col - 1 + grid_margin); }
};

occupancy_grid make_occupancy_grid(int num_rows, int num_cols, int depth);

// One group's shape as the outline meant to place it: tile offsets from an anchor.
struct shape {
    std::vector<std::pair<int, int>> offsets;
};

struct outline_state {
    int num_rows = 0, num_cols = 0, depth = 1;
    occupancy_grid grid;
    std::vector<shape> shapes;  // empty: no shape was ever listed
};

// The outline's entry: builds the grid and the (empty) shape list and returns false,
// for its placing steps do not exist.
bool gen_puzzle(outline_state& s);

}  // namespace vt::shape_outline
