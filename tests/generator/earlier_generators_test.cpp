// The two earlier generators: the first's match test on the row-based record, its
// boards and their replay to an empty board, a replay that goes wrong; the second's
// occupancy grid.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "generator/earlier/forward_generator.h"
#include "generator/earlier/shape_outline.h"
#include "platform/random.h"

namespace vt {
namespace {

using namespace forward_generator;
using cells = std::vector<std::pair<int, int>>;

// A board from rows of outer colours (0 = an empty tile), one ring each.
row_board outer_board(const std::vector<std::vector<int>>& rows, int match_sz = 3) {
    row_board b = row_board::empty(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), 2, match_sz);
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (const int c = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]) b.at(i, j).colors = {c, 9};
    return b;
}

TEST(ForwardGenerator, MatchesOnTheRowForm) {
    struct row {
        const char* what;
        std::vector<std::vector<int>> rows;
        int match_sz;
        cells want;
    };
    const std::vector<row> table = {
        {"a row of three", {{4, 4, 4}, {1, 2, 3}}, 3, {{1, 1}, {1, 2}, {1, 3}}},
        {"a bent group, joined only across edges", {{4, 4, 1}, {2, 4, 1}, {4, 3, 2}}, 3, {{1, 1}, {1, 2}, {2, 2}}},
        {"two of a colour", {{4, 4, 1}, {2, 3, 1}}, 3, {}},
        {"empty tiles join nothing", {{0, 0, 0}, {5, 0, 5}}, 3, {}},
        {"three short of four", {{6, 6, 6, 1}}, 4, {}},
        {"four with four", {{6, 6}, {6, 6}}, 4, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {"two groups at once", {{1, 1, 1}, {2, 2, 2}}, 3, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(detect_matches(outer_board(r.rows, r.match_sz)), r.want);
    }
    // Only the outer ring counts: equal inner rings under other outer ones do not join.
    row_board b = outer_board({{1, 2, 3}});
    for (auto& t : b.rows[0]) t.colors = {t.colors[0], 7};
    EXPECT_TRUE(detect_matches(b).empty());
}

TEST(ForwardGenerator, ItsBoardsReplayToAnEmptyBoard) {
    struct size {
        int rows, cols, depth;
    };
    for (const size sz : {size{5, 5, 2}, size{4, 6, 3}, size{3, 3, 1}, size{6, 4, 1}}) {
        for (std::uint64_t seed : {1u, 7u, 2024u}) {
            SCOPED_TRACE(std::to_string(sz.rows) + "x" + std::to_string(sz.cols) + "x" + std::to_string(sz.depth) +
                         " seed " + std::to_string(seed));
            seed_general_random(seed);
            row_board b = row_board::empty(sz.rows, sz.cols, sz.depth);
            std::ostringstream out;
            const int layers = gen_puzzle(b, out);
            EXPECT_GE(layers, 1);
            EXPECT_EQ(static_cast<int>(b.solution.size()), layers) << "one flip after every layer";
            EXPECT_EQ(out.str().rfind("*****", 0), 0u) << "the banner comes first";
            EXPECT_NE(out.str().find("GENERATING PUZZLE"), std::string::npos);
            EXPECT_NE(out.str().find("MOVE 1: "), std::string::npos) << "the replay is printed";
            EXPECT_FALSE(b.is_empty());
            for (const auto& r : b.rows)
                for (const row_tile& t : r) EXPECT_LE(static_cast<int>(t.colors.size()), sz.depth);
            EXPECT_EQ(replay(b), "");
        }
    }
}

TEST(ForwardGenerator, AReplayThatGoesWrongSaysSo) {
    seed_general_random(11);
    row_board b = row_board::empty(5, 5, 2);
    std::ostringstream out;
    ASSERT_GE(gen_puzzle(b, out), 2);

    row_board short_of_one = b;
    short_of_one.solution.pop_back();
    EXPECT_EQ(replay(short_of_one), "the board is not empty after the last move");

    row_board no_match = outer_board({{1, 2, 3}, {4, 5, 6}});
    no_match.solution = {move{1, 1, 1, 2, {}, {}}};
    EXPECT_EQ(replay(no_match), "move 1 makes no match");

    row_board off = b;
    off.solution.front() = move{5, 5, 5, 6, {}, {}};
    EXPECT_EQ(replay(off), "move 1 leaves the board");
}

TEST(ForwardGenerator, PrintsALayerAsAGrid) {
    row_board b = outer_board({{1, 0, 12}});
    b.at(1, 1).colors = {1, 16};
    EXPECT_EQ(print_board_layer(b), "---------------------\n1  .  C  \n");
    EXPECT_EQ(print_board_layer(b, 2), "---------------------\n10 .  9  \n");
    EXPECT_EQ(print_board_layer(b, 3), "---------------------\n.  .  .  \n");
}

TEST(ShapeOutline, OccupancyGridHasItsMarginAndNoShapes) {
    const auto g = shape_outline::make_occupancy_grid(3, 4, 2);
    ASSERT_EQ(g.rows, 23);
    ASSERT_EQ(g.cols, 24);
    int board = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) {
            const bool inside = r >= 10 && r < 13 && c >= 10 && c < 14;
            EXPECT_EQ(g.at(r, c), inside ? 2 : 0) << r << "," << c;
            board += inside;
        }
    EXPECT_EQ(board, 12);
    EXPECT_EQ(g.tile(1, 1), 2);
    EXPECT_EQ(g.at(9, 10), 0);
    EXPECT_EQ(g.at(10, 9), 0);

    shape_outline::outline_state s;
    s.num_rows = 2, s.num_cols = 2, s.depth = 3;
    s.shapes.push_back({});
    EXPECT_FALSE(shape_outline::gen_puzzle(s)) << "the outline places nothing";
    EXPECT_TRUE(s.shapes.empty());
    EXPECT_EQ(s.grid.rows, 22);
    EXPECT_EQ(s.grid.tile(2, 2), 3);
}

}  // namespace
}  // namespace vt
