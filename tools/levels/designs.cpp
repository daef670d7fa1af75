// The campaign's designs; a few groups of levels keep theirs in files of their own
// (designs_*.cpp). The list is handed out in the order of play that the campaign list
// gives, the adventure levels after the campaign.
#include "tools/levels/designs.h"
#include "tools/levels/designs_common.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <set>

#include "board/board_rules.h"
#include "board/campaign.h"
#include "platform/random.h"

namespace vt::levels {

namespace {

std::vector<level_design> make() {
    std::vector<level_design> v;
    auto add = [&](level_design d) { v.push_back(std::move(d)); };
    const std::vector<int>& marks = fixed_marks();

    // ---------------------------------------------------------------- 1 to 10
    {
        level_design d;  // 1: a single row, one flip.
        d.name = "AABA";
        d.snapshot = "P49";
        d.grid = {"5 5 4 5 4 4"};
        d.moves = 1;
        add(d);
    }
    {
        level_design d;  // 2
        d.name = "AABN";
        d.snapshot = "P49";
        d.grid = {"6 11 11", "11 . .", "6 6 ."};
        d.moves = 1;
        add(d);
    }
    {
        level_design d;  // 3: two checkerboard rows, one flip clears all.
        d.name = "AAGF";
        d.snapshot = "A";
        d.grid = {"10 . .", "10 11 10", "11 10 11", ". . 11"};
        d.moves = 1;
        d.accept = [](const board_state&, const analysis& a) { return a.first_flips == 5 && a.first_flips_clearable == 1; };
        add(d);
    }
    {
        level_design d;  // 4: a frame.
        d.name = "AABM";
        d.snapshot = "P49";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"7 6 7 7",
                  "6 . . 6",
                  "6 . . 6",
                  "7 7 6 7"};
        d.moves = 2;
        add(d);
    }
    {
        level_design d;  // 5
        d.name = "AABK";
        d.snapshot = "P49";
        d.mask = {"XX..", ".X..", ".XXX", "..XX", "..XX"};
        d.stacks = "3*6 11*4";
        d.moves = 2;
        d.seed = 5;
        add(d);
    }
    {
        level_design d;  // 6
        d.name = "AABF";
        d.snapshot = "P49";
        d.mask = {"X....", "XXXXX", "XXX.."};
        d.stacks = "12*6 5*3";
        d.moves = 2;
        d.seed = 6;
        add(d);
    }
    {
        level_design d;  // 7: an outline in a checkerboard of two colours.
        d.name = "AAHY";
        d.snapshot = "C";
        d.grid = {". . . . 6",
                  "6 10 6 10 6",
                  "10 . . . .",
                  "6 . 6 10 6",
                  "10 . 6 . 10",
                  "6 . . . 6",
                  "10 6 10 6 10"};
        d.moves = 6;
        d.accept = always_clears;
        add(d);
    }
    {
        level_design d;  // 8: two halves, one flip each.
        d.name = "AAJH";
        d.snapshot = "C";
        d.grid = {"5 10 5 10", ". 5 10 .", ". 3 10 .", ". 3 6 .", "6 6 3 6"};
        d.moves = 2;
        add(d);
    }
    {
        level_design d;  // 9: a loop of eight colours, three tiles each.
        d.name = "AAGG";
        d.snapshot = "A";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"2 3 3 4 4",
                  "3 . . . 5",
                  "2 10 . 5 4",
                  ". 2 . 7 .",
                  "12 10 . 5 7",
                  "10 . . . 6",
                  "12 6 12 6 7"};
        d.moves = 7;
        d.accept = both(always_clears, [](const board_state& b, const analysis&) {
            const piece_counts p3 = pieces(b, 3), p4 = pieces(b, 4);
            return p3.dominoes == 1 && p3.lone == 1 && p4.dominoes == 1 && p4.lone == 1;
        });
        add(d);
    }
    {
        level_design d;  // 10: five rows, one way through.
        d.name = "AAHZ";
        d.snapshot = "C";
        d.grid = {"12 12 4 12 12", "4 4 10 4 4", "10 10 5 10 10", "5 5 6 5 5", "6 6 12 6 6"};
        d.moves = 4;
        d.accept = [](const board_state&, const analysis& a) {
            return a.clearings == 1 && a.first_flips == 14 && a.first_flips_clearable == 1;
        };
        add(d);
    }
    // ---------------------------------------------------------------- 11 to 20
    {
        level_design d;  // 11: a loop with a bar under it, mirrored.
        d.name = "AAGI";
        d.snapshot = "A";
        d.mask = {".XXXX.", ".X..X.", "XX..XX", "X....X", "XXXXXX", ".XXXX."};
        d.fill = "lr";
        d.color_map = "10:5";
        d.stacks = "12*5 11*3 10*3";
        d.moves = 6;
        d.accept = fixed_length;
        d.seed = 11;
        add(d);
    }
    {
        level_design d;  // 12: a band corner to corner, turned half round.
        d.name = "AAHX";
        d.snapshot = "C";
        // A half turn maps it onto itself with 4 and 12, 5 and 6 exchanged; every
        // clearing is four flips of stacked dominoes onto lone tiles, all vertical.
        d.grid = {". . 6 6 4",
                  ". 4 5 5 6",
                  ". 5 . 4 4",
                  "4 4 . 12 12",
                  "12 12 . 6 .",
                  "5 6 6 12 .",
                  "12 5 5 . ."};
        d.moves = 4;
        d.accept = both(fixed_length, flips_along(1));
        add(d);
    }
    {
        level_design d;  // 13: a full board turned half round.
        d.name = "AAIA";
        d.snapshot = "C";
        d.mask = {"XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX"};
        d.fill = "rot";
        d.color_map = "2:3 5:6";
        d.stacks = "2*3 3*3 5*3 6*3";
        d.moves = 4;
        d.accept = both(both(fixed_length, flips_along(2)), [](const board_state& b, const analysis& a) {
            if (!shape_of_colours({2, 3, 5, 6}, 2, 2)(b, a)) return false;
            for (int c : {2, 3, 5, 6}) {
                int top = 0;
                for (int i = 1; i <= 2; ++i)
                    for (int j = 1; j <= 6; ++j)
                        if (b.edge(i, j, 1, 0) == c) ++top;
                if (top != 3) return false;
            }
            return true;
        });
        d.seed = 13;
        add(d);
    }
    {
        level_design d;  // 14
        d.name = "AABP";
        d.snapshot = "P49";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"4 9 4 9 4",
                  "4 9 . 4 9",
                  "9 4 4 9 4",
                  ". 9 9 4 .",
                  ". . 4 9 ."};
        d.moves = 4;
        add(d);
    }
    {
        level_design d;  // 15
        d.name = "AABT";
        d.snapshot = "P81";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"7 11 7 .",
                  "11 . 11 .",
                  "7 7 11 7",
                  ". . 7 .",
                  ". . 11 11"};
        d.moves = 3;
        add(d);
    }
    {
        level_design d;  // 16: colour 9 goes last, five at once.
        d.name = "AAHN";
        d.snapshot = "C";
        d.grid = {"15 . 15 . 15", "15 9 15 9 15", ". 15 . 15 .", ". 9 15 9 .", ". 15 9 15 ."};
        d.moves = 3;
        d.accept = fixed_length;
        add(d);
    }
    {
        level_design d;  // 17: a solid piece leaning left at the top, right at the foot.
        d.name = "AAHW";
        d.snapshot = "C";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"7 7 . . . .",
                  "5 2 11 2 . .",
                  "7 2 7 11 11 .",
                  "5 5 7 2 7 2",
                  ". . 5 5 11 2",
                  ". . . . 5 11",
                  ". . . . . 11"};
        d.moves = 4;
        d.accept = shape_of_colours({2, 5, 7, 11}, 2, 2);
        add(d);
    }
    {
        level_design d;  // 18: a ring between two full rows.
        d.name = "AAGM";
        d.snapshot = "A";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"10 6 10",
                  ". 10 .",
                  "6 2 6",
                  "6 . 2",
                  "10 2 10",
                  ". 6 .",
                  "6 10 6"};
        d.moves = 4;
        d.accept = [](const board_state& b, const analysis&) {
            const piece_counts p6 = pieces(b, 6), p10 = pieces(b, 10), p2 = pieces(b, 2);
            return p6.dominoes == 1 && p6.lone == 5 && p10.lone == 6 && p2.lone == 3;
        };
        add(d);
    }
    {
        level_design d;  // 19: compact, the outline turned half round.
        d.name = "AAFZ";
        d.snapshot = "A";
        // No row or column full, the four corners held, the middle row only its
        // centre pair; the outline turns onto itself, the colours do not. Found by
        // reverse play of "6*7 4*4 11*3" over that outline, kept as found.
        d.grid = {"4 4 . 6",
                  ". 6 4 6",
                  ". 11 6 .",
                  "11 6 4 .",
                  "11 . 6 6"};
        d.moves = 3;
        d.accept = [](const board_state& b, const analysis&) {
            const piece_counts p6 = pieces(b, 6), p4 = pieces(b, 4), p11 = pieces(b, 11);
            return p6.dominoes == 2 && p6.lone == 3 && p6.bigger == 0 && p4.dominoes == 1 && p4.lone == 2 &&
                   p4.bigger == 0 && p11.dominoes == 1 && p11.lone == 1 && p11.bigger == 0 && !mirror_equal(b, "rot");
        };
        add(d);
    }
    {
        level_design d;  // 20: a full board of dominoes, the lower half mirrored.
        d.name = "AAIN";
        d.snapshot = "C";
        d.mask = {"XXX", "XXX", "XXX", "XXX", "XXX", "XXX"};
        d.fill = "tb";
        d.color_map = "2:6";
        d.stacks = "2*4 6*2 5*3";
        d.moves = 4;
        d.accept = shape_of_colours({2, 5, 6}, 3, 0);
        d.seed = 20;
        add(d);
    }
    // ---------------------------------------------------------------- 21 to 30
    {
        level_design d;  // 21: crossing lines.
        d.name = "AAFW";
        d.snapshot = "A";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {". . 12 . 3",
                  ". . 12 . 3",
                  ". 6 4 6 6",
                  "4 4 12 5 3",
                  ". . 5 . 6",
                  ". . 5 . ."};
        d.moves = 4;
        d.accept = [](const board_state& b, const analysis&) {
            for (int c : {3, 4, 5, 6, 12}) {
                const piece_counts p = pieces(b, c);
                if (p.dominoes != 1 || p.bigger) return false;
            }
            for (int i = 1; i <= 6; ++i) {
                if (!tile_is_empty(b, i, 3) && b.edge(i, 3, 1, 0) != 12 && false) return false;
            }
            int c12 = 0, c3 = 0;
            for (int i = 1; i <= 6; ++i) {
                if (b.edge(i, 3, 1, 0) == 12) ++c12;
                if (b.edge(i, 5, 1, 0) == 3) ++c3;
            }
            return c12 == 3 && c3 == 3;
        };
        add(d);
    }
    {
        level_design d;  // 22
        d.name = "AABL";
        d.snapshot = "P49";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"6 2 6 . .",
                  "2 . 2 . .",
                  "2 . 6 . .",
                  ". . 2 . 6",
                  ". . 6 2 6"};
        d.moves = 3;
        add(d);
    }
    {
        level_design d;  // 23: a comb in a checkerboard.
        d.name = "AAIB";
        d.snapshot = "C";
        d.grid = {". 6 11 .", "6 11 6 11", ". 6 11 .", "6 11 6 11", ". 6 11 .", "6 11 6 11"};
        d.moves = 3;
        add(d);
    }
    {
        level_design d;  // 24: an arch.
        d.name = "AAHP";
        d.snapshot = "C";
        d.grid = {". . 10 . .", ". 10 11 10 .", "10 11 10 11 10", "11 10 . 10 11", "10 . . . 10"};
        d.moves = 3;
        add(d);
    }
    {
        level_design d;  // 25
        d.name = "AABO";
        d.snapshot = "P49";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"3 13 13 . 13 13 3",
                  "13 . . . . . 13",
                  "3 13 3 13 3 13 3",
                  ". 13 . 3 . . .",
                  "13 3 3 13 13 3 13",
                  "3 . . . . . 3",
                  "13 3 3 . 3 3 13"};
        add(d);
    }
    {
        level_design d;  // 26: a plus on a body widening to the right.
        d.name = "AAGB";
        d.snapshot = "A";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {". 12 . .",
                  "12 11 12 .",
                  ". 12 11 .",
                  ". 12 10 11",
                  "11 10 11 12",
                  "11 12 12 10"};
        d.moves = 4;
        d.accept = [](const board_state& b, const analysis&) {
            const piece_counts p12 = pieces(b, 12), p11 = pieces(b, 11), p10 = pieces(b, 10);
            return b.edge(2, 2, 1, 0) == 11 && b.edge(1, 2, 1, 0) == 12 && b.edge(2, 1, 1, 0) == 12 &&
                   b.edge(2, 3, 1, 0) == 12 && b.edge(3, 2, 1, 0) == 12 && p12.dominoes == 2 && p12.lone == 4 &&
                   p11.dominoes == 1 && p11.lone == 4 && p10.lone == 3;
        };
        add(d);
    }
    {
        level_design d;  // 27: a ring round ten empty places.
        d.name = "AAFQ";
        d.snapshot = "A";
        // A ring around ten empty places: 12 and 11 take turns down the first column
        // and along the top and bottom rows, the three 4s stand in one column of the
        // block on the right and the three 10s alone.
        d.grid = {"12 11 12 11 . .",
                  "11 . . 11 4 .",
                  "12 . . . 4 11",
                  "11 . . . 10 11",
                  "12 . . 11 4 12",
                  "11 10 11 10 12 .",
                  "12 11 12 11 12 ."};
        d.moves = 8;
        add(d);
    }
    {
        level_design d;  // 28
        d.name = "AAAX";
        d.snapshot = "P49";
        d.geometry = true;
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"6 9 9",
                  "9 6 11",
                  "5 . 11",
                  "6 11 10",
                  "5 10 11",
                  "10 3 .",
                  "3 5 3"};
        add(d);
    }
    {
        level_design d;  // 29
        d.name = "AABV";
        d.snapshot = "P81";
        d.mask = {"XXXXXXX", "XXX.XXX", "XX...XX", "XX...XX", "XXX.XXX", "XXXXXX."};
        d.stacks = "3*33 4*33 5*33 6*33 9*33 11*33";
        d.pool = true;
        d.pre = colours_exactly(6);
        d.seed = 29;
        add(d);
    }
    {
        level_design d;  // 30: a diamond, the most empty places.
        d.name = "AAAY";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"...X...", "..XXX..", ".XXXXX.", "XXX.XXX", ".XXXXX.", "..XXX..", "...X..."};
        d.stacks = "2*24 3*24 5*24 6*24 10*24 11*24";
        d.pool = true;
        d.pre = colours_exactly(6);
        d.seed = 30;
        add(d);
    }
    // ---------------------------------------------------------------- 31 to 37
    {
        level_design d;  // 31
        d.name = "AAEB";
        d.snapshot = "P200";
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"14 7 14 7",
                  "14 1 15 5",
                  "1 15 1 7",
                  "1 12 5 15",
                  "12 5 12 5"};
        add(d);
    }
    {
        level_design d;  // 32
        d.name = "AAAL";
        d.snapshot = "P49";
        d.geometry = true;
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"4 5 6 5 2 6",
                  "3 4 5 6 2 3",
                  "9 3 3 5 3 2",
                  "4 2 5 2 3 4",
                  "9 9 2 5 9 4",
                  "6 6 9 6 4 9"};
        add(d);
    }
    {
        level_design d;  // 33
        d.name = "AAAN";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"XXXXXXX", "XXXXXXX", "XXX.XXX", "XXXXXXX", "XXXXXXX", "XXX.XXX"};
        d.stacks = "3*40 4*40 5*40 6*40 9*40 10*40 11*40";
        d.pool = true;
        d.pre = colours_exactly(7);
        d.seed = 33;
        add(d);
    }
    {
        level_design d;  // 34
        d.name = "AAEC";
        d.snapshot = "P200";
        d.mask = {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX"};
        d.stacks = "1*49 3*49 5*49 6*49 9*49 13*49 14*49";
        d.pool = true;
        d.pre = colours_exactly(7);
        d.seed = 34;
        add(d);
    }
    {
        level_design d;  // 35
        d.name = "AAAT";
        d.snapshot = "P49";
        d.geometry = true;
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"6 5 9 5 11",
                  "9 6 5 11 9",
                  "6 9 . 9 6",
                  "11 5 9 5 11",
                  "11 5 11 6 6"};
        add(d);
    }
    {
        level_design d;  // 36
        d.name = "AAAW";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX"};
        d.stacks = "2*36 3*36 4*36 5*36 6*36 7*36 9*36 10*36 11*36 12*36";
        d.pool = true;
        d.pre = colours_exactly(10);
        d.max_group = 4;
        d.seed = 36;
        add(d);
    }
    {
        level_design d;  // 37
        d.name = "AAAJ";
        d.snapshot = "P49";
        d.geometry = true;
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"6 3 5 . . 6 5",
                  "3 6 3 5 6 5 6",
                  "5 6 . 11 . 6 5",
                  "3 5 . 5 11 . 5",
                  "5 3 . 6 . 11 3",
                  "3 11 6 11 6 11 3",
                  "11 3 11 . 11 3 11"};
        add(d);
    }

    // ---------------------------------------------------------------- 38 to 47: dots
    {
        level_design d;  // 38: a frame with one dot colour for both base colours.
        d.name = "AAGT";
        d.snapshot = "B";
        const std::string corner = "8:L11|8:R11", side = "13:T11|13:B11";
        d.grid = {corner + " 8 " + corner, side + " . " + side, "13 . 13", side + " . " + side, corner + " 8 " + corner};
        d.pre = [](const board_state& b) { return mirror_equal(b, "rot") && border_dots(b) == 2 && dot_classes_even(b); };
        d.moves = 4;
        add(d);
    }
    {
        level_design d;  // 39: a winding path, four dot values on two tiles each.
        d.name = "AAGU";
        d.snapshot = "B";
        d.mask = {"..X", "..X", "XXX", "X..", "XXX", "..X", "..X"};
        d.stacks = "8*4 13*4 9*3";
        d.dot_edges = 8;
        d.dot_kinds = {{8, 11, 1}, {13, 8, 1}, {13, 9, 2}, {9, 8, 2}};
        d.dot_chance = 0.8;
        d.moves = 3;
        d.seed = 39;
        add(d);
    }
    {
        level_design d;  // 40: two rows joined by the middle column; one plus-shaped group.
        d.name = "AAGX";
        d.snapshot = "B";
        d.grid = {"5 . . . 5",
                  "5 . 8:L13T13R13B13 . 5",
                  "8:L13 5|8 8:T13 ~ 8:R13",
                  ". . 5|8 . .",
                  "5|8 5|8 8:B13 ~ ~",
                  "8 . . . 8",
                  "8 . . . 8"};
        d.fill = "lr";
        d.pre = [](const board_state& b) {
            int n8 = 0;
            for (int i = 1; i <= 7; ++i)
                for (int j = 1; j <= 5; ++j)
                    if (!tile_is_empty(b, i, j) && b.edge(i, j, 1, 0) % 20 == 8) ++n8;
            return n8 == 11;
        };
        d.moves = 6;
        add(d);
    }
    {
        level_design d;  // 41: one colour, dots everywhere.
        d.name = "AAHD";
        d.snapshot = "B";
        d.mask = {"XXXXX", "X...X", "X.XXX", "X.X..", "X.XXX", "X...X", "XXXXX"};
        d.stacks = "13*24";
        d.max_group = 3;
        d.dot_edges = 32;
        d.dot_kinds = {{13, 11, 0}};
        d.dot_chance = 0.9;
        d.two_groups = 0.0;
        d.moves = 8;
        d.seed = 41;
        add(d);
    }
    {
        level_design d;  // 42: four blocks, two dot colours per base colour.
        d.name = "AAHE";
        d.snapshot = "B";
        const std::string l = "11:R8|11:R12", r = "11:L8|11:L12", t = "8:B11|8:B12", b2 = "8:T11|8:T12";
        d.grid = {l + " " + r + " " + t + " " + t, l + " " + r + " " + b2 + " " + b2, t + " " + t + " " + l + " " + r,
                  b2 + " " + b2 + " " + l + " " + r};
        d.pre = [](const board_state& b) {
            // Every dot faces its block partner's other dot colour; the colour-11 blocks
            // are equal, the colour-8 blocks mirror images.
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 4; ++j)
                    for (int e = 0; e < 4; ++e) {
                        const int v = b.edge(i, j, 1, e);
                        if (!color_is_dot(v)) continue;
                        const int ni = i + (e == 1 ? -1 : e == 3 ? 1 : 0), nj = j + (e == 0 ? -1 : e == 2 ? 1 : 0);
                        const int w = b.edge(ni, nj, 1, (e + 2) % 4);
                        if (!color_is_dot(w) || w == v || w % 20 != v % 20) return false;
                    }
            for (int i = 1; i <= 2; ++i)
                for (int j = 1; j <= 2; ++j) {
                    for (int e = 0; e < 4; ++e) {
                        if (b.edge(i, j, 1, e) != b.edge(i + 2, j + 2, 1, e)) return false;
                        const int me = (e == 0 || e == 2) ? 2 - e : e;
                        if (b.edge(i, j + 2, 1, e) != b.edge(i + 2, 3 - j, 1, me)) return false;
                    }
                }
            return true;
        };
        d.moves = 4;
        add(d);
    }
    {
        level_design d;  // 43: every dot faces a dot of the other colour.
        d.name = "AAHH";
        d.snapshot = "B";
        d.grid = {"9:R3 5:L12R12 9:L3", "5:R12 9:L3R3 5:L12", "5:R12 9:L3R3 5:L12", "9:R3 5:L12R12 9:L3"};
        d.moves = 2;
        add(d);
    }
    {
        level_design d;  // 44: the same layout, eighteen dots.
        d.name = "AAHI";
        d.snapshot = "B";
        const std::string f = "5:T12|5:B12|5:T12B12";
        const std::string n = "9:L3|9:R3|9:T3|9:B3|9:L3R3|9:L3T3|9:L3B3|9:R3T3|9:R3B3|9:T3B3";
        d.grid = {n + " " + f + " " + n, f + " " + n + " " + f, "~ ~ ~", "~ ~ ~"};
        d.fill = "rot";
        d.pre = [](const board_state& b) {
            int lr9 = 0, tb9 = 0, tb5 = 0, two = 0;
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 3; ++j) {
                    int here = 0;
                    for (int e = 0; e < 4; ++e) {
                        const int v = b.edge(i, j, 1, e);
                        if (!color_is_dot(v)) continue;
                        ++here;
                        if (v % 20 == 9) (e % 2 ? tb9 : lr9)++;
                        else if (e % 2) ++tb5;
                    }
                    if (here == 2) ++two;
                }
            return lr9 == 4 && tb9 == 6 && tb5 == 8 && two == 6 && equal_dot_seams(b) == 3 && border_dots(b) == 2 &&
                   dot_classes_even(b);
        };
        d.moves = 2;
        add(d);
    }
    {
        level_design d;  // 45: the same layout, eight dots.
        d.name = "AAHJ";
        d.snapshot = "B";
        // The colours of the two boards before it, eight single dots in no symmetry:
        // one unequal pair faces, one dot the border, five plain edges.
        d.grid = {"9:B3 5:B12 9",
                  "5:B12 9:T3 5:T12",
                  "5 9:L3 5",
                  "9:R3 5:B12 9"};
        d.moves = 3;
        add(d);
    }
    {
        level_design d;  // 46: a checkerboard with paired dots around the centre.
        d.name = "AAHA";
        d.snapshot = "B";
        d.grid = {". 8 12 8 .",
                  "8 12:R11B11 8 12:L11B11 8",
                  "12:T11B11 8 12:L11R11 8 12:T11B11",
                  "8 12:R11T11 8 12:L11T11 8",
                  ". 8 12:L11R11 8 ."};
        d.moves = 5;
        add(d);
    }
    {
        level_design d;  // 47: a column of dotted tiles in three full rows.
        d.name = "AAHC";
        d.snapshot = "B";
        const std::string c = "8:L11T11R11B11|8:L11T11R11|8:T11B11|8:T11";
        d.grid = {". . 12 " + c + " 12 . .",
                  "12 12 8:R11 " + c + " 8:L11 12 12",
                  ". . 12 " + c + " 12 . .",
                  "12 12 8:R11 " + c + " 8:L11 12 12",
                  ". . 12 " + c + " 12 . .",
                  "12 12 8:R11 " + c + " 8:L11 12 12"};
        d.pre = [](const board_state& b) {
            std::multiset<int> kinds;
            for (int i = 1; i <= 6; ++i) {
                int n = 0;
                for (int e = 0; e < 4; ++e) n += color_is_dot(b.edge(i, 4, 1, e));
                kinds.insert(n);
            }
            return kinds == std::multiset<int>{1, 2, 2, 3, 4, 4} && equal_dot_seams(b) == 6 && border_dots(b) == 1 &&
                   dot_classes_even(b);
        };
        d.moves = 7;
        add(d);
    }

    // ---------------------------------------------------------------- 48 to 56: dots
    {
        level_design d;  // 48: dots on one colour only, facing their own dot colours.
        d.name = "AAGW";
        d.snapshot = "B";
        const std::string o = "11|13", m = "4:T11B13|4:T13B11";
        d.grid = {"4:B11|4:B13 " + o + " " + o, o + " " + m + " " + o, o + " " + o + " " + m, "~ ~ ~", "~ ~ ~", "~ ~ ~"};
        d.fill = "rot";
        d.pre = [](const board_state& b) {
            for (int i = 1; i <= 6; ++i) {
                std::set<int> row;
                for (int j = 1; j <= 3; ++j) row.insert(b.edge(i, j, 1, 0) % 20);
                if (row.size() != 3) return false;
            }
            for (int j = 1; j <= 3; ++j) {
                std::map<int, int> col;
                for (int i = 1; i <= 6; ++i) ++col[b.edge(i, j, 1, 0) % 20];
                for (const auto& [c, n] : col)
                    if (n != 2) return false;
            }
            // Each dot faces a plain tile of its dot colour.
            for (int i = 1; i <= 6; ++i)
                for (int j = 1; j <= 3; ++j)
                    for (int e : {1, 3}) {
                        const int v = b.edge(i, j, 1, e);
                        if (!color_is_dot(v)) continue;
                        const int ni = i + (e == 1 ? -1 : 1);
                        if (ni < 1 || ni > 6 || b.edge(ni, j, 1, 4 - e) != display_color2(v)) return false;
                    }
            const auto m2 = dot_values(b);
            return m2.count(20 * 11 + 4) && m2.at(20 * 11 + 4) == 6 && dot_classes_even(b);
        };
        d.moves = 4;
        add(d);
    }
    {
        level_design d;  // 49: a pyramid whose top stands as a group from the start.
        d.name = "AAGZ";
        d.snapshot = "B";
        const std::string t = "9|9:L7|9:R7";
        d.grid = {". . 10 . .", ". 10 10 10 .", t + " " + t + " " + t + " " + t + " " + t};
        d.start_group = true;
        d.pre = [](const board_state& b) {
            int l = 0, r = 0;
            for (int j = 1; j <= 5; ++j) {
                if (color_is_dot(b.edge(3, j, 1, 0))) {
                    ++l;
                    if (j == 1 || b.edge(3, j - 1, 1, 2) != 9) return false;
                }
                if (color_is_dot(b.edge(3, j, 1, 2))) {
                    ++r;
                    if (j == 5 || b.edge(3, j + 1, 1, 0) != 9) return false;
                }
            }
            return l == 3 && r == 1 && dot_classes_even(b);
        };
        d.accept = [](const board_state&, const analysis& a) { return a.first_flips == 9; };
        d.moves = 2;
        add(d);
    }
    {
        level_design d;  // 50: crossed dot values over a standing row.
        d.name = "AAHQ";
        d.snapshot = "C";
        d.grid = {"11:R13 13:L11R11 11:L13R13 13:L11R11 11:L13", "13:R11 11:L13R13 13:L11R11 11:L13R13 13:L11",
                  "4 4 4 4 4"};
        d.start_group = true;
        d.moves = 2;
        d.accept = [](const board_state&, const analysis& a) { return a.first_flips == 21 && a.first_flips_clearable == 2; };
        add(d);
    }
    {
        level_design d;  // 51: a dotted stack on a standing row.
        d.name = "AAIC";
        d.snapshot = "C";
        const std::string top = "8:B11|8:B12", mid = "8:T11B11|8:T11B12|8:T12B11|8:T12B12", bot = "8:T11|8:T12";
        d.grid = {". " + top + " " + top + " .", ". " + mid + " " + mid + " .", ". " + mid + " " + mid + " .",
                  ". " + bot + " " + bot + " .", "4 4 4 4"};
        d.start_group = true;
        d.pre = [](const board_state& b) {
            for (int j = 2; j <= 3; ++j) {
                int eq = 0;
                for (int i = 1; i <= 3; ++i) eq += b.edge(i, j, 1, 3) == b.edge(i + 1, j, 1, 1);
                if (eq != 1) return false;
            }
            const auto m = dot_values(b);
            return m.size() == 2 && m.begin()->second == 6 && dot_classes_even(b);
        };
        d.moves = 2;
        d.accept = [](const board_state&, const analysis& a) { return a.first_flips == 13 && a.first_flips_clearable == 2; };
        add(d);
    }
    {
        level_design d;  // 53: a ring of one colour, dots on the long rows.
        d.name = "AAIF";
        d.snapshot = "C";
        const std::string t = "4|4:L11|4:R11";
        d.grid = {t + " " + t + " " + t + " " + t + " " + t, t + " . . . ~", "~ ~ ~ ~ ~"};
        d.fill = "rot";
        d.pre = [](const board_state& b) {
            int l = 0, r = 0;
            for (int i = 1; i <= 3; ++i) {
                int dotted = 0;
                for (int j = 1; j <= 5; ++j) {
                    if (tile_is_empty(b, i, j)) continue;
                    const bool L = color_is_dot(b.edge(i, j, 1, 0)), R = color_is_dot(b.edge(i, j, 1, 2));
                    if (L && R) return false;
                    if (L && (j == 1 || tile_is_empty(b, i, j - 1) || b.edge(i, j - 1, 1, 2) != 4)) return false;
                    if (R && (j == 5 || tile_is_empty(b, i, j + 1) || b.edge(i, j + 1, 1, 0) != 4)) return false;
                    l += L;
                    r += R;
                    dotted += L || R;
                }
                if (i != 2 && dotted != 4) return false;
                if (i == 2 && dotted) return false;
            }
            return l == 4 && r == 4 && dot_classes_even(b);
        };
        d.moves = 4;
        d.accept = [](const board_state& b, const analysis& a) {
            for (int g : a.first_move_groups)
                if (g != 3) return false;
            return a.first_flips == 2 && fixed_length(b, a);
        };
        add(d);
    }
    {
        level_design d;  // 55: an irregular figure, one dot facing the border.
        d.name = "AAHB";
        d.snapshot = "B";
        // The three-dot 11 waits in the first column, its left dot at the border; only
        // its step out of that column (the 13 it trades places with joins the column's
        // other 13s) keeps the board clearable. One way through, four flips, the last
        // taking all nine 11s. Found by a search over where the dotted tiles can stand
        // and pinned.
        d.grid = {". . 13 . .",
                  ". . 13 . .",
                  "11 13 11:B4 11 .",
                  "13 11:T13B13 13 11:L13 .",
                  "11:L13T13B4 13 11:L13R13 13 13",
                  "13 11:T13 11 . .",
                  "13 . . . ."};
        d.moves = 4;
        add(d);
    }
    {
        level_design d;  // 56: stripes with crossed dot values.
        d.name = "AAIE";
        d.snapshot = "C";
        const std::string w = "13|13:R11", m = "13:L11|13:R11", e = "13|13:L11";
        d.grid = {w + " 11|11:B13 " + m + " 11|11:B13 " + e, w + " 11|11:T13|11:B13 " + m + " 11|11:T13|11:B13 " + e,
                  "~ ~ ~ ~ ~", "~ ~ ~ ~ ~"};
        d.fill = "rot";
        d.pre = [](const board_state& b) {
            auto dotted = [&](int i, int j) {
                for (int e2 = 0; e2 < 4; ++e2)
                    if (color_is_dot(b.edge(i, j, 1, e2))) return true;
                return false;
            };
            for (int j : {1, 5}) {
                const bool odd = dotted(1, j) && !dotted(2, j) && dotted(3, j) && !dotted(4, j);
                const bool even = !dotted(1, j) && dotted(2, j) && !dotted(3, j) && dotted(4, j);
                if (!odd && !even) return false;
            }
            for (int i = 1; i < 4; ++i)
                if (color_is_dot(b.edge(i, 3, 1, 0)) == color_is_dot(b.edge(i + 1, 3, 1, 0))) return false;
            int n11 = 0;
            for (int i = 1; i <= 4; ++i)
                for (int j : {2, 4}) {
                    if (!dotted(i, j)) continue;
                    ++n11;
                    for (int e2 : {1, 3}) {
                        if (!color_is_dot(b.edge(i, j, 1, e2))) continue;
                        const int ni = i + (e2 == 1 ? -1 : 1);
                        if (ni < 1 || ni > 4 || b.edge(ni, j, 1, 4 - e2) != 11) return false;
                    }
                }
            return n11 == 2 && dot_classes_even(b);
        };
        d.moves = 4;
        d.accept = [](const board_state&, const analysis& a) { return a.first_flips == 8 && a.first_flips_clearable == 2; };
        add(d);
    }

    // ---------------------------------------------------------------- 57 to 89: two rings
    open2(v, "AABZ", "P81", {"XX....", ".XX...", "..XX..", "...XX.", "....XX"}, {3, 5, 6, 11}, 2, 57);
    {
        level_design d;  // 59: a full square, colour 11 only outside.
        d.name = "AAJQ";
        d.depth = 2;
        const std::string t = "11/7|11/6|11/10";
        d.grid = {"6 " + t + " 6", t + " 7 " + t, "10 " + t + " 10"};
        d.pre = [](const board_state& b) {
            std::map<int, int> c;
            for (auto [i, j] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {2, 3}, {3, 2}}) ++c[b.edge(i, j, 2, 0)];
            return c[7] == 2 && c[6] == 1 && c[10] == 1;
        };
        d.moves = 2;
        add(d);
    }
    {
        level_design d;  // 60: a cross of colour 13 around three solid tiles.
        d.name = "AAJO";
        d.depth = 2;
        const std::string t = "13/5|13/7|13/10";
        d.grid = {". 10 .", ". " + t + " .", ". " + t + " .", t + " 7 " + t, ". " + t + " .", ". " + t + " .", ". 5 ."};
        d.pre = [](const board_state& b) {
            std::map<int, int> c;
            for (int i = 1; i <= 7; ++i)
                for (int j = 1; j <= 3; ++j)
                    if (!tile_is_empty(b, i, j) && b.edge(i, j, 1, 0) == 13) ++c[b.edge(i, j, 2, 0)];
            return c[5] == 2 && c[7] == 2 && c[10] == 2;
        };
        d.moves = 3;
        add(d);
    }
    {
        level_design d;  // 61: a frame with a stem; no two tiles of one outer colour touch.
        d.name = "AAGR";
        d.snapshot = "A";
        d.depth = 2;
        // Twelve 13s, seven of them hiding 4, 5, 6 or 8, on places no two of which
        // touch; found by a search over that layout and pinned.
        d.grid = {". . . 13/13 . . .",
                  ". 5/5 13/13 8/8 13/4 4/4 .",
                  ". 6/6 . 13/4 . 8/8 .",
                  ". 13/5 . . . 13/8 .",
                  "13/6 5/5 13/13 5/5 13/5 5/5 13/13",
                  ". 13/6 . . . 13/13 ."};
        d.moves = 6;
        add(d);
    }
    {
        level_design d;  // 62: a rectangle round one empty place.
        d.name = "AAJJ";
        d.depth = 2;
        // Six 10s and a solid middle row; the four two-colour tiles two above, two
        // below. Found by a search over that layout and pinned.
        d.grid = {"3/3 10/10 10/10 7/3 7/3",
                  "10/10 3/3 . 10/10 10/10",
                  "10/10 3/6 6/6 6/3 7/7"};
        d.moves = 4;
        add(d);
    }
    {
        level_design d;  // 63: a square without corners.
        d.name = "AAJK";
        d.depth = 2;
        // The two-colour 11s and two 3s on the diagonals of the middle square; one
        // way through. Found by a search over that layout and pinned.
        d.grid = {". 6/6 6/6 .",
                  "11/11 11/10 3/3 11/11",
                  "10/10 3/3 11/6 3/3",
                  ". 10/10 3/3 ."};
        d.moves = 3;
        add(d);
    }
    {
        level_design d;  // 64: a block with corner pairs.
        d.name = "AAJL";
        d.depth = 2;
        d.grid = {"10/10 10/10 . 7/7 7/7", ". 11/7 3/3 11/10 .", ". 6/10 11/11 6/7 .", ". 3/11 6/11 3/11 .",
                  "7/7 7/7 . 10/10 10/10"};
        d.moves = 6;
        add(d);
    }
    {
        level_design d;  // 65: a block with one more tile at two corners.
        d.name = "AAIU";
        d.snapshot = "C";
        d.depth = 2;
        // Down the block's sides, three tiles each hide the next colour of the cycle
        // 3, 6, 7, 10; found by a search over that layout and pinned.
        d.grid = {"6/6 . . .",
                  "3/6 7/7 10/10 7/10",
                  "3/6 7/7 3/3 7/10",
                  "6/7 6/6 10/10 10/3",
                  "7/7 10/10 6/6 3/3",
                  ". . . 3/3"};
        d.moves = 4;
        add(d);
    }
    {
        level_design d;  // 66: two columns on a full row.
        d.name = "AAIT";
        d.snapshot = "C";
        d.depth = 2;
        // Three two-colour 11s up the tall column, the fourth at the foot of the short
        // one hiding a 13: the five 13s leave as one group. One way through; found by
        // a search over that layout and pinned.
        d.grid = {". 10/10 . . .",
                  ". 11/10 . 6/6 .",
                  ". 10/10 . 11/11 .",
                  ". 11/6 . 6/6 .",
                  ". 11/6 . 6/6 .",
                  ". 13/13 . 11/11 .",
                  "13/13 6/6 13/13 11/13 13/13"};
        d.moves = 4;
        add(d);
    }
    {
        level_design d;  // 67: rows of one centre colour, mirrored outer colours.
        d.name = "AAJP";
        d.depth = 2;
        d.sample = [](random_source& r) {
            for (;;) {
                std::vector<int> cen = {3, 6, 7, 10, 11}, side = cen, mid = cen;
                vt::shuffle(cen, r);
                vt::shuffle(side, r);
                vt::shuffle(mid, r);
                bool ok = true;
                for (int k = 0; k < 5 && ok; ++k) {
                    if (side[k] == cen[k] || mid[k] == cen[k] || side[k] == mid[k]) ok = false;
                    if (k > 0 && (side[k] == side[k - 1] || mid[k] == mid[k - 1])) ok = false;
                }
                if (!ok || mid[0] == 7 || mid[4] == 3) continue;
                std::vector<std::string> g{". 7 ."};
                for (int k = 0; k < 5; ++k) {
                    const std::string sd = std::to_string(side[k]) + "/" + std::to_string(cen[k]);
                    g.push_back(sd + " " + std::to_string(mid[k]) + "/" + std::to_string(cen[k]) + " " + sd);
                }
                g.push_back(". 3 .");
                return g;
            }
        };
        d.moves = 8;
        add(d);
    }
    // Reverse-played from its stacks, kept as found.
    drawn_level(v, "AACA", "P81", 2, {"2/2 4/4 4/4", "5/5 6/6 11/2", "11/2 5/5 4/5", "11/11 6/6 6/6"});
    {
        level_design d;  // 72
        d.name = "AAFY";
        d.snapshot = "A";
        d.depth = 2;
        // Reverse-played from its stacks over its mask, kept as found.
        d.grid = {"5/5 . . .",
                  "7/11 5/5 3/11 7/7",
                  "5/5 7/3 3/7 11/11",
                  "7/7 . . 7/7"};
        d.moves = 4;
        add(d);
    }
    // Reverse-played from its stacks, kept as found.
    drawn_level(v, "AACK", "P81", 2, {"5/10 3/5 10/10 11/3", "5/5 . . 3/5", "3/5 5/5 . 11/11", "10/10 . . 11/11", "3/5 3/3 . ."});
    {
        // 75: four colours in a cycle of rows. The middle column holds the two-colour
        // tiles, each row's three-tile colour outside and its two-tile colour inside, so
        // every centre is the outer colour of the row below it (the bottom's that of
        // the top). Chosen among every placing of the rows' solid tiles: one way
        // through, opened by one of seventeen first flips.
        level_design d;
        d.name = "AAIL";
        d.snapshot = "C";
        d.depth = 2;
        d.grid = {"4/4 7/7 4/7 4/4 7/7",
                  "11/11 4/4 11/4 11/11 4/4",
                  "12/12 11/11 12/11 12/12 11/11",
                  "7/7 12/12 7/12 7/7 12/12"};
        d.moves = 6;
        d.accept = [](const board_state&, const analysis& a) {
            return a.clearings == 1 && a.first_flips == 17 && a.first_flips_clearable == 1;
        };
        add(d);
    }
    {
        // 76: mirrored left to right with the two colours exchanged, the 5 over 13 and
        // the 13 over 5 side by side in the stem. Chosen among every colouring of the
        // left half: six clearings of four flips, three of twenty-one first flips
        // leading to them.
        level_design d;
        d.name = "AAHS";
        d.snapshot = "C";
        d.depth = 2;
        d.grid = {"5/5 13/13 . . 5/5 13/13",
                  "13/13 5/5 5/5 13/13 13/13 5/5",
                  "5/5 . 13/13 5/5 . 13/13",
                  ". . 5/13 13/5 . .",
                  ". 5/5 13/13 5/5 13/13 .",
                  ". . 5/5 13/13 . ."};
        d.moves = 4;
        d.accept = [](const board_state&, const analysis& a) {
            return a.clearings == 6 && a.first_flips == 21 && a.first_flips_clearable == 3;
        };
        add(d);
    }
    // Reverse-played from its stacks, kept as found.
    drawn_level(v, "AAEM", "P200", 2, {"7/7 7/7 14/14", "9/9 14/14 12/12", "7/7 9/9 14/14", "14/14 12/12 1/1", "9/9 14/14 12/12", "1/1 1/1 14/14"});
    {
        // 78: four corner blocks joined by four solid tiles (three 3s and a 10), three
        // two-colour tiles in each block. Each block was reverse-played with the joining
        // tile it hands a group to, and the four were put together where they clear in
        // ten flips; kept as found.
        level_design d;
        d.name = "AAGO";
        d.snapshot = "A";
        d.depth = 2;
        d.grid = {"13/10 13/6 3/6 . 13/10 13/13 6/6",
                  "6/6 3/3 13/13 3/3 10/10 6/6 13/3",
                  "10/10 10/10 3/3 . 3/3 10/10 6/3",
                  ". 3/3 . . . 3/3 .",
                  "6/3 6/10 3/13 . 10/13 3/3 13/13",
                  "10/10 3/3 13/13 10/10 13/13 6/6 3/3",
                  "6/6 13/13 10/10 . 6/10 10/10 6/3"};
        d.moves = 10;
        add(d);
    }
    {
        level_design d;  // 81: a column and a hook that never meet.
        d.name = "AAIK";
        d.snapshot = "C";
        d.depth = 2;
        // Chosen among the colourings of its right-hand column and hook (three each
        // of 3, 5 and 13), kept as found.
        d.grid = {"5/5 . 13/13 13/13",
                  "5/5 . . 3/3",
                  "3/5 . . 13/13",
                  "3/3 . . 5/5",
                  "13/3 . . 5/5",
                  "13/13 . . 3/3",
                  "13/13 . 5/5 3/3"};
        d.start_group = true;
        d.moves = 5;
        add(d);
    }
    // Reverse-played from its stacks, kept as found.
    drawn_level(v, "AACM", "P81", 2, {"6/6 11/11 3/6 6/6", "11/11 . . 2/3", "3/3 11/11 11/11 3/3", "11/11 . . 2/2", "3/3 6/6 3/3 2/2", "2/2 . 6/6 .", "2/2 6/6 2/2 ."});
    {
        level_design d;  // 83: a column and a cluster that never meet.
        d.name = "AAGC";
        d.snapshot = "A";
        d.depth = 2;
        d.grid = {"15 . . . .", "15 . . . .", "15/9 . . . .", "9 . 9/15|9/7|7|15|9 . .",
                  "9/7 . 9/15|9/7|7|15|9 9/15|9/7|7|15|9 .", "7 . . 9/15|9/7|7|15|9 9/15|9/7|7|15|9",
                  "7 . . 9/15|9/7|7|15|9 9/15|9/7|7|15|9"};
        d.start_group = true;
        d.pre = [](const board_state& b) {
            std::map<int, int> c;
            for (int i = 1; i <= 7; ++i)
                for (int j = 3; j <= 5; ++j)
                    if (!tile_is_empty(b, i, j)) ++c[b.edge(i, j, 1, 0) * 100 + b.edge(i, j, 2, 0)];
            return c[915] == 1 && c[907] == 1 && c[707] == 2 && c[1515] == 2 && c[909] == 1;
        };
        d.moves = 5;
        add(d);
    }
    {
        level_design d;  // 87: every tile stands in a group from the start.
        d.name = "AAJI";
        d.depth = 2;
        d.grid = {"13/7 9/5 13/7 9/7 13/7", "13/5 9/7 13/5 9/5 13/5", "13/7 9/5 13/7 9/7 13/7", "13/5 9/7 13/5 9/5 13/5"};
        d.start_group = true;
        d.moves = 2;
        add(d);
    }
    // Reverse-played from its stacks, kept as found.
    drawn_level(v, "AAEF", "P200", 2, {"13/13 9/9 13/13 9/9 13/13 5/5", "9/9 . . . . 13/13", "9/9 13/13 9/9 9/9 5/5 15/15", "5/5 . . . . 5/5", "13/13 . . . . 15/15", "9/9 9/9 5/5 9/9 9/9 13/13", "5/5 . . . . 15/15", "5/9 9/9 5/5 5/5 13/13 13/13"});
    // Reverse-played from its stacks, kept as found.
    drawn_level(v, "AADJ", "P200", 2, {"3/3 8/8 8/8 . .", "8/8 . . . .", "3/3 8/8 3/3 8/8 3/3", ". . . . 8/8", "3/3 8/8 3/3 8/8 3/3", "8/8 . . . .", "3/3 3/3 . . ."});

    // ---------------------------------------------------------------- 90 to 123: fixed edges
    {
        // 90: two fixed 10s in the middle column with a tile between them; the other
        // 10s mirror about that column, touching none; 13s on the left, 1s on the right.
        level_design d;
        d.name = "AAJA";
        d.snapshot = "C";
        d.depth = 2;
        d.grid = {"13/13 10F13/0 1/1", "10/10 13/13 10/10", "13/13 10F13/0 1/1", "10/10 1/1 10/10"};
        d.moves = 3;
        add(d);
    }
    {
        level_design d;  // reverse-played from its stacks, kept as found
        d.name = "AADT";
        d.snapshot = "P200";
        d.depth = 2;
        d.grid = {"5/0 14/14 5/5 2/0 14F11/0",
                  "2/2 9/9 9F12/0 14/0 2/2",
                  "9/9 5/0 14F4/0 2F12/0 9/9",
                  "2F13/0 2/2 14F13/0 9F6/0 2/0",
                  "5F4/0 14/14 5/5 14/0 9/9",
                  "5F13/0 9F6/0 14/14 2/2 5F4/0",
                  "9/9 5/5 9F14/0 2F13/0 5/5"};
        add(d);
    }
    {
        level_design d;  // reverse-played from its stacks, kept as found
        d.name = "AAEP";
        d.snapshot = "P200";
        d.depth = 2;
        d.grid = {"15/0 6F14/0 12/12",
                  "6/6 12/0 7/12",
                  "15F4/15 7/7 6/6",
                  "15/0 1/1 15/15",
                  "1/0 7/7 1/1",
                  "1F4/1 15/15 15/15"};
        add(d);
    }
    {
        level_design d;  // reverse-played from its stacks, kept as found
        d.name = "AAEO";
        d.snapshot = "P200";
        d.depth = 2;
        d.grid = {"8/10 3/0 10/10 3F5/0 3F5/3",
                  "10/10 . . . 13/0",
                  "3/3 8/8 3F11/3 13/0 3/3",
                  "13/13 . . . 13/0",
                  "8/8 13/13 13/13 . ."};
        add(d);
    }
    // 97: drawn; eight one-ring fixed tiles in pairs, each pair met by a tile flipped in.
    drawn_level(v, "AAEN", "P200", 2, {"5/5 3F11/0 3F11/0 5F4/0 5F4/0", "3/5 . . . 3/3", "15/15 8F12/0 8F12/0 3/3 5/5", "5/8 . . . 3/3",
                                    "15F9/0 15F9/0 . . ."});
    // 98: reverse-played from a pool of its stacks, then two more centres fixed on
    // tiles its clearing never flips.
    drawn_level(v, "AAFB", "P200", 2, {"7/7 10:T3/10 7/7F9 10/10 7/7", "10/10F3 . . . 10/10", "2/2 10:T3/10 10/10 2/2F5 10/10",
                                    "7/7F6 . 2/2 . .", "7/7 10/10 7/10 . ."});
    // 99 and 103: drawn, five colours over eleven three-ring tiles.
    drawn_level(v, "AAET", "P200", 3, {"9/9/9 6/9/9 1/1/1 4/11/11 1/1/1", "6/6/6 . 9/9/9 . 1F16/1/1", "6F16/6/6 . 4/11/11 4/11/11 ."});
    // 100 and 101: reverse-played from a pool of their stacks (design_levels --loose),
    // kept as drawn so the files come out the same every time.
    drawn_level(v, "AAEU", "P200", 3, {"2/2/2 7/7/7 2/7/7 3/3/3", "10/10/10 . . 7/7/7", "2/2/2 10F16/10/10 . 3/3/3",
                                    "10/10/10 . . 3F16/3/3"});
    drawn_level(v, "AAEV", "P200", 3, {"3F16/3/3 3F16/3/3 14/14/14", "5/5/5 14/14/14 8/8/8", "3/3/3 . 12/8/8",
                                    "5F16/5/5 12F16/8/8 14/14/14", "12/12/12 5/5/5 ."});
    {
        level_design d;  // reverse-played from its stacks, kept as found
        d.name = "AAFA";
        d.snapshot = "P200";
        d.depth = 3;
        d.grid = {"9F4/9/9 9F11/9/9 15/15/15 15F4/15/15",
                  "1/1/1 . . 6/6/6",
                  "9/9/9 6/6/6 1/1/1 15/15/15",
                  "1/1/1 . . 6F5/6/6"};
        add(d);
    }
    drawn_level(v, "AAEW", "P200", 3, {"5/5/5 7/5/5 13/13/13 3/12/12 13/13/13", "7/7/7F4 . 5/5/5 . 13/13/13F5",
                                    "7/7/7F12 . 3/12/12 3/12/12 ."});
    fixed_level(v, "AAEX", "P200", 3, {"XXXX", "XXXX", "XXXX", "XXXX"}, stacks_for({"XXXX", "XXXX", "XXXX", "XXXX"}, 3, {1, 3, 6, 9, 11, 14}, 4, 0, 5).c_str(),
                {{0, 4, marks}}, 0, {}, 0, 104);
    {
        level_design d;  // reverse-played, then its dots moved onto the fixed outer ring and a centre
        d.name = "AAFD";
        d.snapshot = "P200";
        d.depth = 2;
        d.grid = {"3F12:B12/3F9 13/13F11 8/8F4 3/3 8/8F9",
                  "3/3F14 13/13F4 3/3:T12 13/13 3/3F13",
                  "13/13 3/3 13/13F14 8/8 3/8",
                  "3/3F12 13/13F4 3/3F5 3/3F9 13/13",
                  "3/3F13 13/13F3 8/8 13/13 8/8F4"};
        add(d);
    }
    {
        level_design d;  // reverse-played from its stacks, kept as found
        d.name = "AACZ";
        d.snapshot = "P200";
        d.depth = 2;
        d.grid = {"12/0 15/15 15/15",
                  "12/0 7/7 7/7",
                  "7/0 12/12 15/15",
                  "4/0 1/1F13 1/1",
                  "4/4 10/0 10/10",
                  "10/10 4/4 1/1"};
        add(d);
    }
    fixed_level(v, "AADA", "P200", 2, {"XXXX", "XXXX", "XXX.", "XXX."}, stacks_for({"XXXX", "XXXX", "XXX.", "XXX."}, 2, {2, 5, 6, 9, 11, 14}, 4, 0, 3).c_str(), {{0, 2, marks}}, 0,
                {}, 0, 108);
    {
        level_design d;  // reverse-played, then its right column redrawn round a dotted fixed 6
        d.name = "AAED";
        d.snapshot = "P200";
        d.depth = 2;
        d.grid = {"1/1 3/3 1F13/1 1/1 14/14",
                  "3/3 . . . 14/6",
                  "12/12 . . . 6/6F13:B13",
                  "3/3 . . . 6:T13/14",
                  "12/12F3 . . . 6/14",
                  "8/8 . . . 6/14",
                  "12/12 8/8F5 8/8 . ."};
        add(d);
    }
    drawn_level(v, "AAES", "P200", 2, {"13/0 12/12 13/13 12/12F3 10/0", "13F6/0 . . . 12/12", "1/1 1/0 7:R14/7 1/1 10F14/10",
                                    "4F6/4 . . 10/10 .", "5/5 4/5 7/7F14:R14 5/7 .", "4/4 . . . ."});
    drawn_level(v, "AAFG", "P200", 3, {"4/4/0 6/6/6 4/4/4 4/4F5/4 . .", "6/6/0 . . . . 9/9/9", "14/14/14 6/6/0 14/14/14 . . 9/11:T5/11",
                                    ". . 2/2/2 14/14/0 2/2/2 2/2/2", ". . . . 11:T5/11/11 9/11/11"});
    // 114: its reverse-played board with the centre of a tile its clearing never flips
    // fixed as well.
    drawn_level(v, "AAFI", "P200", 3, {"9/9/9 1F16/0 1/1F16/1 . .", "1/1/1 . . . .", "9/9/9F16 . . . 5/5F16/5",
                                    "12:L16/12/12 9/9/9 5/12:L16/12 12/12/12 5/5/5"});
    {
        level_design d;  // reverse-played, then its top and its foot redrawn round two dotted middles
        d.name = "AAFJ";
        d.snapshot = "P200";
        d.depth = 3;
        d.grid = {"10:R12/8/8 8/10F12:L12/8 8/8/8 .",
                  "8/10/8 . . .",
                  "2/2/2 10/10/10 2/2/2 .",
                  ". . 2/15/2 .",
                  ". . 15/2:T5/2 15/2/2F5",
                  ". . . 2:B5/2/2"};
        add(d);
    }

    // ---------------------------------------------------------------- 118 to 126
    {
        level_design d;  // 118: a mirrored shape, colours without symmetry.
        d.name = "AAIS";
        d.snapshot = "C";
        d.depth = 3;
        // Reverse-played from the only stacks that give 1 nine runs of rings, 9 and 13
        // six each and 15 three, kept as found.
        d.grid = {"1/1/1 . 13/13/13 . 1/1/1", "1/1/1 9/13/13 13/13/13 9/9/15 1/1/1", ". 13/1/9 1/1/9 9/9/1 .",
                  ". 13/13/13 15/15/15 15/15/15 .", ". 1/1/1 13/13/13 9/1/1 ."};
        d.moves = 6;
        add(d);
    }
    {
        level_design d;  // 119: a full board, colour 6 mostly inside, 7 never a centre.
        d.name = "AAIR";
        d.snapshot = "C";
        d.depth = 3;
        d.grid = {"5/12/12 5/5/5 6/6/6", "12/12/12 7/7/5 7/6/6", "12/12/12 6/6/6 1/1/6", "7/7/6 7/6/6 5/5/1",
                  "5/5/5 5/7/6 1/6/6"};
        d.moves = 5;
        add(d);
    }
    {
        level_design d;  // 120: a cross; its arms solid 5, one 5 with a middle ring of 2.
        d.name = "AAIO";
        d.snapshot = "C";
        d.depth = 3;
        d.grid = {". 5/6/6 5/5/5 .", ". 2/7/7 2/7/7 .", "5/5/5 5/2/5 7/7/7 5/5/5", ". 6/6/6 5/6/6 .", ". 6/6/6 7/7/7 ."};
        d.moves = 4;
        add(d);
    }
    {
        // 121: solid outer rings over centres of other colours, never an outer ring
        // alone, one tile of three colours, the 5s on three solid tiles; found by a
        // search over those stacks, kept as found.
        level_design d;
        d.name = "AAIP";
        d.snapshot = "C";
        d.depth = 3;
        d.grid = {"3/3/3 13/13/13 3/3/3 14/14/3",
                  "5/5/5 10/10/3 14/14/13 13/13/14",
                  "10/3/13 13/13/13 13/13/13 14/14/13",
                  "5/5/5 10/10/14 10/10/14 13/13/14",
                  "14/14/10 5/5/5 14/14/14 14/14/14"};
        d.moves = 6;
        add(d);
    }
    {
        level_design d;  // 124: a stepped triangle over three full rows.
        d.name = "AAJU";
        d.depth = 2;
        // Reverse-played from its stacks over its mask, the three 6s held to the bottom
        // row throughout (they leave together from it), kept as found.
        d.grid = {". . . . 10/10 . . . .",
                  ". . . . 10/10 . . . .",
                  ". . . 10/10 5/5 13/13 . . .",
                  ". . 13/13 10/10 13/13 5/5 5/5 . .",
                  "13/5 5/11 11/11 13/13 10/10 10/10 11/11 5/5 11/11",
                  "10/10 11/11 5/5 10/11 5/5 13/13 5/5 11/11 5/5",
                  "13/5 13/13 10/11 13/13 13/13 6/6 5/11 6/6 6/6"};
        d.moves = 11;
        add(d);
    }
    // ---------------------------------------------------------------- adventure
    auto no_twins = [](const board_state& b) {
        // No two tiles alike, no two equal neighbouring rings in a tile.
        std::set<std::vector<int>> seen;
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j) {
                if (tile_is_empty(b, i, j)) continue;
                std::vector<int> st;
                for (int k = 1; k <= b.depth; ++k) st.push_back(b.edge(i, j, k, 0));
                for (int k = 1; k < b.depth; ++k)
                    if (st[static_cast<std::size_t>(k)] != 0 && st[static_cast<std::size_t>(k)] == st[static_cast<std::size_t>(k - 1)])
                        return false;
                if (!seen.insert(st).second) return false;
            }
        return true;
    };
    {
        level_design d;  // adventure 1: twelve tiles, no two alike.
        d.name = "AAFN";
        d.mode = board_mode::adventure;
        d.snapshot = "A";
        d.depth = 3;
        d.sample = [](random_source& r) {
            std::vector<int> o = {7, 7, 7, 7, 5, 5, 5, 6, 6, 6, 3, 4}, m = {3, 3, 3, 3, 3, 4, 4, 4, 9, 9, 9, 5},
                             c = {6, 6, 6, 6, 5, 5, 5, 7, 7, 7, 4, 2};
            vt::shuffle(o, r);
            vt::shuffle(m, r);
            vt::shuffle(c, r);
            std::vector<std::string> g;
            for (int i = 0; i < 3; ++i) {
                std::string line;
                for (int j = 0; j < 4; ++j) {
                    const std::size_t t = static_cast<std::size_t>(i * 4 + j);
                    line += (j ? " " : "") + std::to_string(o[t]) + "/" + std::to_string(m[t]) + "/" + std::to_string(c[t]);
                }
                g.push_back(line);
            }
            return g;
        };
        d.pre = no_twins;
        d.seed = 201;
        d.accept = [](const board_state&, const analysis&) { return true; };
        add(d);
    }
    {
        level_design d;  // adventure 2: corner tiles hold the only rings of colour 12.
        d.name = "AAFO";
        d.mode = board_mode::adventure;
        d.snapshot = "A";
        d.depth = 3;
        d.sample = [](random_source& r) {
            std::vector<int> corners = {4, 6, 7, 10};
            vt::shuffle(corners, r);
            std::vector<int> rings;
            for (auto [c, n] : std::vector<std::pair<int, int>>{{10, 8}, {7, 7}, {4, 6}, {2, 6}, {6, 5}, {11, 4}})
                for (int k = 0; k < n; ++k) rings.push_back(c);
            vt::shuffle(rings, r);
            std::vector<std::string> g;
            std::size_t next = 0, corner = 0;
            const char* mask[4] = {"XXXXX", ".XXX.", ".XXX.", "XXXXX"};
            for (int i = 0; i < 4; ++i) {
                std::string line;
                for (int j = 0; j < 5; ++j) {
                    std::string t = ".";
                    if (mask[i][j] == 'X') {
                        if ((i == 0 || i == 3) && (j == 0 || j == 4)) {
                            t = std::to_string(corners[corner++]) + "/12/0";
                        } else {
                            t = std::to_string(rings[next]) + "/" + std::to_string(rings[next + 1]) + "/" +
                                std::to_string(rings[next + 2]);
                            next += 3;
                        }
                    }
                    line += (j ? " " : "") + t;
                }
                g.push_back(line);
            }
            return g;
        };
        d.pre = no_twins;
        d.seed = 202;
        d.accept = [](const board_state&, const analysis&) { return true; };
        add(d);
    }
    {
        level_design d;  // adventure 3: an octagon, colour 7 round the sides.
        d.name = "AAFP";
        d.mode = board_mode::adventure;
        d.snapshot = "A";
        d.depth = 3;
        d.sample = [](random_source& r) {
            std::vector<int> rings;
            for (auto [c, n] : std::vector<std::pair<int, int>>{{12, 10}, {11, 9}, {3, 8}, {4, 7}, {9, 7}, {10, 7}})
                for (int k = 0; k < n; ++k) rings.push_back(c);
            vt::shuffle(rings, r);
            const char* mask[6] = {"..XX..", ".XXXX.", "XXXXXX", "XXXXXX", ".XXXX.", "..XX.."};
            std::vector<std::string> g;
            std::size_t next = 0;
            for (int i = 0; i < 6; ++i) {
                std::string line;
                for (int j = 0; j < 6; ++j) {
                    std::string t = ".";
                    if (mask[i][j] == 'X') {
                        const bool block = i >= 1 && i <= 4 && j >= 1 && j <= 4;
                        if (!block) {
                            t = "7/7/0";
                        } else {
                            t = std::to_string(rings[next]) + "/" + std::to_string(rings[next + 1]) + "/" +
                                std::to_string(rings[next + 2]);
                            next += 3;
                        }
                    }
                    line += (j ? " " : "") + t;
                }
                g.push_back(line);
            }
            return g;
        };
        d.pre = [no_twins](const board_state& b) {
            // Only the equal-ring rule binds here (several block tiles may be alike).
            for (int i = 1; i <= 6; ++i)
                for (int j = 1; j <= 6; ++j)
                    for (int k = 1; k < 3; ++k)
                        if (b.edge(i, j, k, 0) != 0 && b.edge(i, j, k, 0) == b.edge(i, j, k + 1, 0) && b.edge(i, j, 1, 0) != 7)
                            return false;
            (void)no_twins;
            return true;
        };
        d.seed = 203;
        d.accept = [](const board_state&, const analysis&) { return true; };
        add(d);
    }
    // The groups kept in files of their own.
    add_dot_rings_designs(v);
    add_two_colour_tiles_designs(v);
    add_inner_rings_designs(v);
    add_fixed_dots_designs(v);
    add_fixed_marks_designs(v);
    add_fixed_chains_designs(v);
    add_deep_rings_designs(v);
    add_finale_designs(v);
    return v;
}

// Campaign levels by position, then the adventure levels in theirs, then any other.
std::vector<level_design> in_play_order(std::vector<level_design> v) {
    auto rank = [](const std::string& name) {
        if (const int p = campaign_position(campaign_platform::desktop, name)) return p;
        const std::vector<std::string>& adventure = adventure_level_names();
        const auto it = std::find(adventure.begin(), adventure.end(), name);
        return it == adventure.end() ? INT_MAX : 1000 + static_cast<int>(it - adventure.begin());
    };
    std::stable_sort(v.begin(), v.end(),
                     [&](const level_design& a, const level_design& b) { return rank(a.name) < rank(b.name); });
    return v;
}

}  // namespace

const std::vector<level_design>& level_designs() {
    static const std::vector<level_design> v = in_play_order(make());
    return v;
}

}  // namespace vt::levels
