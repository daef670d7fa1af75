// Boards with fixed edges and dot chains (positions 116 and 117).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_fixed_chains_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    {
        level_design d;  // 116: a dotted corner block, a dotted 6 passed along, a fixed 3 waiting for its dot.
        d.name = "AAHU";
        d.snapshot = "C";
        d.depth = 2;
        // The corner block's dots face dots of the other colour until its middle column
        // flips; its 5s then go with the 5 over the dotted 6 below it. The fixed 6 hands its
        // dotted outer ring up to the 6 above it as that tile's 9 comes down beside the fixed
        // 9, and the dotted 6 freed under the block flips left to meet it. The dotted 3 goes
        // up to join the 7s, back down to let the 14s meet, and its last flip puts it under
        // the fixed 3, dot to dot, as the 12s line up behind it.
        d.grid = {"5:R2/0 5:L3R2/5 5:L3/0 . .",
                  "5:R3/5 5:L2R3/0 5:L2/5 . .",
                  "9/6 7/7 5/6:R12 . .",
                  "6:R12/6F2 . 7/14 14/3 14/3F11:B5",
                  "9F12/0 . . 7/3:T5 12/12",
                  "9/9 . . 12/0 .",
                  ". . . 12/12 ."};
        d.moves = 6;
        d.accept = [](const board_state&, const analysis& a) {
            return a.clearings == 2 && a.longest == 6 && a.first_flips == 3 && a.first_flips_clearable == 2;
        };
        add(d);
    }
    {
        level_design d;  // 117: two fixed middle rings, each dotted towards a dotted neighbour.
        d.name = "AAJC";
        d.snapshot = "C";
        d.depth = 3;
        // The dotted 9 and the dotted 12 never move: each waits beside its fixed middle ring
        // until that tile's outer rings are gone. The three-colour tile gives its 9 and 10
        // away to its neighbour, and the 10s it gathers free the fixed 9; the flip that
        // brings the 2s together lets that 9 and its partner take the 9 off the fixed 12.
        // One way through: the fifth flip must break the standing 10s while the 12s go, or
        // the 14s would be left apart.
        d.grid = {"12:B4/12 . . . 14",
                  "9/12F4:T4/12 9:R13/9 10/9F13:L13/9 2 10",
                  "12 9/10/12F4 7 9 2/2/14",
                  "7 7 10 9/9/14 2/2/10",
                  ". . . . 10"};
        d.moves = 6;
        d.accept = [](const board_state&, const analysis& a) {
            return a.clearings == 1 && a.longest == 6 && a.first_flips == 4 && a.first_flips_clearable == 1;
        };
        add(d);
    }
}

}  // namespace vt::levels
