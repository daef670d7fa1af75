// The level record as the campaign's data files hold it: the board's keys plus the
// stale colour-supply snapshot (and older keys) that each file carries unread.
#pragma once

#include <string>

#include "board/board_state.h"
#include "platform/data_value.h"

namespace vt::levels {

// Snapshot forms: "A" (counters without freq, with color_picker_params; the counter
// order is the file's own), "B", "C" (counters with freq), "P49", "P81", "P200" (ten
// counters without freq, named by their fifth count) and "" (no color_picker).
data_value snapshot_picker(const std::string& form, const std::string& level);
data_value snapshot_params(const std::string& level);  // form A only

struct record_options {
    std::string snapshot;   // as above
    bool geometry = false;  // board_w, board_h, tile_d, tile_r
};

// The record of a level file: name, mode, version 2, size, depth, match_sz 3, cells,
// an empty undo_stack and the keys of `opt`.
data_value level_record(const board_state& b, const record_options& opt);

}  // namespace vt::levels
