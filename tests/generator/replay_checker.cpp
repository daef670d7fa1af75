#include "tests/generator/replay_checker.h"

#include <cstdio>
#include <set>

#include "board/board_move.h"
#include "board/board_rules.h"

namespace vt::testing {

namespace {

// A format may use fewer than four numbers, since snprintf ignores surplus arguments. Text beyond
// 255 characters is cut off.
std::string fmt(const char* f, int a = 0, int b = 0, int c = 0, int d = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

// Rows, columns and rings count from 1 but edges from 0, and the edge index runs fastest. With 5
// columns and depth 2, tile 2/3, ring 1, edge 0 lies at ((1 * 5 + 2) * 2 + 0) * 4 + 0 = 56. There
// is no bounds check, so callers must pass a position on the board.
int edge(const board_state& s, int i, int j, int k, int e) {
    return s.cells[static_cast<std::size_t>((((i - 1) * s.num_cols + (j - 1)) * s.depth + (k - 1)) * 4 + e)];
}

// The remainder by 20 is the base colour, so nonzero multiples of 20 are refused. For example, 45
// passes with base 5, 40 fails, and 1607 passes with base 7.
bool valid_code(int v) {
    return v == 0 || (v >= 1 && v <= 19) || (v >= 21 && v <= 399 && v % 20 != 0) || (v >= 1601 && v <= 1999 && v % 20 != 0);
}

// Edge 0 of ring 1 stands for the whole tile; check_generated_record holds the other edges to the
// same answer.
bool tile_filled(const board_state& s, int i, int j) { return edge(s, i, j, 1, 0) != 0; }

}  // namespace

std::string check_generated_record(const board_state& s, const record_limits& limits) {
    if (s.mode != board_mode::puzzle) return "mode is not \"puzzle\"";
    if (s.match_sz != 3) return "match_sz is not 3";
    if (s.num_rows < 0 || s.num_cols < 0 || s.depth < 0 || s.depth > 3) return "size out of range";
    const std::size_t expected = static_cast<std::size_t>(s.num_rows * s.num_cols * s.depth * 4);
    if (s.cells.size() != expected) return fmt("cells holds %d values, the size needs %d", static_cast<int>(s.cells.size()), static_cast<int>(expected));

    std::set<int> bases;
    int fixed_tiles = 0;
    int tiles = 0;
    bool deepest_used = false;
    for (int i = 1; i <= s.num_rows; ++i) {
        for (int j = 1; j <= s.num_cols; ++j) {
            const bool filled = tile_filled(s, i, j);
            bool fixed = false;
            if (filled) ++tiles;
            for (int k = 1; k <= s.depth; ++k) {
                const int base = edge(s, i, j, k, 0) % 20;
                for (int e = 0; e < 4; ++e) {
                    const int v = edge(s, i, j, k, e);
                    if (!valid_code(v)) return fmt("tile %d/%d ring %d holds the invalid code %d", i, j, k, v);
                    // A generated tile is wholly filled or wholly empty.
                    if ((v != 0) != filled) return fmt("tile %d/%d ring %d is partly empty", i, j, k);
                    if (v == 0) continue;
                    if (v % 20 != base) return fmt("tile %d/%d ring %d mixes base colours", i, j, k);
                    if (base < 1 || base > 15) return fmt("tile %d/%d ring %d has base colour %d", i, j, k, base);
                    if (v > 20 && v < 400 && !limits.allow_dots) return fmt("tile %d/%d has a dot edge", i, j);
                    if (v > 1600) fixed = true;
                    bases.insert(base);
                }
                if (k == s.depth && filled) deepest_used = true;
            }
            if (fixed) {
                if (!limits.allow_fixed) return fmt("tile %d/%d has a fixed edge", i, j);
                ++fixed_tiles;
            }
        }
    }
    if (limits.max_colors && static_cast<int>(bases.size()) > *limits.max_colors)
        return fmt("%d colours on a board of at most %d", static_cast<int>(bases.size()), *limits.max_colors);
    if (limits.max_fixed && fixed_tiles > *limits.max_fixed)
        return fmt("%d fixed tiles, at most %d allowed", fixed_tiles, *limits.max_fixed);

    const auto& sol = s.solution ? *s.solution : std::vector<move>{};
    if (tiles == 0) {
        if (!sol.empty()) return "a board without tiles has a solution";
        return "";
    }
    if (!deepest_used) return "no tile uses the deepest ring (the depth was not cropped)";
    // Cropped: some tile in the first and last row and column.
    auto row_used = [&](int i) { for (int j = 1; j <= s.num_cols; ++j) if (tile_filled(s, i, j)) return true; return false; };
    auto col_used = [&](int j) { for (int i = 1; i <= s.num_rows; ++i) if (tile_filled(s, i, j)) return true; return false; };
    if (!row_used(1) || !row_used(s.num_rows) || !col_used(1) || !col_used(s.num_cols)) return "the board keeps a blank border row or column";

    if (sol.empty()) return "a board with tiles has no solution";
    for (std::size_t n = 0; n < sol.size(); ++n) {
        const move& m = sol[n];
        const bool vertical = m.row2 == m.row1 + 1 && m.col2 == m.col1;
        const bool horizontal = m.row2 == m.row1 && m.col2 == m.col1 + 1;
        if (!vertical && !horizontal) return fmt("move %d is not an upper/left pair of neighbours", static_cast<int>(n + 1));
        if (m.row1 < 1 || m.col1 < 1 || m.row2 > s.num_rows || m.col2 > s.num_cols) return fmt("move %d leaves the board", static_cast<int>(n + 1));
        if (!m.d1 || !m.d2) return fmt("move %d lacks its counts", static_cast<int>(n + 1));
    }
    return "";
}

std::string replay_solution(const board_state& original) {
    board_state s = original;
    const auto sol = s.solution ? *s.solution : std::vector<move>{};
    for (std::size_t n = 0; n < sol.size(); ++n) {
        const move& m = sol[n];
        const int k = static_cast<int>(n + 1);
        // The player may flip only two non-empty outer rings that are not fixed.
        if (!tile_filled(s, m.row1, m.col1) || !tile_filled(s, m.row2, m.col2)) return fmt("move %d flips an empty tile", k);
        for (int e = 0; e < 4; ++e)
            if (edge(s, m.row1, m.col1, 1, e) > 1600 || edge(s, m.row2, m.col2, 1, e) > 1600) return fmt("move %d flips a fixed tile", k);
        if (!play_move(s, m).played()) return fmt("move %d (%d of them) makes no match", k, static_cast<int>(sol.size()));
    }
    if (!is_board_clear(s)) return fmt("the board is not clear after the %d moves", static_cast<int>(sol.size()));
    return "";
}

}  // namespace vt::testing
