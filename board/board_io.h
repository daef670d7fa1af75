// Reading and writing board records: JSON (the persistent record) and the data value
// of a level data file. Absent fields read as absent/zero; keys the record does not
// know are kept in `extra` and written back, so a read level file writes back the
// same text.
#pragma once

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

// Smaller records, for the callers that store them on their own.
data_value move_to_data(const move& m);
move move_from_data(const data_value& v);
data_value match_to_data(const match_record& m);
match_record match_from_data(const data_value& v);

}  // namespace vt
