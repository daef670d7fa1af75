// Boards with fixed edges under a marking colour (positions 106, 110 and 113).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_fixed_marks_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    {
        level_design d;  // 106: every tile grouped at the start, over a fixed row of colour 4.
        d.name = "AAIX";
        d.snapshot = "C";
        d.depth = 3;
        // Mirrored left to right. Colour 2 stands in two corners of three and a T of four,
        // colour 1 in a T of four and a ring of eleven. The three fixed middle rings of the
        // fourth row keep their colour-4 centres. Every flip commits at the start and takes
        // each outer ring still standing in a group; of the 40 only the one between the two
        // Ts of the middle column leaves the board clearable.
        d.grid = {"2/14/14 2/14/14 1/1/1 2/14/14 2/14/14", "2/2/2 1/14/14 1/14/4 1/14/14 2/2/2",
                  "1/2/2 2/2/2 2/14/14 2/2/2 1/2/2", "1/1/1 1/4F13/4 2/4F13/4 1/4F13/4 1/1/1",
                  "1/1/1 1/14/14 1/4/14 1/14/14 1/1/1"};
        d.start_group = true;
        d.moves = 4;
        d.accept = [](const board_state& b, const analysis& a) {
            return mirror_equal(b, "lr") && a.first_flips == 40 && a.first_flips_clearable == 1;
        };
        add(d);
    }
    fixed_level(v, "AAHV", "C", 2, {"XXXXX", "XXXXX", "X...X", "X.X.X", "XXXXX", "X.X.X", "XX.XX"},
                "4*5 6*4 15*4 10*3 2*2 5 4/0 6/0! 7/0! 15/6*2 15/5 2/4*2 10/4 4/7 6/15", {{-1, 2, {10, 15}}}, 4, {7}, 9, 110);
    fixed_level(v, "AAIY", "C", 2, {"XXXX", "XXXX", "XXXX", "XXXX"}, "6*3 7*4 9*2 3*2 11 6/7*2 7/6*2 11/0 3/6 6/11! 7/11!",
                {{2, 2, {3}}}, 0, {}, 6, 113);
}

}  // namespace vt::levels
