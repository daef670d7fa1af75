// The last two levels of the campaign (positions 125 and 126).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_finale_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    {
        level_design d;  // 125: two blocks that share no colour.
        d.name = "AAJV";
        d.depth = 2;
        // On the left, 12 on every other place but two: the 12 at the top right corner
        // stands with its neighbours, and a 4 sits at the fourth row's end. On the right,
        // bands of 9 and 13 above and below a band of 10 and 11, whose two centres hide
        // under 13s. The right block needs the standing 12s for one flip that forms
        // nothing: that flip first, then three more clear it.
        d.grid = {
            "12/1 1 12/4 12 . 9 13/11 9",
            "1 12 4 12/1 . 13 9 13",
            "12 4 12 1 . 10 11 10",
            "4 12/4 4 4 . 11 10 11",
            "12 4/1 12 1/4 . 13/10 9 13",
            "1 12 1 12 . 9 13 9",
        };
        d.start_group = true;
        d.seed = 125;
        add(d);
    }
    {
        level_design d;  // 126: three letters.
        d.name = "AAJW";
        d.depth = 2;
        // F, I and n side by side. The I can only go with its two-colour tile sunk to
        // the middle, and its first step down forms nothing: it waits for the 13s that
        // the F's two-colour tile leaves standing. The 13s the I leaves stand in turn,
        // and the n's first flip, which forms nothing either, is made on them. One way
        // through, eight flips: two in the F, two in the I, four in the n.
        d.grid = {
            "15 13 13 . 15/13 . . . . .",
            "13 . . . 13 . 13 15 13 15",
            "13 15 . . 13 . 13 . 13 15",
            "15/13 . . . 15 . 15 . 15 13",
            "13 . . . 15 . 13 . . 15",
        };
        d.moves = 8;
        d.seed = 126;
        add(d);
    }
}

}  // namespace vt::levels
