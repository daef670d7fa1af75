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
    {
        level_design d;  // 110: a dotted column closed at both ends, fixed tiles on either side.
        d.name = "AAHV";
        d.snapshot = "C";
        d.depth = 2;
        // The last column's run of four dotted 4s waits for its ends: the 4 dotted below in
        // the top row steps across onto it, and the one in the sixth row steps across and
        // then down, turning its dot upwards under the fifth. The fixed 5 under the run's
        // top tile comes out with the 5s inside the run below it. In the second column the
        // lone 2 and two 2 centres face each other with their dots; the fixed 7 at the top
        // left waits for the fixed centre beside it and the 7 under the 6 below it, and
        // the fixed 6 in the sixth row leaves when the solid 6 of the last column steps in
        // beside it.
        d.grid = {"7F10/0 15/7F10 15/4 4:B7/4 15/4",        "6/7 2:B14/0 . 15/4 4:T7B7/5F4",
                  "10/10 6/2:T14B14 . . 4:T7B7/5",          "6/6 10/2:T14 15/15 5/10 4:T7B7/5",
                  ". 2/2 15/10 . 4:T7B7/4",                 "10/15 10/15 6F15/0 4:B7/4 6/6",
                  ". . 6/6 . 4:T7B7/4"};
        d.moves = 9;
        add(d);
    }
    {
        level_design d;  // 113: a third colour-3 tile split off the solid one by a fixed centre.
        d.name = "AAIY";
        d.snapshot = "C";
        d.depth = 2;
        // Colour 3 stands on two tiles only, one above the other in the third column. The
        // fixed 7 over them takes the solid 3's outer ring, its 7 leaves at once with the
        // 7s beside it and the freed centre grows back into a solid 3: three 3s in a line.
        // One opening flip of eleven leads anywhere; two clearings, both of six flips.
        d.grid = {"7/7 9/6 11/6 6/6", "7/9 6/11F3 7/11F3 6/6", "9/7 7/7 3/3 7/6", "6/0 7/6 3/6 7/11"};
        d.moves = 6;
        d.accept = [](const board_state&, const analysis& a) {
            return a.clearings == 2 && a.longest == 6 && a.first_flips == 11 && a.first_flips_clearable == 1;
        };
        add(d);
    }
}

}  // namespace vt::levels
