#include <gtest/gtest.h>

#include "board/board_rules.h"
#include "board/palette.h"
#include "generator/puzzle_generator.h"

namespace vt {
namespace {

board_state empty_board(int rows, int cols, int depth) {
    board_state b;
    b.mode = board_mode::puzzle;
    b.name = "GEN";
    b.num_rows = rows;
    b.num_cols = cols;
    b.depth = depth;
    b.match_sz = 3;
    b.cells.assign(b.cell_count(), 0);
    return b;
}

// The plainest valid parameters: no dots, fixed rings or non-obvious flips, and no density limit.
// Tests then switch on just the feature they need.
generator_params plain_params(double fill = 0.6, int colors = 5) {
    generator_params p;
    p.target_fill_ratio = fill;
    p.max_colors = colors;
    p.dot_chance = 0.0;
    p.fixed_chance = 0.0;
    p.max_fixed = 0;
    p.non_obvious_swap_chance = 0.0;
    return p;
}

// ---- Candidate shapes ------------------------------------------------------------

TEST(CandidateShapes, EveryFittingPlacementOnAnEmptyBoard) {
    board_state b = empty_board(4, 5, 1);
    random_source r(1);
    gen_attempt g = make_attempt(b, plain_params(0.3), r);
    const auto list = gen_candidate_shapes(g, generator_templates(), {});
    std::size_t expected = 0;
    // A template fits once per row offset and column offset. One that is 1 high and 3 wide has (4
    // - 1 + 1) x (5 - 3 + 1) = 12 places on this board.
    for (const auto& t : generator_templates()) expected += static_cast<std::size_t>((4 - t.height + 1) * (5 - t.width + 1));
    EXPECT_EQ(list.size(), expected);
    // Built in template, then row offset, then column offset order.
    EXPECT_EQ(list[0]->tmpl, &generator_templates()[0]);
    EXPECT_EQ(list[0]->row_os, 0);
    EXPECT_EQ(list[1]->col_os, 1);
    // The first template is three wide, so five columns allow offsets 0, 1 and 2; the fourth entry
    // is the first on the next row. A random pick indexes this list, so reordering it would change
    // the board a seed gives.
    EXPECT_EQ(list[3]->row_os, 1);
}

TEST(CandidateShapes, NothingFitsOnTinyBoards) {
    for (auto [rows, cols] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{1, 1}}) {
        board_state b = empty_board(rows, cols, 1);
        random_source r(1);
        // A fill target of 0 keeps the pruning by fill ratio out of play, so an empty list can
        // only mean that nothing fits.
        gen_attempt g = make_attempt(b, plain_params(0.0), r);
        EXPECT_TRUE(gen_candidate_shapes(g, generator_templates(), {}).empty()) << rows << "x" << cols;
    }
    // On 2 x 2 the four small L shapes and the square fit, but no second shape can
    // join any of them (see GenPuzzle.ABoardWhereNothingFitsEndsWithoutTiles).
    board_state b = empty_board(2, 2, 1);
    random_source r(1);
    gen_attempt g = make_attempt(b, plain_params(0.0), r);
    EXPECT_EQ(gen_candidate_shapes(g, generator_templates(), {}).size(), 5u);
}

TEST(CandidateShapes, PrunedWhenTheFillRatioIsOutOfReach) {
    // One row of five: shapes of three and four reach all five tiles, but a fill by
    // whole shapes leaves one over, so 4/5 is the best the board can do.
    board_state b = empty_board(1, 5, 1);
    random_source r(1);
    gen_attempt g = make_attempt(b, plain_params(0.8), r);
    // Three places for the row of three and two for the row of four make five. At 0.8 the target
    // is 4 of 5 tiles, exactly within reach.
    EXPECT_EQ(gen_candidate_shapes(g, generator_templates(), {}).size(), 5u);
    // 0.81 of five tiles is 4.05, more than the 4 that whole shapes can cover, so the complete
    // list is dropped.
    g.target_fill_ratio = 0.81;
    EXPECT_TRUE(gen_candidate_shapes(g, generator_templates(), {}).empty());
}

TEST(CandidateShapes, LaterShapesTouchCoveredTilesAndAvoidFullAndExcludedOnes) {
    board_state b = empty_board(4, 4, 1);
    random_source r(3);
    gen_attempt g = make_attempt(b, plain_params(0.3), r);
    // Placing a shape takes its colours from this list, so it must be filled before
    // set_shape_cells is called.
    g.pallet = make_pallet(r, 5);
    auto first = std::make_shared<gen_shape>();
    first->tmpl = &generator_templates()[0];  // ### at row 1, columns 1..3
    ASSERT_TRUE(set_shape_cells(g, *first));
    std::vector<shape_ptr> step{first};
    const auto list = gen_candidate_shapes(g, generator_templates(), step);
    ASSERT_FALSE(list.empty());
    for (const auto& sh : list) {
        bool touches = false;
        for (const auto& t : sh->tmpl->tiles) {
            const int r0 = t.row + sh->row_os, c0 = t.col + sh->col_os;
            // The board has a single ring, so a tile covered once is full and cannot be used
            // again.
            EXPECT_FALSE(r0 == 1 && c0 <= 3) << "a candidate lies on the first shape";
            // Only the four side neighbours count as touching; a corner contact would not do.
            for (auto [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
                if (r0 + dr == 1 && c0 + dc >= 1 && c0 + dc <= 3) touches = true;
        }
        EXPECT_TRUE(touches);
    }
}

// ---- Placing and withdrawing ---------------------------------------------------------

// Stacks random placements (fixed rings and dots included) and withdraws them in
// reverse order: every withdrawal gives back exactly the cells and counts before it.
TEST(PlaceAndWithdraw, WithdrawalRestoresTheBoardExactly) {
    for (int depth = 1; depth <= 3; ++depth) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            board_state b = empty_board(5, 5, depth);
            random_source r(seed);
            // Turns on fixed rings, dots and non-obvious flips together, so withdrawal also has to
            // restore the counters and not just the cells.
            generator_params p = plain_params(0.3, 6);
            p.fixed_chance = 0.3;
            p.max_fixed = 3;
            p.dot_chance = 0.7;
            p.non_obvious_swap_chance = 0.1;
            gen_attempt g = make_attempt(b, p, r);
            g.pallet = make_pallet(r, 6);
            struct snap {
                std::vector<int> cells;
                std::vector<std::vector<int>> depths;
                int covered, fixed, dots;
            };
            std::vector<std::pair<shape_ptr, snap>> placed;
            for (int n = 0; n < 8; ++n) {
                std::vector<shape_ptr> none;
                auto cands = gen_candidate_shapes(g, generator_templates(), none);
                if (cands.empty()) break;
                // Taken by value before the placement; it is the state that withdrawing this shape
                // must bring back.
                snap before{b.cells, g.depths, g.num_covered, g.fixed_count, g.dot_count};
                shape_ptr sh = place_shape(g, cands);
                // A failed placement is not recorded. If it left anything on the board, the later
                // snapshots would contain it too, and only the final check for a clear board would
                // notice.
                if (!sh) continue;
                // 3 is the max_fixed set above; the count must never pass it, whatever the fixed
                // chance draws.
                EXPECT_LE(g.fixed_count, 3);
                placed.push_back({sh, before});
            }
            // Shapes can lie on top of each other, so the last one placed has to come off first.
            for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
                undo_place(g, *it->first);
                ASSERT_EQ(b.cells, it->second.cells) << "depth " << depth << " seed " << seed;
                ASSERT_EQ(g.depths, it->second.depths);
                ASSERT_EQ(g.num_covered, it->second.covered);
                ASSERT_EQ(g.fixed_count, it->second.fixed);
                ASSERT_EQ(g.dot_count, it->second.dots);
            }
            EXPECT_TRUE(is_board_clear(b));
        }
    }
}

TEST(PlaceAndWithdraw, ANewShapeTakesAColourItsTilesAndNeighboursDoNotShow) {
    board_state b = empty_board(3, 4, 2);
    random_source r(9);
    gen_attempt g = make_attempt(b, plain_params(0.3, 3), r);
    // Three colours only, so the two that are ruled out below leave exactly one.
    g.pallet = {4, 5, 6};
    // Tiles around row 2, columns 1..3 show colours 4 and 5 already.
    insert_ring(b, 1, 1, {4, 4, 4, 4});
    insert_ring(b, 2, 4, {5, 5, 5, 5});
    auto sh = std::make_shared<gen_shape>();
    sh->tmpl = &generator_templates()[0];
    // Moves the row of three from row 1 to row 2. The ring at 1/1 then lies above its first tile
    // and the one at 2/4 to the right of its last.
    sh->row_os = 1;
    ASSERT_TRUE(set_shape_cells(g, *sh));
    EXPECT_TRUE(sh->colors.empty());
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(b.edge(2, j, 1, 0), 6);
        EXPECT_EQ(b.edge(2, j, 2, 0), 6);  // the filler ring of a fresh tile
        // The depth counts placed rings only: the filler beneath is in the cells but adds nothing.
        EXPECT_EQ(g.depth_at(2, j), 1);
    }
    // Its colour list is spent: a second placement of the same candidate fails.
    EXPECT_FALSE(set_shape_cells(g, *sh));
}

TEST(PlaceAndWithdraw, DrawCountsOfAPlacement) {
    // A fresh shape with n colours shuffles them (n - 1 draws), makes no fixed test
    // when max_fixed is 0, and always draws for the dot test, even at chance 0.
    board_state b = empty_board(3, 3, 1);
    // The mirror has the same seed and is advanced by the expected number of draws; the next
    // values agree only if the placement made just as many.
    random_source r(77), mirror(77);
    gen_attempt g = make_attempt(b, plain_params(0.3, 5), r);
    g.pallet = {1, 3, 5, 6, 9};
    auto sh = std::make_shared<gen_shape>();
    sh->tmpl = &generator_templates()[0];
    ASSERT_TRUE(set_shape_cells(g, *sh));
    // Five palette colours need 4 draws to shuffle, and the dot test adds 1.
    for (int i = 0; i < 4 + 1; ++i) mirror.next_u64();
    EXPECT_EQ(r.next_u64(), mirror.next_u64());

    // With max_fixed above the count, one fixed test per tile, plus marking draws.
    board_state b2 = empty_board(3, 3, 1);
    random_source r2(78), m2(78);
    generator_params p = plain_params(0.3, 5);
    p.max_fixed = 8;
    p.fixed_chance = 0.0;
    gen_attempt g2 = make_attempt(b2, p, r2);
    g2.pallet = {1, 3, 5, 6, 9};
    auto sh2 = std::make_shared<gen_shape>();
    sh2->tmpl = &generator_templates()[0];
    ASSERT_TRUE(set_shape_cells(g2, *sh2));
    // The same 4 and 1, plus one fixed test for each of the three tiles, make 8. At a chance of 0
    // no tile turns fixed, so there are no marking draws to count.
    for (int i = 0; i < 4 + 3 + 1; ++i) m2.next_u64();
    EXPECT_EQ(r2.next_u64(), m2.next_u64());
}

TEST(PlaceAndWithdraw, DotPairFacesWithinTheShape) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        board_state b = empty_board(4, 4, 1);
        random_source r(seed);
        gen_attempt g = make_attempt(b, plain_params(0.3, 4), r);
        g.pallet = {1, 3, 5, 6};
        gen_shape sh;
        sh.tmpl = &generator_templates()[16];  // the square
        // Both offsets are 1, which puts the square on rows 2 and 3 and columns 2 and 3, the tiles
        // scanned below.
        sh.row_os = 1;
        sh.col_os = 1;
        // Raised to certainty, so each of the 30 seeds has to place a dot pair.
        g.dot_chance = 1.0;
        ASSERT_TRUE(set_shape_cells(g, sh));
        EXPECT_EQ(sh.num_dots, 1);
        int dots = 0;
        for (int i = 2; i <= 3; ++i)
            for (int j = 2; j <= 3; ++j)
                for (int e = 0; e < 4; ++e)
                    if (color_is_dot(b.edge(i, j, 1, e))) ++dots;
        // num_dots counts pairs, so its 1 stands for two marked edges that face each other inside
        // the square.
        EXPECT_EQ(dots, 2);
        // The pair still links, so the square matches as one group.
        EXPECT_EQ(detect_matches(b).size(), 4u);
    }
}

TEST(Density, LargestThreeByThreeWindow) {
    board_state b = empty_board(4, 4, 1);
    random_source r(1);
    gen_attempt g = make_attempt(b, plain_params(), r);
    EXPECT_EQ(compute_max_density(g), 0);
    g.depth_at(1, 1) = 1;
    g.depth_at(3, 3) = 1;
    g.depth_at(4, 4) = 1;
    // The window at 1/1 holds 1/1 and 3/3, the one at 2/2 holds 3/3 and 4/4, and none holds all
    // three tiles.
    EXPECT_EQ(compute_max_density(g), 2);
    board_state narrow = empty_board(2, 8, 1);
    gen_attempt g2 = make_attempt(narrow, plain_params(), r);
    g2.depth_at(1, 1) = 1;
    // With two rows no 3 x 3 window fits, so the result is 0 although a tile is covered.
    EXPECT_EQ(compute_max_density(g2), 0);
}

// ---- Flips taken back ------------------------------------------------------------------

TEST(Flips, TakingBackAndWithdrawingAFlipRestoresCellsCountsAndSolution) {
    board_state b = empty_board(4, 4, 2);
    random_source r(5);
    gen_attempt g = make_attempt(b, plain_params(0.3, 5), r);
    g.pallet = {1, 3, 5, 6, 9};
    auto a = std::make_shared<gen_shape>();
    a->tmpl = &generator_templates()[0];
    ASSERT_TRUE(set_shape_cells(g, *a));
    auto c = std::make_shared<gen_shape>();
    c->tmpl = &generator_templates()[0];
    // The second shape lies directly below the first, so the step has two matches side by side.
    c->row_os = 1;
    ASSERT_TRUE(set_shape_cells(g, *c));
    tile_set matched;
    std::vector<shape_ptr> both{a, c};
    // Fills matched with the tiles of both shapes when the matches found are exactly those shapes.
    // The candidate flips are built from that set, so this has to come first.
    ASSERT_TRUE(shapes_same(detect_matches(b), both, matched));
    auto cands = gen_candidate_swaps(g, matched);
    ASSERT_FALSE(cands.empty());
    for (const auto& m : cands) {
        // A flip is always written from the upper or left tile to the lower or right one, so a
        // pair does not appear in both directions.
        EXPECT_TRUE(m.row2 == m.row1 + 1 || m.col2 == m.col1 + 1);
        // At least one end must be a matched tile; a flip elsewhere would leave the matches
        // standing.
        EXPECT_TRUE(matched.count(tile_key(m.row1, m.col1)) || matched.count(tile_key(m.row2, m.col2)));
    }
    const auto cells = b.cells;
    const auto depths = g.depths;
    // Changes the cells and adds the move to the attempt's solution; undo_swap needs that same
    // move to reverse both.
    const move m = do_swap(g, cands);
    EXPECT_EQ(g.solution.size(), 1u);
    EXPECT_TRUE(detect_matches(b).empty()) << "a usual flip taken back leaves no match";
    undo_swap(g, m);
    EXPECT_EQ(b.cells, cells);
    EXPECT_EQ(g.depths, depths);
    EXPECT_TRUE(g.solution.empty());
}

// ---- The whole call ----------------------------------------------------------------------

TEST(GenPuzzle, SameSeedsSameBoard) {
    for (int depth = 1; depth <= 3; ++depth) {
        board_state a = empty_board(6, 6, depth), b = empty_board(6, 6, depth);
        // Each call gets its own pair of sources, since generating advances them. Sharing one
        // would start the second board from a different point.
        random_source ra(42), rb(42), pa(7), pb(7);
        gen_puzzle(a, plain_params(0.6), ra, &pa);
        gen_puzzle(b, plain_params(0.6), rb, &pb);
        EXPECT_EQ(a, b);
        ASSERT_TRUE(a.solution.has_value());
        EXPECT_FALSE(a.solution->empty());
    }
}

TEST(GenPuzzle, FieldsBesidesTheBoardAreLeftAlone) {
    board_state b = empty_board(5, 5, 2);
    b.name = "DAILY-1-1";
    b.daily_num = 1;
    b.seed = 100;
    b.version = 2;
    random_source r(1);
    gen_puzzle(b, plain_params(0.5), r, nullptr);
    EXPECT_EQ(b.name, "DAILY-1-1");
    EXPECT_EQ(b.daily_num, 1);
    EXPECT_EQ(b.seed, 100);
    EXPECT_EQ(b.version, 2);
    EXPECT_EQ(b.mode, board_mode::puzzle);
}

TEST(GenPuzzle, AFixedChanceThatCannotBeMetRunsAllElevenAttempts) {
    board_state b = empty_board(5, 5, 1);
    random_source r(3);
    generator_params p = plain_params(0.5);
    // A chance above 0 asks for fixed rings while the limit of 0 forbids them, so no attempt can
    // be accepted and the last one is kept as it is.
    p.fixed_chance = 0.2;
    p.max_fixed = 0;
    gen_report rep;
    gen_puzzle(b, p, r, nullptr, &rep);
    EXPECT_EQ(rep.attempts, 11);
    EXPECT_FALSE(rep.accepted);
    EXPECT_TRUE(rep.found);  // the eleventh stands: a solvable board without fixed rings
    ASSERT_TRUE(b.solution.has_value());
    EXPECT_FALSE(b.solution->empty());
}

TEST(GenPuzzle, ABoardWhereNothingFitsEndsWithoutTiles) {
    board_state b = empty_board(2, 2, 1);
    // The report tells two outcomes apart: found says that there is a solvable board, accepted
    // that it met the requirements as well. Here not even the first is reached.
    random_source r(3);
    gen_report rep;
    gen_puzzle(b, plain_params(0.5), r, nullptr, &rep);
    EXPECT_EQ(rep.attempts, 11);
    EXPECT_FALSE(rep.found);
    EXPECT_TRUE(is_board_clear(b));
    EXPECT_TRUE(!b.solution || b.solution->empty());
}

TEST(GenPuzzle, DeepBoardsHaveATileOfFullDepth) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        board_state b = empty_board(5, 5, 3);
        random_source r(seed);
        gen_report rep;
        gen_puzzle(b, plain_params(0.5, 5), r, nullptr, &rep);
        // Only an accepted board is held to full depth; one kept after the last attempt is
        // skipped.
        if (!rep.accepted) continue;
        EXPECT_EQ(b.depth, 3);
    }
}

TEST(GenPuzzle, ImpossibleInputsFailClearly) {
    struct bad_case {
        const char* what;
        std::function<void(board_state&, generator_params&)> spoil;
    };
    const bad_case cases[] = {
        {"max_colors", [](board_state&, generator_params& p) { p.max_colors = 11; }},
        {"max_colors", [](board_state&, generator_params& p) { p.max_colors = 0; }},
        {"at least 2", [](board_state&, generator_params& p) { p.max_colors = 1; p.dot_chance = 0.2; }},
        {"at least 2", [](board_state&, generator_params& p) { p.max_colors = 1; p.fixed_chance = 0.1; p.max_fixed = 2; }},
        {"target_fill_ratio", [](board_state&, generator_params& p) { p.target_fill_ratio.reset(); }},
        {"never be reached", [](board_state&, generator_params& p) { p.target_fill_ratio = 1.2; }},
        {"max_fixed", [](board_state&, generator_params& p) { p.max_fixed.reset(); }},
        {"non_obvious_swap_chance", [](board_state&, generator_params& p) { p.non_obvious_swap_chance.reset(); }},
        {"puzzle", [](board_state& b, generator_params&) { b.mode = board_mode::inf; }},
        {"row", [](board_state& b, generator_params&) { b.num_rows = 0; }},
    };
    for (const auto& c : cases) {
        board_state b = empty_board(5, 5, 2);
        generator_params p = plain_params();
        c.spoil(b, p);
        random_source r(1);
        try {
            gen_puzzle(b, p, r, nullptr);
            ADD_FAILURE() << "accepted a bad input: " << c.what;
        } catch (const generator_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
    // With one ring the non-obvious chance is never read, so it may be left out.
    board_state flat = empty_board(5, 5, 1);
    generator_params p = plain_params();
    p.non_obvious_swap_chance.reset();
    random_source r(1);
    EXPECT_NO_THROW(gen_puzzle(flat, p, r, nullptr));
}

TEST(GenPuzzle, BoardPrinter) {
    board_state b = empty_board(2, 3, 1);
    b.edge(1, 1, 1, 0) = 12;
    b.edge(1, 2, 1, 0) = 265;
    b.edge(2, 3, 1, 0) = 1865;
    // Each tile takes three characters and a clear one prints as a dot. Only the first edge of
    // each tile is set here, and that is enough to have it shown.
    EXPECT_EQ(print_board_layer(b), std::string(21, '-') + "\nC  5* .  \n.  .  5* \n");
    move m;
    m.row1 = 1;
    m.col1 = 2;
    m.row2 = 2;
    m.col2 = 2;
    b.solution = std::vector<move>{m};
    // Moves are numbered from 1, and each tile is written as row/column.
    EXPECT_EQ(print_solution(b), "MOVE 1: 1/2 -> 2/2\n");
}

}  // namespace
}  // namespace vt
