// Boards with fixed edges under a marking colour (positions 106, 110 and 113).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_fixed_marks_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    fixed_level(v, "AAIX", "C", 3, {"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"},
                "1*5 2*4 1/14*5 2/14*4 1/14/4*2 2/4*3! 1/14/4*2", {{2, 3, {13}}}, 0, {}, 4, 106);
    fixed_level(v, "AAHV", "C", 2, {"XXXXX", "XXXXX", "X...X", "X.X.X", "XXXXX", "X.X.X", "XX.XX"},
                "4*5 6*4 15*4 10*3 2*2 5 4/0 6/0! 7/0! 15/6*2 15/5 2/4*2 10/4 4/7 6/15", {{-1, 2, {10, 15}}}, 4, {7}, 9, 110);
    fixed_level(v, "AAIY", "C", 2, {"XXXX", "XXXX", "XXXX", "XXXX"}, "6*3 7*4 9*2 3*2 11 6/7*2 7/6*2 11/0 3/6 6/11! 7/11!",
                {{2, 2, {3}}}, 0, {}, 6, 113);
}

}  // namespace vt::levels
