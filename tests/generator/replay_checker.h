// An independent check of generated puzzle records: the record's shape and edge
// codes, and a replay of its solution under the board rules, move by move, each
// move followed by the removal of every match, down to a clear board.
//
// Written apart from the generator on purpose: it shares no code with it beyond the
// board rules, so a fault in the generator cannot hide itself here.
#pragma once

#include <optional>
#include <string>

#include "board/board_state.h"

namespace vt::testing {

struct record_limits {
    std::optional<int> max_colors;      // distinct base colours allowed
    std::optional<int> max_fixed;       // fixed tiles allowed
    bool allow_fixed = true;
    bool allow_dots = true;
};

// "" when the record is a well-formed generated puzzle, else what is wrong.
std::string check_generated_record(const board_state& state, const record_limits& limits = {});

// "" when the solution, played on a copy, matches at every move and clears the board.
std::string replay_solution(const board_state& state);

}  // namespace vt::testing
