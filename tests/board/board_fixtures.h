// Small helpers for building boards in tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/board_rules.h"

namespace vt::test {

// A board whose tiles are given row by row, each as its rings' uniform colours from
// ring 1 inward (missing rings empty).
inline board_state uniform_board(int rows, int cols, int depth, const std::vector<std::vector<int>>& tiles,
                                 board_mode mode = board_mode::puzzle) {
    board_state s;
    s.name = "TEST";
    s.mode = std::move(mode);
    s.num_rows = rows;
    s.num_cols = cols;
    s.depth = depth;
    s.match_sz = 3;
    s.cells.assign(s.cell_count(), 0);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            const auto& t = tiles[static_cast<std::size_t>((i - 1) * cols + (j - 1))];
            for (int k = 1; k <= depth && k <= static_cast<int>(t.size()); ++k)
                for (int e = 0; e < 4; ++e) s.edge(i, j, k, e) = t[static_cast<std::size_t>(k - 1)];
        }
    return s;
}

inline void set_ring(board_state& s, int i, int j, int k, const ring_edges& r) {
    for (int e = 0; e < 4; ++e) s.edge(i, j, k, e) = r[static_cast<std::size_t>(e)];
}

inline ring_edges get_ring(const board_state& s, int i, int j, int k) {
    return {s.edge(i, j, k, 0), s.edge(i, j, k, 1), s.edge(i, j, k, 2), s.edge(i, j, k, 3)};
}

// Uniform ring colours of one tile (left edge of each ring).
inline std::vector<int> tile_rings(const board_state& s, int i, int j) {
    std::vector<int> out;
    for (int k = 1; k <= s.depth; ++k) out.push_back(s.edge(i, j, k, 0));
    return out;
}

inline std::vector<std::pair<int, int>> positions(const std::vector<match_record>& m) {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : m) out.emplace_back(r.row, r.col);
    return out;
}

}  // namespace vt::test
