// Two-ring boards with fixed rings and dot edges (positions 94 to 96).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_fixed_dots_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    // 94: two walls of fixed tiles, mirrored, and a column of three movers between
    // them; the two dotted tiles face away from each other at the start.
    drawn_level(v, "AAFE", "P200", 2,
                {"2F5/2F5 . 2F5/2F5",
                 "12F5/2 2:T11/12 12F5/2",
                 "12F5/2 2:B11/12 12F5/2",
                 ". 12/2 .",
                 ". 2F5/12 ."});
    fixed_level(v, "AADW", "P200", 2, {"XXXXXX", "X....X", "XX...X", "X...XX", "XX...X"}, stacks_for({"XXXXXX", "X....X", "XX...X", "X...XX", "XX...X"}, 2, {2, 5, 7, 11, 13}, 3, 0, 6).c_str(), {{1, 4, marks}, {0, 1, marks}}, 1, {4, 6}, 0, 95);
    fixed_level(v, "AADV", "P200", 2, {"XXXXX", "X...X", "X...X", "X...X", "XXXXX", "....X", "....X"}, stacks_for({"XXXXX", "X...X", "X...X", "X...X", "XXXXX", "....X", "....X"}, 2, {1, 6, 12}, 3, 0, 6).c_str(),
                {{1, 2, marks}, {0, 2, marks}}, 2, {3, 9}, 0, 96);
}

}  // namespace vt::levels
