// Reading and writing board records: JSON (the persistent record) and the data value
// of a level data file. Absent fields read as absent/zero; keys the record does not
// know are kept in `extra` and written back, so a read level file writes back the
// same text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "board/board_state.h"
#include "platform/data_value.h"

namespace vt {

nlohmann::json board_to_json(const board_state& s);
// Tolerant: missing or mistyped fields read as absent/zero; never throws.
board_state board_from_json(const nlohmann::json& j);
void to_json(nlohmann::json& j, const board_state& s);
void from_json(const nlohmann::json& j, board_state& s);

data_value board_to_data(const board_state& s);
board_state board_from_data(const data_value& v);

// Level data file text <-> record. Reading gives nothing (and the error text in
// `error`, when given) for text that is not a data file.
std::optional<board_state> parse_level_file(std::string_view text, std::string* error = nullptr);
std::string write_level_file(const board_state& s);

// ---- Checking a record before it is played
// The sizes every board the game makes keeps to: campaign levels up to 8 rows by 10
// columns, the infinite 5 by 5, generated and daily puzzles up to 10 by 10, a new
// editor level 10 by 20; always 1 to 3 rings.
inline constexpr int max_board_rows = 10;
inline constexpr int max_board_cols = 20;
inline constexpr int max_board_depth = 3;

// A value of the edge code: 0, a plain or dot edge (1..399), a fixed edge (1600..1999).
bool is_edge_value(long long v);
// Why the record cannot be played: a size out of the range above, a `match_sz` below 2
// or above the tiles of the largest board, or `cells` that are not exactly rows x columns x rings x
// 4 edge values. Empty when it can be played.
std::string board_fault(const board_state& s);
// Why a colour supply cannot be drawn from: a bag entry or supply row that is not a
// colour (1..16) or pseudo-colour, a count or freq out of range, a palette colour out
// of range, a dot phase other than 1..4, or more entries than any supply holds.
inline constexpr std::size_t max_supply_bag = 4096;
inline constexpr std::size_t max_supply_rows = 64;
inline constexpr int max_supply_count = 1000000;
std::string supply_fault(const color_picker& cp);
// Whether an undo entry can be put back on its board: `cells` of the board's length in
// the edge code, its matches and its flip on the board.
bool undo_entry_fits(const board_state& s, const undo_entry& u);
// Drops the undo entries that cannot be put back; gives how many were dropped.
int drop_unfit_undo_entries(board_state& s);

// Smaller records, for the callers that store them on their own.
data_value move_to_data(const move& m);
move move_from_data(const data_value& v);
data_value match_to_data(const match_record& m);
match_record match_from_data(const data_value& v);

}  // namespace vt
