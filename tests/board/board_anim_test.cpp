// The moving board: flips, removals, highlights, undo and the opening, checked on the
// CPU copy of the mesh.
#include "board_view_fixture.h"

#include "board/board_rules.h"
#include "board/view/shaders.h"

using namespace vt;
using namespace vt::test;

namespace {

// Three 3s in a row above other colours: tile (1, 1) 3 over 5, (1, 2) 3 over 6, (1, 3) 3
// over 4; row 2 plain other colours.
board_state three_in_a_row(int depth = 2) {
    std::vector<std::vector<int>> t = {{3, 5}, {3, 6}, {3, 4}, {7, 9}, {9, 7}, {12, 14}};
    if (depth == 1)
        for (auto& v : t) v.resize(1);
    return uniform_board(2, 3, depth, t);
}

}  // namespace

TEST_F(BoardView, FlipTurnsBothTilesAndRestsAtZero) {
    auto gs = build(random_board(2, 2, 2, 11));
    drag.swappable = true;
    const auto [x1, y1] = get_board_center(*gs, 1, 1);
    const auto [x2, y2] = get_board_center(*gs, 1, 2);
    set_move_ani(*gs, drag, 1, 1, 1, 2, 1.0);
    // At a full flip tile 1's outer near face lies mirrored over tile 2's place, back up.
    const board_vertex* v = ring(*gs, 1, 1, 1);
    EXPECT_NEAR(v[0].vert.x, x2 + gs->tile_r, 1e-3);
    EXPECT_NEAR(v[0].vert.z, -8, 1e-3);
    set_move_ani(*gs, drag, 1, 1, 1, 2, 0.5);
    EXPECT_GT(ring(*gs, 1, 1, 1)[0].vert.z, 10);  // swinging up towards the viewer
    EXPECT_LT(ring(*gs, 1, 2, 1)[0].vert.z, 0);   // the neighbour down beneath it
    set_move_ani(*gs, drag, 1, 1, 1, 2, 0.0);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_TRUE(at_rest(*gs, 1, 1, k));
        EXPECT_TRUE(at_rest(*gs, 1, 2, k));
    }
    // A vertical drag upwards from the lower tile also swings it up.
    set_move_ani(*gs, drag, 2, 1, 1, 1, 0.5);
    EXPECT_GT(ring(*gs, 2, 1, 1)[1].vert.z, 10);  // its bottom-left corner, far from the hinge
    (void)y1;
    (void)y2;
}

TEST_F(BoardView, APairThatMayNotFlipStaysFlat) {
    board_state s = random_board(1, 2, 1, 12);
    s.edge(1, 2, 1, 1) = make_color(3, 13, "tile3");
    auto gs = build(s);
    EXPECT_FALSE(tiles_swappable(*gs, 1, 1, 1, 2));
    drag.swappable = false;
    for (double t : {0.3, 1.0, -0.7}) {
        set_move_ani(*gs, drag, 1, 1, 1, 2, t);
        EXPECT_TRUE(at_rest(*gs, 1, 1, 1));
        EXPECT_TRUE(at_rest(*gs, 1, 2, 1));
    }
}

TEST_F(BoardView, FixedSecondRingStaysFlatWhileTheOuterRingsTurn) {
    board_state s = uniform_board(1, 2, 2, {{3, 5}, {4, 6}});
    set_ring(s, 1, 2, 2, {make_color(6, 13, "tile3"), 6, 6, 6});
    auto gs = build(s);
    drag.swappable = tiles_swappable(*gs, 1, 1, 1, 2);
    ASSERT_TRUE(drag.swappable);
    set_move_ani(*gs, drag, 1, 1, 1, 2, 0.5);
    EXPECT_FALSE(at_rest(*gs, 1, 1, 1));
    EXPECT_TRUE(at_rest(*gs, 1, 1, 2));
    EXPECT_TRUE(at_rest(*gs, 1, 2, 2));
}

TEST_F(BoardView, PendingMatchesLiftAtAFullFlip) {
    // Flipping (2, 1) with (1, 1)... simpler: pending records given by hand.
    auto gs = build(three_in_a_row());
    drag.swappable = true;
    drag.pending_matches = std::vector<match_record>{{1, 1, 1}, {1, 3, 1}};
    set_move_ani(*gs, drag, 1, 1, 2, 1, -1.0);  // a vertical pair, dragged down
    // The other matched tile's ring rises linearly, 30 units at a full flip.
    EXPECT_FLOAT_EQ(near_z(*gs, 1, 3, 1), 30.0f);
    EXPECT_TRUE(at_rest(*gs, 1, 3, 2));
    // Tile 2's ring lands in tile 1's place lifted by 30 (its lift was applied flipped).
    const board_vertex* v = ring(*gs, 2, 1, 1);
    float zmax = -1e9f;
    for (int n = 0; n < 64; ++n) zmax = std::max(zmax, v[n].vert.z);
    EXPECT_NEAR(zmax, 30.0f, 1e-3f);
    set_move_ani(*gs, drag, 1, 1, 2, 1, 0.0);
    EXPECT_TRUE(at_rest(*gs, 1, 3, 1));
    EXPECT_TRUE(at_rest(*gs, 2, 1, 1));
}

TEST_F(BoardView, SwapTilesExchangesCellsAndRedraws) {
    auto gs = build(uniform_board(1, 2, 2, {{3, 5}, {4}}));
    swap_tiles(*gs, 1, 1, 1, 2);
    EXPECT_EQ(tile_rings(*gs->state, 1, 1), (std::vector<int>{4, 0}));
    EXPECT_EQ(tile_rings(*gs->state, 1, 2), (std::vector<int>{3, 5}));
    EXPECT_TRUE(offscreen(*gs, 1, 1, 2));
    EXPECT_TRUE(at_rest(*gs, 1, 2, 2));
    EXPECT_EQ(ring(*gs, 1, 2, 2)[0].color1, 5.0f);
}

TEST_F(BoardView, RemovalLiftsFliesGrowsAndReports) {
    auto gs = build(three_in_a_row());
    int disappear = 0;
    gs->sounds.disappear = [&](board_view&) { ++disappear; };
    std::vector<bool> done;
    ASSERT_TRUE(resolve_matches(*gs, [&](bool clear) { done.push_back(clear); }));
    ASSERT_TRUE(gs->animation);
    EXPECT_FLOAT_EQ(near_z(*gs, 1, 2, 1), 30.0f);  // lifted at the call
    step_animation(*gs, 0.016);                     // first step: clearing test, sound, t = 0
    EXPECT_FALSE(gs->is_clear);
    EXPECT_EQ(disappear, 1);
    EXPECT_FLOAT_EQ(near_z(*gs, 1, 2, 1), 30.0f);
    step_animation(*gs, 0.1);  // flying: t = 0.35
    EXPECT_NEAR(*gs->disappear_t, 0.35, 1e-9);
    EXPECT_GT(near_z(*gs, 1, 2, 1), 30.0f + 1500.0f * 0.5f);
    // The rules resolved the cells before the removal began; the leaving ring is still
    // drawn in its colour while it flies.
    EXPECT_EQ(tile_rings(*gs->state, 1, 2), (std::vector<int>{6, 6}));
    EXPECT_EQ(ring(*gs, 1, 2, 1)[0].color1, 3.0f);
    step_animation(*gs, 0.2);  // t reaches 1: tiles redrawn, growth starts at t = 0
    EXPECT_EQ(tile_rings(*gs->state, 1, 2), (std::vector<int>{6, 6}));
    ASSERT_TRUE(gs->animation);
    // Growth at t = 0: ring 1 (old ring 2) at its old size, a new centre of size zero.
    const auto [cx, cy] = get_board_center(*gs, 1, 2);
    EXPECT_NEAR(ring(*gs, 1, 2, 1)[0].vert.x, cx - gs->tile_r / 2, 1e-3);
    EXPECT_NEAR(ring(*gs, 1, 2, 2)[0].vert.x, cx, 1e-3);
    step_animation(*gs, 0.25);  // t = 0.5, w = 0.25
    EXPECT_NEAR(ring(*gs, 1, 2, 1)[0].vert.x, cx - gs->tile_r * (0.5 + 0.5 * 0.25), 1e-3);
    EXPECT_TRUE(done.empty());
    step_animation(*gs, 0.25);  // growth ends: rest, done
    EXPECT_FALSE(gs->animation);
    EXPECT_EQ(done, (std::vector<bool>{false}));
    EXPECT_TRUE(at_rest(*gs, 1, 2, 1));
    EXPECT_TRUE(at_rest(*gs, 1, 2, 2));
    EXPECT_TRUE(at_rest(*gs, 2, 2, 1));  // untouched tiles stayed put
    (void)cy;
}

TEST_F(BoardView, DepthOneRemovalEmptiesWithoutGrowth) {
    board_state s = three_in_a_row(1);
    auto gs = build(s);
    bool called = false;
    ASSERT_TRUE(resolve_matches(*gs, [&](bool clear) {
        called = true;
        EXPECT_FALSE(clear);
    }));
    step_animation(*gs, 0.0);
    step_animation(*gs, 100);
    EXPECT_FALSE(gs->animation);
    EXPECT_TRUE(called);
    EXPECT_TRUE(offscreen(*gs, 1, 1, 1));
}

TEST_F(BoardView, ClearingRemovalPausesAndStaysClear) {
    auto gs = build(uniform_board(1, 3, 1, {{3}, {3}, {3}}));
    int clearing = 0;
    gs->on_clearing = [&] { ++clearing; };
    std::optional<bool> result;
    ASSERT_TRUE(resolve_matches(*gs, [&](bool clear) { result = clear; }));
    EXPECT_EQ(clearing, 0);
    step_animation(*gs, 0.016);
    EXPECT_TRUE(gs->is_clear);
    EXPECT_EQ(clearing, 1) << "the screen hears once that the board is clearing";
    step_animation(*gs, 1.0 / 3.0 + 0.001);  // fly-away ends (3 per second): the pause starts
    EXPECT_TRUE(is_board_clear(*gs->state));
    step_animation(*gs, 0.3);
    EXPECT_FALSE(result);
    step_animation(*gs, 0.21);
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_FALSE(gs->animation);
    EXPECT_TRUE(gs->is_clear);
    EXPECT_EQ(clearing, 1);
}

TEST_F(BoardView, ForcedFinishRunsTheWholeRemovalInOneFrame) {
    auto gs = build(three_in_a_row(3));
    bool called = false;
    ASSERT_TRUE(resolve_matches(*gs, [&](bool) { called = true; }));
    finish_animation(*gs);
    EXPECT_TRUE(called);
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 3; ++k)
            if (!ring_is_empty(*gs->state, 1, j, k)) {
                EXPECT_TRUE(at_rest(*gs, 1, j, k));
            }
}

TEST_F(BoardView, AdventureRemovalDrawsEachRefillFromTheSupplyOnce) {
    board_state s = uniform_board(1, 3, 2, {{3, 5}, {3, 6}, {3, 7}}, board_mode::adventure);
    s.color_picker = color_picker{};
    s.color_picker->pallet = std::vector<int>{3, 6, 4, 5, 7, 11, 15, 9, 2};
    s.color_picker->bag = {8, 9, 10, 11, 12, 13, 14, 15, 8, 9};
    auto gs = build(s);
    ASSERT_TRUE(resolve_matches(*gs));
    finish_animation(*gs);
    // Three tiles lost their outer ring: three rings drawn, no more.
    EXPECT_EQ(gs->state->color_picker->bag.size(), 7u);
}

TEST_F(BoardView, EndlessBoardEmptiesAWholeStackForGood) {
    board_state s = uniform_board(1, 3, 2, {{3, 3}, {3, 3}, {3, 3}}, board_mode::inf);
    s.color_picker = color_picker{};
    s.color_picker->pallet = std::vector<int>{3, 6, 4, 5, 7, 11, 15, 9, 2};
    s.score = 0;
    auto gs = build(s);
    ASSERT_TRUE(resolve_matches(*gs, [](bool clear) { EXPECT_FALSE(clear); }));
    finish_animation(*gs);
    EXPECT_FALSE(gs->is_clear);  // the endless board never clears
    for (int j = 1; j <= 3; ++j) {
        EXPECT_TRUE(offscreen(*gs, 1, j, 1));
        EXPECT_TRUE(offscreen(*gs, 1, j, 2));
    }
}

TEST_F(BoardView, NoMatchesNoRemoval) {
    auto gs = build(uniform_board(1, 3, 1, {{3}, {5}, {3}}));
    bool called = false;
    EXPECT_FALSE(resolve_matches(*gs, [&](bool) { called = true; }));
    EXPECT_FALSE(gs->animation);
    EXPECT_FALSE(called);
}

TEST_F(BoardView, FeasibleMovesCountAStandingGroup) {
    auto gs = build(uniform_board(1, 3, 1, {{3}, {3}, {3}}));
    EXPECT_TRUE(are_feasible_moves(*gs->state));
    auto none = build(uniform_board(1, 3, 1, {{3}, {5}, {7}}));
    EXPECT_FALSE(are_feasible_moves(*none->state));
}

TEST_F(BoardView, HingesTurnTilesAndRestAtZero) {
    auto gs = build(random_board(2, 2, 3, 13));
    for (int e = 0; e <= 5; ++e) {
        apply_rot_edge(*gs, 1, 1, e, 0.0, glm::vec3(0));
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(at_rest(*gs, 1, 1, k)) << e;
    }
    // Hinge 2 (right), a quarter turn about -y: the left edge swings away from the viewer.
    apply_rot_edge(*gs, 1, 1, 2, pi / 2, std::nullopt);
    const auto [x, y] = get_board_center(*gs, 1, 1);
    EXPECT_NEAR(ring(*gs, 1, 1, 1)[0].vert.x, x + gs->tile_r / 2 - 4, 1e-3);
    EXPECT_NEAR(ring(*gs, 1, 1, 1)[0].vert.z, -4 - 1.5 * gs->tile_r, 1e-3);
    // Hinge 0 (top) with a shift: the bottom edge swings up, then the tile moves back.
    apply_rot_edge(*gs, 1, 1, 0, pi / 2, glm::vec3(0, 0, -80));
    EXPECT_NEAR(ring(*gs, 1, 1, 1)[1].vert.z, -4 + 1.5 * gs->tile_r - 80, 1e-3);
    apply_scale(*gs, 1, 2, glm::vec3(0.5f, 0.5f, 1.0f));
    const auto [x2, y2] = get_board_center(*gs, 1, 2);
    EXPECT_NEAR(ring(*gs, 1, 2, 1)[0].vert.x, x2 - gs->tile_r / 2, 1e-3);
    (void)y;
    (void)y2;
}

TEST_F(BoardView, OpeningSwingsInAndSettles) {
    auto gs = build(random_board(3, 3, 2, 14));
    int chords = 0;
    gs->sounds.matched2 = [&](board_view&) { ++chords; };
    transition_fn rot = get_transition(*gs);
    rot(*gs, 1.0);
    EXPECT_FALSE(at_rest(*gs, 1, 1, 1));
    rot(*gs, 0.0);
    EXPECT_TRUE(at_rest(*gs, 1, 1, 1));
    for (const char* name : {"checkerboard", "fastspin", "horiz_zip", "vert_zip", "merge", "rise1", "vert_split",
                             "horiz_split", "horiz_blinds", "vert_blinds", "horiz_checkered", "vert_checkered",
                             "scale1"}) {
        transition_fn f = make_transition(name, *gs);
        ASSERT_TRUE(f) << name;
        f(*gs, 0.0);
        EXPECT_TRUE(at_rest(*gs, 2, 2, 1)) << name;
    }

    bool ended = false;
    play_opening(*gs, [&] { ended = true; });
    EXPECT_TRUE(gs->running_opening_ani);
    EXPECT_EQ(gs->board_prog->prog, shaders().board2);
    auto bind = std::dynamic_pointer_cast<bind_node>(gs->board_node->find("bind"));
    auto sbind = std::dynamic_pointer_cast<bind_node>(gs->shadow_node->find("bind"));
    frame(*gs, 0.7);  // p = 0.5
    EXPECT_FLOAT_EQ(*bind->get_if<float>("t"), 0.25f);
    EXPECT_FLOAT_EQ(*sbind->get_if<float>("t"), 0.25f);
    for (int n = 0; n < 4 && !ended; ++n) frame(*gs, 0.7);
    EXPECT_TRUE(ended);
    EXPECT_EQ(chords, 1);
    EXPECT_FALSE(gs->running_opening_ani);
    EXPECT_EQ(gs->board_prog->prog, shaders().board);
    EXPECT_EQ(std::dynamic_pointer_cast<cull_node>(gs->shadow_node->find("cullface"))->mode, cull_mode::cw);
    EXPECT_EQ(ring(*gs, 1, 1, 1)[0].rand, 0.0f);
    EXPECT_TRUE(at_rest(*gs, 3, 3, 2));
    EXPECT_FLOAT_EQ(*bind->get_if<float>("t"), 0.0f);
}

TEST_F(BoardView, MatchHighlightFlashesThePendingRingsOnce) {
    auto gs = build(three_in_a_row());
    set_all_rand(*gs, 0.0f);
    drag.swappable = true;
    drag.start_row = 1, drag.start_col = 1, drag.end_row = 2, drag.end_col = 1;
    drag.pending_matches = std::vector<match_record>{{1, 1, 1}, {1, 2, 1}};
    drag.move_amt = -1.0;
    drag.prev_move_amt = -0.9;
    highlight_matches(*gs, drag);
    // (1, 1) after the flip shows tile (2, 1)'s ring 1.
    EXPECT_FLOAT_EQ(ring(*gs, 2, 1, 1)[0].rand, 0.2f);
    EXPECT_FLOAT_EQ(ring(*gs, 1, 1, 1)[0].rand, 0.0f);
    EXPECT_FLOAT_EQ(ring(*gs, 1, 2, 1)[0].rand, 0.2f);
    frame(*gs, 0.06);
    EXPECT_FLOAT_EQ(ring(*gs, 1, 2, 1)[0].rand, 0.0f);
    // Holding the full flip does not flash again.
    drag.prev_move_amt = -1.0;
    highlight_matches(*gs, drag);
    EXPECT_FLOAT_EQ(ring(*gs, 1, 2, 1)[0].rand, 0.0f);
    // No pending matches: nothing.
    drag.prev_move_amt = -0.5;
    drag.pending_matches = std::vector<match_record>{};
    highlight_matches(*gs, drag);
    EXPECT_FLOAT_EQ(ring(*gs, 1, 2, 1)[0].rand, 0.0f);
}

TEST_F(BoardView, FixedBlinkHidesOnlyTheMarkingsAndEndsShown) {
    board_state s = uniform_board(1, 2, 1, {{3}, {4}});
    s.edge(1, 2, 1, 2) = make_color(4, 13, "tile3");
    auto gs = build(s);
    drag.swappable = false;
    drag.start_row = 1, drag.start_col = 1, drag.end_row = 1, drag.end_col = 2;
    drag.move_amt = 0.0;
    highlight_fixed(*gs, drag);
    frame(*gs, 0.01);  // 3t fraction < 0.5: hidden
    EXPECT_EQ(ring(*gs, 1, 2, 1)[2 * 16].color2, 4.0f);
    EXPECT_EQ(ring(*gs, 1, 2, 1)[0].color2, 0.0f);
    frame(*gs, 0.2);
    frame(*gs, 0.01);  // t = 0.21: 3t = 0.63, shown
    EXPECT_EQ(ring(*gs, 1, 2, 1)[2 * 16].color2, 13.0f);
    frame(*gs, 0.15);
    frame(*gs, 0.01);  // t = 0.37: hidden again
    EXPECT_EQ(ring(*gs, 1, 2, 1)[2 * 16].color2, 4.0f);
    drag.move_amt.reset();
    frame(*gs, 0.01);
    EXPECT_EQ(ring(*gs, 1, 2, 1)[2 * 16].color2, 13.0f);
    EXPECT_FALSE(gs->main_scene->has_actions());
    // Only on the pick frame.
    drag.move_amt = 0.1;
    drag.prev_move_amt = 0.0;
    highlight_fixed(*gs, drag);
    EXPECT_FALSE(gs->main_scene->has_actions());
}

TEST_F(BoardView, UndoFliesTheRingsBackWhereTheyWere) {
    // Before the move: (1, 1) 3 over 5, (1, 2) 4, (1, 3) 3, (2, 1) 3. Dragging (2, 1)
    // up onto (1, 1)... keep it simple: a horizontal move of (1, 1) onto (1, 2).
    board_state s = uniform_board(1, 4, 2, {{3, 5}, {4, 6}, {3, 7}, {3, 9}});
    auto gs = build(s);
    int sounds = 0;
    gs->sounds.undo = [&](board_view&) { ++sounds; };
    undo(*gs);  // empty stack: nothing
    EXPECT_EQ(sounds, 0);
    EXPECT_FALSE(gs->animation);

    undo_entry e;
    e.cells = gs->state->cells;
    e.swap = move{1, 1, 1, 2};
    // After the flip (1, 2) holds the 3 that came from (1, 1).
    e.matches = std::vector<match_record>{{1, 2, 1}, {1, 3, 1}, {1, 4, 1}};
    swap_tiles(*gs, 1, 1, 1, 2);
    gs->state->undo_stack.push_back(e);
    set_ring(*gs->state, 1, 3, 1, {7, 7, 7, 7});  // pretend the removal ran
    undo(*gs);
    EXPECT_TRUE(gs->state->undo_stack.empty());
    EXPECT_EQ(gs->state->cells, e.cells);
    EXPECT_EQ(sounds, 1);
    EXPECT_FLOAT_EQ(ring(*gs, 1, 4, 2)[0].rand, 1.0f);  // the flash starts full
    step_animation(*gs, 0.05);                           // t = 0.2
    // The dragged tile's ring flies in at its own place (1, 1), not at (1, 2).
    EXPECT_GT(near_z(*gs, 1, 1, 1), 100.0f);
    EXPECT_TRUE(at_rest(*gs, 1, 2, 1));
    EXPECT_GT(near_z(*gs, 1, 3, 1), 100.0f);
    EXPECT_TRUE(at_rest(*gs, 1, 1, 2));
    frame(*gs, 0.1);
    EXPECT_NEAR(ring(*gs, 1, 4, 2)[0].rand, 0.7f, 1e-5);
    finish_animation(*gs);
    EXPECT_TRUE(at_rest(*gs, 1, 1, 1));
    EXPECT_TRUE(at_rest(*gs, 1, 3, 1));
    frame(*gs, 1.0);
    EXPECT_FLOAT_EQ(ring(*gs, 1, 4, 2)[0].rand, 0.0f);
}

TEST_F(BoardView, UndoAllReturnsToTheFirstBoard) {
    auto gs = build(uniform_board(1, 3, 1, {{3}, {4}, {5}}));
    int sounds = 0;
    gs->sounds.undo = [&](board_view&) { ++sounds; };
    undo_all(*gs);
    EXPECT_EQ(sounds, 0);
    const std::vector<edge_value> first = gs->state->cells;
    undo_entry a;
    a.cells = first;
    gs->state->undo_stack.push_back(a);
    swap_tiles(*gs, 1, 1, 1, 2);
    undo_entry b;
    b.cells = gs->state->cells;
    gs->state->undo_stack.push_back(b);
    swap_tiles(*gs, 1, 2, 1, 3);
    undo_all(*gs);
    EXPECT_EQ(gs->state->cells, first);
    EXPECT_TRUE(gs->state->undo_stack.empty());
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(ring(*gs, 1, 1, 1)[0].color1, 3.0f);
    EXPECT_FALSE(gs->animation);
}

TEST_F(BoardView, UnpairedDotsBlinkWhilePairedOnesStay) {
    board_state s = uniform_board(1, 3, 1, {{3}, {3}, {5}});
    const int dot = make_color(3, 7, "tile2");
    s.edge(1, 1, 1, 2) = dot;  // faces (1, 2)'s equal dot: paired
    s.edge(1, 2, 1, 0) = dot;
    s.edge(1, 2, 1, 1) = dot;  // faces the border: unpaired
    auto gs = build(s);
    drag.swappable = true;
    drag.start_row = 1, drag.start_col = 1, drag.end_row = 1, drag.end_col = 2;
    drag.move_amt = 0.0;
    highlight_unpaired_dots(*gs, drag);
    frame(*gs, 0.01);
    EXPECT_EQ(ring(*gs, 1, 2, 1)[1 * 16].color2, 3.0f);  // hidden: the base colour
    EXPECT_EQ(ring(*gs, 1, 2, 1)[0].color2, 7.0f);       // paired: shown
    EXPECT_EQ(ring(*gs, 1, 1, 1)[2 * 16].color2, 7.0f);
    drag.move_amt.reset();
    frame(*gs, 0.01);
    EXPECT_EQ(ring(*gs, 1, 2, 1)[1 * 16].color2, 7.0f);
    EXPECT_FALSE(gs->main_scene->has_actions());
}
