// The campaign's designs, in campaign order.
#include "tools/levels/designs.h"

#include <array>
#include <map>
#include <set>

#include "board/board_rules.h"

namespace vt::levels {

namespace {

using accept_fn = std::function<bool(const board_state&, const analysis&)>;

// Every clearing takes the same number of flips.
bool fixed_length(const board_state&, const analysis& a) { return a.fewest == a.longest; }
// Every order of committing flips ends with a clear board.
bool always_clears(const board_state& b, const analysis& a) { return a.every_sequence_clears && fixed_length(b, a); }

accept_fn both(accept_fn x, accept_fn y) {
    return [x, y](const board_state& b, const analysis& a) { return x(b, a) && y(b, a); };
}

// Tiles of colour c in dominoes / alone (single-ring boards).
struct piece_counts {
    int lone = 0, dominoes = 0, bigger = 0;
};
piece_counts pieces(const board_state& b, int c) {
    piece_counts pc;
    std::set<std::pair<int, int>> seen;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (tile_is_empty(b, i, j) || b.edge(i, j, 1, 0) % 20 != c || seen.count({i, j})) continue;
            std::vector<std::pair<int, int>> st{{i, j}};
            seen.insert({i, j});
            int n = 0;
            while (!st.empty()) {
                auto [x, y] = st.back();
                st.pop_back();
                ++n;
                const int dx[4] = {0, -1, 0, 1}, dy[4] = {-1, 0, 1, 0};
                for (int e = 0; e < 4; ++e) {
                    const int nx = x + dx[e], ny = y + dy[e];
                    if (nx < 1 || ny < 1 || nx > b.num_rows || ny > b.num_cols || tile_is_empty(b, nx, ny)) continue;
                    if (b.edge(nx, ny, 1, 0) % 20 != c || seen.count({nx, ny})) continue;
                    seen.insert({nx, ny});
                    st.push_back({nx, ny});
                }
            }
            if (n == 1) ++pc.lone;
            else if (n == 2) ++pc.dominoes;
            else ++pc.bigger;
        }
    return pc;
}
accept_fn shape_of_colours(std::vector<int> colours, int dominoes, int lone) {
    return [=](const board_state& b, const analysis&) {
        for (int c : colours) {
            const piece_counts p = pieces(b, c);
            if (p.dominoes != dominoes || p.lone != lone || p.bigger) return false;
        }
        return true;
    };
}
// The clearing found flips only vertical (1) or horizontal (2) neighbours.
accept_fn flips_along(int axis) {
    return [=](const board_state&, const analysis& a) {
        for (const flip& f : a.solution)
            if ((f.row1 != f.row2) != (axis == 1)) return false;
        return true;
    };
}


// Facing ring-1 dot edges: equal pairs across seams, and dot edges on the border.
int equal_dot_seams(const board_state& b) {
    int n = 0;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (tile_is_empty(b, i, j)) continue;
            if (j < b.num_cols && !tile_is_empty(b, i, j + 1) && color_is_dot(b.edge(i, j, 1, 2)) &&
                b.edge(i, j, 1, 2) == b.edge(i, j + 1, 1, 0))
                ++n;
            if (i < b.num_rows && !tile_is_empty(b, i + 1, j) && color_is_dot(b.edge(i, j, 1, 3)) &&
                b.edge(i, j, 1, 3) == b.edge(i + 1, j, 1, 1))
                ++n;
        }
    return n;
}
int border_dots(const board_state& b) {
    int n = 0;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (tile_is_empty(b, i, j)) continue;
            if (j == 1 && color_is_dot(b.edge(i, j, 1, 0))) ++n;
            if (j == b.num_cols && color_is_dot(b.edge(i, j, 1, 2))) ++n;
            if (i == 1 && color_is_dot(b.edge(i, j, 1, 1))) ++n;
            if (i == b.num_rows && color_is_dot(b.edge(i, j, 1, 3))) ++n;
        }
    return n;
}
// Dot edges by value (ring 1).
std::map<int, int> dot_values(const board_state& b) {
    std::map<int, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            for (int e = 0; e < 4; ++e)
                if (color_is_dot(b.edge(i, j, 1, e))) ++m[b.edge(i, j, 1, e)];
    return m;
}
[[maybe_unused]] int dot_count(const board_state& b) {
    int n = 0;
    for (const auto& [v, c] : dot_values(b)) n += c;
    return n;
}
// Every dot class (value, axis, parity) even: a layout can only clear when it is.
bool dot_classes_even(const board_state& b) {
    std::map<std::array<int, 3>, int> cls;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            for (int k = 1; k <= b.depth; ++k)
                for (int e = 0; e < 4; ++e) {
                    const int v = b.edge(i, j, k, e);
                    if (!color_is_dot(v)) continue;
                    const int axis = e % 2;
                    const int par = ((axis == 0 ? j : i) + (e >= 2 ? 1 : 0)) % 2;
                    ++cls[{v, axis, par}];
                }
    for (const auto& [k, n] : cls)
        if (n % 2) return false;
    return true;
}
// The board equals its own mirror image ("lr", "tb" or "rot"), colours mapped.
bool mirror_equal(const board_state& b, const std::string& how, std::map<int, int> cmap = {}) {
    auto mc = [&](int v) {
        if (v == 0) return 0;
        int base = v % 20, second = (v % 400) / 20;
        if (cmap.count(base)) base = cmap[base];
        if (second && cmap.count(second)) second = cmap[second];
        return v - v % 400 + second * 20 + base;
    };
    const bool lr = how == "lr" || how == "rot", tb = how == "tb" || how == "rot";
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const int mi = tb ? b.num_rows + 1 - i : i, mj = lr ? b.num_cols + 1 - j : j;
            for (int k = 1; k <= b.depth; ++k)
                for (int e = 0; e < 4; ++e) {
                    int me = e;
                    if (lr && (e == 0 || e == 2)) me = 2 - e;
                    if (tb && (e == 1 || e == 3)) me = 4 - e;
                    if (mc(b.edge(mi, mj, k, me)) != b.edge(i, j, k, e)) return false;
                }
        }
    return true;
}

std::vector<level_design> make() {
    std::vector<level_design> v;
    auto add = [&](level_design d) { v.push_back(std::move(d)); };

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
        d.mask = {"XXXX", "X..X", "X..X", "XXXX"};
        d.stacks = "6*6 7*6";
        d.max_group = 3;
        d.moves = 2;
        d.seed = 4;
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
        d.mask = {"XXXXX", "X...X", "XX.XX", ".X.X.", "XX.XX", "X...X", "XXXXX"};
        d.stacks = "2*3 3*3 4*3 5*3 6*3 7*3 10*3 12*3";
        d.max_group = 3;
        d.two_groups = 0.15;
        d.moves = 7;
        d.accept = both(always_clears, [](const board_state& b, const analysis&) {
            const piece_counts p3 = pieces(b, 3), p4 = pieces(b, 4);
            return p3.dominoes == 1 && p3.lone == 1 && p4.dominoes == 1 && p4.lone == 1;
        });
        d.seed = 9;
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
        d.mask = {"..XXX", ".XXXX", ".X.XX", "XX.XX", "XX.X.", "XXXX.", "XXX.."};
        d.fill = "rot";
        d.color_map = "4:12 5:6";
        d.stacks = "4*3 12*3 5*3 6*3";
        d.moves = 4;
        d.accept = fixed_length;
        d.seed = 12;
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
        d.mask = {"XXXXX", "XX.XX", "XXXXX", ".XXX.", "..XX."};
        d.stacks = "4*10 9*9";
        d.moves = 4;
        d.seed = 14;
        add(d);
    }
    {
        level_design d;  // 15
        d.name = "AABT";
        d.snapshot = "P81";
        d.mask = {"XXX.", "X.X.", "XXXX", "..X.", "..XX"};
        d.stacks = "7*6 11*6";
        d.max_group = 3;
        d.moves = 3;
        d.seed = 15;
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
        d.mask = {"XX....", "XXXX..", "XXXXX.", "XXXXXX", "..XXXX", "....XX", ".....X"};
        d.stacks = "2*6 5*6 7*6 11*6";
        d.max_group = 3;
        d.two_groups = 1.0;
        d.moves = 4;
        d.accept = shape_of_colours({2, 5, 7, 11}, 2, 2);
        d.seed = 17;
        add(d);
    }
    {
        level_design d;  // 18: a ring between two full rows.
        d.name = "AAGM";
        d.snapshot = "A";
        d.mask = {"XXX", ".X.", "XXX", "X.X", "XXX", ".X.", "XXX"};
        d.stacks = "6*7 10*6 2*3";
        d.moves = 4;
        d.seed = 18;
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
        d.mask = {"XXX.", "XXXX", ".XX.", "XXXX", ".XXX"};
        d.stacks = "6*7 4*4 11*3";
        d.moves = 3;
        d.accept = [](const board_state& b, const analysis&) {
            const piece_counts p6 = pieces(b, 6), p4 = pieces(b, 4), p11 = pieces(b, 11);
            return p6.dominoes == 2 && p6.lone == 3 && p4.dominoes == 1 && p4.lone == 2 && p11.dominoes == 1 &&
                   p11.lone == 1;
        };
        d.seed = 19;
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
        d.mask = {"..X.X", "..X.X", ".XXXX", "XXXXX", "..X.X", "..X.."};
        d.stacks = "6*4 3*3 4*3 5*3 12*3";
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
        d.seed = 21;
        add(d);
    }
    {
        level_design d;  // 22
        d.name = "AABL";
        d.snapshot = "P49";
        d.mask = {"XXX..", "X.X..", "XXXXX", "..X.X", "..XXX"};
        d.stacks = "2*6 6*6";
        d.moves = 3;
        d.seed = 22;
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
        d.mask = {"XXX.XXX", "X.....X", "XXXXXXX", ".X.X...", "XXXXXXX", "X.....X", "XXX.XXX"};
        d.stacks = "3*16 13*16";
        d.seed = 25;
        add(d);
    }
    {
        level_design d;  // 26: a plus on a body widening to the right.
        d.name = "AAGB";
        d.snapshot = "A";
        d.mask = {".X..", "XXX.", ".XX.", ".XXX", "XXXX", "XXXX"};
        d.stacks = "12*8 11*6 10*3";
        d.moves = 4;
        d.accept = [](const board_state& b, const analysis&) {
            const piece_counts p12 = pieces(b, 12), p11 = pieces(b, 11), p10 = pieces(b, 10);
            return b.edge(2, 2, 1, 0) == 11 && b.edge(1, 2, 1, 0) == 12 && b.edge(2, 1, 1, 0) == 12 &&
                   b.edge(2, 3, 1, 0) == 12 && b.edge(3, 2, 1, 0) == 12 && p12.dominoes == 2 && p12.lone == 4 &&
                   p11.dominoes == 1 && p11.lone == 4 && p10.lone == 3;
        };
        d.seed = 26;
        add(d);
    }
    {
        level_design d;  // 27: a ring round ten empty places.
        d.name = "AAFQ";
        d.snapshot = "A";
        d.mask = {"XXXX..", "X..XX.", "X...XX", "X...XX", "X..XXX", "XXXXX.", "XXXXX."};
        d.stacks = "11*12 12*9 4*3 10*3";
        d.moves = 8;
        d.seed = 27;
        add(d);
    }
    {
        level_design d;  // 28
        d.name = "AAAX";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"XXX", "XXX", "X.X", "XXX", "XXX", "XX.", "XXX"};
        d.stacks = "3*3 5*3 6*3 9*3 10*3 11*4";
        d.seed = 28;
        add(d);
    }
    {
        level_design d;  // 29
        d.name = "AABV";
        d.snapshot = "P81";
        d.mask = {"XXXXXXX", "XX.X.XX", "XXXXXXX", ".XXXXX.", "XX.X.XX", "XXX.XXX"};
        d.stacks = "3*6 4*6 5*6 6*5 9*5 11*5";
        d.seed = 29;
        add(d);
    }
    {
        level_design d;  // 30: a diamond, the most empty places.
        d.name = "AAAY";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"...X...", "..XXX..", ".XXXXX.", "XXX.XXX", ".XXXXX.", "..XXX..", "...X..."};
        d.stacks = "2*4 3*4 5*4 6*4 10*4 11*4";
        d.seed = 30;
        add(d);
    }
    // ---------------------------------------------------------------- 31 to 37
    {
        level_design d;  // 31
        d.name = "AAEB";
        d.snapshot = "P200";
        d.mask = {"XXXX", "XXXX", "XXXX", "XXXX", "XXXX"};
        d.stacks = "1*4 5*4 7*3 12*3 14*3 15*3";
        d.seed = 31;
        add(d);
    }
    {
        level_design d;  // 32
        d.name = "AAAL";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX"};
        d.stacks = "2*6 3*6 4*6 5*6 6*6 9*6";
        d.seed = 32;
        add(d);
    }
    {
        level_design d;  // 33
        d.name = "AAAN";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"XXXXXXX", "XXXXXXX", "XXX.XXX", "XXXXXXX", "XXXXXXX", "XXX.XXX"};
        d.stacks = "3*6 4*6 5*6 6*6 9*6 10*5 11*5";
        d.seed = 33;
        add(d);
    }
    {
        level_design d;  // 34
        d.name = "AAEC";
        d.snapshot = "P200";
        d.mask = {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX"};
        d.stacks = "1*7 3*7 5*7 6*7 9*7 13*7 14*7";
        d.seed = 34;
        add(d);
    }
    {
        level_design d;  // 35
        d.name = "AAAT";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"XXXXX", "XXXXX", "XX.XX", "XXXXX", "XXXXX"};
        d.stacks = "5*6 6*6 9*6 11*6";
        d.seed = 35;
        add(d);
    }
    {
        level_design d;  // 36
        d.name = "AAAW";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX"};
        d.stacks = "2*4 3*4 4*4 5*4 6*4 7*4 9*3 10*3 11*3 12*3";
        d.max_group = 4;
        d.seed = 36;
        add(d);
    }
    {
        level_design d;  // 37
        d.name = "AAAJ";
        d.snapshot = "P49";
        d.geometry = true;
        d.mask = {"XXX.XXX", "XXXXXXX", "XX.X.XX", "XXXXXXX", "XX.X.XX", "XXXXXXX", "XXX.XXX"};
        d.stacks = "3*10 5*10 6*10 11*10";
        d.seed = 37;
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
        const std::string t = "8:L11|8:R11|13:L8|13:R8|13:T9|13:B9|9:T8|9:B8";
        d.grid = {". . 8", ". . 8", t + " " + t + " " + t, t + " . .", t + " " + t + " " + t, ". . " + t, ". . 9"};
        d.pre = [](const board_state& b) {
            const auto m = dot_values(b);
            if (m.size() != 4) return false;
            for (const auto& [v, n] : m)
                if (n != 2) return false;
            return border_dots(b) == 2 && dot_classes_even(b);
        };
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
        const std::string f = "5|5:T12|5:B12";
        const std::string n = "9|9:L3|9:R3|9:T3|9:B3";
        d.grid = {n + " " + f + " " + n, f + " " + n + " " + f, f + " " + n + " " + f, n + " " + f + " " + n};
        d.pre = [](const board_state& b) {
            int lr9 = 0, tb9 = 0, tb5 = 0, plain5 = 0, plain9 = 0;
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 3; ++j) {
                    int here = 0;
                    for (int e = 0; e < 4; ++e) {
                        const int v = b.edge(i, j, 1, e);
                        if (!color_is_dot(v)) continue;
                        ++here;
                        if (v % 20 == 9) (e % 2 ? tb9 : lr9)++;
                        else ++tb5;
                    }
                    if (!here) (b.edge(i, j, 1, 0) == 5 ? plain5 : plain9)++;
                }
            return lr9 == 2 && tb9 == 2 && tb5 == 4 && plain5 == 2 && plain9 == 2 && equal_dot_seams(b) == 0 &&
                   border_dots(b) == 1 && dot_classes_even(b);
        };
        d.moves = 3;
        d.seed = 45;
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
    return v;
}

}  // namespace

const std::vector<level_design>& level_designs() {
    static const std::vector<level_design> v = make();
    return v;
}

}  // namespace vt::levels
