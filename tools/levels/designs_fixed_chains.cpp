// Boards with fixed edges and dot chains (positions 116 and 117).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_fixed_chains_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    fixed_level(v, "AAHU", "C", 2, {"XXX..", "XXX..", "XXXXX", "X..X.", "X..XX", "....X", "...XX"},
                "5*3 5/0*2 12*2 7*2 9 14/3 6/3 5/12 12/6 7/9 9/0! 6/6! 14/3!", {{-1, 1, {12}}, {0, 2, {2, 11}}}, 4, {2, 3, 5},
                6, 116);
    fixed_level(v, "AAJC", "C", 3, {"XX...", "XXXXX", "XXXXX", "XXXXX", "..X.."},
                "7*3 9*3 10*3 12*2 2*1 9/10/10 10/12/12 2/14/14 14/2/2 12/9/9 2/12/12 9/10/12! 9/12/12! 12/14/14!",
                {{0, 1, {4}}, {2, 2, {13, 4}}}, 2, {4, 13}, 6, 117);
}

}  // namespace vt::levels
