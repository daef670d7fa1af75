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
        level_design d;  // 123: dotted chains down three columns.
        d.name = "AAJD";
        d.snapshot = "C";
        d.depth = 2;
        d.mask = {"XXXXX", "X.X.X", "X.X.X", "XXXXX", "XXXXX", "XXXXX"};
        d.stacks = "3/3*20 3/7*10 3/12*10 7/7*10 7/12*10 12/12*10 12/7*10 11/11*6 3/11*4 6/7*3 6/12*3 6/3*3";
        d.pool = true;
        d.dot_edges = 18;
        d.dot_kinds = {{12, 9, 2}, {7, 14, 2}, {3, 11, 2}};
        d.dot_chance = 0.8;
        d.moves = 7;
        d.seed = 123;
        add(d);
    }
}

}  // namespace vt::levels
