// What the two-ring levels from AAFX to AAJI say of themselves beyond their table
// lines: their outlines and symmetries, which tiles are solid and which hide another
// colour (and where), how their dot edges sit, and how the boards that start with a
// group standing empty their separate column.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "board/board_rules.h"
#include "tests/content/level_support.h"
#include "tools/levels/solver.h"

namespace vt {
namespace {

using levels::flip;

using test::colour_at;
using test::group;
using test::groups_on;
using test::on_board;
using test::place;

board_state load(const std::string& name) { return test::load_level(name); }

// A tile as "outer/centre" by base colours ("9/5"), "." for an empty place.
std::string kind_at(const board_state& b, int i, int j) {
    if (!on_board(b, i, j)) return ".";
    return std::to_string(colour_at(b, i, j, 1)) + "/" + std::to_string(colour_at(b, i, j, 2));
}

bool two_colour(const board_state& b, int i, int j) {
    return on_board(b, i, j) && colour_at(b, i, j, 1) != colour_at(b, i, j, 2);
}

std::map<std::string, int> kinds_in(const board_state& b, const std::function<bool(int, int)>& where) {
    std::map<std::string, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (on_board(b, i, j) && where(i, j)) ++m[kind_at(b, i, j)];
    return m;
}
std::map<std::string, int> kinds(const board_state& b) {
    return kinds_in(b, [](int, int) { return true; });
}

// Tiles that carry each colour, on the outer ring, the centre or both.
std::map<int, int> clearing_counts(const board_state& b, const std::function<bool(int, int)>& where) {
    std::map<int, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (on_board(b, i, j) && where(i, j))
                for (int c : std::set<int>{colour_at(b, i, j, 1), colour_at(b, i, j, 2)}) ++m[c];
    return m;
}

// The places as drawn: 'X' a tile, '.' empty; a drawn '?' takes either.
std::vector<std::string> outline(const board_state& b, const std::vector<std::string>& drawn) {
    std::vector<std::string> rows;
    for (int i = 1; i <= b.num_rows; ++i) {
        std::string r;
        for (int j = 1; j <= b.num_cols; ++j) {
            const bool open = i <= static_cast<int>(drawn.size()) && j <= static_cast<int>(drawn[i - 1].size()) &&
                              drawn[i - 1][j - 1] == '?';
            r += open ? '?' : on_board(b, i, j) ? 'X' : '.';
        }
        rows.push_back(r);
    }
    return rows;
}

// The board onto itself under a mirror ("lr", "tb"), the half turn ("rot") or, on a
// square board, the mirror in its main diagonal ("diag"): `rings` 0 compares the
// places alone, 1 the outer colours, 2 both rings; `swap` exchanges colours.
bool maps_onto_itself(const board_state& b, const std::string& how, int rings, std::map<int, int> swap = {}) {
    for (auto [a, c] : std::map<int, int>(swap)) swap[c] = a;
    auto mapped = [&](int c) { return swap.count(c) ? swap[c] : c; };
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            int mi = how == "lr" ? i : b.num_rows + 1 - i;
            int mj = how == "tb" ? j : b.num_cols + 1 - j;
            if (how == "diag") {
                mi = j;
                mj = i;
            }
            if (on_board(b, i, j) != on_board(b, mi, mj)) return false;
            for (int k = 1; k <= rings && on_board(b, i, j); ++k)
                if (mapped(colour_at(b, i, j, k)) != colour_at(b, mi, mj, k)) return false;
        }
    return true;
}

// The pieces of tiles that touch side by side.
std::vector<std::set<place>> parts_of(const board_state& b) {
    std::vector<std::set<place>> out;
    std::set<place> seen;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (!on_board(b, i, j) || seen.count({i, j})) continue;
            std::set<place> part;
            std::vector<place> todo{{i, j}};
            seen.insert({i, j});
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                part.insert({x, y});
                for (const place& q : {place{x - 1, y}, place{x + 1, y}, place{x, y - 1}, place{x, y + 1}})
                    if (on_board(b, q.first, q.second) && !seen.count(q)) {
                        seen.insert(q);
                        todo.push_back(q);
                    }
            }
            out.push_back(part);
        }
    return out;
}

// Each dot edge: its place, ring, side and value.
struct dot {
    int row, col, ring, side, value;
    friend bool operator<(const dot& a, const dot& b) {
        return std::tie(a.row, a.col, a.ring, a.side, a.value) < std::tie(b.row, b.col, b.ring, b.side, b.value);
    }
};
std::vector<dot> dots_of(const board_state& b) {
    std::vector<dot> out;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            for (int k = 1; k <= b.depth; ++k)
                for (int e = 0; e < 4; ++e)
                    if (on_board(b, i, j) && color_is_dot(b.edge(i, j, k, e))) out.push_back({i, j, k, e, b.edge(i, j, k, e)});
    return out;
}

// The board after the given tile's outer ring is matched away, as the game resolves it.
board_state after_outer_ring_goes(board_state b, int i, int j) {
    expand_tile(b, i, j, count_same(b, i, j));
    return b;
}

// ---------------------------------------------------------------- shapes and tiles

TEST(TwoRingLevelProse, OutlinesAndTheTilesTheyHold) {
    struct row {
        const char* name;
        std::vector<std::string> outline;  // '?': either, as the tile count and the level's own test say
        std::map<std::string, int> kinds;
    };
    const std::vector<row> rows = {
        {"AAFX",
         {"???X?", "???X?", "XXXX.", ".XXXX", "???X?"},
         {{"3/3", 2}, {"4/4", 2}, {"6/6", 2}, {"5/5", 1}, {"7/7", 1},
          {"9/5", 1}, {"9/6", 1}, {"5/4", 1}, {"5/6", 1}, {"3/7", 1}, {"7/9", 1}}},
        {"AAFY", {"X...", "XXXX", "XXXX", "X..X"},
         {{"5/5", 3}, {"7/7", 3}, {"11/11", 1}, {"7/3", 1}, {"3/7", 1}, {"3/11", 1}, {"7/11", 1}}},
        {"AAIL", {"XXXXX", "XXXXX", "XXXXX", "XXXXX"},
         {{"4/4", 4}, {"7/7", 4}, {"11/11", 4}, {"12/12", 4}, {"4/7", 1}, {"11/4", 1}, {"12/11", 1}, {"7/12", 1}}},
        {"AAHS", {"XX..XX", "XXXXXX", "X.XX.X", "..XX..", ".XXXX.", "..XX.."},
         {{"5/5", 10}, {"13/13", 10}, {"5/13", 1}, {"13/5", 1}}},
        {"AAGO", {"XXX.XXX", "XXXXXXX", "XXX.XXX", ".X...X.", "XXX.XXX", "XXXXXXX", "XXX.XXX"},
         {{"3/3", 9}, {"10/10", 8}, {"13/13", 6}, {"6/6", 5}, {"6/3", 3}, {"6/10", 2}, {"13/10", 2},
          {"13/3", 1}, {"13/6", 1}, {"3/13", 1}, {"3/6", 1}, {"10/13", 1}}},
        {"AAIV", {"X.X", "XXX", "X.X", "XXX", "X.X", "XXX"},
         {{"10/10", 4}, {"14/14", 4}, {"15/15", 4}, {"15/10", 1}, {"10/14", 1}, {"14/15", 1}}},
        {"AAFV", {"XXX.", "XXX.", "XXX.", ".X..", "????", "????", "????"},
         {{"10/10", 9}, {"13/13", 6}, {"8/8", 5}, {"8/10", 1}}},
        {"AAIK", {"X.XX", "X..X", "X..X", "X..X", "X..X", "X..X", "X.XX"},
         {{"5/5", 5}, {"13/13", 5}, {"3/3", 4}, {"3/5", 1}, {"13/3", 1}}},
        {"AAGC", {"X....", "X....", "X....", "X.???", "X.???", "X.???", "X.???"}, {{"7/7", 4}, {"15/15", 4}, {"9/9", 2}, {"15/9", 1}, {"9/7", 2}, {"9/15", 1}}},
        {"AAJI", {"XXXXX", "XXXXX", "XXXXX", "XXXXX"}, {{"13/7", 6}, {"13/5", 6}, {"9/7", 4}, {"9/5", 4}}},
    };
    for (const row& r : rows) {
        const board_state b = load(r.name);
        if (!r.outline.empty()) {
            EXPECT_EQ(outline(b, r.outline), r.outline) << r.name;
        }
        EXPECT_EQ(kinds(b), r.kinds) << r.name;
        for (const auto& [c, n] : clearing_counts(b, [](int, int) { return true; })) EXPECT_GE(n, 3) << r.name << " " << c;
    }
}

TEST(TwoRingLevelProse, Symmetries) {
    struct row {
        const char* name;
        std::string how;
        int rings;  // 0 the outline, 1 the outer colours, 2 both rings
        bool holds;
        std::map<int, int> swap;
    };
    const std::vector<row> rows = {
        {"AAFX", "lr", 0, false, {}},  {"AAFX", "tb", 0, false, {}},  {"AAFX", "rot", 0, false, {}},
        {"AAFX", "diag", 0, false, {}}, {"AAFY", "lr", 0, false, {}},  {"AAFY", "tb", 0, false, {}},
        {"AAFY", "rot", 0, false, {}}, {"AAFY", "diag", 0, false, {}}, {"AAIL", "lr", 1, false, {}},
        {"AAIL", "tb", 1, false, {}},  {"AAIL", "rot", 1, false, {}},  {"AAHS", "lr", 2, true, {{5, 13}}},
        {"AAGO", "lr", 0, true, {}},   {"AAGO", "tb", 0, true, {}},   {"AAGO", "diag", 0, true, {}},
        {"AAGO", "lr", 1, false, {}},  {"AAGO", "tb", 1, false, {}},  {"AAGO", "rot", 1, false, {}},
        {"AAGO", "diag", 1, false, {}}, {"AAIV", "lr", 0, true, {}},  {"AAFV", "lr", 0, false, {}},
        {"AAFV", "tb", 0, false, {}},  {"AAFV", "rot", 0, false, {}},  {"AAIK", "tb", 0, true, {}},
        {"AAIK", "tb", 1, false, {}},  {"AAGC", "lr", 0, false, {}},  {"AAGC", "tb", 0, false, {}},
        {"AAGC", "rot", 0, false, {}}, {"AAJI", "lr", 1, true, {}},   {"AAJI", "tb", 1, true, {}},
        {"AAJI", "lr", 2, false, {}},  {"AAJI", "tb", 2, false, {}},  {"AAJI", "rot", 2, false, {}},
    };
    for (const row& r : rows)
        EXPECT_EQ(maps_onto_itself(load(r.name), r.how, r.rings, r.swap), r.holds) << r.name << " " << r.how << " " << r.rings;
}

// Where the tiles that hide another colour stand.
TEST(TwoRingLevelProse, WhereTheTwoColourTilesStand) {
    struct row {
        const char* name;
        std::function<bool(int, int)> allowed;
    };
    const std::vector<row> rows = {
        {"AAFX", [](int i, int) { return i == 3 || i == 4; }},
        {"AAFY", [](int i, int) { return i == 2 || i == 3; }},
        {"AAIL", [](int, int j) { return j == 3; }},
        {"AAHS", [](int i, int j) { return i == 4 && (j == 3 || j == 4); }},
        {"AAIV", [](int, int j) { return j == 1; }},
        {"AAFV", [](int i, int j) { return i == 4 && j == 2; }},
        {"AAIK", [](int, int j) { return j == 1; }},
    };
    for (const row& r : rows) {
        const board_state b = load(r.name);
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j)
                if (two_colour(b, i, j)) {
                    EXPECT_TRUE(r.allowed(i, j)) << r.name << " " << i << "," << j;
                }
    }
    const board_state hs = load("AAHS");
    EXPECT_EQ(kind_at(hs, 4, 3), "5/13");
    EXPECT_EQ(kind_at(hs, 4, 4), "13/5");
}

TEST(TwoRingLevelProse, AAFX_AClusterOfTwoStaggeredRowsAndAColumn) {
    const board_state b = load("AAFX");
    // The three tiles beyond the two rows and the column touch them: one cluster.
    EXPECT_EQ(parts_of(b).size(), 1u);
    // Only 3 and 5 stand on three outer rings; colour 9 is on no solid tile.
    std::map<int, int> outer;
    for (const auto& [k, n] : kinds(b)) outer[std::stoi(k)] += n;
    EXPECT_EQ(outer, (std::map<int, int>{{3, 3}, {5, 3}, {4, 2}, {6, 2}, {7, 2}, {9, 2}}));
    EXPECT_EQ(clearing_counts(b, [](int, int) { return true; }),
              (std::map<int, int>{{3, 3}, {4, 3}, {5, 4}, {6, 4}, {7, 3}, {9, 3}}));
}

TEST(TwoRingLevelProse, AAIL_FourColoursInACycleOfRows) {
    const board_state b = load("AAIL");
    // Top to bottom, the middle column hides the outer colour of the row below.
    std::vector<std::string> middle;
    for (int i = 1; i <= 4; ++i) middle.push_back(kind_at(b, i, 3));
    EXPECT_EQ(middle, (std::vector<std::string>{"4/7", "11/4", "12/11", "7/12"}));
    for (int i = 1; i <= 4; ++i) {
        const int three = colour_at(b, i, 3, 1), two = colour_at(b, i, 3, 2);
        std::map<int, int> sides;
        for (int j : {1, 2, 4, 5}) {
            EXPECT_FALSE(two_colour(b, i, j));
            ++sides[colour_at(b, i, j)];
        }
        EXPECT_EQ(sides, (std::map<int, int>{{three, 2}, {two, 2}})) << "row " << i;
        // The two-tile colour of the row below is this row's three-tile colour.
        EXPECT_EQ(colour_at(b, i == 4 ? 1 : i + 1, 3, 2), three) << "row " << i;
    }
    for (const auto& [c, n] : clearing_counts(b, [](int, int) { return true; })) EXPECT_EQ(n, 6) << c;
}

TEST(TwoRingLevelProse, AAGO_FourCornerBlocksAndTheirJoiningTiles) {
    const board_state b = load("AAGO");
    std::multiset<std::string> joining;
    for (const place& p : {place{2, 4}, place{6, 4}, place{4, 2}, place{4, 6}}) joining.insert(kind_at(b, p.first, p.second));
    EXPECT_EQ(joining, (std::multiset<std::string>{"3/3", "3/3", "3/3", "10/10"}));
    for (int bi : {1, 5})
        for (int bj : {1, 5}) {
            int n = 0;
            for (int i = bi; i < bi + 3; ++i)
                for (int j = bj; j < bj + 3; ++j) n += two_colour(b, i, j);
            EXPECT_EQ(n, 3) << "block at " << bi << "," << bj;
        }
    std::map<int, int> outer;
    for (const auto& [k, n] : kinds(b)) outer[std::stoi(k)] += n;
    EXPECT_EQ(outer, (std::map<int, int>{{3, 11}, {6, 10}, {13, 10}, {10, 9}}));
    EXPECT_EQ(clearing_counts(b, [](int, int) { return true; }),
              (std::map<int, int>{{3, 15}, {10, 13}, {6, 12}, {13, 12}}));
}

// ---------------------------------------------------------------- dot edges

TEST(TwoRingLevelProse, AAIV_TwoEqualDotsOnTop) {
    const board_state b = load("AAIV");
    std::vector<dot> d = dots_of(b);
    ASSERT_EQ(d.size(), 2u);
    std::sort(d.begin(), d.end());
    // The solid 15 of the middle column's fourth row, facing the empty place above,
    // and the centre of the first column's bottom tile.
    EXPECT_EQ(d[0].row, 4);
    EXPECT_EQ(d[0].col, 2);
    EXPECT_EQ(d[0].ring, 1);
    EXPECT_EQ(kind_at(b, 4, 2), "15/15");
    EXPECT_FALSE(on_board(b, 3, 2));
    EXPECT_EQ(d[1].row, 6);
    EXPECT_EQ(d[1].col, 1);
    EXPECT_EQ(d[1].ring, 2);
    EXPECT_EQ(kind_at(b, 6, 1), "14/15");
    for (const dot& x : d) {
        EXPECT_EQ(x.side, 1);
        EXPECT_EQ(x.value, 20 * 14 + 15);
    }
    // Down the first column the two-colour tiles run in a cycle.
    std::vector<std::string> first;
    for (int i = 1; i <= 6; ++i)
        if (two_colour(b, i, 1)) first.push_back(kind_at(b, i, 1));
    EXPECT_EQ(first, (std::vector<std::string>{"15/10", "10/14", "14/15"}));
    // Once the 14 goes, the dotted centre is the outer ring and a plain 15 fills in.
    const board_state a = after_outer_ring_goes(b, 6, 1);
    EXPECT_EQ(a.edge(6, 1, 1, 1), 20 * 14 + 15);
    for (int e : {0, 2, 3}) EXPECT_EQ(a.edge(6, 1, 1, e), 15) << e;
    for (int e = 0; e < 4; ++e) EXPECT_EQ(a.edge(6, 1, 2, e), 15) << e;
}

TEST(TwoRingLevelProse, AAFV_ADottedBlockHeldByItsBottomMiddleTile) {
    const board_state b = load("AAFV");
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(kind_at(b, i, j), "10/10") << i << "," << j;
    EXPECT_EQ(kind_at(b, 4, 2), "8/10");
    int outer = 0, centre = 0;
    for (const dot& x : dots_of(b)) {
        EXPECT_EQ(x.value, 20 * 7 + 10);
        if (x.ring == 1) {
            ++outer;
            EXPECT_TRUE(x.row <= 3 && x.col <= 3) << x.row << "," << x.col;
        } else {
            ++centre;
            EXPECT_EQ(std::make_pair(x.row, x.col), std::make_pair(4, 2));
        }
    }
    EXPECT_EQ(outer, 22);
    EXPECT_EQ(centre, 4);
    // The seams of the block: dotted on both sides but around the bottom-middle tile,
    // whose plain faces meet its neighbours' dots.
    auto dotted = [&](int i, int j, int e) { return color_is_dot(b.edge(i, j, 1, e)); };
    int both = 0;
    auto seam = [&](int i, int j, int e, int ni, int nj, int ne) {
        const bool mine = dotted(i, j, e), theirs = dotted(ni, nj, ne);
        const bool around = (i == 3 && j == 2) || (ni == 3 && nj == 2);
        if (!around) {
            EXPECT_TRUE(mine && theirs) << i << "," << j << " side " << e;
        } else {
            EXPECT_EQ(mine, !(i == 3 && j == 2)) << i << "," << j << " side " << e;
            EXPECT_EQ(theirs, !(ni == 3 && nj == 2)) << i << "," << j << " side " << e;
        }
        both += mine && theirs;
    };
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            if (j < 3) seam(i, j, 2, i, j + 1, 0);
            if (i < 3) seam(i, j, 3, i + 1, j, 1);
        }
    EXPECT_EQ(both, 9);
    // The bottom-middle tile's one dot faces the 8 below; the block's outside is plain.
    EXPECT_TRUE(dotted(3, 2, 3));
    EXPECT_EQ(colour_at(b, 4, 2), 8);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(dotted(k, 1, 0));
        EXPECT_FALSE(dotted(1, k, 1));
        EXPECT_FALSE(dotted(k, 3, 2));
        if (k != 2) {
            EXPECT_FALSE(dotted(3, k, 3));
        }
    }
    // Once the 8 goes, four dots ring the tile and a plain 10 fills in.
    const board_state a = after_outer_ring_goes(b, 4, 2);
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(a.edge(4, 2, 1, e), 20 * 7 + 10) << e;
        EXPECT_EQ(a.edge(4, 2, 2, e), 10) << e;
    }
}

// ---------------------------------------------------------------- two parts that never meet

// A level of a column and another part, a group of three standing at one end of the
// column: down the column the colours run in bands joined by two-colour tiles, each
// colour three times in each part; every first flip commits but the one that breaks
// the standing group, and three committing flips in the other part, in any order,
// empty the column one group of three at a time.
struct column_level {
    const char* name;
    std::vector<std::string> column;  // top to bottom
    group standing;
    flip breaks;  // the one flip that moves a tile out of the standing group
    std::map<std::string, int> other_part;
};

void column_empties_in_three(const column_level& l) {
    const board_state b = load(l.name);
    const std::vector<std::set<place>> parts = parts_of(b);
    ASSERT_EQ(parts.size(), 2u) << l.name;
    const std::set<place>& column = parts[0].count({1, 1}) ? parts[0] : parts[1];
    const std::set<place>& other = parts[0].count({1, 1}) ? parts[1] : parts[0];
    std::vector<std::string> col;
    for (int i = 1; i <= b.num_rows; ++i) col.push_back(kind_at(b, i, 1));
    EXPECT_EQ(col, l.column) << l.name;
    EXPECT_EQ(column.size(), static_cast<std::size_t>(b.num_rows)) << l.name;
    EXPECT_EQ(kinds_in(b, [&](int i, int j) { return other.count({i, j}) > 0; }), l.other_part) << l.name;
    for (const std::set<place>* part : {&column, &other})
        for (const auto& [c, n] : clearing_counts(b, [&](int i, int j) { return part->count({i, j}) > 0; }))
            EXPECT_EQ(n, 3) << l.name << " colour " << c;
    EXPECT_EQ(groups_on(b), std::vector<group>{l.standing}) << l.name;

    for (const flip& f : levels::all_flips(b)) {
        if (!tiles_swappable(b, f.row1, f.col1, f.row2, f.col2)) continue;
        board_state s = b;
        EXPECT_EQ(levels::commit_flip(s, f), !(f == l.breaks)) << l.name << " " << f.row1 << "," << f.col1;
    }
    // Every sequence of three committing flips in the other part.
    auto column_tiles = [&](const board_state& s) {
        int n = 0;
        for (int i = 1; i <= s.num_rows; ++i) n += on_board(s, i, 1);
        return n;
    };
    int sequences = 0;
    std::function<void(const board_state&, int)> walk = [&](const board_state& s, int done) {
        if (done == 3) {
            ++sequences;
            EXPECT_EQ(column_tiles(s), 0) << l.name;
            return;
        }
        if (done > 0) {
            EXPECT_EQ(column_tiles(s), b.num_rows - 2 * done) << l.name;
            // The next group of three of the column stands.
            int standing = 0;
            for (const group& g : groups_on(s))
                if (g.places.begin()->second == 1) {
                    ++standing;
                    EXPECT_EQ(g.places.size(), 3u) << l.name;
                }
            EXPECT_EQ(standing, 1) << l.name;
        }
        for (const flip& f : levels::all_flips(s)) {
            if (f.col1 == 1 || f.col2 == 1) continue;
            board_state t = s;
            if (levels::commit_flip(t, f)) walk(t, done + 1);
        }
    };
    walk(b, 0);
    EXPECT_GT(sequences, 0) << l.name;
}

TEST(TwoRingLevelProse, AColumnApartEmptiesWhileTheOtherPartPlays) {
    const std::vector<column_level> levels = {
        {"AAIK",
         {"5/5", "5/5", "3/5", "3/3", "13/3", "13/13", "13/13"},
         {13, 3, {{5, 1}, {6, 1}, {7, 1}}},
         {4, 1, 5, 1},
         {{"5/5", 3}, {"13/13", 3}, {"3/3", 3}}},
        {"AAGC",
         {"15/15", "15/15", "15/9", "9/9", "9/7", "7/7", "7/7"},
         {15, 3, {{1, 1}, {2, 1}, {3, 1}}},
         {3, 1, 4, 1},
         {{"7/7", 2}, {"15/15", 2}, {"9/9", 1}, {"9/15", 1}, {"9/7", 1}}},
    };
    for (const column_level& l : levels) column_empties_in_three(l);
}

TEST(TwoRingLevelProse, AAJI_ColumnsOfFourWithAlternatingCentres) {
    const board_state b = load("AAJI");
    std::vector<group> want;
    for (int j = 1; j <= 5; ++j) {
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(colour_at(b, i, j, 1), j % 2 ? 13 : 9) << i << "," << j;
            const bool starts_with_5 = j == 2;
            EXPECT_EQ(colour_at(b, i, j, 2), (i % 2 == 1) == starts_with_5 ? 5 : 7) << i << "," << j;
        }
    }
    // Every column stands as a group of four.
    std::set<std::pair<int, std::set<place>>> groups;
    for (const group& g : groups_on(b)) groups.insert({g.colour, g.places});
    std::set<std::pair<int, std::set<place>>> columns;
    for (int j = 1; j <= 5; ++j) columns.insert({j % 2 ? 13 : 9, {{1, j}, {2, j}, {3, j}, {4, j}}});
    EXPECT_EQ(groups, columns);
}

}  // namespace
}  // namespace vt
