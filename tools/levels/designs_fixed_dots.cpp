// Two-ring boards with fixed rings and dot edges (positions 94 to 96), drawn by hand:
// fixed tiles never move, so each board is laid out around the few tiles that do.
#include "tools/levels/designs_common.h"

namespace vt::levels {

void add_fixed_dots_designs(std::vector<level_design>& v) {
    // 94: a tower in the middle column (three movers and one fixed tile) on mirrored
    // feet of fixed tiles; the two dotted tiles start apart and meet at its top.
    drawn_level(v, "AAFE", "P200", 2,
                {". 2:B11/2F5 .",
                 ". 12F5/2 .",
                 "12F5 2:B11 12F5",
                 "2F5/0 12/2F5 2F5/0",
                 "2F5/0 . 2F5/0"});
    // 95: a chain of fixed dotted tiles across the middle row, its last link hidden
    // under a plain ring; the rows above and below it mirror each other but for one
    // mover. Once that ring goes the whole chain stands and takes its column along.
    drawn_level(v, "AADW", "P200", 2,
                {". . . . . 5F9/0",
                 "10F9/0 10F9/0 . 2/5 13/4 2F9/4",
                 "5F12:R12 5F12:L12R12/10 5F12:L12R12 5F12:L12R12/4F9 5F12:L12R12/13 2/5F12:L12",
                 "10F9/0 10F9/0 . . 13/4F9 5F9/4",
                 ". . . . . 5F9/0"});
    // 96: a cross whose four arms end in plain dotted tiles facing the board's edge,
    // each turned inwards by one flip onto a fixed dotted ring; the centre of the cross
    // hides a fixed dotted ring of its own. A single order of flips clears it.
    drawn_level(v, "AADV", "P200", 2,
                {". . 12:T4 . .",
                 ". 6F9 12 6F9 .",
                 ". 6F5:B5/0 12F4:T4 6F9/0 1F9",
                 "6:L5/6F9 6/12 6F5:L5/1F11:R11 1/6 1:R11/1F9",
                 ". 6:B5 12F4:B4/1 6 .",
                 ". . 6/6F9 . .",
                 ". . 12:B4/6 . ."});
}

}  // namespace vt::levels
