// What the early single-ring levels say of themselves beyond their table lines: how
// their shapes mirror, how their colours sit, and how every clearing goes, proven
// over every sequence of committing flips that ends with a clear board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "tests/content/level_support.h"
#include "tools/levels/solver.h"

namespace vt {
namespace {

using levels::flip;

using test::clearing;
using test::colour_at;
using test::every_clearing;
using test::group;
using test::groups_on;
using test::step;

// Checks single-ring levels in two ways. The layout is read from the starting board through
// colour_at or the raw edges, and compared by mirrors, by pieces of touching tiles and by counts.
// The play is checked by listing the clearings with every_clearing and testing each of them, so a
// claim about the last flip or the size of a group holds for every way to win. The levels with
// dots get helpers of their own, because a mirror moves a dot to another edge of its tile.
board_state load(const std::string& name) { return test::load_level(name); }

// A colour that doesn't occur gets no entry, so comparing with a full map also proves that the
// board has no other colours.
std::map<int, int> tiles_by_colour(const board_state& b) {
    std::map<int, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (!tile_is_empty(b, i, j)) ++m[colour_at(b, i, j)];
    return m;
}

// The board onto itself under a mirror ("lr", "tb") or a half turn ("rot"), with the
// colours exchanged as `swap` says; `shape_only` compares the places alone.
bool maps_onto_itself(const board_state& b, const std::string& how, std::map<int, int> swap = {},
                      bool shape_only = false) {
    // Makes the exchange work both ways: {10, 11} also gets 11 to 10. The loop runs over a copy,
    // so the entries it adds are not visited in turn.
    for (auto [a, c] : std::map<int, int>(swap)) swap[c] = a;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const int mi = how == "lr" ? i : b.num_rows + 1 - i;
            const int mj = how == "tb" ? j : b.num_cols + 1 - j;
            const int c = colour_at(b, i, j), m = colour_at(b, mi, mj);
            // Empty must face empty even when only the shape is asked for. The colours are looked
            // at after that, and a colour missing from the exchange has to face itself.
            if ((c == 0) != (m == 0)) return false;
            if (!shape_only && c && (swap.count(c) ? swap[c] : c) != m) return false;
        }
    return true;
}

// Pieces of one colour at the start: {lone tiles, dominoes, bigger pieces}.
std::array<int, 3> pieces(const board_state& b, int colour) {
    std::array<int, 3> p{0, 0, 0};
    std::set<std::pair<int, int>> seen;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (colour_at(b, i, j) != colour || seen.count({i, j})) continue;
            int n = 0;
            std::vector<std::pair<int, int>> todo{{i, j}};
            seen.insert({i, j});
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                ++n;
                // The places asked for can lie one step outside the board, so colour_at has to
                // cope with row or column 0 and with one past the last.
                for (const auto& q : {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}})
                    if (colour_at(b, q.first, q.second) == colour && !seen.count(q)) {
                        // Marked when queued, not when taken out; otherwise a tile reached from
                        // two sides would be queued twice and make its piece too big.
                        seen.insert(q);
                        todo.push_back(q);
                    }
            }
            // Sizes 1 and 2 go to slots 0 and 1, and anything from 3 up to slot 2: a piece of five
            // gives min(5, 3) - 1 = 2.
            ++p[static_cast<std::size_t>(std::min(n, 3) - 1)];
        }
    return p;
}

// Drops the order of the flips and keeps repeats, so two clearings that take the same groups in
// another order compare as equal.
std::multiset<std::pair<int, int>> groups_of(const clearing& c) {
    std::multiset<std::pair<int, int>> m;
    for (const step& s : c)
        for (const group& g : s.groups) m.insert({g.colour, g.tiles});
    return m;
}

// Each clearing: its length, then the test of each of its flips.
void every_clearing_is(const board_state& b, int flips, const std::function<void(const clearing&)>& check) {
    const std::vector<clearing> all = every_clearing(b);
    // Without this, a board with no clearing would pass, as there would be nothing to check. An
    // ASSERT in here leaves only this helper, and the test that called it carries on.
    ASSERT_FALSE(all.empty()) << "cannot be cleared";
    for (const clearing& c : all) {
        ASSERT_EQ(static_cast<int>(c.size()), flips);
        check(c);
    }
}

TEST(LevelProse, AAGF_TwoCheckeredRowsAndTheirEnds) {
    const board_state b = load("AAGF");
    EXPECT_TRUE(maps_onto_itself(b, "rot", {{10, 11}}));
    for (int c : {10, 11}) EXPECT_EQ(pieces(b, c), (std::array<int, 3>{2, 1, 0})) << c;
    every_clearing_is(b, 1, [](const clearing& c) {
        // Two lone tiles and a domino are four tiles of each colour, and the single flip takes all
        // eight as two groups.
        EXPECT_EQ(groups_of(c), (std::multiset<std::pair<int, int>>{{10, 4}, {11, 4}}));
    });
}

TEST(LevelProse, AAHY_AnOutlineClearedInThrees) {
    const board_state b = load("AAHY");
    EXPECT_EQ(tiles_by_colour(b), (std::map<int, int>{{6, 12}, {10, 9}}));
    EXPECT_EQ(pieces(b, 6)[1], 2);
    EXPECT_EQ(pieces(b, 10), (std::array<int, 3>{9, 0, 0}));
    every_clearing_is(b, 6, [](const clearing& c) {
        for (const step& s : c)
            for (const group& g : s.groups) EXPECT_EQ(g.tiles, 3);
        // The 21 tiles go in threes, which makes seven groups for six flips. With two in the last
        // flip, each of the five before it takes one.
        EXPECT_EQ(c.back().groups.size(), 2u);
    });
}

TEST(LevelProse, AAJH_TwoHalvesInEitherOrder) {
    const board_state b = load("AAJH");
    EXPECT_TRUE(maps_onto_itself(b, "lr", {}, true));
    EXPECT_TRUE(maps_onto_itself(b, "tb", {}, true));
    // Gathers the colours between two rows, both included. Empty places are left out, so the sets
    // below hold real colours only.
    auto colours_in_rows = [&](int from, int to) {
        std::set<int> s;
        for (int i = from; i <= to; ++i)
            for (int j = 1; j <= b.num_cols; ++j)
                if (colour_at(b, i, j)) s.insert(colour_at(b, i, j));
        return s;
    };
    EXPECT_EQ(colours_in_rows(1, 2), (std::set<int>{5, 10}));
    EXPECT_EQ(colours_in_rows(4, 5), (std::set<int>{3, 6}));
    EXPECT_EQ(colours_in_rows(3, 3), (std::set<int>{3, 10}));
    const std::vector<clearing> all = every_clearing(b);
    // Exactly two clearings exist, each of two flips. A flip takes either colours 5 and 10 or
    // colours 3 and 6, seven tiles each time.
    ASSERT_EQ(all.size(), 2u);
    for (const clearing& c : all) {
        ASSERT_EQ(c.size(), 2u);
        for (const step& s : c) {
            std::map<int, int> g;
            for (const group& x : s.groups) g[x.colour] = x.tiles;
            EXPECT_TRUE((g == std::map<int, int>{{5, 3}, {10, 4}}) || (g == std::map<int, int>{{3, 3}, {6, 4}}));
        }
    }
}

TEST(LevelProse, AAGG_ALoopOfEightColoursInThrees) {
    const board_state b = load("AAGG");
    EXPECT_TRUE(maps_onto_itself(b, "lr", {}, true));
    EXPECT_TRUE(maps_onto_itself(b, "tb", {}, true));
    for (int c : {3, 4}) EXPECT_EQ(pieces(b, c), (std::array<int, 3>{1, 1, 0})) << c;
    every_clearing_is(b, 7, [](const clearing& c) {
        std::multiset<std::pair<int, int>> want;
        for (int colour : {2, 3, 4, 5, 6, 7, 10, 12}) want.insert({colour, 3});
        // Eight colours with one group of three each, 24 tiles in all. Seven flips are enough
        // because the last one takes two groups.
        EXPECT_EQ(groups_of(c), want);
        EXPECT_EQ(c.back().groups.size(), 2u);
    });
}

TEST(LevelProse, AAHZ_RowsOfFiveInOneOrder) {
    const board_state b = load("AAHZ");
    EXPECT_TRUE(maps_onto_itself(b, "lr"));
    for (int i = 1; i <= 5; ++i) {
        const int c = colour_at(b, i, 1);
        for (int j : {2, 4, 5}) EXPECT_EQ(colour_at(b, i, j), c) << "row " << i;
        // The two dominoes lie in columns 1 and 2 and in columns 4 and 5. The fifth tile of the
        // colour stands in the middle column, one row off, or at the far end for the top row.
        EXPECT_EQ(pieces(b, c)[1], 2) << "row " << i;
        // The middle column: each colour just above its row, the top row's at the bottom.
        EXPECT_EQ(colour_at(b, i == 1 ? 5 : i - 1, 3), c) << "row " << i;
    }
    every_clearing_is(b, 4, [](const clearing& c) {
        for (const step& s : c) {
            EXPECT_TRUE(s.vertical());
            for (const group& g : s.groups) EXPECT_EQ(g.tiles, 5);
        }
        // Five colours in four flips: one group for each of the first three, two for the last.
        EXPECT_EQ(c.back().groups.size(), 2u);
    });
}

TEST(LevelProse, AAGI_ALoopOverABar) {
    const board_state b = load("AAGI");
    // Only 10 and 5 change places. Colours 11 and 12 aren't in the exchange, so they must mirror
    // onto themselves.
    EXPECT_TRUE(maps_onto_itself(b, "lr", {{10, 5}}));
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (colour_at(b, i, j) == 10) {
                EXPECT_LE(j, 3);
            }
            if (colour_at(b, i, j) == 5) {
                EXPECT_GE(j, 4);
            }
        }
    every_clearing_is(b, 6, [](const clearing& c) {
        // The seven groups make 22 tiles. Colour 12 goes in three parts of 3, 3 and 4, so its ten
        // tiles are never taken at once.
        EXPECT_EQ(groups_of(c), (std::multiset<std::pair<int, int>>{
                                    {5, 3}, {10, 3}, {11, 3}, {11, 3}, {12, 3}, {12, 3}, {12, 4}}));
        EXPECT_EQ(c.back().groups.size(), 2u);
    });
}

// A band (and a full board) cleared by four flips along one axis, two threes each.
void four_flips_of_two_threes(const board_state& b, bool vertical) {
    every_clearing_is(b, 4, [&](const clearing& c) {
        for (const step& s : c) {
            EXPECT_EQ(s.vertical(), vertical);
            ASSERT_EQ(s.groups.size(), 2u);
            for (const group& g : s.groups) EXPECT_EQ(g.tiles, 3);
        }
    });
}

TEST(LevelProse, AAHX_ABandCornerToCorner) {
    const board_state b = load("AAHX");
    EXPECT_TRUE(maps_onto_itself(b, "rot", {{4, 12}, {5, 6}}));
    // Two lone tiles and two dominoes make six tiles of each of the four colours, which is the 24
    // that the flips take.
    for (int c : {4, 5, 6, 12}) EXPECT_EQ(pieces(b, c), (std::array<int, 3>{2, 2, 0})) << c;
    four_flips_of_two_threes(b, true);
}

TEST(LevelProse, AAIA_AFullBoardInHalves) {
    const board_state b = load("AAIA");
    EXPECT_TRUE(maps_onto_itself(b, "rot", {{2, 3}, {5, 6}}));
    // Half 0 covers rows 1 and 2, half 2 covers rows 3 and 4. Each holds three tiles of every
    // colour, and as the twelve places are all accounted for, none is empty.
    for (int half : {0, 2}) {
        std::map<int, int> m;
        for (int i = 1 + half; i <= 2 + half; ++i)
            for (int j = 1; j <= 6; ++j) ++m[colour_at(b, i, j)];
        EXPECT_EQ(m, (std::map<int, int>{{2, 3}, {3, 3}, {5, 3}, {6, 3}}));
    }
    for (int c : {2, 3, 5, 6}) EXPECT_EQ(pieces(b, c), (std::array<int, 3>{2, 2, 0})) << c;
    four_flips_of_two_threes(b, false);
}

TEST(LevelProse, AAHN_ColourNineGoesLast) {
    const board_state b = load("AAHN");
    EXPECT_TRUE(maps_onto_itself(b, "lr"));
    EXPECT_EQ(tiles_by_colour(b), (std::map<int, int>{{9, 5}, {15, 11}}));
    EXPECT_EQ(pieces(b, 9), (std::array<int, 3>{5, 0, 0}));
    for (int j = 1; j <= 5; ++j)
        if (colour_at(b, 1, j)) {
            EXPECT_EQ(colour_at(b, 1, j), 15);
        }
    // Below the top row the colours alternate like a checkerboard.
    for (int i = 2; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) {
            if (!colour_at(b, i, j)) continue;
            if (j < 5 && colour_at(b, i, j + 1)) {
                EXPECT_NE(colour_at(b, i, j), colour_at(b, i, j + 1)) << i << "," << j;
            }
            if (i < 5 && colour_at(b, i + 1, j)) {
                EXPECT_NE(colour_at(b, i, j), colour_at(b, i + 1, j)) << i << "," << j;
            }
        }
    every_clearing_is(b, 3, [](const clearing& c) {
        std::map<int, int> last;
        for (const group& g : c.back().groups) last[g.colour] = g.tiles;
        EXPECT_EQ(last, (std::map<int, int>{{9, 5}, {15, 3}}));
        // Walks all flips but the last. Colour 9 has five tiles and all five go in the last flip,
        // with three of colour 15; the two flips before it share the other eight of that colour.
        for (std::size_t k = 0; k + 1 < c.size(); ++k)
            for (const group& g : c[k].groups) EXPECT_NE(g.colour, 9);
    });
}

// ---------------------------------------------------------------- 17 to 27

std::array<int, 3> pieces_of(const board_state& b, int colour) { return pieces(b, colour); }
using piece_list = std::map<int, std::array<int, 3>>;  // colour -> {lone, dominoes, bigger}

// Compares only the colours named in the list; another colour on the board would go unnoticed
// here.
void pieces_are(const board_state& b, const piece_list& want) {
    for (const auto& [c, p] : want) EXPECT_EQ(pieces_of(b, c), p) << "colour " << c;
}

// The row (or column) as a string of colours, "." for an empty place.
std::vector<int> row_of(const board_state& b, int i) {
    std::vector<int> r;
    for (int j = 1; j <= b.num_cols; ++j) r.push_back(colour_at(b, i, j));
    return r;
}

// Rows from..to equal rows mirrored top to bottom from the other end, colours exchanged.
bool lower_repeats_upper(const board_state& b, int rows, std::map<int, int> swap) {
    for (auto [a, c] : std::map<int, int>(swap)) swap[c] = a;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const int c = colour_at(b, i, j), m = colour_at(b, b.num_rows + 1 - i, j);
            if ((swap.count(c) ? swap[c] : c) != m) return false;
        }
    return true;
}

TEST(LevelProse, AAHW_ASolidPieceOfDominoesAndLoneTiles) {
    const board_state b = load("AAHW");
    pieces_are(b, {{2, {2, 2, 0}}, {5, {2, 2, 0}}, {7, {2, 2, 0}}, {11, {2, 2, 0}}});
    auto one_run = [](const std::vector<int>& line) {
        std::string s;
        for (int c : line) s += c ? 'X' : '.';
        const auto a = s.find('X'), z = s.rfind('X');
        // True when the tiles of the line lie in one unbroken run. In "..XX." the first gap after
        // the tiles is at 4, past the last tile at 3; in ".XX.X" it is at 3, before the last tile
        // at 4. A line filled to its end finds no gap, and npos is larger than any position. A
        // line without tiles fails.
        return a != std::string::npos && s.find('.', a) > z;
    };
    for (int i = 1; i <= b.num_rows; ++i) EXPECT_TRUE(one_run(row_of(b, i))) << "row " << i;
    for (int j = 1; j <= b.num_cols; ++j) {
        std::vector<int> col;
        for (int i = 1; i <= b.num_rows; ++i) col.push_back(colour_at(b, i, j));
        EXPECT_TRUE(one_run(col)) << "column " << j;
    }
    // The three checks compare the outline alone, so no choice of colours could make this board
    // symmetric.
    EXPECT_FALSE(maps_onto_itself(b, "lr", {}, true));
    EXPECT_FALSE(maps_onto_itself(b, "tb", {}, true));
    EXPECT_FALSE(maps_onto_itself(b, "rot", {}, true));
}

TEST(LevelProse, AAGM_ARingBetweenTwoRows) {
    const board_state b = load("AAGM");
    EXPECT_TRUE(maps_onto_itself(b, "lr", {}, true));
    EXPECT_TRUE(maps_onto_itself(b, "tb", {}, true));
    pieces_are(b, {{6, {5, 1, 0}}, {10, {6, 0, 0}}, {2, {3, 0, 0}}});
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= 3; ++j)
            if (colour_at(b, i, j) == 2) {
                EXPECT_TRUE(i >= 3 && i <= 5) << i << "," << j;
            }
    for (int i = 1; i <= b.num_rows; ++i) {
        if (i == 4) continue;
        EXPECT_EQ(colour_at(b, i, 1), colour_at(b, i, 3)) << "row " << i;
    }
    // Compared as a set, so it doesn't matter which end holds the 2 and which the 6. This row is
    // left out of the loop above because its two ends differ.
    EXPECT_EQ((std::set<int>{colour_at(b, 4, 1), colour_at(b, 4, 3)}), (std::set<int>{2, 6}));
    // Leaves row 4 out. Above and below it, 6 and 10 balance each other, and the 6 in that row is
    // why there are seven tiles of 6 but only six of 10.
    EXPECT_TRUE(lower_repeats_upper(b, 3, {{6, 10}}));
}

TEST(LevelProse, AAFZ_AHalfTurnOfTheOutlineOnly) {
    const board_state b = load("AAFZ");
    EXPECT_TRUE(maps_onto_itself(b, "rot", {}, true));
    // The outline survives the half turn but the colours don't, so both checks are needed to tell
    // the two apart.
    EXPECT_FALSE(maps_onto_itself(b, "rot"));
    pieces_are(b, {{6, {3, 2, 0}}, {4, {2, 1, 0}}, {11, {1, 1, 0}}});
}

TEST(LevelProse, AAIN_AFullGridOfDominoes) {
    const board_state b = load("AAIN");
    // Three dominoes of each of three colours, with no lone tiles: 18 tiles.
    pieces_are(b, {{2, {0, 3, 0}}, {5, {0, 3, 0}}, {6, {0, 3, 0}}});
    EXPECT_TRUE(lower_repeats_upper(b, 3, {{2, 6}}));
    EXPECT_FALSE(maps_onto_itself(b, "lr"));
}

TEST(LevelProse, AAFW_TwoColumnsAndTwoRowsCrossing) {
    const board_state b = load("AAFW");
    for (int c : {3, 4, 5, 6, 12}) EXPECT_EQ(pieces_of(b, c)[1], 1) << c;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (colour_at(b, i, j) == 12) {
                EXPECT_EQ(j, 3);
            }
            if (colour_at(b, i, j) == 3) {
                EXPECT_EQ(j, 5);
            }
        }
}

TEST(LevelProse, AAIB_ASpineWithTeeth) {
    const board_state b = load("AAIB");
    EXPECT_TRUE(maps_onto_itself(b, "lr", {{6, 11}}));
    // All 18 tiles are lone ones, so no two tiles of the same colour touch at the start.
    pieces_are(b, {{6, {9, 0, 0}}, {11, {9, 0, 0}}});
    // Comparing with the row two above makes rows 1 and 2 the pattern for the next four.
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(row_of(b, i), row_of(b, i - 2)) << "row " << i;
}

TEST(LevelProse, AAHP_AnArch) {
    const board_state b = load("AAHP");
    EXPECT_TRUE(maps_onto_itself(b, "lr"));
    pieces_are(b, {{10, {10, 0, 0}}, {11, {5, 0, 0}}});
    for (int j = 1; j <= 5; ++j) {
        std::vector<int> col;
        for (int i = 1; i <= 5; ++i)
            if (colour_at(b, i, j)) col.push_back(colour_at(b, i, j));
        // Gaps are skipped while the column is gathered, so the arch may hang at different heights
        // as long as the order from the top is 10, 11, 10.
        EXPECT_EQ(col, (std::vector<int>{10, 11, 10})) << "column " << j;
    }
}

TEST(LevelProse, AAGB_APlusOnABody) {
    const board_state b = load("AAGB");
    pieces_are(b, {{12, {4, 2, 0}}, {11, {4, 1, 0}}, {10, {3, 0, 0}}});
    // The plus at the top: a colour-11 tile with colour 12 on its four sides.
    bool plus = false;
    // The centre is sought in rows 2 and 3 and never in the first or last column, so the places
    // above, left and right of it are on the board.
    for (int i = 2; i <= 3; ++i)
        for (int j = 2; j < b.num_cols; ++j)
            plus = plus || (colour_at(b, i, j) == 11 && colour_at(b, i - 1, j) == 12 && colour_at(b, i + 1, j) == 12 &&
                             colour_at(b, i, j - 1) == 12 && colour_at(b, i, j + 1) == 12);
    EXPECT_TRUE(plus);
}

TEST(LevelProse, AAFQ_ARingAroundTenEmptyPlaces) {
    const board_state b = load("AAFQ");
    EXPECT_EQ(tiles_by_colour(b), (std::map<int, int>{{4, 3}, {10, 3}, {11, 12}, {12, 9}}));
    pieces_are(b, {{10, {3, 0, 0}}});
    std::set<int> columns_of_4;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (colour_at(b, i, j) == 4) columns_of_4.insert(j);
    // The three tiles of colour 4 all stand in one column, whichever it is.
    EXPECT_EQ(columns_of_4.size(), 1u);
    // Along the first column and the top and bottom rows, 12 and 11 take turns.
    auto alternates = [](const std::vector<int>& line) {
        for (std::size_t k = 0; k + 1 < line.size(); ++k)
            if (line[k] && line[k + 1] && !((line[k] == 11 && line[k + 1] == 12) || (line[k] == 12 && line[k + 1] == 11)))
                return false;
        return true;
    };
    std::vector<int> first;
    for (int i = 1; i <= b.num_rows; ++i) first.push_back(colour_at(b, i, 1));
    EXPECT_TRUE(alternates(first));
    std::vector<int> top = row_of(b, 1), bottom = row_of(b, b.num_rows);
    // Cuts the top row to its first four places and the bottom one to its first five; the rest of
    // those rows is not part of the claim.
    top.resize(4);
    bottom.resize(5);
    EXPECT_TRUE(alternates(top));
    EXPECT_TRUE(alternates(bottom));
}

// ---------------------------------------------------------------- 38 to 47: dot edges

// The board onto itself, dot edges included, under a mirror or the half turn: a left
// edge goes to the right under "lr" and "rot", a top edge to the bottom under "tb"
// and "rot".
bool maps_onto_itself_with_dots(const board_state& b, const std::string& how) {
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const int mi = how == "lr" ? i : b.num_rows + 1 - i;
            const int mj = how == "tb" ? j : b.num_cols + 1 - j;
            if (tile_is_empty(b, i, j) != tile_is_empty(b, mi, mj)) return false;
            if (tile_is_empty(b, i, j)) continue;
            for (int e = 0; e < 4; ++e) {
                int me = e;
                // Edges run left, top, right, bottom from 0. Left and right trade places as 2 - e,
                // top and bottom as 4 - e, so 1 becomes 3. The half turn applies both rules, each
                // to its own pair of edges.
                if (how != "tb" && e % 2 == 0) me = 2 - e;
                if (how != "lr" && e % 2 == 1) me = 4 - e;
                if (b.edge(i, j, 1, e) != b.edge(mi, mj, 1, me)) return false;
            }
        }
    return true;
}

int dots_on(const board_state& b, int i, int j) {
    int n = 0;
    for (int e = 0; e < 4; ++e) n += color_is_dot(b.edge(i, j, 1, e));
    return n;
}

// Dot edges on left or right sides, and on top or bottom.
std::pair<int, int> dots_by_axis(const board_state& b) {
    std::pair<int, int> n{0, 0};
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            for (int e = 0; e < 4; ++e)
                if (color_is_dot(b.edge(i, j, 1, e))) ++(e % 2 == 0 ? n.first : n.second);
    return n;
}

// Tiles by how many dot edges they carry.
std::map<int, int> tiles_by_dots(const board_state& b) {
    std::map<int, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (!tile_is_empty(b, i, j)) ++m[dots_on(b, i, j)];
    return m;
}

TEST(LevelProse, DotLevelsPairEveryDotOnItsAxis) {
    // A dot edge only ever faces an equal one on its own axis: each dot value is even
    // in number on each axis, or some dot could never find a partner.
    for (const char* name : {"AAGT", "AAGU", "AAGX", "AAHD", "AAHE", "AAHH", "AAHI", "AAHJ", "AAHA", "AAHC"}) {
        const board_state b = load(name);
        std::map<std::pair<int, int>, int> n;
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j)
                for (int e = 0; e < 4; ++e)
                    if (color_is_dot(b.edge(i, j, 1, e))) ++n[{b.edge(i, j, 1, e), e % 2}];
        for (const auto& [k, count] : n) EXPECT_EQ(count % 2, 0) << name << " dot value " << k.first;
    }
}

TEST(LevelProse, DotLevelsShapesAndColours) {
    struct row {
        const char* name;
        std::map<int, int> colours;
        // Lists only the symmetries that are claimed. An empty list means that none is tested, not
        // that the board has been shown to have none.
        std::vector<std::string> symmetric;  // with dot edges
    };
    const std::vector<row> rows = {
        {"AAGT", {{8, 6}, {13, 6}}, {"rot"}},
        {"AAGU", {{8, 4}, {9, 3}, {13, 4}}, {}},
        {"AAGX", {{5, 9}, {8, 11}}, {"lr"}},
        {"AAHD", {{13, 24}}, {}},
        {"AAHE", {{8, 8}, {11, 8}}, {}},
        {"AAHH", {{5, 6}, {9, 6}}, {"lr", "tb"}},
        {"AAHI", {{5, 6}, {9, 6}}, {"rot"}},
        {"AAHJ", {{5, 6}, {9, 6}}, {}},
        {"AAHA", {{8, 12}, {12, 9}}, {"lr"}},
        {"AAHC", {{8, 12}, {12, 18}}, {"lr"}},
    };
    for (const row& r : rows) {
        const board_state b = load(r.name);
        EXPECT_EQ(tiles_by_colour(b), r.colours) << r.name;
        for (const std::string& how : r.symmetric) EXPECT_TRUE(maps_onto_itself_with_dots(b, how)) << r.name << " " << how;
    }
    // Colour layouts (dots aside) and outlines.
    EXPECT_TRUE(maps_onto_itself(load("AAGT"), "lr"));
    EXPECT_TRUE(maps_onto_itself(load("AAGT"), "tb"));
    EXPECT_TRUE(maps_onto_itself(load("AAGU"), "tb", {}, true));
    EXPECT_TRUE(maps_onto_itself(load("AAHD"), "tb", {}, true));
    EXPECT_TRUE(maps_onto_itself(load("AAHE"), "rot"));
    // Colours and dots can differ in this: AAHJ mirrors both ways by colour, while the table above
    // claims no symmetry for it once the dots are included.
    EXPECT_TRUE(maps_onto_itself(load("AAHJ"), "lr"));
    EXPECT_TRUE(maps_onto_itself(load("AAHJ"), "tb"));
    for (const char* how : {"lr", "tb", "rot"}) EXPECT_TRUE(maps_onto_itself(load("AAHA"), how)) << how;
}

TEST(LevelProse, DotLevelsCarryTheirDotsAsDrawn) {
    // {tiles with 0, 1, 2, 3, 4 dot edges}, then dot edges on left/right and top/bottom.
    struct row {
        const char* name;
        std::map<int, int> by_dots;
        std::pair<int, int> axes;
    };
    // The two columns can be checked against each other. AAHC has 7 tiles with one dot, 2 with
    // two, 1 with three and 2 with four: 7 + 4 + 3 + 8 = 22, the same as 12 + 10 by axis.
    const std::vector<row> rows = {
        {"AAGT", {{0, 4}, {1, 8}}, {4, 4}},
        {"AAHD", {{1, 16}, {2, 8}}, {16, 16}},
        {"AAHE", {{1, 16}}, {8, 8}},
        {"AAHH", {{1, 8}, {2, 4}}, {16, 0}},
        {"AAHI", {{1, 6}, {2, 6}}, {4, 14}},
        {"AAHJ", {{0, 4}, {1, 8}}, {2, 6}},
        {"AAHA", {{0, 13}, {2, 8}}, {8, 8}},
        {"AAHC", {{0, 18}, {1, 7}, {2, 2}, {3, 1}, {4, 2}}, {12, 10}},
    };
    for (const row& r : rows) {
        const board_state b = load(r.name);
        EXPECT_EQ(tiles_by_dots(b), r.by_dots) << r.name;
        EXPECT_EQ(dots_by_axis(b), r.axes) << r.name;
    }
}

}  // namespace
}  // namespace vt
