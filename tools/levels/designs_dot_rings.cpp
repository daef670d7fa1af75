// Single-ring boards whose tiles carry dot edges (positions 52 and 54).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

void add_dot_rings_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };
    [[maybe_unused]] const std::vector<int>& marks = fixed_marks();

    {
        level_design d;  // 52: a standing frame, a dotted ring and a lone centre.
        d.name = "AAID";
        d.snapshot = "C";
        const std::string t = "4|4:R11|4:T11|4:B11";
        d.grid = {"13 13 13 13 13", "13 " + t + " " + t + " " + t + " 13", "13 " + t + " 13 " + t + " 13",
                  "13 " + t + " " + t + " " + t + " 13", "13 13 13 13 13"};
        d.start_group = true;
        d.pre = [](const board_state& b) {
            int r = 0, t2 = 0, bt = 0, face13 = 0, face4 = 0;
            for (int i = 2; i <= 4; ++i)
                for (int j = 2; j <= 4; ++j)
                    for (int e = 0; e < 4; ++e) {
                        const int v = b.edge(i, j, 1, e);
                        if (!color_is_dot(v)) continue;
                        (e == 2 ? r : e == 1 ? t2 : bt)++;
                        const int ni = i + (e == 1 ? -1 : e == 3 ? 1 : 0), nj = j + (e == 0 ? -1 : e == 2 ? 1 : 0);
                        const int w = b.edge(ni, nj, 1, (e + 2) % 4);
                        if (w == 13) ++face13;
                        if (w == 4) ++face4;
                    }
            (void)face13;
            (void)face4;
            return r == 2 && t2 == 3 && bt == 1 && equal_dot_seams(b) == 1;
        };
        d.moves = 2;
        d.accept = [](const board_state&, const analysis& a) { return a.first_flips == 40 && a.first_flips_clearable == 1; };
        add(d);
    }
    {
        level_design d;  // 54: one colour, every tile dotted on its sides.
        d.name = "AAIG";
        d.snapshot = "C";
        d.mask = {"XXX", "XXX", "XXX", "XXX", "XXX", "XXX", "XXX"};
        d.stacks = "13*21";
        d.max_group = 3;
        d.two_groups = 0.0;
        d.dot_edges = 28;
        d.dot_kinds = {{13, 4, 1}, {13, 5, 1}, {13, 11, 1}};
        d.dot_chance = 0.95;
        d.moves = 6;
        d.seed = 54;
        add(d);
    }
}

}  // namespace vt::levels
