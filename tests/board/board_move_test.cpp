// A move as the rules play it: what it reports, what it records, and that a move that
// cannot happen leaves the board alone.
#include <gtest/gtest.h>

#include "board/board_move.h"
#include "tests/board/board_fixtures.h"

namespace vt {
namespace {

using test::tile_rings;
using test::uniform_board;

TEST(PlayMove, PuzzleFlipResolvesRecordsAndUndoes) {
    // 3 4 3 3: the flip of the first two lines up three 3s.
    board_state s = uniform_board(1, 4, 2, {{3, 5}, {4, 6}, {3, 7}, {3, 7}});
    const board_state before = s;
    const move_result r = play_move(s, move{1, 1, 1, 2, {}, {}}, undo_record::keep);
    ASSERT_TRUE(r.played());
    EXPECT_EQ(r.flip, (move{1, 1, 1, 2, {}, {}}));
    EXPECT_EQ(test::positions(r.matches), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}}));
    EXPECT_EQ(r.matches[0].count, 1);
    // The flipped tiles as they stood before their groups left: (1, 1) holds the 4s,
    // (1, 2) the 3 over 5.
    EXPECT_EQ(r.flipped_tiles, (std::vector<edge_value>{4, 4, 4, 4, 6, 6, 6, 6, 3, 3, 3, 3, 5, 5, 5, 5}));
    // Each matched tile lost its outer ring and its centre grew out in plain colours.
    EXPECT_EQ(tile_rings(s, 1, 2), (std::vector<int>{5, 5}));
    EXPECT_EQ(tile_rings(s, 1, 4), (std::vector<int>{7, 7}));
    EXPECT_FALSE(r.is_clear);
    EXPECT_FALSE(r.is_gameover);
    ASSERT_EQ(s.undo_stack.size(), 1u);
    EXPECT_EQ(s.undo_stack[0].cells, before.cells);
    EXPECT_EQ(s.undo_stack[0].matches, r.matches);
    EXPECT_EQ(s.undo_stack[0].swap, (move{1, 1, 1, 2, {}, {}}));

    const std::optional<undo_entry> taken = undo_move(s);
    ASSERT_TRUE(taken);
    EXPECT_EQ(s.cells, before.cells);
    EXPECT_TRUE(s.undo_stack.empty());
    EXPECT_FALSE(undo_move(s));
}

TEST(PlayMove, TheLastGroupsLeaveAClearBoard) {
    board_state s = uniform_board(2, 3, 1, {{3}, {3}, {4}, {4}, {4}, {3}});
    const move_result r = play_move(s, move{1, 3, 2, 3, {}, {}});
    ASSERT_TRUE(r.played());
    EXPECT_EQ(r.matches.size(), 6u);
    EXPECT_TRUE(r.is_clear);
    EXPECT_TRUE(is_board_clear(s));
    EXPECT_TRUE(s.undo_stack.empty()) << "nothing recorded unless asked";
}

TEST(PlayMove, AMoveThatCannotHappenChangesNothing) {
    board_state plain = uniform_board(1, 4, 1, {{3}, {4}, {5}, {3}});
    board_state fixed = uniform_board(1, 4, 1, {{3}, {4}, {3}, {3}});
    test::set_ring(fixed, 1, 1, 1, {3, 3, make_color(3, 5, "tile3"), 3});
    board_state empty = uniform_board(1, 4, 1, {{0}, {3}, {3}, {3}});
    struct row {
        const char* why;
        board_state board;
        move flip;
    };
    for (const row& c : {row{"no group forms", plain, {1, 1, 1, 2}}, row{"a fixed tile", fixed, {1, 1, 1, 2}},
                         row{"an empty tile", empty, {1, 1, 1, 2}}}) {
        board_state s = c.board;
        const move_result r = play_move(s, c.flip, undo_record::keep);
        EXPECT_FALSE(r.played()) << c.why;
        EXPECT_EQ(s, c.board) << c.why;
    }
}

TEST(PlayMove, InfiniteBoardCountsTheMoveAndEndsWhenNoFlipIsLeft) {
    board_state s = uniform_board(1, 4, 1, {{3}, {4}, {3}, {3}}, board_mode::inf);
    s.score = 4;
    const move_result r = play_move(s, move{1, 1, 1, 2, {}, {}}, undo_record::keep);
    ASSERT_TRUE(r.played());
    EXPECT_EQ(s.score, 5);
    EXPECT_FALSE(r.is_clear);
    EXPECT_TRUE(r.is_gameover) << "a lone 4 is left";
    EXPECT_TRUE(s.undo_stack.empty()) << "an infinite game keeps no undo";
}

TEST(PlayMove, AdventureBoardMarksItsGoalsAndUndoesThem) {
    board_state s = uniform_board(1, 4, 1, {{3}, {4}, {3}, {3}}, board_mode::adventure);
    s.adventure_goals = std::vector<adventure_goal>{{"color", 3, false}, {"color", 4, false}, {"color", 3, false}};
    const move_result r = play_move(s, move{1, 1, 1, 2, {}, {}}, undo_record::keep);
    ASSERT_TRUE(r.played());
    // Three 3s left: both 3 goals, counted from the last.
    EXPECT_TRUE((*s.adventure_goals)[0].complete);
    EXPECT_FALSE((*s.adventure_goals)[1].complete);
    EXPECT_TRUE((*s.adventure_goals)[2].complete);
    ASSERT_TRUE(undo_move(s));
    for (const adventure_goal& g : *s.adventure_goals) EXPECT_FALSE(g.complete);
}

TEST(PlayMove, ResolvingStandingGroupsNeedsNoFlip) {
    board_state s = uniform_board(1, 3, 1, {{3}, {3}, {3}}, board_mode::inf);
    const move_result r = resolve_groups(s);
    EXPECT_FALSE(r.flip);
    EXPECT_EQ(r.matches.size(), 3u);
    EXPECT_FALSE(s.score) << "no move was made";
    EXPECT_FALSE(resolve_groups(s).played());
}

TEST(UndoAllMoves, BackToTheFirstBoard) {
    board_state s = uniform_board(1, 5, 1, {{3}, {4}, {3}, {3}, {4}});
    const board_state first = s;
    ASSERT_TRUE(play_move(s, move{1, 1, 1, 2, {}, {}}, undo_record::keep).played());
    EXPECT_TRUE(undo_all_moves(s));
    EXPECT_EQ(s.cells, first.cells);
    EXPECT_TRUE(s.undo_stack.empty());
    EXPECT_FALSE(undo_all_moves(s));
}

}  // namespace
}  // namespace vt
