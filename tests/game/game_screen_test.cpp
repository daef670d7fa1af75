// The game screen driven headless: frames with a fixed time, a scripted pointer.
#include "game_screen_fixture.h"

#include "game/maker_name.h"
#include "game/screen_nodes.h"
#include "generator/daily.h"
#include "menus/main_menu.h"
#include "game/sound.h"
#include "platform/audio.h"
#include "platform/render_target.h"
#include "platform/text.h"

namespace vt::test {
namespace {

using set2 = std::set<std::pair<int, int>>;

// ---- Starting -------------------------------------------------------------------------------

TEST_F(GameScreen, StartGameTableRowByRow) {
    const std::string first = puzzle_levels()[0];
    auto puzzle = std::make_shared<board_state>(levels[puzzle_levels()[1]]);
    auto inf = std::make_shared<board_state>(plain_board("INF", {{1, 2, 3}, {4, 5, 6}}, board_mode::inf));
    auto daily = std::make_shared<board_state>(plain_board("DAILY-1-2", {{1, 2, 3}, {4, 5, 6}}));
    daily->daily_num = 2;
    daily->seed = get_date_seed(daily_today());
    auto adv = std::make_shared<board_state>(plain_board("AAFN", {{1, 2, 3}, {4, 5, 6}}, board_mode::adventure));

    // The stored mode as the record's text names it; null: none.
    struct row {
        const char* mode;
        bool has_puzzle, has_inf, has_daily, has_adv;
        std::shared_ptr<board_state> expect;  // null: a fresh first level
        game_mode mode_after;
    };
    const std::vector<row> table = {
        {nullptr, false, false, false, false, nullptr, game_mode::puzzle},
        {"inf", true, true, false, false, inf, game_mode::inf},
        {"inf", true, false, false, false, puzzle, game_mode::puzzle},
        {"inf", false, false, true, false, nullptr, game_mode::puzzle},
        {"puzzle", true, true, true, false, puzzle, game_mode::puzzle},
        {"puzzle", false, false, false, false, nullptr, game_mode::puzzle},
        {"daily", true, true, true, false, daily, game_mode::daily},
        {"daily", true, true, false, false, puzzle, game_mode::puzzle},
        {"daily", false, true, false, false, inf, game_mode::inf},
        {"daily", false, false, false, false, nullptr, game_mode::puzzle},
        {"adventure", true, false, false, true, adv, game_mode::adventure},
        {"adventure", true, false, false, false, nullptr, game_mode::puzzle},
        {"garbage", true, true, true, true, nullptr, game_mode::puzzle},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.mode ? r.mode : "(none)");
        std::optional<global_state> g = decode_global_state(
            r.mode ? std::string(R"({"fullscreen":true,"current_game_mode":")") + r.mode + "\"}" : "{\"fullscreen\":true}");
        ASSERT_TRUE(g);
        global = std::move(*g);
        if (r.has_puzzle) global.current_puzzle_game = puzzle;
        if (r.has_inf) global.current_inf_game = inf;
        if (r.has_daily) global.current_daily_game = daily;
        if (r.has_adv) global.current_adventure_game = adv;
        start_game();
        auto gs = current_game();
        ASSERT_TRUE(gs);
        EXPECT_TRUE(shown(gs));
        EXPECT_EQ(global.current_game_mode, r.mode_after);
        EXPECT_NE(encode_global_state(global).find(std::string("\"current_game_mode\":\"") + game_mode_name(r.mode_after) + '"'),
                  std::string::npos)
            << "the stored name follows";
        if (r.expect) {
            EXPECT_EQ(gs->view.state, r.expect) << "the stored record itself is played";
        } else {
            EXPECT_EQ(gs->view.state->name, first);
            EXPECT_EQ(global.current_puzzle_game, gs->view.state) << "a fresh first level becomes the campaign game";
        }
    }
}

TEST_F(GameScreen, ContinueDailyShowsSolutionToggleOnlyForPastDays) {
    auto daily = std::make_shared<board_state>(plain_board("DAILY", {{5, 5, 7}, {7, 7, 5}}));
    daily->daily_num = 1;
    daily->solution = std::vector<move>{{1, 3, 2, 3, {}, {}}};
    daily->seed = get_date_seed(daily_today());
    auto gs = continue_game(daily);
    EXPECT_FALSE(gs->show_solution.has_value());
    EXPECT_FALSE(gs->solution_toggle);
    daily->seed = *daily->seed - 100;
    gs = continue_game(daily);
    EXPECT_EQ(gs->show_solution, true);
    EXPECT_TRUE(gs->solution_toggle);
    EXPECT_TRUE(gs->solution_node);
    // A resize keeps the toggle, back in its play state.
    settle();
    resized = true;
    frame();
    resized = false;
    auto rebuilt = current_game();
    EXPECT_NE(rebuilt, gs);
    EXPECT_EQ(rebuilt->view.state, daily);
    EXPECT_TRUE(rebuilt->solution_toggle);
    EXPECT_FALSE(rebuilt->view.running_opening_ani) << "no opening on a rebuild";
}

TEST_F(GameScreen, MenuButtonOnPuzzleScreensOnlyOnceALevelIsSolved) {
    start_puzzle_mode();
    EXPECT_FALSE(current_game()->main_group->find("menu_button"));
    EXPECT_TRUE(current_game()->undo_button);
    global.mark_puzzle_complete("AABN");
    start_puzzle_mode();
    EXPECT_TRUE(current_game()->main_group->find("menu_button"));
    global.have_shown_inf_tutorial = true;  // a generated board, not the tutorial's record
    start_inf_mode(true);
    EXPECT_TRUE(current_game()->main_group->find("menu_button"));
    EXPECT_FALSE(current_game()->undo_button) << "no undo in infinite mode";
    EXPECT_TRUE(current_game()->score_node);
}

// ---- Picking and turning ------------------------------------------------------------------------------

TEST_F(GameScreen, PickingNeedsMoreThanSevenUnitsAlongOneAxis) {
    start_puzzle_mode(puzzle_levels()[1]);
    settle();
    auto gs = current_game();
    const vec2 a = tile(1, 2);
    press_at(a);
    EXPECT_EQ(gs->drag.start_row, 1);
    EXPECT_EQ(gs->drag.start_col, 2);
    move_to(a + vec2(7.0f, 0.0f));
    EXPECT_EQ(gs->drag.end_row, 0) << "7 units pick nothing";
    move_to(a + vec2(10.0f, 10.0f));
    EXPECT_EQ(gs->drag.end_row, 0) << "equal axes pick nothing";
    move_to(a + vec2(7.5f, 0.0f));
    EXPECT_EQ(gs->drag.end_row, 1);
    EXPECT_EQ(gs->drag.end_col, 3);
    EXPECT_EQ(gs->drag.move_amt, 0.0);
    EXPECT_TRUE(gs->drag.swappable);
    ASSERT_TRUE(gs->drag.pending_matches);
    release_at(a + vec2(7.5f, 0.0f));
    EXPECT_EQ(gs->drag.start_row, 0);

    // Off the board (row 1 upwards), then the same drag turning down picks row 2.
    press_at(a);
    move_to(a + vec2(0.0f, 20.0f));
    EXPECT_EQ(gs->drag.end_row, 0);
    move_to(a + vec2(0.0f, -20.0f));
    EXPECT_EQ(gs->drag.end_row, 2);
    EXPECT_EQ(gs->drag.end_col, 2);
    release_at(a);
    settle();
}

TEST_F(GameScreen, EmptyTargetsAndEmptyStartsPickNothing) {
    levels["EMPT"] = plain_board("EMPT", {{5, 0, 7}, {7, 7, 5}});
    start_puzzle_mode("EMPT");
    settle();
    auto gs = current_game();
    press_at(tile(1, 2));
    EXPECT_EQ(gs->drag.start_row, 0) << "an empty tile starts no drag";
    release_at(tile(1, 2));
    press_at(tile(1, 1));
    move_to(tile(1, 1) + vec2(20.0f, 0.0f));
    EXPECT_EQ(gs->drag.end_row, 0) << "an empty neighbour is never picked";
    move_to(tile(1, 1) + vec2(0.0f, -20.0f));
    EXPECT_EQ(gs->drag.end_row, 2);
}

TEST_F(GameScreen, TurnFollowsTheDragAndStopsAtAFullFlip) {
    start_puzzle_mode(puzzle_levels()[1]);
    settle();
    auto gs = current_game();
    const vec2 a = tile(1, 3);
    press_at(a);
    move_to(a + vec2(0.0f, -10.0f));  // picks (2, 3), direction down
    ASSERT_EQ(gs->drag.end_row, 2);
    EXPECT_EQ(gs->drag.move_dir, (std::array<double, 2>{0.0, -1.0}));
    move_to(a + vec2(0.0f, -35.0f));
    EXPECT_NEAR(*gs->drag.move_amt, -0.5, 1e-6);
    EXPECT_EQ(gs->drag.prev_move_amt, 0.0);
    move_to(a + vec2(30.0f, -140.0f));
    EXPECT_NEAR(*gs->drag.move_amt, -1.0, 1e-6) << "the turn stops at a full flip; across the axis counts as none";
    move_to(a + vec2(0.0f, 40.0f));
    EXPECT_NEAR(*gs->drag.move_amt, 0.0, 1e-6) << "away from the neighbour counts as none";
}

// ---- Commit and turn-back ---------------------------------------------------------------------------

TEST_F(GameScreen, ReleaseAtHalfAFlipCommitsAndBelowTurnsBack) {
    start_puzzle_mode(puzzle_levels()[1]);
    settle();
    auto gs = current_game();
    const std::vector<edge_value> before = gs->view.state->cells;

    // Just below half: turns back, nothing changes.
    const vec2 a = tile(1, 3);
    press_at(a);
    move_to(a + vec2(0.0f, -10.0f));
    move_to(a + vec2(0.0f, -34.9f));
    release_at(a + vec2(0.0f, -34.9f));
    EXPECT_TRUE(gs->view.animation) << "the turn-back runs";
    settle();
    EXPECT_EQ(gs->view.state->cells, before);
    EXPECT_TRUE(gs->view.state->undo_stack.empty());

    // Exactly half: commits.
    press_at(a);
    move_to(a + vec2(0.0f, -10.0f));
    move_to(a + vec2(0.0f, -35.0f));
    release_at(a + vec2(0.0f, -35.0f));
    settle();
    ASSERT_EQ(gs->view.state->undo_stack.size(), 1u);
    const undo_entry& e = gs->view.state->undo_stack[0];
    EXPECT_EQ(e.cells, before);
    ASSERT_TRUE(e.swap);
    EXPECT_EQ(*e.swap, (move{1, 3, 2, 3, {}, {}}));
    ASSERT_TRUE(e.matches);
    EXPECT_EQ(e.matches->size(), 6u);
    // Both rows matched; the column of 8s stays.
    EXPECT_TRUE(tile_is_empty(*gs->view.state, 1, 1));
    EXPECT_FALSE(tile_is_empty(*gs->view.state, 1, 4));
    EXPECT_FALSE(gs->view.is_clear);
    EXPECT_EQ(global.current_puzzle_game, gs->view.state);
}

TEST_F(GameScreen, FullFlipWithoutMatchesTurnsBack) {
    start_puzzle_mode(puzzle_levels()[1]);
    settle();
    auto gs = current_game();
    const auto before = gs->view.state->cells;
    const vec2 a = tile(1, 1);
    press_at(a);
    move_to(a + vec2(10.0f, 0.0f));
    move_to(a + vec2(80.0f, 0.0f));
    EXPECT_NEAR(*gs->drag.move_amt, 1.0, 1e-6);
    release_at(a + vec2(80.0f, 0.0f));
    settle();
    EXPECT_EQ(gs->view.state->cells, before);
    EXPECT_TRUE(gs->view.state->undo_stack.empty());
}

TEST_F(GameScreen, PairThatMayNotFlipNeverTurns) {
    board_state b = plain_board("FIXD", {{5, 5, 7}, {7, 7, 5}});
    for (int e = 0; e < 4; ++e) b.edge(2, 3, 1, e) = make_color(5, 9, "tile3");
    levels["FIXD"] = b;
    start_puzzle_mode("FIXD");
    settle();
    auto gs = current_game();
    const vec2 a = tile(1, 3);
    press_at(a);
    move_to(a + vec2(0.0f, -10.0f));
    EXPECT_FALSE(gs->drag.swappable);
    EXPECT_FALSE(gs->drag.pending_matches);
    move_to(a + vec2(0.0f, -70.0f));
    release_at(a + vec2(0.0f, -70.0f));
    EXPECT_FALSE(gs->view.animation) << "reset at once, no turn-back";
    EXPECT_EQ(gs->view.state->cells, b.cells);
}

TEST_F(GameScreen, PressDuringAFlipCompletesTheMoveFirst) {
    start_puzzle_mode(puzzle_levels()[1]);
    settle();
    auto gs = current_game();
    const vec2 a = tile(1, 3);
    press_at(a);
    move_to(a + vec2(0.0f, -10.0f));
    move_to(a + vec2(0.0f, -40.0f));
    release_at(a + vec2(0.0f, -40.0f));
    ASSERT_TRUE(gs->view.animation);
    // The next press lands on the 8 at (1, 4) while the flip still turns.
    press_at(tile(1, 4));
    EXPECT_FALSE(gs->view.animation);
    EXPECT_EQ(gs->view.state->undo_stack.size(), 1u) << "flip, removal and its end all done";
    EXPECT_TRUE(tile_is_empty(*gs->view.state, 1, 1));
    EXPECT_EQ(gs->drag.start_row, 1);
    EXPECT_EQ(gs->drag.start_col, 4) << "and the press starts a drag on the new board";
}

TEST_F(GameScreen, NoUndoOnceTheMoveClearsTheBoard) {
    const auto& names = puzzle_levels();
    start_puzzle_mode(names[2]);
    settle();
    auto gs = current_game();
    drag(1, 3, 0, -50);
    ASSERT_TRUE(gs->view.animation);
    ASSERT_FALSE(gs->view.is_clear) << "still flipping";
    // A press in the undo strip completes the move, which clears the board: no undo.
    press_at(vec2(0.0f, -300.0f));
    release_at(vec2(0.0f, -300.0f));
    EXPECT_TRUE(gs->view.is_clear);
    EXPECT_TRUE(is_board_clear(*gs->view.state));
    EXPECT_EQ(gs->view.state->undo_stack.size(), 1u);
    key('u');
    EXPECT_TRUE(is_board_clear(*gs->view.state));
    settle();
    EXPECT_EQ(current_game()->view.state->name, names[3]) << "the next level follows the title fade";
}

// ---- Undo ------------------------------------------------------------------------------------------------

TEST_F(GameScreen, UndoStripAndKeys) {
    start_puzzle_mode(puzzle_levels()[1]);
    settle();
    auto gs = current_game();
    const auto before = gs->view.state->cells;
    drag(1, 3, 0, -50);
    settle();
    ASSERT_EQ(gs->view.state->undo_stack.size(), 1u);
    press_at(vec2(70.0f, -300.0f));
    EXPECT_EQ(gs->view.state->undo_stack.size(), 1u) << "70 units off centre is outside the strip";
    release_at(vec2(70.0f, -300.0f));
    press_at(vec2(-69.0f, -254.0f));
    EXPECT_EQ(gs->view.state->undo_stack.size(), 1u) << "above the strip";
    release_at(vec2(-69.0f, -254.0f));
    press_at(vec2(-69.0f, -256.0f));
    EXPECT_EQ(gs->view.state->undo_stack.size(), 0u);
    release_at(vec2(-69.0f, -256.0f));
    settle();
    EXPECT_EQ(gs->view.state->cells, before);
    // Nothing left: another undo does nothing; the key form the same.
    key('u');
    EXPECT_EQ(gs->view.state->cells, before);
    drag(1, 3, 0, -50);
    settle();
    key('z');
    settle();
    EXPECT_EQ(gs->view.state->cells, before);
    EXPECT_TRUE(gs->view.state->undo_stack.empty());
}

TEST_F(GameScreen, UndoEntriesByMode) {
    // Adventure: cells and goals, at most ten.
    board_state adv = plain_board("AAFN", {{5, 5, 7, 8}, {7, 7, 5, 8}}, board_mode::adventure);
    // (A goal of 8 stays open, so the level does not end.)
    adv.adventure_goals = std::vector<adventure_goal>{{"color", 5, false}, {"color", 7, false}, {"color", 8, false}};
    auto s = std::make_shared<board_state>(adv);
    for (int i = 0; i < 12; ++i) s->undo_stack.push_back(undo_entry{});
    auto gs = continue_game(s);
    settle();
    drag(1, 3, 0, -50);
    settle();
    ASSERT_EQ(s->undo_stack.size(), 10u);
    const undo_entry& e = s->undo_stack.back();
    EXPECT_FALSE(e.matches);
    EXPECT_FALSE(e.swap);
    EXPECT_EQ(e.cells, adv.cells);
    ASSERT_TRUE(e.adventure_goals);
    EXPECT_EQ(*e.adventure_goals, *adv.adventure_goals);
    // Three 5s and three 7s matched: the goals are ticked, squares hidden.
    EXPECT_TRUE((*s->adventure_goals)[0].complete);
    EXPECT_TRUE((*s->adventure_goals)[1].complete);
    EXPECT_TRUE(gs->goal_nodes[0]->hidden);
    // An undo brings the goals and their squares back.
    key('u');
    settle();
    EXPECT_FALSE((*s->adventure_goals)[0].complete);
    EXPECT_FALSE(gs->goal_nodes[0]->hidden);

    // Infinite: nothing is pushed, nothing undoes.
    auto inf = std::make_shared<board_state>(plain_board("INF", {{5, 5, 7, 8}, {7, 7, 5, 9}}, board_mode::inf));
    inf->score = 0;
    inf->depth = 1;
    continue_game(inf);
    settle();
    drag(1, 3, 0, -50);
    settle();
    EXPECT_TRUE(inf->undo_stack.empty());
}

// ---- Outcomes by mode --------------------------------------------------------------------------------------

TEST_F(GameScreen, CampaignClearMarksSavesAndStartsTheNextLevel) {
    const auto& names = puzzle_levels();
    start_puzzle_mode();
    settle();
    auto gs = current_game();
    EXPECT_TRUE(gs->title_node);
    EXPECT_TRUE(gs->hint_node);
    drag(1, 3, 0, -50);
    settle();
    EXPECT_TRUE(global.is_puzzle_complete(names[0]));
    auto next = current_game();
    ASSERT_NE(next, gs);
    EXPECT_EQ(next->view.state->name, names[1]);
    EXPECT_EQ(global.current_puzzle_game, next->view.state);
    EXPECT_TRUE(next->tutorial_node) << "the second level carries its tutorial text";
    // The record on disk holds the mark and the new level.
    global = new_global_state();
    load_state();
    EXPECT_TRUE(global.is_puzzle_complete(names[0]));
    ASSERT_TRUE(global.current_puzzle_game);
    EXPECT_EQ(global.current_puzzle_game->name, names[1]);
}

TEST_F(GameScreen, TwentiethLevelReportsItsAchievementAndTheLastShowsTheCredits) {
    const auto& names = puzzle_levels();
    for (int i = 3; i < 22; ++i) global.mark_puzzle_complete(names[static_cast<std::size_t>(i)]);
    levels[names[5]] = plain_board(names[5], {{5, 5, 7}, {7, 7, 5}});
    start_puzzle_mode(names[5]);  // already solved: still 19
    settle();
    drag(1, 3, 0, -50);
    settle();
    EXPECT_TRUE(store->achievements.empty());
    levels[names[2]] = plain_board(names[2], {{5, 5, 7}, {7, 7, 5}});
    start_puzzle_mode(names[2]);
    settle();
    drag(1, 3, 0, -50);
    settle();
    EXPECT_EQ(store->achievements, (std::vector<std::string>{"complete_20"}));

    const std::string last = names.back();
    levels[last] = plain_board(last, {{5, 5, 7}, {7, 7, 5}});
    start_puzzle_mode(last);
    settle();
    auto gs = current_game();
    drag(1, 3, 0, -50);
    settle();
    EXPECT_FALSE(global.current_puzzle_game) << "the campaign game ends";
    EXPECT_FALSE(shown(gs)) << "the credits replace the screen";
}

TEST_F(GameScreen, PlayTestClearReturnsToTheEditor) {
    auto s = std::make_shared<board_state>(plain_board("EDIT", {{5, 5, 7}, {7, 7, 5}}));
    s->editor_mode = true;
    editor_returns = 0;
    test_puzzle(s);
    EXPECT_FALSE(global.current_puzzle_game);
    settle();
    drag(1, 3, 0, -50);
    settle();
    EXPECT_EQ(editor_returns, 1);
    key(keys::escape);
    EXPECT_EQ(editor_returns, 2) << "Escape on a play-test returns to the editor";
}

TEST_F(GameScreen, DailyClearRecordsAndMovesThroughTheSet) {
    daily_set set;
    set.seed = get_date_seed(daily_today());
    set.num_puzzles = 2;
    std::vector<board_state> puzzles;
    for (int n = 1; n <= 2; ++n) {
        board_state b = plain_board("DAILY", {{5, 5, 7}, {7, 7, 5}});
        b.daily_num = n;
        b.seed = set.seed;
        puzzles.push_back(b);
    }
    set.puzzles = puzzles;
    global.saved_dailies = std::vector<daily_set>{set};
    start_daily_mode(puzzles[0]);
    settle();
    auto gs = current_game();
    EXPECT_NE(gs->view.state.get(), &(*global.saved_dailies)[0].puzzles->at(0)) << "a copy is played";
    drag(1, 3, 0, -50);
    settle();
    EXPECT_EQ((*global.saved_dailies)[0].completed, (std::vector<int>{1}));
    auto second = current_game();
    ASSERT_NE(second, gs);
    EXPECT_EQ(second->view.state->daily_num, 2);
    EXPECT_TRUE(store->achievements.empty());
    drag(1, 3, 0, -50);
    settle();
    EXPECT_EQ((*global.saved_dailies)[0].completed, (std::vector<int>{1, 2}));
    EXPECT_EQ(store->achievements, (std::vector<std::string>{"complete_daily"}));
    EXPECT_FALSE(global.current_daily_game);
    EXPECT_FALSE(shown(second)) << "back to the main menu";

    // Again: not recorded twice, no second report; a set no longer kept records nothing.
    start_daily_mode(puzzles[0]);
    settle();
    drag(1, 3, 0, -50);
    settle();
    EXPECT_EQ((*global.saved_dailies)[0].completed, (std::vector<int>{1, 2}));
    global.saved_dailies.reset();
    start_daily_mode(puzzles[0]);
    settle();
    auto orphan = current_game();
    drag(1, 3, 0, -50);
    settle();
    EXPECT_FALSE(global.current_daily_game);
    EXPECT_FALSE(shown(orphan));
}

// A 1-ring infinite board whose one move leaves nothing to match.
board_state dead_end_inf(bool relaxed) {
    board_state b = plain_board("INF", {{5, 5, 7, 8}, {7, 7, 5, 9}}, board_mode::inf);
    b.score = 99;
    b.relaxed_mode = relaxed;
    return b;
}

TEST_F(GameScreen, InfiniteScoreAndGameOverByVariant) {
    global.have_shown_inf_tutorial = true;  // new games are generated boards, not the tutorial's record
    for (bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed ? "relaxed" : "hard");
        store->scores.clear();
        store->achievements.clear();
        global.best_inf_score = 50;
        global.best_relaxed_inf_score = 500;
        auto s = std::make_shared<board_state>(dead_end_inf(relaxed));
        global.current_inf_game = s;
        auto gs = continue_game(s);
        settle();
        drag(1, 3, 0, -50);
        settle();
        EXPECT_EQ(s->score, 100);
        EXPECT_TRUE(gs->is_gameover);
        EXPECT_FALSE(global.current_inf_game);
        EXPECT_EQ(global.current_game_mode, game_mode::inf);
        EXPECT_TRUE(gs->gameover_node);
        if (relaxed) {
            EXPECT_EQ(global.best_relaxed_inf_score, 500);
            EXPECT_TRUE(store->scores.empty());
            EXPECT_TRUE(store->achievements.empty());
        } else {
            EXPECT_EQ(global.best_inf_score, 100);
            EXPECT_EQ(store->scores, (std::vector<std::pair<std::string, long>>{{"infinite_hard", 100}}));
            EXPECT_EQ(store->achievements, (std::vector<std::string>{"inf_100"}));
        }
        // Presses are ignored from now on; the reset button shows once the panel is in.
        frames(120);
        EXPECT_TRUE(gs->gameover_node->find("reset_button"));
        press_at(tile(2, 4));
        EXPECT_EQ(gs->drag.start_row, 0);
        release_at(tile(2, 4));
        // A resize keeps the panel.
        resized = true;
        frame();
        resized = false;
        auto rebuilt = current_game();
        ASSERT_NE(rebuilt, gs);
        EXPECT_TRUE(rebuilt->is_gameover);
        ASSERT_TRUE(rebuilt->gameover_node);
        EXPECT_TRUE(rebuilt->gameover_node->find("reset_button"));
        // Its reset button starts a new game of the same variant.
        store->scores.clear();
        auto sp = std::dynamic_pointer_cast<translate_node>(rebuilt->gameover_node->find("reset_button"));
        press_at(vec2(sp->position.x, sp->position.y));
        release_at(vec2(sp->position.x, sp->position.y));
        auto fresh = current_game();
        ASSERT_NE(fresh, rebuilt);
        EXPECT_EQ(fresh->view.state->mode, board_mode::inf);
        EXPECT_EQ(fresh->view.state->is_relaxed(), relaxed);
        EXPECT_EQ(global.current_inf_game, fresh->view.state);
    }
}

// A record brought back from an older copy can hold a finished infinite game: it opens
// as its game over, the variant's best score kept, and Resume then goes to the campaign.
TEST_F(GameScreen, ARestoredInfiniteGameWithNoMoveLeftEndsAsAGameOver) {
    struct row {
        bool relaxed;
        int best_before, best_after;
    };
    for (const row& r : {row{false, 10, 29}, row{false, 150, 150}, row{true, 500, 500}, row{true, 3, 29}}) {
        SCOPED_TRACE(std::to_string(r.relaxed) + " " + std::to_string(r.best_before));
        global = new_global_state();
        (r.relaxed ? global.best_relaxed_inf_score : global.best_inf_score) = r.best_before;
        global.current_game_mode = game_mode::inf;
        auto dead = std::make_shared<board_state>(plain_board("INF", {{1, 2, 3, 4}, {5, 6, 7, 8}}, board_mode::inf));
        dead->score = 29;
        dead->relaxed_mode = r.relaxed;
        global.current_inf_game = dead;
        global.current_puzzle_game = std::make_shared<board_state>(levels[puzzle_levels()[1]]);
        start_game();
        auto gs = current_game();
        ASSERT_TRUE(shown(gs));
        EXPECT_TRUE(gs->is_gameover);
        ASSERT_TRUE(gs->gameover_node);
        EXPECT_TRUE(gs->gameover_node->find("reset_button"));
        EXPECT_EQ(r.relaxed ? global.best_relaxed_inf_score : global.best_inf_score, r.best_after);
        EXPECT_FALSE(global.current_inf_game);
        EXPECT_EQ(global.current_game_mode, game_mode::inf);
        // The board takes no press.
        frames(5);
        press_at(tile(1, 1));
        EXPECT_EQ(gs->drag.start_row, 0);
        release_at(tile(1, 1));
        start_game();
        EXPECT_EQ(current_game()->view.state, global.current_puzzle_game);
    }
}

TEST_F(GameScreen, NoStoreServiceStaysSilent) {
    install_store_service(nullptr);
    init_store_layer();
    EXPECT_FALSE(leaderboards_available());
    auto s = std::make_shared<board_state>(dead_end_inf(false));
    continue_game(s);
    settle();
    drag(1, 3, 0, -50);
    settle();
    EXPECT_TRUE(current_game()->is_gameover);
    EXPECT_TRUE(store->scores.empty());
}

// ---- Leaving mid-move ---------------------------------------------------------------------------------------

TEST_F(GameScreen, ResizeDuringAClearingRemovalFinishesTheMove) {
    const auto& names = puzzle_levels();
    start_puzzle_mode(names[2]);
    settle();
    auto gs = current_game();
    drag(1, 3, 0, -50);
    for (int i = 0; i < 30 && !gs->view.is_clear; ++i) frame();
    ASSERT_TRUE(gs->view.animation);
    ASSERT_TRUE(gs->view.is_clear);
    auto undo_icon = screen_nodes::undo_sprite(*gs);
    ASSERT_TRUE(undo_icon);
    EXPECT_TRUE(undo_icon->is_running("undo")) << "the undo button fades out while the last rings fly";
    resized = true;
    frame();
    resized = false;
    EXPECT_TRUE(global.is_puzzle_complete(names[2]));
    ASSERT_TRUE(global.current_puzzle_game);
    EXPECT_EQ(global.current_puzzle_game->name, names[3]) << "no empty board is left as the campaign game";
    EXPECT_NE(current_game(), gs);
    EXPECT_TRUE(shown(current_game()));
}

TEST_F(GameScreen, EscapeDuringAClearingRemovalFinishesTheMoveThenOpensTheMenu) {
    const auto& names = puzzle_levels();
    start_puzzle_mode(names[2]);
    settle();
    auto gs = current_game();
    drag(1, 3, 0, -50);
    for (int i = 0; i < 30 && !gs->view.is_clear; ++i) frame();
    ASSERT_TRUE(gs->view.is_clear);
    key(keys::escape);
    EXPECT_TRUE(global.is_puzzle_complete(names[2]));
    ASSERT_TRUE(global.current_puzzle_game);
    EXPECT_EQ(global.current_puzzle_game->name, names[3]);
    EXPECT_FALSE(shown(current_game())) << "the menu is up";
    // Resume goes on with the next level.
    start_game();
    EXPECT_EQ(current_game()->view.state->name, names[3]);
}

TEST_F(GameScreen, ALevelThatCannotBeReadNeverStrandsThePlayer) {
    const auto& names = puzzle_levels();
    // A level without its file, and one whose cells do not fit its size.
    board_state short_cells = plain_board(names[4], {{5, 5, 7}, {7, 7, 5}});
    short_cells.cells.resize(3);
    levels[names[4]] = short_cells;
    set_level_source([this, names](const std::string& name) -> std::shared_ptr<board_state> {
        if (name == names[5]) return nullptr;
        auto it = levels.find(name);
        return it != levels.end() ? std::make_shared<board_state>(it->second) : nullptr;
    });
    for (const std::string& name : {names[5], names[4]}) {
        root_scene->remove_all_children();
        global = new_global_state();
        start_puzzle_mode(name);
        frames(60);
        EXPECT_TRUE(current_main_menu()) << name << ": the menu is up";
        EXPECT_FALSE(global.current_puzzle_game) << name;
        EXPECT_FALSE(global.current_game_mode) << name;
    }
    // Chosen in the menu: the menu slides out, then back in.
    root_scene->remove_all_children();
    show_main_menu(true);
    auto menu = current_main_menu();
    ASSERT_TRUE(menu);
    const std::string missing = names[5];
    menu->exit([missing] { menu_actions().start_puzzle_mode(missing); });
    frames(120);
    auto back = current_main_menu();
    ASSERT_TRUE(back);
    EXPECT_NE(back, menu);
    EXPECT_FLOAT_EQ(back->position.x, 0.0f) << "in view again";
}

TEST_F(GameScreen, AClearedLevelWhoseNextCannotStartIsNotOfferedAgain) {
    const auto& names = puzzle_levels();
    set_level_source([names](const std::string& name) -> std::shared_ptr<board_state> {
        if (name == names[1]) return nullptr;
        return std::make_shared<board_state>(plain_board(name, {{5, 5, 7}, {7, 7, 5}}));
    });
    start_puzzle_mode(names[0]);
    settle();
    drag(1, 3, 0, -50);
    settle();
    frames(180);
    EXPECT_TRUE(global.is_puzzle_complete(names[0]));
    EXPECT_TRUE(current_main_menu()) << "the menu, not the cleared board";
    EXPECT_FALSE(global.current_puzzle_game);
    global = new_global_state();
    load_state();
    EXPECT_FALSE(global.current_puzzle_game) << "nor on disk";

    // A record that still holds a cleared board: Resume starts the level after it.
    global.current_puzzle_game = std::make_shared<board_state>(plain_board(names[2], {{0, 0, 0}, {0, 0, 0}}));
    global.current_game_mode = game_mode::puzzle;
    start_game();
    ASSERT_TRUE(current_game());
    EXPECT_EQ(current_game()->view.state->name, names[3]);
}

TEST_F(GameScreen, AStoredGameThatCannotBePlayedFallsBackToTheFirstLevel) {
    // The stored board as a record would hold it: depth -1, cells as text.
    for (const char* bad : {R"({"name":"AABA","mode":"puzzle","num_rows":2,"num_cols":3,"depth":-1,"cells":[]})",
                            R"({"name":"AABA","mode":"puzzle","num_rows":1,"num_cols":1,"depth":1,"cells":["a","b","c","d"]})",
                            R"({"name":"INF","mode":"inf","num_rows":5,"num_cols":5,"depth":3,"cells":[1,2,3,4,5,6,7,8,9,10]})"}) {
        root_scene->remove_all_children();
        auto g = decode_global_state(std::string(R"({"current_game_mode":"puzzle","current_puzzle_game":)") + bad +
                                     R"(,"current_inf_game":)" + bad + "}");
        ASSERT_TRUE(g) << bad;
        global = std::move(*g);
        EXPECT_FALSE(global.current_puzzle_game) << bad;
        EXPECT_FALSE(global.current_inf_game) << bad;
        start_game();
        settle();
        ASSERT_TRUE(current_game()) << bad;
        EXPECT_EQ(current_game()->view.state->name, puzzle_levels()[0]) << bad;
    }
}

TEST_F(GameScreen, TheFirstLevelsByLineNamesTheMakerOfTheBuild) {
    start_puzzle_mode();
    auto gs = current_game();
    ASSERT_TRUE(gs && gs->byline_node);
    auto by = std::dynamic_pointer_cast<text_node>(gs->byline_node->find("text"));
    ASSERT_TRUE(by);
    EXPECT_EQ(by->text(), std::string("by ") + maker_name());
}

TEST_F(GameScreen, RestartResumesAtTheLastSavedMove) {
    start_puzzle_mode(puzzle_levels()[1]);
    settle();
    drag(1, 3, 0, -50);
    settle();
    const auto cells = current_game()->view.state->cells;
    ASSERT_EQ(current_game()->view.state->undo_stack.size(), 1u);
    // A new run: the record from disk, the first screen by it.
    root_scene->remove_all_children();
    global = new_global_state();
    load_state();
    reset_first_update();
    start_game();
    auto gs = current_game();
    EXPECT_EQ(gs->view.state->name, puzzle_levels()[1]);
    EXPECT_EQ(gs->view.state->cells, cells);
    EXPECT_EQ(gs->view.state->undo_stack.size(), 1u);
    settle();
    key('u');
    settle();
    EXPECT_EQ(gs->view.state->cells, levels[puzzle_levels()[1]].cells);
}

// ---- The infinite tutorial ------------------------------------------------------------------------------------

TEST_F(GameScreen, TutorialRunsThroughItsFourSteps) {
    global.have_shown_inf_tutorial.reset();
    start_inf_mode(true);
    auto gs = current_game();
    board_state& s = *gs->view.state;
    ASSERT_EQ(s.inf_onboarding_step, 1);
    EXPECT_EQ(s.is_relaxed(), true);
    ASSERT_TRUE(gs->inf_tutorial_node);
    ASSERT_TRUE(gs->solution_node);
    settle();
    frames(60);
    EXPECT_EQ(gs->solution_step, 1);
    EXPECT_EQ(gs->last_inf_onboarding_step, 1);

    // Step 1: only the prescribed tiles start a drag, and only toward each other.
    press_at(tile(3, 3));
    EXPECT_EQ(gs->drag.start_row, 0);
    release_at(tile(3, 3));
    press_at(tile(1, 2));
    move_to(tile(1, 2) + vec2(20.0f, 0.0f));
    EXPECT_EQ(gs->drag.end_row, 0);
    release_at(tile(1, 2) + vec2(20.0f, 0.0f));
    drag(1, 2, 0, -50);
    settle();
    EXPECT_EQ(s.inf_onboarding_step, 2);
    frames(120);
    EXPECT_TRUE(gs->match_highlight_rect) << "the frame around the waiting group";
    EXPECT_EQ(gs->solution_step, 2);
    EXPECT_EQ(s.score, 1);

    // Step 2: the second prescribed move commits on the waiting group.
    drag(3, 3, 0, -50);
    settle();
    EXPECT_EQ(s.inf_onboarding_step, 3);
    EXPECT_EQ(s.score, 2);
    frames(120);
    EXPECT_FALSE(gs->match_highlight_rect);
    EXPECT_FALSE(gs->solution_step);
    EXPECT_FALSE(gs->is_gameover);
    EXPECT_GE(rest_of_scene(root_scene).drawing, rest_forever) << "no hand to show: the frame loop rests";

    // Steps 3 and 4: any move; the fourth ends the tutorial.
    for (int step = 3; step <= 4 && !gs->is_gameover; ++step) {
        bool moved = false;
        for (int i = 1; i <= 5 && !moved; ++i)
            for (int j = 1; j <= 5 && !moved; ++j)
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    const int i2 = i + di, j2 = j + dj;
                    if (i2 > 5 || j2 > 5 || moved) continue;
                    if (detect_move_matches(s, i, j, i2, j2).empty()) continue;
                    drag(i, j, static_cast<float>(dj) * 50.0f, static_cast<float>(-di) * 50.0f);
                    settle();
                    moved = true;
                }
        ASSERT_TRUE(moved);
    }
    EXPECT_FALSE(s.inf_onboarding_step);
    EXPECT_EQ(global.have_shown_inf_tutorial, true);
    EXPECT_FALSE(gs->solution_node);
    frames(120);
    EXPECT_FALSE(gs->view.main_scene->find("text") == gs->inf_tutorial_node->find("text") &&
                 std::find(gs->view.main_scene->children().begin(), gs->view.main_scene->children().end(),
                           gs->inf_tutorial_node) != gs->view.main_scene->children().end())
        << "the text is gone";
    // The next infinite game is a random board.
    start_inf_mode(false);
    EXPECT_FALSE(current_game()->view.state->inf_onboarding_step);
}

TEST_F(GameScreen, LeavingTheTutorialEarlyKeepsItForNextTime) {
    global.have_shown_inf_tutorial.reset();
    start_inf_mode(false);
    settle();
    drag(1, 2, 0, -50);
    settle();
    start_inf_mode(false);
    EXPECT_EQ(current_game()->view.state->inf_onboarding_step, 1);
    EXPECT_EQ(current_game()->view.state->is_relaxed(), false);
}

// A daily puzzle of an earlier day, so it offers its solution.
std::shared_ptr<board_state> past_daily(const board_state& board) {
    auto daily = std::make_shared<board_state>(board);
    daily->daily_num = 1;
    daily->seed = get_date_seed(daily_today()) - 100;
    daily->solution = std::vector<move>{{1, 3, 2, 3, {}, {}}};
    return daily;
}

TEST_F(GameScreen, SolutionToggleResetsTheBoardAndFollowsTheMoves) {
    auto daily = past_daily(levels[puzzle_levels()[1]]);
    auto gs = continue_game(daily);
    settle();
    const auto start = daily->cells;
    drag(1, 3, 0, -50);
    settle();
    ASSERT_EQ(daily->undo_stack.size(), 1u);
    const float L = win().left;
    press_at(vec2(L + 100, 292));
    EXPECT_EQ(daily->cells, start) << "the board is reset";
    EXPECT_TRUE(daily->undo_stack.empty());
    EXPECT_EQ(gs->solution_step, 1);
    release_at(vec2(L + 100, 292));
    // The hand's move advances it.
    drag(1, 3, 0, -50);
    settle();
    EXPECT_EQ(gs->solution_step, 2);
    // Stop clears it.
    press_at(vec2(L + 100, 292));
    EXPECT_FALSE(gs->solution_step);
}

TEST_F(GameScreen, TheSolutionHandAsksForFramesOnlyWhileItMoves) {
    auto daily = past_daily(levels[puzzle_levels()[1]]);
    auto gs = continue_game(daily);
    settle();
    frames(60);
    EXPECT_GE(rest_of_scene(root_scene).drawing, rest_forever) << "solution off: nothing moves, the loop rests";
    frame(2.0);  // a frame only music or a timer asked for
    EXPECT_GE(rest_of_scene(root_scene).drawing, rest_forever) << "and it asks for no drawn frame after it";

    const float L = win().left;
    press_at(vec2(L + 100, 292));
    release_at(vec2(L + 100, 292));
    ASSERT_EQ(gs->solution_step, 1);
    auto hand = screen_nodes::find_as<sprite_node>(gs->solution_node, "sprite");
    ASSERT_TRUE(hand);
    // Run the frames the loop would: one long frame over each rest the scene reports.
    int passes = 0, rests = 0;
    bool was_seen = false;
    for (int i = 0; i < 600 && passes < 3; ++i) {
        const double r = rest_of_scene(root_scene).drawing;
        ASSERT_LT(r, rest_forever) << "a move to show always comes back";
        if (r > 0) {
            EXPECT_LE(r, 0.5 + 1e-9) << "the pause between two passes";
            ++rests;
        }
        frame(r > 0 ? r : 1.0 / 60.0);
        const bool seen = !gs->solution_node->hidden && hand->color.a > 0.0f;
        if (seen && !was_seen) ++passes;
        was_seen = seen;
    }
    EXPECT_EQ(passes, 3) << "the hand keeps showing the move";
    EXPECT_GE(rests, 2) << "the loop rests between the hand's passes";

    press_at(vec2(L + 100, 292));
    release_at(vec2(L + 100, 292));
    frames(120);
    EXPECT_GE(rest_of_scene(root_scene).drawing, rest_forever) << "stopped: the loop rests again";
}

TEST_F(GameScreen, AHeldStillDragRestsUntilInputOrTheToothItEarned) {
    auto rec = std::make_unique<recording_audio_backend>();
    recording_audio_backend& sounds = *rec;
    set_audio_backend(std::move(rec));
    pcm_data tooth;
    tooth.channels = 1;
    tooth.rate = 1000;
    tooth.samples.assign(300, 0);  // 0.3 s: the next tooth waits that long
    set_effect_sound("windup", sound_buffer::from_pcm("windup", tooth));
    auto windups = [&] {
        int n = 0;
        for (auto& e : sounds.events()) n += e.kind == recording_audio_backend::event::play && e.sound == "windup";
        return n;
    };
    auto rest = [] { return rest_of_scene(root_scene).drawing; };
    auto picture = [] { return render_to_image(root_scene, win().pixel_width, win().pixel_height, vec4(0, 0, 0, 1)); };

    start_puzzle_mode(puzzle_levels()[1]);
    settle();
    frames(5);
    ASSERT_GE(rest(), rest_forever) << "a still board rests";
    auto gs = current_game();
    const vec2 a = tile(1, 2);
    press_at(a);
    EXPECT_EQ(rest(), 0.0) << "the press asks for the frame that reads the pointer again";
    frame();
    EXPECT_GE(rest(), rest_forever) << "held where it was pressed: nothing moves";
    // The pick, then the flip follows the pointer on the next frame, with its first tooth.
    move_to(a + vec2(10.0f, 0.0f));
    EXPECT_EQ(gs->drag.move_amt, 0.0);
    EXPECT_EQ(rest(), 0.0);
    frame();
    EXPECT_GT(gs->drag.move_amt.value_or(0.0), 0.1);
    EXPECT_EQ(rest(), 0.0);
    frame();
    EXPECT_EQ(windups(), 1);
    EXPECT_GE(rest(), rest_forever) << "a still drag with no tooth earned waits for input";
    // A held, still drag draws what the frame before drew: skipping its frames changes nothing.
    const rgba_image before = picture();
    frames(3);
    EXPECT_EQ(picture().pixels, before.pixels);
    EXPECT_EQ(gs->drag.move_amt, std::optional<double>(10.0 / 70.0));

    // Turned on before the tooth's sound is over: the next tooth is earned but waits,
    // and the loop rests until it may sound, not past it.
    move_to(a + vec2(16.0f, 0.0f));
    frame();
    EXPECT_EQ(windups(), 1);
    const double r = rest();
    EXPECT_GT(r, 0.1);
    EXPECT_LE(r, 0.31);
    frame(r);
    for (int i = 0; i < 2 && windups() == 1; ++i) {
        EXPECT_EQ(rest(), 0.0) << "the tooth is due";
        frame();
    }
    EXPECT_EQ(windups(), 2) << "the earned tooth sounds once its time comes";
    EXPECT_GE(rest(), rest_forever);
    release_at(a + vec2(16.0f, 0.0f));
    EXPECT_EQ(rest(), 0.0) << "the flip turns back";
    settle();
    frames(3);
    EXPECT_GE(rest(), rest_forever);

    forget_effect_sounds();
    shutdown_audio();
}

}  // namespace
}  // namespace vt::test
