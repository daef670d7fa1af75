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
        d.mask = {"XXXX.XXX", "XXXX.XXX", "XXXX.XXX", "XXXX.XXX", "XXXX.XXX", "XXXX.XXX"};
        d.stacks = "12*24 1*24 4*24 12/1*6 12/4*6 1/4*3 4/1*3 9*18 13*18 10*18 11*18 13/10*3 13/11*3";
        d.pool = true;
        d.pre = [](const board_state& b) {
            for (int i = 1; i <= 6; ++i)
                for (int j = 1; j <= 8; ++j)
                    for (int k = 1; k <= 2 && j != 5; ++k) {
                        const int c = b.edge(i, j, k, 0);
                        const bool left = c == 1 || c == 4 || c == 12;
                        if (left != (j < 5)) return false;
                    }
            return colours_exactly(7)(b);
        };
        d.seed = 125;
        add(d);
    }
    {
        level_design d;  // 126: three letters.
        d.name = "AAJW";
        d.depth = 2;
        // F and n by reverse play; the I, which no flip that forms its own group can
        // clear, drawn by hand: its colour-13 group waits for the next flip elsewhere.
        d.mask = {"XXX.......", "XX....XXXX", "XXX...X..X", "XX....X..X", "XX........"};
        d.stacks = "13*11 15*8 15/13";
        d.overlay = {". . . . 13 . . . . .", ". . . . 15/13 . . . . .", ". . . . 13 . . . . .", ". . . . 15 . . . . .",
                     ". . . . 15 . . . . ."};
        d.moves = 8;
        d.seed = 126;
        add(d);
    }
}

}  // namespace vt::levels
