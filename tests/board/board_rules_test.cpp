#include <gtest/gtest.h>

#include "board/board_rules.h"
#include "platform/random.h"
#include "tests/board/board_fixtures.h"

namespace vt {
namespace {

using test::get_ring;
using test::positions;
using test::set_ring;
using test::tile_rings;
using test::uniform_board;
using P = std::vector<std::pair<int, int>>;

// ---------------------------------------------------------------- edge code

TEST(EdgeCode, EncodersAndDecoders) {
    // The second colour counts in steps of 20 above the base, and a fixed mark adds 1600: 13 * 20
    // + 5 = 265 and 1600 + 265 = 1865. An unknown mask name encodes like tile2.
    EXPECT_EQ(make_color(5, 13, "tile1"), 5);
    EXPECT_EQ(make_color(5, 13, "tile2"), 265);
    EXPECT_EQ(make_color(5, 13, "tile3"), 1865);
    EXPECT_EQ(make_color(5, 13, "whatever"), 265);
    EXPECT_EQ(display_color2(1865), 13);
    EXPECT_EQ(display_color1(1865), 5);
    // Between neighbouring tiles a dot matches with its mark on, so 265 stays 265, while a fixed
    // edge matches by its base colour 5. Between the rings of one tile both come down to the base.
    EXPECT_EQ(outer_match_color(265), 265);
    EXPECT_EQ(outer_match_color(1865), 5);
    EXPECT_EQ(inner_match_color(265), 5);
    EXPECT_EQ(inner_match_color(1865), 5);
    // The limits themselves carry no mark. The loops below make dots from 1 * 20 + 1 = 21 to 19 *
    // 20 + 19 = 399, and fixed edges from 1621 to 1999.
    EXPECT_FALSE(color_is_dot(20));
    EXPECT_FALSE(color_is_dot(400));
    EXPECT_FALSE(color_is_fixed(1600));
    EXPECT_FALSE(color_is_fixed(2000));
    EXPECT_STREQ(color_mask_sprite(0), "tile0");
    EXPECT_STREQ(color_mask_sprite(7), "tile1");
    // The sprite choice includes the lower limits: 20 already gives tile2 and 400 tile3, although
    // color_is_dot is false for both.
    EXPECT_STREQ(color_mask_sprite(20), "tile2");
    EXPECT_STREQ(color_mask_sprite(400), "tile3");
    // Every base and second colour decodes back, and the kind tests hold exactly.
    for (int b = 1; b <= 19; ++b)
        for (int c = 1; c <= 19; ++c) {
            for (const char* mask : {"tile1", "tile2", "tile3"}) {
                const int v = make_color(b, c, mask);
                const std::string m = mask;
                EXPECT_EQ(display_color1(v), b);
                EXPECT_EQ(display_color2(v), m == "tile1" ? 0 : c);
                EXPECT_EQ(color_is_dot(v), m == "tile2");
                EXPECT_EQ(color_is_fixed(v), m == "tile3");
            }
        }
}

TEST(Cells, RingIndexAndPredicates) {
    board_state s = uniform_board(1, 6, 1, {{1}, {2}, {3}, {4}, {5}, {6}});
    std::vector<int> starts;
    for (int j = 1; j <= 6; ++j) starts.push_back(get_ring_index(s, 1, j, 1));
    EXPECT_EQ(starts, (std::vector<int>{1, 5, 9, 13, 17, 21}));
    board_state t = uniform_board(3, 4, 3, std::vector<std::vector<int>>(12, {1, 2, 3}));
    // The index counts edges from 1, four to a ring, so the last ring starts three before the last
    // cell: 144 - 3 = 141.
    EXPECT_EQ(get_ring_index(t, 3, 4, 3), 3 * 4 * 3 * 4 - 3);

    // A ring whose left edge is 0 is empty whatever its other edges hold.
    board_state e = uniform_board(1, 2, 2, {{}, {}});
    set_ring(e, 1, 1, 1, {0, 5, 5, 5});
    set_ring(e, 1, 2, 2, {0, 7, 7, 7});
    EXPECT_TRUE(ring_is_empty(e, 1, 1, 1));
    EXPECT_TRUE(tile_is_empty(e, 1, 1));
    EXPECT_TRUE(is_board_clear(e));
    EXPECT_EQ(get_tile_depth(e, 1, 1), 0);

    board_state m = uniform_board(1, 3, 2, {{5, 7}, {5, 7}, {5, 7}});
    EXPECT_TRUE(tiles_are_same(m, 1, 1, 1, 2));
    m.edge(1, 2, 1, 2) = 265;  // only a dot mark differs
    EXPECT_FALSE(tiles_are_same(m, 1, 1, 1, 2));
    m.edge(1, 3, 2, 3) = 1607;  // a fixed edge in the centre ring only
    EXPECT_TRUE(tile_has_fixed(m, 1, 3));
    EXPECT_FALSE(tile_has_fixed(m, 1, 1));
    EXPECT_EQ(get_tile_depth(m, 1, 1), 2);
    EXPECT_FALSE(is_board_clear(m));
    clear_board(m);
    EXPECT_TRUE(is_board_clear(m));
    EXPECT_EQ(m.cells, std::vector<int>(24, 0));
}

// ---------------------------------------------------------------- detection

struct detect_case {
    const char* what;
    board_state board;
    // Positions in the order detection visits them, so a case fails on a changed order as well as
    // on a changed group.
    P expected;
};

TEST(Detection, VisitOrderAndGroups) {
    std::vector<detect_case> cases;
    cases.push_back({"one row of four", uniform_board(1, 4, 1, {{5}, {5}, {5}, {5}}), {{1, 1}, {1, 2}, {1, 3}, {1, 4}}});
    // The rows are 5 5 7 and 5 7 7. The 5s come first because (1, 1) is met first; (1, 2) is a
    // dead end, so the walk returns and takes (2, 1).
    cases.push_back({"two groups in first-tile order", uniform_board(2, 3, 1, {{5}, {5}, {7}, {5}, {7}, {7}}),
                     {{1, 1}, {1, 2}, {2, 1}, {1, 3}, {2, 3}, {2, 2}}});
    // The walk goes deep before it goes wide and steps sideways before it steps down, which turns
    // nine equal tiles into a snake.
    cases.push_back({"snake", uniform_board(3, 3, 1, std::vector<std::vector<int>>(9, {1})),
                     {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 2}, {2, 1}, {3, 1}, {3, 2}, {3, 3}}});
    // The rows are 2 3 3 3 and 2 2 4 4. match_sz is 3, so the two 4s are left out while the groups
    // of 2s and 3s are both reported.
    cases.push_back({"a pair is too small",
                     uniform_board(2, 4, 1, {{2}, {3}, {3}, {3}, {2}, {2}, {4}, {4}}),
                     {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}, {1, 4}}});
    {
        board_state s = uniform_board(1, 3, 1, {{1865}, {5}, {1865}});
        cases.push_back({"fixed links by base colour", s, {{1, 1}, {1, 2}, {1, 3}}});
    }
    {
        // An empty tile surrounded by a group never joins it.
        board_state s = uniform_board(3, 3, 1, {{5}, {5}, {5}, {5}, {}, {5}, {5}, {5}, {5}});
        cases.push_back({"hole", s, {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}}});
    }
    {
        // Links of one group may differ in colour: a tile whose edges differ joins them.
        board_state s = uniform_board(1, 4, 1, {{5}, {5}, {7}, {7}});
        // This tile links left through its 5 and right through its 7, so the pairs (5, 5) and (7,
        // 7) join into one group of four.
        set_ring(s, 1, 2, 1, {5, 5, 7, 5});
        set_ring(s, 1, 3, 1, {7, 7, 7, 7});
        cases.push_back({"mixed links", s, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}});
    }
    for (auto& c : cases) EXPECT_EQ(positions(detect_matches(c.board)), c.expected) << c.what;
}

TEST(Detection, DotExclusion) {
    // Four 5s; the second tile's right and the third's left edge hold the dot 265.
    board_state paired = uniform_board(1, 4, 1, {{5}, {5}, {5}, {5}});
    paired.edge(1, 2, 1, 2) = 265;
    paired.edge(1, 3, 1, 0) = 265;
    EXPECT_EQ(detect_matches(paired).size(), 4u);

    board_state unpaired = paired;
    unpaired.edge(1, 3, 1, 0) = 5;
    // Tile 2's dot now faces a plain 5, so tile 2 drops out. Tile 1 is left alone and tiles 3 and
    // 4 are only a pair, so no group reaches three.
    EXPECT_TRUE(detect_matches(unpaired).empty());
    // With the second argument true the dots neither exclude a tile nor break a link, and all four
    // tiles match.
    EXPECT_EQ(detect_matches(unpaired, true).size(), 4u);
    EXPECT_EQ(detect_matches(paired, true).size(), 4u);

    // Exclusion repeats: tile 2 first, then tile 1 whose dot now faces a marked tile.
    board_state chain = uniform_board(1, 5, 1, std::vector<std::vector<int>>(5, {5}));
    chain.edge(1, 1, 1, 2) = 265;
    chain.edge(1, 2, 1, 0) = 265;
    chain.edge(1, 2, 1, 2) = 265;
    EXPECT_EQ(positions(detect_matches(chain)), (P{{1, 3}, {1, 4}, {1, 5}}));

    // A dot on the border excludes its tile.
    board_state border = uniform_board(1, 3, 1, {{5}, {5}, {5}});
    // The board has one row, so edge 1 faces outside. Without tile 1 only a pair remains.
    border.edge(1, 1, 1, 1) = 265;
    EXPECT_TRUE(detect_matches(border).empty());
}

TEST(Detection, CountOfRings) {
    board_state s = uniform_board(1, 3, 3, {{1865, 5, 7}, {5, 5, 5}, {5, 5, 5}});
    std::vector<int> counts;
    for (const auto& r : detect_matches(s)) counts.push_back(r.count);
    // Rings are compared inward by base colour: 1865 and 5 are both 5, then 7 ends the run at 2.
    // The record itself keeps the raw edge, so l is still 1865.
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(detect_matches(s)[0].l, 1865);

    board_state dot_inside = s;
    dot_inside.edge(1, 1, 2, 1) = 265;  // a dot edge in ring 2 ends the run
    EXPECT_EQ(count_same(dot_inside, 1, 1), 1);

    board_state dot_outer = s;
    dot_outer.edge(1, 1, 1, 2) = 265;  // a dot in ring 1 does not
    // The facing edge gets the same dot, so tile 1 stays paired and detection still finds all
    // three tiles.
    dot_outer.edge(1, 2, 1, 0) = 265;
    EXPECT_EQ(count_same(dot_outer, 1, 1), 2);
    EXPECT_EQ(detect_matches(dot_outer).size(), 3u);
}

TEST(Detection, MoveMatchesLeaveCellsUntouched) {
    random_source r(7);
    for (int round = 0; round < 200; ++round) {
        board_state s = uniform_board(4, 4, 3, std::vector<std::vector<int>>(16, {0, 0, 0}));
        for (auto& v : s.cells) {
            // Each edge is drawn on its own, so rings come out mixed. Empty and fixed edges are
            // among them because they can block a flip, and the cells must be unchanged in that
            // case too.
            const int kind = r(10);
            const int b = r(4);
            v = kind == 1 ? 0 : kind == 2 ? make_color(b, 2, "tile3") : kind == 3 ? make_color(b, 3, "tile2") : b;
        }
        const auto before = s.cells;
        // j stops at 3 so that its neighbour j + 1 stays on the 4 x 4 board, as a column in the
        // first call and as a row in the second.
        const int i = r(4), j = r(3);
        detect_move_matches(s, i, j, i, j + 1);
        detect_move_matches(s, j, i, j + 1, i);
        EXPECT_EQ(s.cells, before);
    }
    // The flipped board's groups, in flipped positions.
    board_state s = uniform_board(2, 3, 1, {{5}, {5}, {7}, {7}, {7}, {5}});
    EXPECT_TRUE(detect_matches(s).empty());
    // The rows 5 5 7 and 7 7 5 become 5 5 5 and 7 7 7 once (1, 3) and (2, 3) trade places.
    EXPECT_EQ(positions(detect_move_matches(s, 1, 3, 2, 3)), (P{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
}

// ---------------------------------------------------------------- flips and ring changes

TEST(Flip, VerticalAndHorizontal) {
    board_state v = uniform_board(2, 1, 2, {{}, {}});
    set_ring(v, 1, 1, 1, {1, 2, 3, 4});
    set_ring(v, 1, 1, 2, {5, 6, 7, 8});
    set_ring(v, 2, 1, 1, {9, 10, 11, 12});
    // A fixed ring 2 in the lower tile holds back only that pair of rings; the pair of ring 1
    // still flips.
    set_ring(v, 2, 1, 2, {1621, 1621, 1621, 1621});
    const auto start = v.cells;
    swap_cells(v, 1, 1, 2, 1);
    // A flip turns the tile over as it moves it. Across a horizontal hinge edges 1 and 3 trade
    // places, so {9, 10, 11, 12} arrives as {9, 12, 11, 10}.
    EXPECT_EQ(get_ring(v, 1, 1, 1), (ring_edges{9, 12, 11, 10}));
    EXPECT_EQ(get_ring(v, 1, 1, 2), (ring_edges{5, 6, 7, 8}));
    EXPECT_EQ(get_ring(v, 2, 1, 1), (ring_edges{1, 4, 3, 2}));
    EXPECT_EQ(get_ring(v, 2, 1, 2), (ring_edges{1621, 1621, 1621, 1621}));
    swap_cells(v, 1, 1, 2, 1);
    EXPECT_EQ(v.cells, start);

    board_state h = uniform_board(1, 2, 2, {{}, {}});
    set_ring(h, 1, 1, 1, {1, 2, 3, 4});
    set_ring(h, 1, 1, 2, {5, 6, 7, 8});
    set_ring(h, 1, 2, 1, {9, 10, 11, 12});
    set_ring(h, 1, 2, 2, {13, 14, 15, 16});
    swap_cells(h, 1, 1, 1, 2);
    // Across a vertical hinge the left and right edges trade places instead, so {9, 10, 11, 12}
    // arrives as {11, 10, 9, 12}.
    EXPECT_EQ(get_ring(h, 1, 1, 1), (ring_edges{11, 10, 9, 12}));
    EXPECT_EQ(get_ring(h, 1, 1, 2), (ring_edges{15, 14, 13, 16}));
    EXPECT_EQ(get_ring(h, 1, 2, 1), (ring_edges{3, 2, 1, 4}));
    EXPECT_EQ(get_ring(h, 1, 2, 2), (ring_edges{7, 6, 5, 8}));
}

TEST(Flip, BlockedRingsAndEmptyInnerRings) {
    struct c {
        const char* what;
        std::vector<int> left, right;  // uniform rings before
        std::vector<int> left_after, right_after;
    };
    // A fixed or empty ring 1 on either side holds the whole tile: in the first case the inner 2
    // and 3 stay put although neither is fixed. An empty inner ring is no obstacle and moves like
    // a filled one.
    const std::vector<c> cases = {
        {"fixed ring 1 on the right", {1, 2}, {1605, 3}, {1, 2}, {1605, 3}},
        {"fixed ring 1 on the left", {1605, 2}, {1, 3}, {1605, 2}, {1, 3}},
        {"empty ring 1", {0, 0}, {1, 3}, {0, 0}, {1, 3}},
        {"empty inner ring moves", {1, 0}, {2, 3}, {2, 3}, {1, 0}},
    };
    for (const auto& t : cases) {
        board_state s = uniform_board(1, 2, 2, {t.left, t.right});
        swap_cells(s, 1, 1, 1, 2);
        EXPECT_EQ(tile_rings(s, 1, 1), t.left_after) << t.what;
        EXPECT_EQ(tile_rings(s, 1, 2), t.right_after) << t.what;
    }
    // Ring 2 may flip with one side empty, and ring 3 may not because 1645 is fixed. Rings 1 and 2
    // therefore trade places and 1645 stays on the right.
    board_state s = uniform_board(1, 2, 3, {{1, 0, 0}, {2, 3, 1645}});
    EXPECT_TRUE(rings_swappable(s, 1, 1, 1, 2, 2));
    EXPECT_FALSE(rings_swappable(s, 1, 1, 1, 2, 3));
    swap_cells(s, 1, 1, 1, 2);
    EXPECT_EQ(tile_rings(s, 1, 1), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(tile_rings(s, 1, 2), (std::vector<int>{1, 0, 1645}));
    // Dropping ring 1 brings the empty ring outward: {1, 0, 1645} becomes {0, 1645, 5}, the new
    // centre taking the base colour of 1645. With ring 1 empty the tile counts as empty and can no
    // longer flip.
    expand_tile(s, 1, 2, 1);
    EXPECT_EQ(tile_rings(s, 1, 2), (std::vector<int>{0, 1645, 5}));
    EXPECT_TRUE(tile_is_empty(s, 1, 2));
    EXPECT_FALSE(tiles_swappable(s, 1, 1, 1, 2));
}

TEST(Flip, IsItsOwnInverse) {
    random_source r(11);
    for (int round = 0; round < 300; ++round) {
        board_state s = uniform_board(3, 3, 3, std::vector<std::vector<int>>(9, {0, 0, 0}));
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                // Gives 0 to 3 filled rings, from ring 1 inward, so blank tiles and tiles with
                // empty centres are flipped as well.
                const int depth = r(4) - 1;
                for (int k = 1; k <= depth; ++k) {
                    const int b = r(5);
                    const int v = r(6) == 1 ? make_color(b, 2, "tile3") : b;
                    set_ring(s, i, j, k, {v, r(8) == 1 ? make_color(b, 3, "tile2") : v, v, v});
                }
            }
        const auto before = s.cells;
        const bool vertical = r(2) == 1;
        // Flipping the same pair twice must restore every cell, whether its rings moved or were
        // blocked.
        if (vertical) swap_cells(s, 1, 2, 2, 2), swap_cells(s, 1, 2, 2, 2);
        else swap_cells(s, 2, 1, 2, 2), swap_cells(s, 2, 1, 2, 2);
        EXPECT_EQ(s.cells, before);
    }
}

TEST(RingChanges, InsertAndRemove) {
    board_state s = uniform_board(1, 1, 3, {{1, 2, 3}});
    // Inserting pushes the rings inward and the old centre 3 falls out. Removing pulls them
    // outward again but cannot bring the 3 back, so the centre ends up empty.
    insert_ring(s, 1, 1, {7, 7, 7, 7});
    EXPECT_EQ(tile_rings(s, 1, 1), (std::vector<int>{7, 1, 2}));
    remove_ring(s, 1, 1);
    EXPECT_EQ(tile_rings(s, 1, 1), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(get_ring(s, 1, 1, 3), (ring_edges{0, 0, 0, 0}));
}

TEST(RingChanges, PuzzleExpand) {
    struct c {
        std::vector<int> rings;
        int count;
        std::vector<int> after;
    };
    const std::vector<c> cases = {
        {{1, 2, 3}, 1, {2, 3, 3}}, {{1, 2, 3}, 2, {3, 3, 3}}, {{1, 2, 0}, 1, {2, 0, 0}},
        {{1, 2, 0}, 2, {0, 0, 0}}, {{1, 1, 1}, 3, {0, 0, 0}}, {{1, 1, 1645}, 2, {1645, 5, 5}},
    };
    for (const auto& t : cases) {
        board_state s = uniform_board(1, 1, 3, {t.rings});
        expand_tile(s, 1, 1, t.count);
        EXPECT_EQ(tile_rings(s, 1, 1), t.after) << t.rings[0] << t.rings[1] << t.rings[2] << " x" << t.count;
    }
    // Depth 1: every match empties the tile, in every mode.
    for (board_mode mode : {board_mode::puzzle, board_mode::inf, board_mode::adventure}) {
        board_state s = uniform_board(1, 1, 1, {{4}}, mode);
        expand_tile(s, 1, 1, 1);
        EXPECT_TRUE(is_board_clear(s)) << board_mode_name(mode);
    }
    // The grown centre takes plain colours: marks are not copied inward.
    board_state m = uniform_board(1, 1, 2, {{1, 5}});
    set_ring(m, 1, 1, 2, {265, 5, 1865, 5});
    expand_tile(m, 1, 1, 1);
    EXPECT_EQ(get_ring(m, 1, 1, 1), (ring_edges{265, 5, 1865, 5}));
    EXPECT_EQ(get_ring(m, 1, 1, 2), (ring_edges{5, 5, 5, 5}));
}

TEST(RingChanges, InfiniteRefill) {
    auto inf_tile = [](int score, std::optional<int> last, bool relaxed, std::vector<int> rings) {
        board_state s = uniform_board(1, 1, 3, {rings}, board_mode::inf);
        s.score = score;
        s.last_full_color_tile_score = last;
        s.relaxed_mode = relaxed;
        init_color_picker(s);
        return s;
    };
    // Hard, past 200 points, first solid tile: (A, C, C) turns solid.
    board_state solid = inf_tile(250, std::nullopt, false, {1, 3, 3});
    expand_tile(solid, 1, 1, 1);
    EXPECT_EQ(tile_rings(solid, 1, 1), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(solid.last_full_color_tile_score, 250);

    for (int seed = 1; seed <= 40; ++seed) {
        seed_general_random(static_cast<std::uint64_t>(seed));
        // Too soon after the last solid tile, and in the relaxed variant: the centre
        // is drawn, avoiding C (a colour the supply gives often).
        board_state soon = inf_tile(280, 250, false, {1, 1, 1});
        const int a = soon.color_picker->pallet->at(1), c = soon.color_picker->pallet->at(0);
        set_ring(soon, 1, 1, 1, {a, a, a, a});
        set_ring(soon, 1, 1, 2, {c, c, c, c});
        set_ring(soon, 1, 1, 3, {c, c, c, c});
        board_state relaxed = soon;
        relaxed.score = 500;
        relaxed.last_full_color_tile_score.reset();
        relaxed.relaxed_mode = true;
        expand_tile(soon, 1, 1, 1);
        EXPECT_EQ(soon.edge(1, 1, 2, 0), c);
        EXPECT_NE(display_color1(soon.edge(1, 1, 3, 0)), c);
        expand_tile(relaxed, 1, 1, 1);
        EXPECT_NE(display_color1(relaxed.edge(1, 1, 3, 0)), c);
        // An empty centre stays empty.
        board_state hollow = inf_tile(10, std::nullopt, false, {1, 3, 0});
        expand_tile(hollow, 1, 1, 1);
        EXPECT_EQ(tile_rings(hollow, 1, 1), (std::vector<int>{3, 0, 0}));
    }
    // From 51 points on, (A, B, C) avoids nothing: over many draws C comes back.
    bool saw_c = false;
    for (int seed = 1; seed <= 200 && !saw_c; ++seed) {
        seed_general_random(static_cast<std::uint64_t>(seed));
        board_state s = uniform_board(1, 1, 3, {{1, 1, 1}}, board_mode::inf);
        s.score = 60;
        init_color_picker(s);
        const auto& pal = *s.color_picker->pallet;
        set_ring(s, 1, 1, 1, {pal[2], pal[2], pal[2], pal[2]});
        set_ring(s, 1, 1, 2, {pal[1], pal[1], pal[1], pal[1]});
        set_ring(s, 1, 1, 3, {pal[0], pal[0], pal[0], pal[0]});
        const int c = pal[0];
        expand_tile(s, 1, 1, 1);
        saw_c = s.edge(1, 1, 3, 0) == c;
    }
    EXPECT_TRUE(saw_c);
}

TEST(Feasibility, AnyFlipLeft) {
    board_state none = uniform_board(2, 2, 1, {{1}, {2}, {3}, {4}});
    // Four different colours cannot make a group of three, whichever pair is flipped.
    EXPECT_FALSE(are_feasible_moves(none));
    board_state one = uniform_board(2, 3, 1, {{5}, {5}, {7}, {7}, {7}, {5}});
    EXPECT_TRUE(are_feasible_moves(one));
    // The search must leave the board as it was, so it is compared with a freshly built one.
    EXPECT_EQ(one.cells, uniform_board(2, 3, 1, {{5}, {5}, {7}, {7}, {7}, {5}}).cells);
    // A standing group counts for every pair, also pairs that may not flip.
    board_state standing = uniform_board(1, 4, 1, {{5}, {5}, {5}, {1605}});
    EXPECT_TRUE(are_feasible_moves(standing));
}

// ---------------------------------------------------------------- trim

TEST(Trim, CropsAndShifts) {
    // 4 x 5, tiles only at (2, 2) and (3, 4); depth 3 with only two rings used.
    board_state s = uniform_board(4, 5, 3, std::vector<std::vector<int>>(20, std::vector<int>{}));
    set_ring(s, 2, 2, 1, {1, 1, 1, 1});
    // A zero on an edge other than the left one does not make the ring empty, so this ring is kept
    // as it stands.
    set_ring(s, 2, 2, 2, {2, 0, 2, 2});
    set_ring(s, 3, 4, 1, {3, 3, 3, 3});
    set_ring(s, 3, 4, 2, {0, 9, 9, 9});  // left edge 0: comes out as four zeros
    s.solution = std::vector<move>{{2, 2, 3, 2, 4, 1}, {3, 3, 3, 4, std::nullopt, std::nullopt}};
    trim_level(s);
    EXPECT_EQ(s.num_rows, 2);
    // Rows 2 to 3 and columns 2 to 4 hold the tiles, which leaves 2 x 3. Positions move by one row
    // and one column, so (3, 4) becomes (2, 3).
    EXPECT_EQ(s.num_cols, 3);
    EXPECT_EQ(s.depth, 2);
    EXPECT_EQ(s.cells.size(), 2u * 3 * 2 * 4);
    EXPECT_EQ(get_ring(s, 1, 1, 1), (ring_edges{1, 1, 1, 1}));
    EXPECT_EQ(get_ring(s, 1, 1, 2), (ring_edges{2, 0, 2, 2}));
    EXPECT_EQ(get_ring(s, 2, 3, 1), (ring_edges{3, 3, 3, 3}));
    EXPECT_EQ(get_ring(s, 2, 3, 2), (ring_edges{0, 0, 0, 0}));
    EXPECT_TRUE(tile_is_empty(s, 1, 2));  // the blank column between stays
    // The solution's positions shift with the board, from (2, 2) and (3, 2) to (1, 1) and (2, 1).
    // The last two values of a move are not positions and stay as they are.
    EXPECT_EQ((*s.solution)[0], (move{1, 1, 2, 1, 4, 1}));
    EXPECT_EQ((*s.solution)[1], (move{2, 2, 2, 3, std::nullopt, std::nullopt}));

    // A tile with an empty outer ring is blank for cropping, but its inner ring counts
    // for the depth even outside the kept area.
    board_state d = uniform_board(2, 2, 3, {{4}, {}, {}, {}});
    set_ring(d, 2, 2, 3, {6, 6, 6, 6});
    trim_level(d);
    // Only (1, 1) has a filled outer ring, so the board shrinks to one tile, but ring 3 of the
    // dropped (2, 2) keeps the depth at 3.
    EXPECT_EQ(d.num_rows, 1);
    EXPECT_EQ(d.num_cols, 1);
    EXPECT_EQ(d.depth, 3);
    EXPECT_FALSE(d.solution.has_value());

    // Tiles in the corners: the size stays.
    board_state k = uniform_board(2, 2, 1, {{1}, {}, {}, {2}});
    trim_level(k);
    EXPECT_EQ(k.num_rows * 10 + k.num_cols, 22);
}

TEST(Trim, BoardWithoutTilesStaysPlayable) {
    board_state s = uniform_board(3, 4, 2, std::vector<std::vector<int>>(12, std::vector<int>{}));
    s.edge(2, 2, 1, 1) = 5;  // a stray edge beside an empty left edge
    s.solution = std::vector<move>{};
    trim_level(s);
    EXPECT_EQ(s.num_rows, 3);
    EXPECT_EQ(s.num_cols, 4);
    EXPECT_EQ(s.depth, 2);
    // With no tile to crop to, the size stays at 3 * 4 * 2 * 4 = 96 cells, and the stray edge is
    // zeroed with the rest.
    EXPECT_EQ(s.cells, std::vector<int>(96, 0));
    EXPECT_TRUE(is_board_clear(s));
}

TEST(Lists, Reverse) {
    // Covers the lengths where a swap loop can go wrong: none, one, and an odd number whose middle
    // element stays in place.
    std::vector<int> e, one{1}, five{1, 2, 3, 4, 5};
    reverse(e);
    reverse(one);
    reverse(five);
    EXPECT_TRUE(e.empty());
    EXPECT_EQ(one, std::vector<int>{1});
    EXPECT_EQ(five, (std::vector<int>{5, 4, 3, 2, 1}));
}

}  // namespace
}  // namespace vt
