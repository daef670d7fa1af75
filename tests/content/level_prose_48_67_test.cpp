// What the last dotted single-ring levels and the first two-ring levels say of
// themselves beyond their table lines: where their dots sit and what each faces at the
// start, how shapes and colours mirror, which tiles hide another colour, and how the
// groups of every clearing are made up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "tests/content/level_support.h"
#include "tools/levels/solver.h"

namespace vt {
namespace {

using levels::flip;
using place = std::pair<int, int>;

using test::clearing;
using test::colour_at;
using test::every_clearing;
using test::group;
using test::groups_on;
using test::on_board;
using test::step;

board_state load(const std::string& name) { return test::load_level(name); }

// The colour of a place's centre on a two-ring board (0 for an empty place).
int centre_at(const board_state& b, int i, int j) { return on_board(b, i, j) ? b.edge(i, j, b.depth, 0) % 20 : 0; }

// The tile as "outer/centre" ("." for an empty place).
std::string tile_at(const board_state& b, int i, int j) {
    if (!on_board(b, i, j)) return ".";
    char s[16];
    if (b.depth == 2) std::snprintf(s, sizeof s, "%d/%d", colour_at(b, i, j), centre_at(b, i, j));
    else std::snprintf(s, sizeof s, "%d", colour_at(b, i, j));
    return s;
}

std::vector<place> places(const board_state& b) {
    std::vector<place> out;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (on_board(b, i, j)) out.push_back({i, j});
    return out;
}

// The board as rows of 'X' (a tile) and '.'.
std::vector<std::string> outline(const board_state& b) {
    std::vector<std::string> rows(static_cast<std::size_t>(b.num_rows), std::string(static_cast<std::size_t>(b.num_cols), '.'));
    for (const auto& [i, j] : places(b)) rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = 'X';
    return rows;
}

std::multiset<std::string> tiles_of(const board_state& b) {
    std::multiset<std::string> m;
    for (const auto& [i, j] : places(b)) m.insert(tile_at(b, i, j));
    return m;
}

std::map<int, int> tiles_by_colour(const board_state& b) {
    std::map<int, int> m;
    for (const auto& [i, j] : places(b)) ++m[colour_at(b, i, j)];
    return m;
}

// ------------------------------------------------------------ symmetries

// The eight ways a board can map onto itself (the last four only on a square board):
// where a place goes, and where each side of it goes (left, top, right, bottom).
struct symmetry {
    const char* name;
    std::function<place(const board_state&, int, int)> to;
    std::array<int, 4> side;
};

const std::vector<symmetry>& symmetries() {
    static const std::vector<symmetry> s = {
        {"lr", [](const board_state& b, int i, int j) { return place{i, b.num_cols + 1 - j}; }, {2, 1, 0, 3}},
        {"tb", [](const board_state& b, int i, int j) { return place{b.num_rows + 1 - i, j}; }, {0, 3, 2, 1}},
        {"rot", [](const board_state& b, int i, int j) { return place{b.num_rows + 1 - i, b.num_cols + 1 - j}; }, {2, 3, 0, 1}},
        {"diag", [](const board_state&, int i, int j) { return place{j, i}; }, {1, 0, 3, 2}},
        {"anti", [](const board_state& b, int i, int j) { return place{b.num_cols + 1 - j, b.num_rows + 1 - i}; }, {3, 2, 1, 0}},
        {"quarter", [](const board_state& b, int i, int j) { return place{j, b.num_rows + 1 - i}; }, {1, 2, 3, 0}},
        {"three_quarters", [](const board_state& b, int i, int j) { return place{b.num_cols + 1 - j, i}; }, {3, 0, 1, 2}},
    };
    return s;
}

const symmetry& symmetry_named(const std::string& how) {
    for (const symmetry& s : symmetries())
        if (how == s.name) return s;
    throw std::runtime_error("no symmetry " + how);
}

enum class compare { shape, outer, tiles, edges };

// Whether the board maps onto itself under `how`: its places alone, its outer colours,
// its whole tiles (every ring's colour), or edge for edge with the dots.
bool maps_onto_itself(const board_state& b, const std::string& how, compare what) {
    const symmetry& s = symmetry_named(how);
    if (s.side[0] % 2 == 1 && b.num_rows != b.num_cols) return false;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const auto [mi, mj] = s.to(b, i, j);
            if (on_board(b, i, j) != on_board(b, mi, mj)) return false;
            if (!on_board(b, i, j) || what == compare::shape) continue;
            if (what == compare::outer && colour_at(b, i, j) != colour_at(b, mi, mj)) return false;
            if (what == compare::tiles && tile_at(b, i, j) != tile_at(b, mi, mj)) return false;
            if (what == compare::edges)
                for (int k = 1; k <= b.depth; ++k)
                    for (int e = 0; e < 4; ++e)
                        if (b.edge(i, j, k, e) != b.edge(mi, mj, k, s.side[static_cast<std::size_t>(e)])) return false;
        }
    return true;
}

// The symmetries under which the board maps onto itself.
std::set<std::string> symmetric_under(const board_state& b, compare what) {
    std::set<std::string> out;
    for (const symmetry& s : symmetries())
        if (maps_onto_itself(b, s.name, what)) out.insert(s.name);
    return out;
}

// ------------------------------------------------------------ dot edges

const int di[4] = {0, -1, 0, 1}, dj[4] = {-1, 0, 1, 0};

// What a side of a tile faces: the facing edge's value, or 0 for the border or an
// empty place.
int facing(const board_state& b, int i, int j, int e) {
    const int ni = i + di[e], nj = j + dj[e];
    return on_board(b, ni, nj) ? b.edge(ni, nj, 1, (e + 2) % 4) : 0;
}

struct dot {
    int i, j, e, value;
    int base() const { return value % 20; }
    int colour() const { return value / 20; }
    bool side_to_side() const { return e % 2 == 0; }
};

std::vector<dot> dots_of(const board_state& b) {
    std::vector<dot> out;
    for (const auto& [i, j] : places(b))
        for (int e = 0; e < 4; ++e)
            if (color_is_dot(b.edge(i, j, 1, e))) out.push_back({i, j, e, b.edge(i, j, 1, e)});
    return out;
}

int dots_on(const board_state& b, int i, int j) {
    int n = 0;
    for (int e = 0; e < 4; ++e) n += color_is_dot(b.edge(i, j, 1, e));
    return n;
}

// Tiles by how many dot edges they carry.
std::map<int, int> tiles_by_dots(const board_state& b) {
    std::map<int, int> m;
    for (const auto& [i, j] : places(b)) ++m[dots_on(b, i, j)];
    return m;
}

std::map<int, int> dots_by_colour(const board_state& b) {
    std::map<int, int> m;
    for (const dot& d : dots_of(b)) ++m[d.colour()];
    return m;
}

// What the dots face at the start, by kind: "border", "equal", "exchanged" (a dot with
// base and dot colour the other way round), "dot" (another dot), or "plain <colour>".
std::multiset<std::string> dots_face(const board_state& b) {
    std::multiset<std::string> m;
    for (const dot& d : dots_of(b)) {
        const int v = facing(b, d.i, d.j, d.e);
        if (v == 0) m.insert("border");
        else if (v == d.value) m.insert("equal");
        else if (color_is_dot(v) && v % 20 == d.colour() && v / 20 == d.base()) m.insert("exchanged");
        else if (color_is_dot(v)) m.insert("dot");
        else {
            char s[16];
            std::snprintf(s, sizeof s, "plain %d", v);
            m.insert(s);
        }
    }
    return m;
}

// ------------------------------------------------------------ play

// The groups of a clearing as {colour, tiles}.
std::multiset<std::pair<int, int>> groups_of(const clearing& c) {
    std::multiset<std::pair<int, int>> m;
    for (const step& s : c)
        for (const group& g : s.groups) m.insert({g.colour, g.tiles});
    return m;
}

// The groups of one colour along a clearing, by size.
std::multiset<int> groups_of_colour(const clearing& c, int colour) {
    std::multiset<int> m;
    for (const auto& [c2, tiles] : groups_of(c))
        if (c2 == colour) m.insert(tiles);
    return m;
}

// n copies of one kind of facing.
std::multiset<std::string> times(int n, const std::string& what) {
    std::multiset<std::string> m;
    for (int k = 0; k < n; ++k) m.insert(what);
    return m;
}

std::vector<clearing> all_clearings(const board_state& b) {
    std::vector<clearing> all = every_clearing(b);
    EXPECT_FALSE(all.empty()) << "cannot be cleared";
    return all;
}

// ============================================================ 48 to 56: dots on one ring

const std::vector<const char*> k_dotted = {"AAGW", "AAGZ", "AAHQ", "AAIC", "AAID", "AAIF", "AAIG", "AAHB", "AAIE"};

TEST(LevelProse48, EveryDotHasAPossiblePartner) {
    // A flip keeps a dot on its axis and keeps the parity of its row (top and bottom
    // dots) or column (left and right), counting the far side as one more; dots of one
    // value, axis and parity can only ever meet each other, so each such class is even.
    for (const char* name : k_dotted) {
        const board_state b = load(name);
        std::map<std::array<int, 3>, int> classes;
        for (const dot& d : dots_of(b)) {
            const int line = d.side_to_side() ? d.j + (d.e == 2) : d.i + (d.e == 3);
            ++classes[{d.value, d.e % 2, line % 2}];
        }
        ASSERT_FALSE(classes.empty()) << name;
        for (const auto& [k, n] : classes)
            EXPECT_TRUE(n >= 2 && n % 2 == 0) << name << " dot " << k[0] << " axis " << k[1] << " parity " << k[2] << ": " << n;
    }
}

TEST(LevelProse48, DotValuesAndColourCounts) {
    // Each level's dots as base colour with dot colour; every base colour on four
    // tiles at least.
    const std::map<std::string, std::set<std::pair<int, int>>> dot_values = {
        {"AAGW", {{4, 11}, {4, 13}}}, {"AAGZ", {{9, 7}}},           {"AAHQ", {{11, 13}, {13, 11}}},
        {"AAIC", {{8, 11}, {8, 12}}}, {"AAID", {{4, 11}}},          {"AAIF", {{4, 11}}},
        {"AAIG", {{13, 4}, {13, 5}, {13, 11}}},                     {"AAHB", {{11, 13}, {11, 4}}},
        {"AAIE", {{13, 11}, {11, 13}}},
    };
    for (const char* name : k_dotted) {
        const board_state b = load(name);
        std::set<std::pair<int, int>> values;
        for (const dot& d : dots_of(b)) values.insert({d.base(), d.colour()});
        EXPECT_EQ(values, dot_values.at(name)) << name;
        for (const auto& [c, n] : tiles_by_colour(b)) EXPECT_GE(n, 4) << name << " colour " << c;
    }
}

TEST(LevelProse48, AAGW_TwoDiagonalsOfDottedFours) {
    const board_state b = load("AAGW");
    for (int i = 1; i <= 6; ++i) {
        std::set<int> row;
        for (int j = 1; j <= 3; ++j) row.insert(colour_at(b, i, j));
        EXPECT_EQ(row, (std::set<int>{4, 11, 13})) << "row " << i;
    }
    for (int j = 1; j <= 3; ++j) {
        std::map<int, int> col;
        for (int i = 1; i <= 6; ++i) ++col[colour_at(b, i, j)];
        EXPECT_EQ(col, (std::map<int, int>{{4, 2}, {11, 2}, {13, 2}})) << "column " << j;
    }
    // The 4s run down to the right, rows 1-3 and 4-6; only they carry dots, above and
    // below, the two corner tiles one each, the others one of each dot colour.
    const std::vector<place> fours = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 2}, {6, 3}};
    for (const place& p : fours) EXPECT_EQ(colour_at(b, p.first, p.second), 4) << p.first << "," << p.second;
    for (const dot& d : dots_of(b)) {
        EXPECT_EQ(d.base(), 4);
        EXPECT_FALSE(d.side_to_side()) << d.i << "," << d.j;
    }
    EXPECT_EQ(dots_on(b, 1, 1), 1);
    EXPECT_EQ(dots_on(b, 6, 3), 1);
    for (const place& p : {place{2, 2}, place{3, 3}, place{4, 1}, place{5, 2}}) {
        ASSERT_EQ(dots_on(b, p.first, p.second), 2);
        EXPECT_NE(b.edge(p.first, p.second, 1, 1), b.edge(p.first, p.second, 1, 3));
    }
    EXPECT_EQ(dots_by_colour(b), (std::map<int, int>{{11, 6}, {13, 4}}));
    // Each dot faces a plain tile of its own dot colour.
    for (const dot& d : dots_of(b)) EXPECT_EQ(facing(b, d.i, d.j, d.e), d.colour()) << d.i << "," << d.j;
    EXPECT_TRUE(maps_onto_itself(b, "rot", compare::edges));
}

TEST(LevelProse48, AAGZ_APyramidWhoseTopStands) {
    const board_state b = load("AAGZ");
    EXPECT_EQ(outline(b), (std::vector<std::string>{"..X..", ".XXX.", "XXXXX"}));
    for (const auto& [i, j] : places(b)) EXPECT_EQ(colour_at(b, i, j), i == 3 ? 9 : 10) << i << "," << j;
    EXPECT_TRUE(maps_onto_itself(b, "lr", compare::outer));
    EXPECT_FALSE(maps_onto_itself(b, "lr", compare::edges));
    // Four bottom tiles with one dot each, three on left sides and one on a right side,
    // each facing a plain 9.
    EXPECT_EQ(tiles_by_dots(b), (std::map<int, int>{{0, 5}, {1, 4}}));
    int left = 0;
    for (const dot& d : dots_of(b)) {
        EXPECT_EQ(d.i, 3);
        left += d.e == 0;
    }
    EXPECT_EQ(left, 3);
    EXPECT_EQ(dots_face(b), (std::multiset<std::string>{"plain 9", "plain 9", "plain 9", "plain 9"}));
    EXPECT_EQ(groups_on(b).size(), 1u);
    EXPECT_EQ(groups_on(b)[0].colour, 10);
    EXPECT_EQ(groups_on(b)[0].tiles, 4);
    // One way in: every clearing opens with the same flip, and the next takes all five 9s.
    const std::vector<clearing> all = all_clearings(b);
    for (const clearing& c : all) {
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[0].f, all[0][0].f);
        EXPECT_EQ(groups_of_colour(c, 9), (std::multiset<int>{5}));
        EXPECT_EQ(c[1].groups.size(), 1u);
    }
}

TEST(LevelProse48, AAHQ_ACheckerboardOverAStandingRow) {
    const board_state b = load("AAHQ");
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(colour_at(b, i, j), (i + j) % 2 == 0 ? 11 : 13) << i << "," << j;
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(b.edge(3, j, 1, 0), 4) << j;
    for (int j = 1; j <= 5; ++j)
        for (int e = 0; e < 4; ++e) EXPECT_FALSE(color_is_dot(b.edge(3, j, 1, e))) << j;
    // A dot on every side of the upper rows that faces a row neighbour, and no other.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(color_is_dot(b.edge(i, j, 1, 0)), j > 1) << i << "," << j;
            EXPECT_EQ(color_is_dot(b.edge(i, j, 1, 2)), j < 5) << i << "," << j;
            EXPECT_FALSE(color_is_dot(b.edge(i, j, 1, 1)) || color_is_dot(b.edge(i, j, 1, 3))) << i << "," << j;
        }
    EXPECT_EQ(dots_face(b), times(16, "exchanged"));
    EXPECT_TRUE(maps_onto_itself(b, "lr", compare::edges));
    ASSERT_EQ(groups_on(b).size(), 1u);
    EXPECT_EQ(groups_on(b)[0].colour, 4);
    EXPECT_EQ(groups_on(b)[0].tiles, 5);
    for (const clearing& c : all_clearings(b)) {
        ASSERT_EQ(c.size(), 2u);
        for (const step& s : c) EXPECT_TRUE(s.vertical());
    }
}

TEST(LevelProse48, AAIC_ADottedStackOnAStandingRow) {
    const board_state b = load("AAIC");
    EXPECT_EQ(outline(b), (std::vector<std::string>{".XX.", ".XX.", ".XX.", ".XX.", "XXXX"}));
    for (const auto& [i, j] : places(b)) EXPECT_EQ(b.edge(i, j, 1, 0) % 20, i == 5 ? 4 : 8) << i << "," << j;
    EXPECT_TRUE(maps_onto_itself(b, "lr", compare::outer));
    EXPECT_FALSE(maps_onto_itself(b, "lr", compare::edges));
    // A dot on every top or bottom side between two stack tiles, and nowhere else.
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 4; ++j) {
            if (!on_board(b, i, j)) continue;
            EXPECT_EQ(color_is_dot(b.edge(i, j, 1, 1)), i >= 2 && i <= 4) << i << "," << j;
            EXPECT_EQ(color_is_dot(b.edge(i, j, 1, 3)), i <= 3) << i << "," << j;
            EXPECT_FALSE(color_is_dot(b.edge(i, j, 1, 0)) || color_is_dot(b.edge(i, j, 1, 2))) << i << "," << j;
        }
    EXPECT_EQ(dots_by_colour(b), (std::map<int, int>{{11, 6}, {12, 6}}));
    for (int j = 2; j <= 3; ++j) {
        int equal = 0;
        for (int i = 1; i <= 3; ++i) equal += b.edge(i, j, 1, 3) == b.edge(i + 1, j, 1, 1);
        EXPECT_EQ(equal, 1) << "column " << j;
    }
    std::multiset<std::string> want = times(8, "dot");
    for (const std::string& e : times(4, "equal")) want.insert(e);
    EXPECT_EQ(dots_face(b), want);
    ASSERT_EQ(groups_on(b).size(), 1u);
    EXPECT_EQ(groups_on(b)[0].colour, 4);
    EXPECT_EQ(groups_on(b)[0].tiles, 4);
}

TEST(LevelProse48, AAID_AFrameAroundAnInnerRingAndACentre) {
    const board_state b = load("AAID");
    for (const auto& [i, j] : places(b)) {
        const int layer = std::min({i - 1, j - 1, 5 - i, 5 - j});
        EXPECT_EQ(colour_at(b, i, j), layer == 1 ? 4 : 13) << i << "," << j;
    }
    // Six of the 4s carry one dot each: two on right sides, three on top, one below.
    EXPECT_EQ(tiles_by_dots(b), (std::map<int, int>{{0, 19}, {1, 6}}));
    std::map<int, int> sides;
    for (const dot& d : dots_of(b)) {
        EXPECT_EQ(d.base(), 4);
        ++sides[d.e];
    }
    EXPECT_EQ(sides, (std::map<int, int>{{1, 3}, {2, 2}, {3, 1}}));
    // One equal pair (a top over a bottom), three dots facing plain 13s (two the
    // frame, one the centre), one a plain 4.
    EXPECT_EQ(dots_face(b), (std::multiset<std::string>{"equal", "equal", "plain 13", "plain 13", "plain 13", "plain 4"}));
    int at_centre = 0;
    for (const dot& d : dots_of(b))
        if (d.i + di[d.e] == 3 && d.j + dj[d.e] == 3) ++at_centre;
    EXPECT_EQ(at_centre, 1);
    // Shape and colours have every symmetry of the square, the dots none.
    EXPECT_EQ(symmetric_under(b, compare::outer).size(), 7u);
    EXPECT_TRUE(symmetric_under(b, compare::edges).empty());
}

TEST(LevelProse48, AAIF_AClosedRingOfOneColour) {
    const board_state b = load("AAIF");
    EXPECT_EQ(outline(b), (std::vector<std::string>{"XXXXX", "X...X", "XXXXX"}));
    EXPECT_EQ(tiles_by_colour(b), (std::map<int, int>{{4, 12}}));
    EXPECT_EQ(tiles_by_dots(b), (std::map<int, int>{{0, 4}, {1, 8}}));
    std::map<int, int> sides, per_row;
    for (const dot& d : dots_of(b)) {
        ++sides[d.e];
        ++per_row[d.i];
    }
    EXPECT_EQ(sides, (std::map<int, int>{{0, 4}, {2, 4}}));
    EXPECT_EQ(per_row, (std::map<int, int>{{1, 4}, {3, 4}}));
    EXPECT_EQ(dots_face(b), times(8, "plain 4"));
    EXPECT_TRUE(maps_onto_itself(b, "rot", compare::edges));
    // Every clearing: four flips, each taking one group of three.
    for (const clearing& c : all_clearings(b)) {
        ASSERT_EQ(c.size(), 4u);
        for (const step& s : c) {
            ASSERT_EQ(s.groups.size(), 1u);
            EXPECT_EQ(s.groups[0].tiles, 3);
        }
    }
}

TEST(LevelProse48, AAIG_TwoDotColoursOnEachMiddleTile) {
    const board_state b = load("AAIG");
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(dots_on(b, i, 1), 1) << i;
        EXPECT_TRUE(color_is_dot(b.edge(i, 1, 1, 2))) << i;
        EXPECT_EQ(dots_on(b, i, 3), 1) << i;
        EXPECT_TRUE(color_is_dot(b.edge(i, 3, 1, 0))) << i;
        EXPECT_EQ(dots_on(b, i, 2), 2) << i;
        EXPECT_NE(b.edge(i, 2, 1, 0), b.edge(i, 2, 1, 2)) << i;
    }
    EXPECT_EQ(dots_by_colour(b), (std::map<int, int>{{4, 12}, {5, 8}, {11, 8}}));
}

TEST(LevelProse48, AAHB_AnIrregularFigureWithOneDotAtTheBorder) {
    const board_state b = load("AAHB");
    std::vector<int> per_row;
    for (const std::string& r : outline(b)) per_row.push_back(static_cast<int>(std::count(r.begin(), r.end(), 'X')));
    EXPECT_EQ(per_row, (std::vector<int>{1, 1, 4, 4, 5, 3, 1}));
    EXPECT_TRUE(symmetric_under(b, compare::shape).empty());
    EXPECT_EQ(tiles_by_colour(b), (std::map<int, int>{{11, 9}, {13, 10}}));
    // Six dotted 11s: one with three dots, one left and right, one top and bottom,
    // three with one each; eight dots of colour 13, two of colour 4.
    EXPECT_EQ(tiles_by_dots(b), (std::map<int, int>{{0, 13}, {1, 3}, {2, 2}, {3, 1}}));
    for (const dot& d : dots_of(b)) EXPECT_EQ(d.base(), 11);
    EXPECT_EQ(dots_by_colour(b), (std::map<int, int>{{4, 2}, {13, 8}}));
    std::set<std::string> pairs;
    place three{0, 0};
    for (const auto& [i, j] : places(b)) {
        if (dots_on(b, i, j) == 3) three = {i, j};
        if (dots_on(b, i, j) != 2) continue;
        pairs.insert(color_is_dot(b.edge(i, j, 1, 0)) && color_is_dot(b.edge(i, j, 1, 2))   ? "left and right"
                     : color_is_dot(b.edge(i, j, 1, 1)) && color_is_dot(b.edge(i, j, 1, 3)) ? "top and bottom"
                                                                                            : "other");
    }
    EXPECT_EQ(pairs, (std::set<std::string>{"left and right", "top and bottom"}));
    ASSERT_EQ(three.second, 1) << "the three-dot tile stands in the first column";
    EXPECT_EQ(b.edge(three.first, 1, 1, 0), 20 * 13 + 11);
    EXPECT_EQ(b.edge(three.first, 1, 1, 1), 20 * 13 + 11);
    EXPECT_EQ(b.edge(three.first, 1, 1, 3), 20 * 4 + 11);
    std::multiset<std::string> want = times(9, "plain 13");
    want.insert("border");
    EXPECT_EQ(dots_face(b), want);
    // Only the flip that takes that tile out of the first column leaves it clearable.
    const levels::analysis a = levels::analyse(b);
    ASSERT_TRUE(a.complete);
    EXPECT_EQ(a.first_flips, 15);
    EXPECT_EQ(a.first_flips_clearable, 1);
    for (std::size_t k = 0; k < a.first_flip_list.size(); ++k)
        if (a.first_flip_clearable[k]) {
            EXPECT_EQ(a.first_flip_list[k], (flip{three.first, 1, three.first, 2}));
        }
}

TEST(LevelProse48, AAIE_StripesWithCrossedDots) {
    const board_state b = load("AAIE");
    for (const auto& [i, j] : places(b)) EXPECT_EQ(colour_at(b, i, j), j % 2 == 1 ? 13 : 11) << i << "," << j;
    EXPECT_EQ(places(b).size(), 20u);
    EXPECT_EQ(tiles_by_dots(b), (std::map<int, int>{{0, 10}, {1, 10}}));
    // The 13s' dots face the 11 columns: the outer columns on alternate rows toward the
    // middle, the middle column turning right and left row by row.
    for (int j : {1, 5}) {
        std::vector<int> rows;
        for (const dot& d : dots_of(b))
            if (d.j == j) {
                EXPECT_EQ(d.e, j == 1 ? 2 : 0);
                rows.push_back(d.i);
            }
        ASSERT_EQ(rows.size(), 2u) << "column " << j;
        EXPECT_EQ(std::abs(rows[0] - rows[1]), 2) << "column " << j;
    }
    std::vector<int> middle;
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(dots_on(b, i, 3), 1) << i;
        middle.push_back(color_is_dot(b.edge(i, 3, 1, 0)) ? 0 : 2);
    }
    for (std::size_t k = 1; k < middle.size(); ++k) EXPECT_NE(middle[k], middle[k - 1]);
    // Two 11s carry a dot above or below, facing a plain tile of their own column.
    int elevens = 0;
    for (const dot& d : dots_of(b)) {
        if (d.base() != 11) continue;
        ++elevens;
        EXPECT_FALSE(d.side_to_side());
        EXPECT_EQ(d.colour(), 13);
    }
    EXPECT_EQ(elevens, 2);
    EXPECT_EQ(dots_face(b), times(10, "plain 11"));
    EXPECT_TRUE(maps_onto_itself(b, "rot", compare::edges));
}

// ============================================================ 58 to 67: two rings

// The tiles that carry a colour, on the outer ring, in the centre or on both.
std::map<int, int> clearing_counts(const board_state& b) {
    std::map<int, int> m;
    for (const auto& [i, j] : places(b)) {
        ++m[colour_at(b, i, j)];
        if (centre_at(b, i, j) != colour_at(b, i, j)) ++m[centre_at(b, i, j)];
    }
    return m;
}

std::map<int, int> outer_counts(const board_state& b) { return tiles_by_colour(b); }

bool same_outer_colours_touch(const board_state& b) {
    for (const auto& [i, j] : places(b))
        if (colour_at(b, i, j + 1) == colour_at(b, i, j) || colour_at(b, i + 1, j) == colour_at(b, i, j)) return true;
    return false;
}

const std::vector<const char*> k_two_ring = {"AAHT", "AAJQ", "AAJO", "AAGR", "AAJJ", "AAJK", "AAJL", "AAIU", "AAIT", "AAJP"};

TEST(LevelProse58, EveryColourIsClearedByGroupsOfThreeOrMore) {
    const std::map<std::string, std::map<int, int>> counts = {
        {"AAHT", {{3, 3}, {6, 3}, {7, 3}, {10, 3}}},
        {"AAJQ", {{6, 3}, {7, 3}, {10, 3}, {11, 4}}},
        {"AAJO", {{5, 3}, {7, 3}, {10, 3}, {13, 6}}},
        {"AAGR", {{4, 3}, {5, 6}, {6, 3}, {8, 3}, {13, 12}}},
        {"AAJJ", {{3, 6}, {6, 3}, {7, 3}, {10, 6}}},
        {"AAJK", {{3, 4}, {6, 3}, {10, 3}, {11, 4}}},
        {"AAJL", {{3, 3}, {6, 3}, {7, 6}, {10, 6}, {11, 6}}},
        {"AAIU", {{3, 6}, {6, 6}, {7, 6}, {10, 6}}},
        {"AAIT", {{6, 6}, {10, 3}, {11, 6}, {13, 5}}},
        {"AAJP", {{3, 7}, {6, 6}, {7, 7}, {10, 6}, {11, 6}}},
    };
    for (const char* name : k_two_ring) {
        const board_state b = load(name);
        EXPECT_EQ(clearing_counts(b), counts.at(name)) << name;
        // No colour stands only in centres.
        const std::map<int, int> outer = outer_counts(b);
        for (const auto& [c, n] : clearing_counts(b)) EXPECT_TRUE(outer.count(c)) << name << " colour " << c;
    }
    // Colours that stand on outer rings only.
    const std::map<std::string, int> outside_only = {{"AAHT", 6}, {"AAJQ", 11}, {"AAJO", 13}, {"AAJL", 6}};
    for (const auto& [name, colour] : outside_only) {
        const board_state b = load(name);
        for (const auto& [i, j] : places(b)) EXPECT_NE(centre_at(b, i, j), colour) << name << " " << i << "," << j;
    }
}

TEST(LevelProse58, AAHT_AFrameOfFourGroupsOfThree) {
    const board_state b = load("AAHT");
    EXPECT_EQ(outline(b), (std::vector<std::string>{"XXX", "X.X", "XXX"}));
    EXPECT_TRUE(symmetric_under(b, compare::tiles).empty());
    EXPECT_EQ(tiles_of(b), (std::multiset<std::string>{"3/3", "7/7", "7/7", "10/10", "6/3", "6/3", "6/10", "10/7"}));
    for (const clearing& c : all_clearings(b))
        EXPECT_EQ(groups_of(c), (std::multiset<std::pair<int, int>>{{3, 3}, {6, 3}, {7, 3}, {10, 3}}));
}

TEST(LevelProse58, AAJQ_ElevensAtTheMiddlesOfTheSides) {
    const board_state b = load("AAJQ");
    EXPECT_EQ(places(b).size(), 9u);
    EXPECT_EQ(tile_at(b, 1, 1), "6/6");
    EXPECT_EQ(tile_at(b, 1, 3), "6/6");
    EXPECT_EQ(tile_at(b, 3, 1), "10/10");
    EXPECT_EQ(tile_at(b, 3, 3), "10/10");
    EXPECT_EQ(tile_at(b, 2, 2), "7/7");
    std::multiset<int> centres;
    for (const place& p : {place{1, 2}, place{2, 1}, place{2, 3}, place{3, 2}}) {
        EXPECT_EQ(colour_at(b, p.first, p.second), 11);
        centres.insert(centre_at(b, p.first, p.second));
    }
    EXPECT_EQ(centres, (std::multiset<int>{6, 7, 7, 10}));
    EXPECT_TRUE(maps_onto_itself(b, "lr", compare::outer));
    EXPECT_FALSE(maps_onto_itself(b, "lr", compare::tiles));
    EXPECT_FALSE(same_outer_colours_touch(b));
    for (const clearing& c : all_clearings(b)) {
        EXPECT_EQ(groups_of_colour(c, 11), (std::multiset<int>{4}));
        for (int colour : {6, 7, 10}) EXPECT_EQ(groups_of_colour(c, colour), (std::multiset<int>{3})) << colour;
    }
}

TEST(LevelProse58, AAJO_ACrossOfThirteens) {
    const board_state b = load("AAJO");
    EXPECT_EQ(outline(b), (std::vector<std::string>{".X.", ".X.", ".X.", "XXX", ".X.", ".X.", ".X."}));
    EXPECT_EQ(tile_at(b, 1, 2), "10/10");
    EXPECT_EQ(tile_at(b, 4, 2), "7/7");
    EXPECT_EQ(tile_at(b, 7, 2), "5/5");
    std::multiset<int> centres;
    for (const auto& [i, j] : places(b))
        if (colour_at(b, i, j) == 13) centres.insert(centre_at(b, i, j));
    EXPECT_EQ(centres, (std::multiset<int>{5, 5, 7, 7, 10, 10}));
    for (int i : {2, 3, 5, 6}) EXPECT_EQ(colour_at(b, i, 2), 13) << i;
    EXPECT_TRUE(maps_onto_itself(b, "lr", compare::outer));
    EXPECT_TRUE(maps_onto_itself(b, "tb", compare::shape));
    EXPECT_FALSE(maps_onto_itself(b, "lr", compare::tiles));
    for (const clearing& c : all_clearings(b)) {
        int thirteens = 0;
        for (int n : groups_of_colour(c, 13)) thirteens += n;
        EXPECT_EQ(thirteens, 6);
        for (int colour : {5, 7, 10}) EXPECT_EQ(groups_of_colour(c, colour), (std::multiset<int>{3})) << colour;
    }
}

TEST(LevelProse58, AAGR_AFrameOnAStem) {
    const board_state b = load("AAGR");
    EXPECT_EQ(outline(b),
              (std::vector<std::string>{"...X...", ".XXXXX.", ".X.X.X.", ".X...X.", "XXXXXXX", ".X...X."}));
    EXPECT_EQ(tiles_of(b), (std::multiset<std::string>{"13/13", "13/13", "13/13", "13/13", "13/13", "5/5", "5/5", "5/5",
                                                        "5/5", "8/8", "8/8", "4/4", "6/6", "13/4", "13/4", "13/5", "13/5",
                                                        "13/6", "13/6", "13/8"}));
    EXPECT_FALSE(maps_onto_itself(b, "lr", compare::outer));
    EXPECT_FALSE(same_outer_colours_touch(b));
}

TEST(LevelProse58, AAJJ_ARectangleRoundOneEmptyPlace) {
    const board_state b = load("AAJJ");
    EXPECT_EQ(outline(b), (std::vector<std::string>{"XXXXX", "XX.XX", "XXXXX"}));
    EXPECT_EQ(tiles_of(b), (std::multiset<std::string>{"10/10", "10/10", "10/10", "10/10", "10/10", "10/10", "3/3", "3/3",
                                                        "6/6", "7/7", "7/3", "7/3", "3/6", "6/3"}));
    std::map<int, int> two_colour_rows;
    for (const auto& [i, j] : places(b))
        if (colour_at(b, i, j) != centre_at(b, i, j)) ++two_colour_rows[i];
    EXPECT_EQ(two_colour_rows, (std::map<int, int>{{1, 2}, {3, 2}}));
    EXPECT_FALSE(maps_onto_itself(b, "lr", compare::tiles));
    EXPECT_FALSE(maps_onto_itself(b, "tb", compare::tiles));
}

TEST(LevelProse58, AAJK_ASquareWithoutCorners) {
    const board_state b = load("AAJK");
    EXPECT_EQ(outline(b), (std::vector<std::string>{".XX.", "XXXX", "XXXX", ".XX."}));
    EXPECT_TRUE(symmetric_under(b, compare::tiles).empty());
    EXPECT_EQ(tiles_of(b), (std::multiset<std::string>{"3/3", "3/3", "3/3", "3/3", "6/6", "6/6", "10/10", "10/10", "11/11",
                                                        "11/11", "11/6", "11/10"}));
    // The middle square: the two-colour 11s on one diagonal, two 3s on the other.
    const std::set<std::string> diagonal{tile_at(b, 2, 2), tile_at(b, 3, 3)}, other{tile_at(b, 2, 3), tile_at(b, 3, 2)};
    const std::set<std::string> elevens{"11/6", "11/10"}, threes{"3/3"};
    EXPECT_TRUE((diagonal == elevens && other == threes) || (diagonal == threes && other == elevens));
    for (const clearing& c : all_clearings(b)) {
        EXPECT_EQ(groups_of_colour(c, 3), (std::multiset<int>{4}));
        EXPECT_EQ(groups_of_colour(c, 11), (std::multiset<int>{4}));
    }
}

TEST(LevelProse58, AAJL_ABlockWithCornerPairs) {
    const board_state b = load("AAJL");
    EXPECT_EQ(outline(b), (std::vector<std::string>{"XX.XX", ".XXX.", ".XXX.", ".XXX.", "XX.XX"}));
    EXPECT_TRUE(maps_onto_itself(b, "lr", compare::shape) && maps_onto_itself(b, "tb", compare::shape));
    for (int j : {1, 2}) {
        EXPECT_EQ(tile_at(b, 1, j), "10/10");
        EXPECT_EQ(tile_at(b, 5, j + 3), "10/10");
        EXPECT_EQ(tile_at(b, 1, j + 3), "7/7");
        EXPECT_EQ(tile_at(b, 5, j), "7/7");
    }
    EXPECT_EQ(tile_at(b, 2, 3), "3/3");
    EXPECT_EQ(tile_at(b, 3, 3), "11/11");
    std::multiset<std::string> block;
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j)
            if (colour_at(b, i, j) != centre_at(b, i, j)) block.insert(tile_at(b, i, j));
    EXPECT_EQ(block, (std::multiset<std::string>{"3/11", "3/11", "6/7", "6/10", "6/11", "11/7", "11/10"}));
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(colour_at(b, i, 2), colour_at(b, i, 4)) << i;
    for (int j = 2; j <= 4; ++j) EXPECT_EQ(centre_at(b, 4, j), 11) << j;
}

TEST(LevelProse58, AAIU_ACycleOfCentresDownTheSides) {
    const board_state b = load("AAIU");
    EXPECT_EQ(outline(b), (std::vector<std::string>{"X...", "XXXX", "XXXX", "XXXX", "XXXX", "...X"}));
    EXPECT_EQ(symmetric_under(b, compare::shape), (std::set<std::string>{"rot"}));
    EXPECT_TRUE(symmetric_under(b, compare::tiles).empty());
    std::map<int, int> solid, rings;
    std::map<int, int> two_colour_cols;
    for (const auto& [i, j] : places(b)) {
        ++rings[colour_at(b, i, j)];
        ++rings[centre_at(b, i, j)];
        if (colour_at(b, i, j) == centre_at(b, i, j)) {
            ++solid[colour_at(b, i, j)];
            continue;
        }
        ++two_colour_cols[j];
        EXPECT_TRUE(i >= 2 && i <= 5) << i << "," << j;
        const std::map<int, int> next{{3, 6}, {6, 7}, {7, 10}, {10, 3}};
        EXPECT_EQ(centre_at(b, i, j), next.at(colour_at(b, i, j))) << i << "," << j;
    }
    EXPECT_EQ(two_colour_cols, (std::map<int, int>{{1, 3}, {4, 3}}));
    EXPECT_EQ(solid, (std::map<int, int>{{3, 3}, {6, 3}, {7, 3}, {10, 3}}));
    EXPECT_EQ(rings, (std::map<int, int>{{3, 9}, {6, 9}, {7, 9}, {10, 9}}));
    EXPECT_EQ(tiles_of(b).count("3/6"), 2u);
    EXPECT_EQ(tiles_of(b).count("7/10"), 2u);
}

TEST(LevelProse58, AAIT_TwoColumnsOnAFullRow) {
    const board_state b = load("AAIT");
    EXPECT_EQ(outline(b), (std::vector<std::string>{".X...", ".X.X.", ".X.X.", ".X.X.", ".X.X.", ".X.X.", "XXXXX"}));
    EXPECT_TRUE(symmetric_under(b, compare::shape).empty());
    std::multiset<std::string> solid, two;
    std::vector<place> two_at;
    for (const auto& [i, j] : places(b)) {
        if (colour_at(b, i, j) == centre_at(b, i, j)) {
            solid.insert(tile_at(b, i, j));
        } else {
            two.insert(tile_at(b, i, j));
            two_at.push_back({i, j});
        }
    }
    EXPECT_EQ(solid, (std::multiset<std::string>{"6/6", "6/6", "6/6", "6/6", "13/13", "13/13", "13/13", "13/13", "10/10",
                                                  "10/10", "11/11", "11/11"}));
    EXPECT_EQ(two, (std::multiset<std::string>{"11/6", "11/6", "11/10", "11/13"}));
    int in_tall = 0;
    for (const place& p : two_at) in_tall += p.second == 2;
    EXPECT_EQ(in_tall, 3);
    EXPECT_NE(std::find(two_at.begin(), two_at.end(), place{7, 4}), two_at.end());
    for (const clearing& c : all_clearings(b)) EXPECT_EQ(groups_of_colour(c, 13), (std::multiset<int>{5}));
}

TEST(LevelProse58, AAJP_RowsOfOneCentreColour) {
    const board_state b = load("AAJP");
    EXPECT_EQ(outline(b), (std::vector<std::string>{".X.", "XXX", "XXX", "XXX", "XXX", "XXX", ".X."}));
    EXPECT_TRUE(maps_onto_itself(b, "tb", compare::shape));
    EXPECT_TRUE(maps_onto_itself(b, "lr", compare::tiles));
    EXPECT_EQ(tile_at(b, 1, 2), "7/7");
    EXPECT_EQ(tile_at(b, 7, 2), "3/3");
    std::set<int> row_centres;
    for (int i = 2; i <= 6; ++i) {
        for (int j = 1; j <= 3; ++j) EXPECT_NE(colour_at(b, i, j), centre_at(b, i, j)) << i << "," << j;
        EXPECT_EQ(centre_at(b, i, 1), centre_at(b, i, 2)) << i;
        EXPECT_EQ(centre_at(b, i, 3), centre_at(b, i, 2)) << i;
        EXPECT_NE(colour_at(b, i, 1), colour_at(b, i, 2)) << i;
        row_centres.insert(centre_at(b, i, 2));
    }
    EXPECT_EQ(row_centres.size(), 5u);
    EXPECT_FALSE(same_outer_colours_touch(b));
    std::map<int, int> outer, centre;
    for (const auto& [i, j] : places(b)) {
        ++outer[colour_at(b, i, j)];
        ++centre[centre_at(b, i, j)];
    }
    EXPECT_EQ(outer, centre);
    EXPECT_EQ(outer, (std::map<int, int>{{3, 4}, {6, 3}, {7, 4}, {10, 3}, {11, 3}}));
    // A clear matches the fifteen two-colour tiles twice and the two solid ones once.
    const levels::analysis a = levels::analyse(b);
    ASSERT_TRUE(a.complete);
    int matched = 0;
    for (int g : a.first_move_groups) matched += g;
    EXPECT_EQ(matched, 32);
}

}  // namespace
}  // namespace vt
