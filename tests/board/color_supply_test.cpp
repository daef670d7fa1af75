#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "board/palette.h"
#include "platform/random.h"
#include "tests/board/board_fixtures.h"

namespace vt {
namespace {

board_state inf_state(bool relaxed = false) {
    board_state s;
    s.name = "INF";
    s.mode = board_mode::inf;
    s.num_rows = 5;
    s.num_cols = 5;
    s.depth = 3;
    s.match_sz = 3;
    s.score = 0;
    s.relaxed_mode = relaxed;
    return s;
}

// The entry numbers (from 1) at which each palette position or pseudo-colour first
// comes out of the schedule.
// A new supply's palette and its first batches.
std::pair<std::vector<int>, std::vector<int>> schedule(bool relaxed, int batches) {
    board_state s = inf_state(relaxed);
    init_color_picker(s);
    // Batches pile up because nothing is taken out, so an index in the bag is also a position in
    // the schedule. Forty batches of 23 entries reach 920, past the latest entry looked for, 509.
    for (int b = 0; b < batches; ++b) refill_bag(*s.color_picker);
    return {*s.color_picker->pallet, s.color_picker->bag};
}

int first_entry(const std::vector<int>& bag, int color) {
    auto it = std::find(bag.begin(), bag.end(), color);
    return it == bag.end() ? -1 : static_cast<int>(it - bag.begin()) + 1;
}

TEST(ColorSupply, Schedule) {
    seed_general_random(3);
    const auto [pal, hard] = schedule(false, 40);
    ASSERT_EQ(pal.size(), 9u);

    // The first batch holds palette positions 1 to 4 only, 6, 6, 6 and 5 times.
    std::vector<int> first(hard.begin(), hard.begin() + bag_size);
    std::vector<int> counts;
    for (int p = 0; p < 4; ++p) counts.push_back(static_cast<int>(std::count(first.begin(), first.end(), pal[static_cast<std::size_t>(p)])));
    // Which of the four colours gets the five is not fixed, so the counts are sorted before
    // comparing: 5 + 6 + 6 + 6 = 23 entries.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{5, 6, 6, 6}));

    // Positions 5 and 6 come in at neighbouring entries, 30 and 31; taking the minimum and maximum
    // accepts either order.
    EXPECT_EQ(std::min(first_entry(hard, pal[4]), first_entry(hard, pal[5])), 30);
    EXPECT_EQ(std::max(first_entry(hard, pal[4]), first_entry(hard, pal[5])), 31);
    EXPECT_EQ(first_entry(hard, pal[6]), 57);
    EXPECT_EQ(std::min(first_entry(hard, pal[7]), first_entry(hard, pal[8])), 83);
    EXPECT_EQ(std::max(first_entry(hard, pal[7]), first_entry(hard, pal[8])), 84);
    EXPECT_EQ(first_entry(hard, FIXED), 409);
    EXPECT_EQ(first_entry(hard, DOT), 509);

    const auto [pal2, relaxed] = schedule(true, 40);
    // Relaxed mode leaves out both pseudo-colours and the ninth palette colour throughout the
    // forty batches.
    EXPECT_EQ(first_entry(relaxed, FIXED), -1);
    EXPECT_EQ(first_entry(relaxed, DOT), -1);
    EXPECT_EQ(std::count(relaxed.begin(), relaxed.end(), pal2[8]), 0);
}

TEST(ColorSupply, BagOfOnlyTheAvoidedColour) {
    board_state s = inf_state();
    init_color_picker(s);
    const int c = s.color_picker->pallet->at(0);
    s.color_picker->bag = {c, c};
    // Neither entry suits, so a batch is added and one entry of it taken: 2 + 23 - 1 = 24 remain.
    // The two avoided ones stay in the bag, and the batch may add more of that colour, hence at
    // least two.
    const int got = pick_color(s, c);
    EXPECT_NE(got, c);
    EXPECT_EQ(static_cast<int>(s.color_picker->bag.size()), 2 + bag_size - 1);
    EXPECT_GE(std::count(s.color_picker->bag.begin(), s.color_picker->bag.end(), c), 2);
}

TEST(ColorSupply, SupplyThatCanOnlyGiveTheAvoidedColourStillGives) {
    board_state s = inf_state();
    s.color_picker = color_picker{};
    s.color_picker->counters = {{4, 0, 1}};
    EXPECT_EQ(pick_color(s, 4), 4);  // no other colour exists: no hang, no assertion
    // Without counters a refill has nothing to add. The result is then the colour already in the
    // ring, 7, and the cells keep their values.
    s.color_picker->counters.clear();
    s.color_picker->bag.clear();
    std::vector<int> cells{7, 7, 7, 7};
    EXPECT_EQ(pick_and_set(s, 0, cells, 1, 1, 1), 7);  // an empty supply leaves the ring
    EXPECT_EQ(cells, (std::vector<int>{7, 7, 7, 7}));
}

TEST(ColorSupply, FixedAndDotRings) {
    board_state s = inf_state();
    s.color_picker = color_picker{};
    s.color_picker->pallet = std::vector<int>{13, 5, 1, 2, 3, 4, 6, 7, 9};
    s.color_picker->dot_phase = 1;
    std::vector<int> ring(4, 0);

    // FIXED needs a second draw for its colour, and the single counter makes that draw
    // predictable. The ring value modulo 20 is the colour: 1713 = 20 * 85 + 13 and 1865 = 20 * 93
    // + 5.
    for (int redrawn : {13, 5}) {
        s.color_picker->bag = {FIXED};
        s.color_picker->counters = {{redrawn, 0, 1}};
        EXPECT_EQ(pick_and_set(s, 0, ring, 1, 1, 1), redrawn);
        const int v = redrawn == 13 ? 1713 : 1865;
        EXPECT_EQ(ring, (std::vector<int>{v, v, v, v}));
    }

    struct c {
        int row, col;
        std::vector<int> ring;
        int next_phase;
    };
    const std::vector<c> dots = {{1, 2, {113, 13, 13, 13}, 2},
                                 {1, 3, {13, 13, 113, 13}, 3},
                                 {2, 1, {13, 13, 13, 113}, 4},
                                 {1, 1, {13, 113, 13, 13}, 1}};
    // The cases must run in this order, since each starts from the phase the one before left: 1,
    // 2, 3, 4 and back to 1. The dot edge goes left, right, bottom, top, its value 113 = 20 * 5 +
    // 13 being dot colour 5 on base 13. The result is 13 although 13 is the colour to avoid.
    for (const auto& d : dots) {
        s.color_picker->bag = {DOT};
        EXPECT_EQ(pick_and_set(s, 13, ring, 1, d.row, d.col), 13);
        EXPECT_EQ(ring, d.ring);
        EXPECT_EQ(s.color_picker->dot_phase, d.next_phase);
    }
}

TEST(ColorSupply, InitKeepsPaletteAndRestarts) {
    board_state s = inf_state();
    init_color_picker(s);
    const auto pal = *s.color_picker->pallet;
    for (int n = 0; n < 30; ++n) pick_color(s, 0);
    s.color_picker->dot_phase = 3;
    init_color_picker(s);
    EXPECT_EQ(*s.color_picker->pallet, pal);
    EXPECT_TRUE(s.color_picker->bag.empty());
    EXPECT_EQ(s.color_picker->dot_phase, 1);
    EXPECT_EQ(s.color_picker->counters.front().count, 0);
    EXPECT_EQ(s.color_picker->counters.back().count, 500);

    // A palette holding what is no colour (a damaged level file's) is drawn afresh.
    for (const std::vector<int>& bad : {std::vector<int>{-15, 2, 3, 4, 5, 6, 7, 8, 9},
                                        std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 400}}) {
        s.color_picker->pallet = bad;
        init_color_picker(s);
        for (int c : *s.color_picker->pallet) EXPECT_TRUE(c >= 1 && c <= 16) << c;
        for (int n = 0; n < 100; ++n) {
            const int c = pick_color(s, 0);
            EXPECT_TRUE((c >= 1 && c <= 16) || c == FIXED || c == DOT) << c;
        }
    }

    board_state p = test::uniform_board(1, 1, 1, {{1}});
    p.color_picker = color_picker{};
    p.color_picker->counters = {{5, 3, std::nullopt}};
    const auto before = p.color_picker;
    init_color_picker(p);
    EXPECT_EQ(p.color_picker, before);
    p.mode = board_mode::adventure;
    init_color_picker(p);
    EXPECT_EQ(p.color_picker, before);
}

TEST(ColorSupply, StoredGameResumesItsSupply) {
    seed_general_random(99);
    board_state board = inf_state();
    new_board(board);
    for (int n = 0; n < 37; ++n) pick_color(board, 0);  // somewhere inside a batch

    board_state resumed = board_from_json(nlohmann::json::parse(board_to_json(board).dump()));
    EXPECT_EQ(resumed, board);
    seed_general_random(5);
    std::vector<int> a, b;
    for (int n = 0; n < 200; ++n) a.push_back(pick_color(board, 0));
    seed_general_random(5);
    for (int n = 0; n < 200; ++n) b.push_back(pick_color(resumed, 0));
    EXPECT_EQ(a, b);
}

TEST(ColorSupply, AdventureSupplyFromTheLevelRule) {
    seed_general_random(8);
    board_state s = test::uniform_board(1, 1, 2, {{3, 4}}, board_mode::adventure);
    init_adventure_color_picker(s, {{3, 1, 0}, {4, 1, 0}, {6, 1, 0}});
    std::set<int> seen;
    for (int n = 0; n < 60; ++n) {
        test::set_ring(s, 1, 1, 1, {3, 3, 3, 3});
        test::set_ring(s, 1, 1, 2, {4, 4, 4, 4});
        expand_tile(s, 1, 1, 1);
        EXPECT_NE(s.edge(1, 1, 2, 0), 4);
        seen.insert(s.edge(1, 1, 2, 0));
    }
    EXPECT_EQ(seen, (std::set<int>{3, 6}));
}

TEST(ColorSupply, RestoredSupplyByMode) {
    using v = supply_verdict;
    struct supply_case {
        const char* supply;
        v puzzle, inf, adventure;
    };
    // "none": no supply at all; "empty": one with neither counters nor bag.
    const supply_case cases[] = {
        {"usable", v::keep, v::keep, v::keep},
        {"none", v::keep, v::renew, v::set_aside},
        {"empty", v::keep, v::renew, v::set_aside},
        {"bad bag", v::keep, v::renew, v::set_aside},
        {"bad dot phase", v::keep, v::renew, v::set_aside},
    };
    for (const supply_case& c : cases) {
        const std::string what = c.supply;
        for (auto [mode, want] : {std::pair{board_mode::puzzle, c.puzzle}, std::pair{board_mode::inf, c.inf},
                                  std::pair{board_mode::adventure, c.adventure}, std::pair{board_mode::none, v::keep}}) {
            seed_general_random(3);
            board_state s = inf_state();
            init_color_picker(s);
            s.mode = mode;
            if (what == "none") s.color_picker.reset();
            if (what == "empty") s.color_picker = color_picker{};
            if (what == "bad bag") s.color_picker->bag = {3, -7};
            if (what == "bad dot phase") s.color_picker->dot_phase = 9;
            const restored_supply r = check_restored_supply(s);
            EXPECT_EQ(r.verdict, want) << what << " " << board_mode_name(mode);
            EXPECT_EQ(r.why.empty(), want == v::keep) << what << " " << board_mode_name(mode) << ": " << r.why;
        }
    }
}

// ---------------------------------------------------------------- new boards

TEST(NewBoard, InfiniteStartBoards) {
    for (int seed = 1; seed <= 30; ++seed) {
        seed_general_random(static_cast<std::uint64_t>(seed));
        board_state b = inf_state(seed % 2 == 0);
        b.undo_stack.push_back(undo_entry{});
        new_board(b);
        const board_state& s = b;
        ASSERT_EQ(s.cells.size(), 300u);
        const auto standing = detect_matches(s).size();
        EXPECT_GE(standing, 3u);
        EXPECT_LE(standing, 7u);
        EXPECT_TRUE(s.undo_stack.empty());
        EXPECT_EQ(s.score, 0);
        EXPECT_EQ(s.color_picker->dot_phase, 1);
        // No ring repeats the colour of the ring just outside it.
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j) {
                EXPECT_FALSE(tile_is_empty(s, i, j));
                for (int k = 2; k <= 3; ++k) EXPECT_NE(s.edge(i, j, k, 0), s.edge(i, j, k - 1, 0));
            }
    }
}

TEST(NewBoard, RedrawsKeepThePaletteOfTheFirstAttempt) {
    seed_general_random(1234);
    board_state b = inf_state();
    color_picker cp;
    cp.pallet = std::vector<int>{3, 6, 4, 5, 7, 11, 15, 9, 2};
    b.color_picker = cp;
    for (int n = 0; n < 10; ++n) {
        new_board(b);
        EXPECT_EQ(*b.color_picker->pallet, *cp.pallet);
    }
}

TEST(NewBoard, BoardTooSmallToPassStillEnds) {
    board_state b = inf_state();
    b.num_rows = 1;
    b.num_cols = 2;
    new_board(b);
    EXPECT_EQ(b.cells.size(), 24u);
}

TEST(NewBoard, PuzzleAndEditorBoards) {
    board_state s;
    s.mode = board_mode::puzzle;
    s.editor_mode = true;
    s.num_rows = 10;
    s.num_cols = 20;
    s.depth = 3;
    s.cells = {1, 2, 3};
    s.undo_stack.push_back(undo_entry{});
    int generated = 0;
    set_puzzle_generator([&](board_state& g, const board_setup&) {
        ++generated;
        EXPECT_TRUE(is_board_clear(g));
        g.cells[0] = 5;
    });
    new_board(s);
    EXPECT_EQ(s.cells, std::vector<int>(2400, 0));
    EXPECT_TRUE(s.undo_stack.empty());
    EXPECT_EQ(generated, 0);

    s.editor_mode.reset();
    new_board(s);
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(s.cells[0], 5);
    set_puzzle_generator(nullptr);
}

// ---------------------------------------------------------------- palette

TEST(Palette, ColourLiterals) {
    EXPECT_EQ(rgb(0xfff0e8), (color3{1.0f, 240 / 255.0f, 232 / 255.0f}));
    EXPECT_EQ(rgba(0x232120FF), (color4{35 / 255.0f, 33 / 255.0f, 32 / 255.0f, 1.0f}));
    EXPECT_EQ(colors().tile_colors_hex[16], colors().bg_color_hex);
    EXPECT_EQ(colors().conflicting_pairs.size(), 10u);
    set_campaign_levels({"AAAJ", "AAAK"});
    EXPECT_EQ(colors().lvl_bg_color.at("AAAK"), colors().bg_color);
}

TEST(Palette, DrawnPalettes) {
    const auto& pairs = colors().conflicting_pairs;
    // The four sets share eight colours and differ in 4 or 10 and in 11 or 14; 2, 8 and 13 are in
    // none. Asking for 12 colours therefore still gives 10.
    const std::set<std::set<int>> largest = {{1, 3, 4, 5, 6, 7, 9, 11, 12, 15},
                                             {1, 3, 5, 6, 7, 9, 10, 11, 12, 15},
                                             {1, 3, 4, 5, 6, 7, 9, 12, 14, 15},
                                             {1, 3, 5, 6, 7, 9, 10, 12, 14, 15}};
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        for (int n : {1, 3, 8, 9, 10, 12}) {
            random_source r(seed);
            const std::vector<int> p = make_pallet(r, n);
            ASSERT_EQ(static_cast<int>(p.size()), std::min(n, 10));
            const std::set<int> members(p.begin(), p.end());
            EXPECT_EQ(members.size(), p.size());
            for (int c : p) EXPECT_TRUE(c >= 1 && c <= 15);
            for (const auto& [a, b] : pairs) EXPECT_FALSE(members.count(a) && members.count(b));
            if (n >= 10) {
                EXPECT_TRUE(largest.count(members));
            }
        }
        // Eight or fewer colours take one shuffle: the source has moved on by exactly one.
        random_source a(seed), b(seed);
        const std::vector<int> p1 = make_pallet(a, 1);
        std::vector<int> list;
        for (int c = 1; c <= 15; ++c) list.push_back(c);
        shuffle(list, b);
        // A palette is taken from the end of the shuffled list, so one of size 1 is the list's
        // last element.
        EXPECT_EQ(p1, std::vector<int>{list.back()});
        EXPECT_EQ(a.next_u64(), b.next_u64());
        random_source c(seed), d(seed);
        make_pallet(c, 8);
        // The list is already shuffled by now, which does not matter: the check compares how far
        // the two sources have moved on, not the order of the colours.
        shuffle(list, d);
        EXPECT_EQ(c.next_u64(), d.next_u64());
    }
}

}  // namespace
}  // namespace vt
