// Two-ring boards of the older family whose tiles hide other colours inside (positions 69 to 86).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_inner_rings_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    open2(v, "AACL", "P81", {"XXXX", "X..X", "XXXX", "X..X", "X..."}, {3, 5, 9, 10, 12}, 6, 69);
    open2(v, "AACI", "P81", {"XX....", ".XX...", "..XX..", "...XX.", "...XXX"}, {2, 5, 6, 9, 11}, 5, 70);
    open2(v, "AACJ", "P81", {"X....", "XXXXX", "..X..", ".XXX.", "..X.."}, {4, 6, 9, 12}, 6, 73);
    open2(v, "AACN", "P81", {"XXXXXX", "X....X", "XX..XX", "X....X", "X....X", "XX...X"}, {3, 5, 9, 12}, 2, 84);
    open2(v, "AACO", "P81", {"XXXX", "X..X", "X.XX", "XXXX", "XX.X", "X.XX", "XX.X"}, {3, 5, 6, 11, 12}, 7, 85);
    open2(v, "AACP", "P81", {"XXXX", "XX.X", "XX.X", "X.XX", "XXXX", "X.XX"}, {2, 3, 4, 5, 6, 7, 8, 10}, 12, 86);
}

}  // namespace vt::levels
