// Two-ring boards with two-colour tiles (positions 58, 71, 79 and 80).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_two_colour_tiles_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    {
        // 58: a frame of four solid and four two-colour tiles. One flip opens it (the
        // 6 over 10 turned in beside the two 6 over 3), the 10s then stand waiting, and
        // the last flip sends the 7s and the 3s out together: one clearing only.
        level_design d;
        d.name = "AAHT";
        d.snapshot = "C";
        d.depth = 2;
        d.grid = {"10/10 6/10 10/7", "7/7 . 6/3", "3/3 7/7 6/3"};
        d.moves = 3;
        d.accept = [](const board_state&, const analysis& a) { return a.clearings == 1 && a.first_flips == 1; };
        add(d);
    }
    {
        // 71: a cluster of two staggered rows and a column. The 3s open the way to the
        // chain 7, 9, 5 (the 5s in one group of four); the last flip sends the 4s and
        // the four 6s out together. Of three flips that commit at the start only the
        // 3 over 7 dropped into the middle row keeps the board clearable.
        level_design d;
        d.name = "AAFX";
        d.snapshot = "A";
        d.depth = 2;
        d.grid = {". . . 4/4 4/4", "3/3 . . 6/6 .", "3/3 7/9 5/5 9/5 .", ". 3/7 9/6 5/6 5/4", ". 7/7 . 6/6 ."};
        d.moves = 5;
        d.accept = [](const board_state&, const analysis& a) {
            return a.clearings == 1 && a.first_flips == 3 && a.first_flips_clearable == 1;
        };
        add(d);
    }
    {
        // 79: two equal dot edges, both on top: the solid 15 in the middle column faces
        // the empty place above it, the other lies on the centre of the bottom 14 over
        // 15. Six groups of three, one way through: the 15 with its dot turned over
        // meets the freed centre in the last group.
        level_design d;
        d.name = "AAIV";
        d.snapshot = "C";
        d.depth = 2;
        d.grid = {"15/15 . 14/14",         "14/14 15/15 10/10", "15/10 . 14/14",
                  "10/10 15:T14/15 10/10", "10/14 . 10/10",     "14/15:T14 14/14 15/15"};
        d.moves = 6;
        d.accept = [](const board_state&, const analysis& a) {
            return a.clearings == 1 && a.first_flips == 6 && a.first_flips_clearable == 1;
        };
        add(d);
    }
    {
        // 80: a dotted block over a band. Nine seams of the block pair their dots; the
        // bottom-middle tile turns plain faces to its three neighbours' dots and its
        // own dot to the 8 over 10 below, so the whole block waits. Once the 8s take
        // that tile's outer ring, its fully dotted centre flips up into the block's
        // gap and all ten 10s leave at once.
        level_design d;
        d.name = "AAFV";
        d.snapshot = "A";
        d.depth = 2;
        d.grid = {"10:R7B7/10 10:L7R7B7/10 10:L7B7/10 .",
                  "10:T7R7B7/10 10:L7T7R7B7/10 10:L7T7B7/10 .",
                  "10:T7R7/10 10:B7/10 10:L7T7/10 .",
                  ". 8/10:L7T7R7B7 . .",
                  "13/13 8/8 13/13 8/8",
                  "13/13 . 8/8 13/13",
                  "8/8 13/13 13/13 8/8"};
        d.moves = 4;
        d.accept = [](const board_state&, const analysis& a) {
            return a.clearings == 1 && a.first_flips == 9 && a.first_flips_clearable == 1;
        };
        add(d);
    }
}

}  // namespace vt::levels
