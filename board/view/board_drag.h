// The drag in progress on a board: the pressed tile, the neighbour picked, how far
// the flip has turned and the groups a full flip would make. The screen writes it
// from the pointer; the view's flip pose and highlights read it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/board_state.h"

namespace vt {

struct board_drag {
    std::array<double, 2> start_pos{0, 0};
    int start_row = 0, start_col = 0;      // the pressed tile (0 = none)
    int end_row = 0, end_col = 0;          // the neighbour picked (0 = none)
    std::array<double, 2> move_dir{0, 0};
    std::optional<double> move_amt;        // -1..1, set from the pick until release
    std::optional<double> prev_move_amt;   // not set on the pick frame
    bool swappable = false;
    std::optional<std::vector<match_record>> pending_matches;

    // Forgets the drag: no pressed tile, no neighbour picked, no turn (whether the
    // pair flips and its groups are kept).
    void clear() {
        start_pos = {0, 0};
        start_row = start_col = 0;
        end_row = end_col = 0;
        move_dir = {0, 0};
        move_amt.reset();
        prev_move_amt.reset();
    }
};

}  // namespace vt
