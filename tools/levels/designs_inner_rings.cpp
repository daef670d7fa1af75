// Two-ring boards of the older family whose tiles hide other colours inside (positions 69 to 86).
#include "tools/levels/designs_common.h"

#include "board/board_rules.h"

namespace vt::levels {

namespace {

// A two-ring board kept as drawn, open to any clearing.
void drawn2(std::vector<level_design>& v, const char* name, std::vector<std::string> grid) {
    level_design d;
    d.name = name;
    d.snapshot = "P81";
    d.depth = 2;
    d.grid = std::move(grid);
    v.push_back(std::move(d));
}

}  // namespace

void add_inner_rings_designs(std::vector<level_design>& v) {
    // 69: a loop on a stem, six of its thirteen tiles hiding another colour; seven
    // flips start a match but only one leads on to a clear board, in four flips.
    drawn2(v, "AACL",
           {"3/3 12/12 3/3 3/10",
            "12/9 . . 10/10",
            "10/5 12/9 10/9 5/5",
            "12/12 . . 10/5",
            "12/12 . . ."});
    // 70: a staircase down to a foot of three, five tiles hiding another colour; it
    // clears along one path of four flips.
    drawn2(v, "AACI",
           {"2/2 2/9 . . . .",
            ". 6/5 2/9 . . .",
            ". . 9/9 6/5 . .",
            ". . . 5/5 6/11 .",
            ". . . 6/6 11/11 11/11"});
    // 73: a cross hung from a flag, six of its eleven tiles hiding another colour;
    // six flips start a match, one of them leads to the only clearing, in four flips.
    drawn2(v, "AACJ",
           {"4/6 . . . .",
            "4/6 12/12 4/12 4/6 12/12",
            ". . 9/4 . .",
            ". 9/9 4/12 9/9 .",
            ". . 9/9 . ."});
    // 84: an open frame with two teeth, only two of its nineteen tiles hiding another
    // colour; the way round it is one clearing of six flips.
    drawn2(v, "AACN",
           {"12/12 3/3 9/9 3/3 9/9 5/5",
            "3/3 . . . . 9/9",
            "3/3 12/3 . . 5/5 12/12",
            "12/9 . . . . 5/5",
            "3/3 . . . . 12/12",
            "9/9 9/9 . . . 12/12"});
    // 85: a tall ladder with missing rungs, seven of its twenty-two tiles hiding
    // another colour; one of five opening flips starts the only clearing, of eight.
    drawn2(v, "AACO",
           {"12/12 5/5 3/3 5/5",
            "5/5 . . 3/5",
            "12/12 . 3/11 6/5",
            "5/5 6/11 11/11 6/5",
            "3/5 5/5 . 12/12",
            "12/12 . 12/12 6/11",
            "3/3 3/3 . 12/12"});
    // 86: a block pierced by two short shafts, twelve of its twenty tiles hiding
    // another colour, eight colours among them the look-alikes 4 and 10, 7 and 8;
    // two of five opening flips lead on, and every clearing takes eight flips.
    drawn2(v, "AACP",
           {"7/7 6/4 7/7 10/3",
            "7/7 10/10 . 10/3",
            "6/4 6/6 . 9/8",
            "10/4 . 8/5 3/9",
            "8/5 10/6 5/5 5/5",
            "10/6 . 8/6 9/9"});
}

}  // namespace vt::levels
