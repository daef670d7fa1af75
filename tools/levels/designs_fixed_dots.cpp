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
    // 95: a chain of fixed dotted tiles across the middle row, its last link hidden
    // under a plain ring; the rows above and below it mirror each other but for one
    // mover. Once that ring goes the whole chain stands and takes its column along.
    drawn_level(v, "AADW", "P200", 2,
                {". . . . . 5F3/0",
                 "10F3/0 10F3/0 . 2/5 13/4 2F3/4",
                 "5F12:R12 5F12:L12R12/10 5F12:L12R12 5F12:L12R12/4F3 5F12:L12R12/13 2/5F12:L12",
                 "10F3/0 10F3/0 . . 13/4F3 5F3/4",
                 ". . . . . 5F3/0"});
    fixed_level(v, "AADV", "P200", 2, {"XXXXX", "X...X", "X...X", "X...X", "XXXXX", "....X", "....X"}, stacks_for({"XXXXX", "X...X", "X...X", "X...X", "XXXXX", "....X", "....X"}, 2, {1, 6, 12}, 3, 0, 6).c_str(),
                {{1, 2, marks}, {0, 2, marks}}, 2, {3, 9}, 0, 96);
}

}  // namespace vt::levels
