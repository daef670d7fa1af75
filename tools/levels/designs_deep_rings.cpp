// Late boards of deep tiles and dotted chains (positions 122 and 123).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_deep_rings_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    {
        level_design d;  // 122: a shape mirrored both ways around its two-place hole, colour 5
                         // spread over twelve tiles, mostly as outer rings over other colours.
        d.name = "AAIQ";
        d.snapshot = "C";
        d.depth = 3;
        d.grid = {"1/1/1 5/15/15 15/15/15 9/9/9", "1/1/1 5/13/13 9/9/9 5/9/9",   "5/5/15 1/1/13 1/1/1 13/5/5",
                  "5/1/13 . . 5/1/1",               "1/1/1 5/1/1 13/5/5 15/15/15", "5/9/9 13/13/13 15/15/15 1/5/5",
                  "9/9/9 15/15/15 9/9/9 5/5/5"};
        d.moves = 9;
        add(d);
    }
    {
        level_design d;  // 123: dotted chains down the three upper columns, 12, 7 and 3, each
                         // waiting for its last dot: the 6s go in the fourth row and leave the
                         // dotted 12 and 7 centres right under their chains; every clearing
                         // takes seven flips.
        d.name = "AAJD";
        d.snapshot = "C";
        d.depth = 2;
        d.grid = {"12:B9 12 7:B14 3 3:B11",
                  "12:T9B9 . 7:T14B14 . 3:T11B11",
                  "12:T9B9 . 7:T14B14 . 3:T11B11",
                  "3 6/11 3 3:T11/12 7",
                  "6/12:B9 7 6/7:B14 11 12/7",
                  "3 3/7 11 3/12 3/12"};
        d.moves = 7;
        d.accept = fixed_length;
        add(d);
    }
}

}  // namespace vt::levels
