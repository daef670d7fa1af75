// Shared pieces of the fuzz targets: the input as text, a stop with a reason when an
// invariant breaks, and play on a board the way the game resolves a committed flip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "board/board_state.h"

namespace vt::fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken invariant is a finding: say which, and stop so the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz invariant broken: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

inline void check(bool ok, const char* what, const std::string& detail = {}) {
    if (!ok) fail(what, detail);
}

// The cells of a played board stay in the edge code and keep the board's size.
inline void check_cells(const board_state& s, const char* when) {
    check(s.cells.size() == s.cell_count(), when, "cells no longer fit the board");
    for (edge_value v : s.cells)
        if (!is_edge_value(v)) fail(when, "cell value " + std::to_string(v));
}

// The neighbour pairs whose flip would make a group (what the game lets a drag commit).
inline std::vector<move> matching_flips(board_state& s) {
    std::vector<move> out;
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j) {
            if (j < s.num_cols && tiles_swappable(s, i, j, i, j + 1) && !detect_move_matches(s, i, j, i, j + 1).empty())
                out.push_back({i, j, i, j + 1, {}, {}});
            if (i < s.num_rows && tiles_swappable(s, i, j, i + 1, j) && !detect_move_matches(s, i, j, i + 1, j).empty())
                out.push_back({i, j, i + 1, j, {}, {}});
        }
    return out;
}

// Plays up to `moves` flips chosen by the remaining input bytes on a board that passed
// the game's checks: flip, take the groups' rings, refill by mode; every third flip is
// taken back the way undo does it. The cells are checked after every step.
inline void play(board_state& s, const std::uint8_t* data, std::size_t size, int moves) {
    check_cells(s, "board taken for play");
    std::vector<std::vector<edge_value>> before;
    for (int n = 0; n < moves; ++n) {
        std::vector<move> flips = matching_flips(s);
        if (flips.empty()) break;
        const std::size_t pick = size > 0 ? data[static_cast<std::size_t>(n) % size] : 0;
        const move& m = flips[pick % flips.size()];
        before.push_back(s.cells);
        swap_cells(s, m.row1, m.col1, m.row2, m.col2);
        for (const match_record& r : detect_matches(s)) expand_tile(s, r.row, r.col, r.count);
        if (s.mode == board_mode::inf) s.score = s.score_value() + 1;
        check_cells(s, "after a flip");
        if (n % 3 == 2 && s.mode != board_mode::inf) {
            s.cells = before.back();
            before.pop_back();
        }
    }
}

}  // namespace vt::fuzz
