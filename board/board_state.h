// The record of one board: its size, every edge of every ring of every tile, the
// mode that decides how it refills, and the per-mode fields of the game around it.
//
// Plain data, mutated in place and shared by reference (the game in progress inside
// the persistent record and the game screen hold the same `std::shared_ptr`).
// Optional fields remember whether they were present, so a record read from a file
// is written back exactly as it stood; keys the game does not know (old view sizes,
// old supply rules...) ride along untouched in `extra`.
//
// Conventions: rows, columns and rings count from 1 (row 1 at the top, ring 1 the
// outermost); the four edges of a ring are 0 left, 1 top, 2 right, 3 bottom.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_value.h"

namespace vt {

// ---- Edge values ----------------------------------------------------------------
// 0 empty; 1..19 a plain colour; 21..399 a dot edge (20 * dot colour + base colour);
// 1601..1999 a fixed edge (1600 + 20 * marking colour + base colour).
using edge_value = int;
using ring_edges = std::array<edge_value, 4>;  // left, top, right, bottom

// Pseudo-colours of the colour supply: a fixed ring and a dot ring. They only live in
// the supply's tables, counters and bag, never in `cells`.
inline constexpr int FIXED = 100;
inline constexpr int DOT = 200;

// ---- Small records ----------------------------------------------------------------

// One flip of two orthogonal neighbours. Generated moves also carry d1/d2 (the two
// tiles' stacked-shape counts before the generator took the move back).
struct move {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    std::optional<int> d1, d2;

    friend bool operator==(const move&, const move&) = default;
};

// One tile of a matching group, as match detection reports it.
struct match_record {
    int row = 0, col = 0;
    int count = 0;  // outer rings of one colour that the match takes, 1..depth
    edge_value l = 0, t = 0, r = 0, b = 0;  // the tile's ring-1 edges when detected

    friend bool operator==(const match_record&, const match_record&) = default;
};

// An adventure colour goal.
struct adventure_goal {
    std::string kind = "color";
    int color = 0;
    bool complete = false;

    friend bool operator==(const adventure_goal&, const adventure_goal&) = default;
};

// One entry of the undo stack. Puzzle form: matches + cells + swap. Adventure form:
// cells + adventure_goals only.
struct undo_entry {
    std::optional<std::vector<match_record>> matches;  // positions as after the flip
    std::vector<edge_value> cells;                     // the whole board before the move
    std::optional<move> swap;                          // row1/col1 = tile the drag started on
    std::optional<std::vector<adventure_goal>> adventure_goals;

    friend bool operator==(const undo_entry&, const undo_entry&) = default;
};

// One row of a colour-supply table: a palette position (1..9) or pseudo-colour, the
// count it restarts from after each take, and its count at the start of a game.
struct picker_param {
    int color = 0;
    int freq = 1;
    int start = 0;

    friend bool operator==(const picker_param&, const picker_param&) = default;
};

// The running state of one supply row; the smaller `count`, the sooner it is due.
struct picker_counter {
    int color = 0;
    int count = 0;
    std::optional<int> freq;  // stale level-file supplies carry none (read as 1)

    friend bool operator==(const picker_counter&, const picker_counter&) = default;
};

// The infinite mode's colour supply, stored inside the board so a continued game
// resumes it where it stopped.
struct color_picker {
    std::vector<int> bag;                  // entries not drawn yet; draws are uniform
    std::vector<picker_counter> counters;  // ascending `count`
    std::optional<std::vector<int>> pallet;  // 9 colours; absent in stale level-file supplies
    std::optional<int> dot_phase;            // 1..4, pattern of the next dot ring
    data_value extra;                        // unknown keys, carried through

    friend bool operator==(const color_picker&, const color_picker&) = default;
};

// ---- The board record ---------------------------------------------------------------

// How a board plays and refills: a puzzle's centre grows outward, an infinite board
// and an adventure board take new rings from their colour supply. Records store the
// names "puzzle", "inf" and "adventure"; `none` is a record without one.
enum class board_mode { none, puzzle, inf, adventure };

// The stored name of a mode ("" for none).
inline const char* board_mode_name(board_mode m) {
    switch (m) {
    case board_mode::puzzle: return "puzzle";
    case board_mode::inf: return "inf";
    case board_mode::adventure: return "adventure";
    case board_mode::none: break;
    }
    return "";
}

// The mode a stored name gives; nothing for a name that is none of them.
inline std::optional<board_mode> board_mode_from_name(std::string_view name) {
    if (name == "puzzle") return board_mode::puzzle;
    if (name == "inf") return board_mode::inf;
    if (name == "adventure") return board_mode::adventure;
    if (name.empty()) return board_mode::none;
    return std::nullopt;
}

struct board_state {
    std::string name;       // level name, "INF", "DAILY-<seed>-<n>", "GEN"
    board_mode mode = board_mode::none;
    std::optional<int> version;  // 2 = the current edge code; infinite boards carry none
    int num_rows = 0;
    int num_cols = 0;
    int depth = 0;
    int match_sz = 3;
    std::vector<edge_value> cells;  // num_rows * num_cols * depth * 4, flat (see get_ring_index)
    std::vector<undo_entry> undo_stack;

    std::optional<struct color_picker> color_picker;
    std::optional<std::vector<move>> solution;    // play order
    std::optional<int> score;                     // infinite mode: resolved moves
    std::optional<bool> relaxed_mode;             // infinite mode: the relaxed variant
    std::optional<int> last_full_color_tile_score;
    std::optional<int> inf_onboarding_step;       // 1..4 while the tutorial runs
    std::optional<int> daily_num;                 // daily puzzles: 1..6
    std::optional<std::int64_t> seed;             // daily puzzles: the day seed
    std::optional<std::vector<adventure_goal>> adventure_goals;
    std::optional<bool> editor_mode;
    std::optional<data_value> editor_undo;        // the level editor's own entries (a list)

    // Keys this record does not know (color_picker_params, board_w, board_h, tile_d,
    // tile_r, bg_color, rows, ...): a keyed table, written back unchanged.
    data_value extra;

    // Absent reads as zero / off.
    int score_value() const { return score.value_or(0); }
    bool is_relaxed() const { return relaxed_mode.value_or(false); }
    bool is_editor() const { return editor_mode.value_or(false); }
    int last_full_color_tile_score_value() const { return last_full_color_tile_score.value_or(0); }

    // 1-based access to cells: position p (from 1) is cells[p - 1].
    edge_value& cell(int position) { return cells[static_cast<std::size_t>(position - 1)]; }
    edge_value cell(int position) const { return cells[static_cast<std::size_t>(position - 1)]; }
    // Edge e (0 left, 1 top, 2 right, 3 bottom) of ring k of tile (i, j).
    edge_value& edge(int i, int j, int k, int e) {
        return cells[static_cast<std::size_t>(((i - 1) * num_cols * depth + (j - 1) * depth + (k - 1)) * 4 + e)];
    }
    edge_value edge(int i, int j, int k, int e) const {
        return cells[static_cast<std::size_t>(((i - 1) * num_cols * depth + (j - 1) * depth + (k - 1)) * 4 + e)];
    }
    std::size_t cell_count() const {
        return static_cast<std::size_t>(num_rows) * static_cast<std::size_t>(num_cols) *
               static_cast<std::size_t>(depth) * 4;
    }

    friend bool operator==(const board_state&, const board_state&) = default;
};

}  // namespace vt
