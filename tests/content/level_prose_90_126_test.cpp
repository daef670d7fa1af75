// What the late levels (the fixed-edge stretch, the deep plain boards after it and the
// wide desktop boards) say of themselves beyond their table lines: where their fixed
// tiles and dots sit, how their shapes and colours mirror, what their tiles hold ring
// by ring, and how many tiles of each colour every clearing takes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/board_rules.h"
#include "tests/content/level_support.h"
#include "tools/levels/solver.h"

namespace vt {
namespace {

using levels::flip;
using test::every_clearing;
using test::group;
board_state load(const std::string& name) { return test::load_level(name); }
using stack = std::vector<int>;  // a tile's ring colours, outside in

stack stack_at(const board_state& b, int i, int j) {
    stack s;
    if (i < 1 || j < 1 || i > b.num_rows || j > b.num_cols) return s;
    for (int k = 1; k <= b.depth && !ring_is_empty(b, i, j, k); ++k) s.push_back(b.edge(i, j, k, 0) % 20);
    return s;
}

using test::shape;

// The board onto itself under a mirror ("lr", "tb") or the half turn ("rot"): the
// places alone, or every tile's stack of colours too.
bool mirrors(const board_state& b, const std::string& how, bool colours) {
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const int mi = how == "lr" ? i : b.num_rows + 1 - i;
            const int mj = how == "tb" ? j : b.num_cols + 1 - j;
            const stack a = stack_at(b, i, j), m = stack_at(b, mi, mj);
            if (a.empty() != m.empty() || (colours && a != m)) return false;
        }
    return true;
}

// Rings of each colour, ring by ring from the outside in.
std::map<int, std::vector<int>> rings_by_colour(const board_state& b) {
    std::map<int, std::vector<int>> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const stack s = stack_at(b, i, j);
            for (std::size_t k = 0; k < s.size(); ++k) {
                std::vector<int>& v = m[s[k]];
                v.resize(static_cast<std::size_t>(b.depth), 0);
                ++v[k];
            }
        }
    return m;
}

// Tiles holding each colour somewhere in their stack.
std::map<int, int> tiles_holding(const board_state& b) {
    std::map<int, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const stack s = stack_at(b, i, j);
            for (int c : std::set<int>(s.begin(), s.end())) ++m[c];
        }
    return m;
}

// Three-ring tiles by kind: solid, the outer ring alone in another colour, the centre
// alone, the middle ring alone (between an outer ring and a centre of one colour), or
// three colours.
std::map<std::string, int> deep_kinds(const board_state& b) {
    std::map<std::string, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const stack s = stack_at(b, i, j);
            if (s.empty()) continue;
            EXPECT_EQ(s.size(), 3u) << i << "," << j;
            if (s.size() != 3) continue;
            const int o = s[0], mid = s[1], c = s[2];
            ++m[o == mid && mid == c ? "solid" : mid == c ? "outer" : o == mid ? "centre" : o == c ? "middle" : "three"];
        }
    return m;
}

// Every tile's stack, counted.
std::map<stack, int> stacks(const board_state& b) {
    std::map<stack, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (!tile_is_empty(b, i, j)) ++m[stack_at(b, i, j)];
    return m;
}

// Runs of one colour down each tile's stack, summed over the board: with whole stacks
// moving, each run leaves in exactly one group.
std::map<int, int> runs_by_colour(const board_state& b) {
    std::map<int, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const stack s = stack_at(b, i, j);
            for (std::size_t k = 0; k < s.size(); ++k)
                if (k == 0 || s[k] != s[k - 1]) ++m[s[k]];
        }
    return m;
}

using test::matched_by_colour;

// ---------------------------------------------------------------- what every level keeps

const std::vector<std::string> k_levels = {"AAJA", "AAIS", "AAIR", "AAIO", "AAIP", "AAIQ", "AAJD", "AAJU"};

TEST(LateLevelProse, FixedRingsStayInsideOrOverTheirOwnColour) {
    // A fixed ring is fixed all round (or on three sides and dotted on the fourth), its
    // marking and dot never its own colour, and it is the tile's centre or sits on a
    // centre of its own colour, so the tile grows back whole when it is uncovered.
    for (const std::string& name : k_levels) {
        const board_state b = load(name);
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j)
                for (int k = 1; k <= b.depth && !ring_is_empty(b, i, j, k); ++k) {
                    int fixed = 0, dots = 0;
                    for (int e = 0; e < 4; ++e) {
                        const int v = b.edge(i, j, k, e);
                        fixed += color_is_fixed(v);
                        dots += color_is_dot(v);
                        if (color_is_fixed(v) || color_is_dot(v)) {
                            EXPECT_NE(display_color2(v), display_color1(v)) << name << " " << i << "," << j << "," << k;
                        }
                    }
                    if (!fixed) continue;
                    EXPECT_TRUE(fixed == 4 || (fixed == 3 && dots == 1)) << name << " " << i << "," << j << "," << k;
                    const stack s = stack_at(b, i, j);
                    const bool innermost = k == static_cast<int>(s.size());
                    const bool over_own_centre = k + 1 == static_cast<int>(s.size()) && s[k] == s[k - 1];
                    EXPECT_TRUE(innermost || over_own_centre) << name << " " << i << "," << j << "," << k;
                }
    }
}

TEST(LateLevelProse, EveryDotHasAPossiblePartner) {
    // A side dot keeps the parity of its column (plus one on the right), a top or
    // bottom dot that of its row (plus one at the bottom): each kind of dot, counted
    // over every ring, comes in an even number.
    for (const std::string& name : k_levels) {
        const board_state b = load(name);
        std::map<std::tuple<int, int, int>, int> kinds;  // value, axis, parity
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j)
                for (int k = 1; k <= b.depth; ++k)
                    for (int e = 0; e < 4; ++e) {
                        const int v = b.edge(i, j, k, e);
                        if (!color_is_dot(v)) continue;
                        const int parity = (e % 2 == 0 ? j + (e == 2) : i + (e == 3)) % 2;
                        ++kinds[{v, e % 2, parity}];
                    }
        for (const auto& [kind, n] : kinds) EXPECT_EQ(n % 2, 0) << name << " dot " << std::get<0>(kind);
    }
}

TEST(LateLevelProse, ShapesAndWhatMirrors) {
    struct row {
        const char* name;
        std::vector<std::string> places;  // empty: a full board
        std::vector<std::string> shape_mirrors, never_mirror_colours;
    };
    const std::vector<row> rows = {
        {"AAIS", {"X.X.X", "XXXXX", ".XXX.", ".XXX.", ".XXX."}, {"lr"}, {"lr"}},
        {"AAIR", {}, {}, {"lr", "tb", "rot"}},
        {"AAIO", {".XX.", ".XX.", "XXXX", ".XX.", ".XX."}, {"lr", "tb"}, {"lr", "tb"}},
        {"AAIP", {}, {}, {"lr", "tb", "rot"}},
        {"AAIQ", {}, {"lr", "tb"}, {"lr", "tb"}},
        {"AAJD", {"XXXXX", "X.X.X", "X.X.X", "XXXXX", "XXXXX", "XXXXX"}, {"lr"}, {"lr"}},
        {"AAJU",
         {"....X....", "....X....", "...XXX...", "..XXXXX..", "XXXXXXXXX", "XXXXXXXXX", "XXXXXXXXX"},
         {"lr"},
         {"lr"}},
    };
    for (const row& r : rows) {
        const board_state b = load(r.name);
        if (!r.places.empty()) { EXPECT_EQ(shape(b), r.places) << r.name; }
        for (const std::string& how : r.shape_mirrors) EXPECT_TRUE(mirrors(b, how, false)) << r.name << " " << how;
        for (const std::string& how : r.never_mirror_colours) EXPECT_FALSE(mirrors(b, how, true)) << r.name << " " << how;
    }
}

TEST(LateLevelProse, DeepBoardsRingByRing) {
    struct row {
        const char* name;
        std::map<int, std::vector<int>> rings;
        std::map<int, int> tiles;  // tiles holding a colour, where told
        std::map<std::string, int> kinds;
    };
    const std::vector<row> rows = {
        {"AAIS",
         {{1, {6, 8, 7}}, {13, {5, 5, 5}}, {9, {4, 2, 2}}, {15, {2, 2, 3}}},
         {},
         {{"solid", 11}, {"centre", 3}, {"outer", 2}, {"three", 1}}},
        {"AAIR",
         {{6, {2, 5, 8}}, {5, {5, 3, 3}}, {12, {2, 3, 3}}, {7, {4, 3, 0}}, {1, {2, 1, 1}}},
         {{12, 3}, {1, 3}},
         {{"solid", 6}, {"outer", 4}, {"centre", 4}, {"three", 1}}},
        {"AAIO",
         {{5, {6, 3, 4}}, {6, {2, 4, 4}}, {7, {2, 4, 4}}, {2, {2, 1, 0}}},
         {{2, 3}},
         {{"solid", 7}, {"outer", 4}, {"middle", 1}}},
        {"AAIQ", {}, {{5, 12}}, {}},  // its rings and kinds are held by its play checks
    };
    for (const row& r : rows) {
        const board_state b = load(r.name);
        if (!r.rings.empty()) { EXPECT_EQ(rings_by_colour(b), r.rings) << r.name; }
        const std::map<int, int> holding = tiles_holding(b);
        for (const auto& [c, n] : r.tiles) EXPECT_EQ(holding.at(c), n) << r.name << " colour " << c;
        if (!r.kinds.empty()) { EXPECT_EQ(deep_kinds(b), r.kinds) << r.name; }
    }
    // Colour 2 of AAIO sits on a 5 in the middle of one tile, and the middle row's two
    // arms are solid 5s.
    const board_state o = load("AAIO");
    EXPECT_EQ(stacks(o).count({5, 2, 5}), 1u);
    EXPECT_EQ(stack_at(o, 3, 1), (stack{5, 5, 5}));
    EXPECT_EQ(stack_at(o, 3, 4), (stack{5, 5, 5}));
}

TEST(LateLevelProse, EachColourLeavesInItsRunsOfRings) {
    // Whole stacks move on these boards, so a colour's clearings take as many tiles as
    // its runs of rings: proven on the structure, then along one fewest clearing.
    struct row {
        const char* name;
        std::map<int, int> runs;
    };
    const std::vector<row> rows = {
        {"AAIS", {{1, 9}, {9, 6}, {13, 6}, {15, 3}}},
        {"AAIR", {{6, 8}, {5, 6}, {7, 5}, {1, 3}, {12, 3}}},
        {"AAIO", {{5, 7}, {6, 4}, {7, 4}, {2, 3}}},
        {"AAIQ", {{5, 12}, {1, 9}, {9, 6}, {13, 6}, {15, 6}}},
        {"AAJD", {{3, 11}, {12, 9}, {7, 8}, {6, 3}, {11, 3}}},
    };
    for (const row& r : rows) {
        const board_state b = load(r.name);
        EXPECT_EQ(runs_by_colour(b), r.runs) << r.name;
        // No fixed ring under an outer ring, so the counting holds.
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j)
                for (int k = 2; k <= b.depth; ++k) EXPECT_FALSE(ring_is_fixed(b, i, j, k) && !ring_is_empty(b, i, j, k)) << r.name;
    }
    for (const char* name : {"AAIS", "AAIR", "AAIO"}) {
        const board_state b = load(name);
        const auto c = levels::find_clearing(b);
        ASSERT_TRUE(c.has_value()) << name;
        EXPECT_EQ(matched_by_colour(b, *c), runs_by_colour(b)) << name;
    }
}

// ---------------------------------------------------------------- the levels one by one

TEST(LateLevelProse, AAIP_CentresOfOtherColoursUnderSolidOuterRings) {
    // No outer ring alone, nine centres alone, one tile of three colours, the 5s on
    // three solid tiles only.
    const board_state b = load("AAIP");
    EXPECT_EQ(rings_by_colour(b), (std::map<int, std::vector<int>>{
                                      {14, {6, 6, 6}}, {13, {5, 5, 6}}, {3, {2, 3, 4}}, {5, {3, 3, 3}}, {10, {4, 3, 1}}}));
    EXPECT_EQ(tiles_holding(b).at(5), 3);
    EXPECT_EQ(stacks(b).at({5, 5, 5}), 3);
    EXPECT_EQ(deep_kinds(b), (std::map<std::string, int>{{"solid", 10}, {"centre", 9}, {"three", 1}}));
    EXPECT_EQ(runs_by_colour(b), (std::map<int, int>{{14, 10}, {13, 8}, {3, 5}, {10, 5}, {5, 3}}));
    const auto c = levels::find_clearing(b);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(matched_by_colour(b, *c), runs_by_colour(b));
}

TEST(LateLevelProse, AAJA_TwoFixedTilesInTheMiddleColumn) {
    const board_state b = load("AAJA");
    EXPECT_EQ(stacks(b), (std::map<stack, int>{{{10, 10}, 4}, {{13, 13}, 3}, {{1, 1}, 3}, {{10}, 2}}));
    EXPECT_EQ(rings_by_colour(b), (std::map<int, std::vector<int>>{{10, {6, 4}}, {13, {3, 3}}, {1, {3, 3}}}));
    std::vector<std::pair<int, int>> fixed_tiles;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 3; ++j) {
            if (!ring_is_fixed(b, i, j, 1)) continue;
            fixed_tiles.push_back({i, j});
            for (int e = 0; e < 4; ++e) EXPECT_EQ(b.edge(i, j, 1, e), 1600 + 20 * 13 + 10) << i << "," << j;
        }
    ASSERT_EQ(fixed_tiles.size(), 2u);
    EXPECT_EQ(fixed_tiles[0].second, 2);
    EXPECT_EQ(fixed_tiles[1].second, 2);
    EXPECT_EQ(fixed_tiles[1].first - fixed_tiles[0].first, 2);
    // The 10s mirror about the middle column and none touches another; 13 holds two
    // places of the left column and one of the middle, 1 likewise on the right.
    std::map<int, std::map<int, int>> columns;  // colour -> column -> places
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 3; ++j) {
            const int c = stack_at(b, i, j)[0];
            ++columns[c][j];
            if (c == 10) {
                EXPECT_EQ(stack_at(b, i, 4 - j)[0], 10) << i << "," << j;
                if (i < 4) { EXPECT_NE(stack_at(b, i + 1, j)[0], 10) << i << "," << j; }
                if (j < 3) { EXPECT_NE(stack_at(b, i, j + 1)[0], 10) << i << "," << j; }
            }
        }
    EXPECT_EQ(columns[13], (std::map<int, int>{{1, 2}, {2, 1}}));
    EXPECT_EQ(columns[1], (std::map<int, int>{{3, 2}, {2, 1}}));
    // Of the 17 flips between two tiles, the 7 with a fixed tile are refused.
    int allowed = 0;
    for (const flip& f : levels::all_flips(b)) allowed += tiles_swappable(b, f.row1, f.col1, f.row2, f.col2);
    EXPECT_EQ(levels::all_flips(b).size(), 17u);
    EXPECT_EQ(allowed, 10);
    // Every clearing: 1 and 13 each go as one group of three, the 10s take six tiles
    // between them, and each fixed tile leaves where it stands inside a group of 10s.
    const auto all = every_clearing(b);
    ASSERT_FALSE(all.empty());
    for (const auto& c : all) {
        std::map<int, std::vector<int>> sizes;
        std::set<std::pair<int, int>> fixed_left;
        for (const test::step& st : c)
            for (const group& g : st.groups) {
                sizes[g.colour].push_back(static_cast<int>(g.places.size()));
                for (const auto& p : fixed_tiles)
                    if (g.places.count(p)) {
                        EXPECT_EQ(g.colour, 10);
                        EXPECT_GT(g.places.size(), 1u);
                        fixed_left.insert(p);
                    }
            }
        EXPECT_EQ(sizes[1], (std::vector<int>{3}));
        EXPECT_EQ(sizes[13], (std::vector<int>{3}));
        int tens = 0;
        for (int n : sizes[10]) tens += n;
        EXPECT_EQ(tens, 6);
        EXPECT_EQ(fixed_left.size(), 2u);
    }
}

TEST(LateLevelProse, AAJU_ASteppedTriangleWithThreeSixesAtItsFoot) {
    const board_state b = load("AAJU");
    EXPECT_EQ(stacks(b), (std::map<stack, int>{{{5, 5}, 8},
                                               {{13, 13}, 8},
                                               {{10, 10}, 7},
                                               {{11, 11}, 5},
                                               {{6, 6}, 3},
                                               {{5, 11}, 2},
                                               {{10, 11}, 2},
                                               {{13, 5}, 2}}));
    // Every edge plain, so the three solid 6s, all in the bottom row, go as one group.
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (!tile_is_empty(b, i, j) && stack_at(b, i, j)[0] == 6) {
                EXPECT_EQ(i, 7) << "a 6 at " << i << "," << j;
            }
}

}  // namespace
}  // namespace vt
