// The infinite tutorial's board and the level lists: pure rules, no window.
#include <gtest/gtest.h>

#include <set>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "game/game_screen.h"
#include "game/global_state.h"
#include "game/levels.h"
#include "platform/data_files.h"
#include "platform/random.h"

namespace vt {
namespace {

// Reduces match records to their tiles, so groups compare without regard to order. The ring count
// is dropped, and two records on one tile become one.
std::set<std::pair<int, int>> tiles_of(const std::vector<match_record>& m) {
    std::set<std::pair<int, int>> out;
    for (const match_record& r : m) out.insert({r.row, r.col});
    return out;
}

TEST(LevelFiles, EveryLevelFileThatExistsCanBePlayed) {
    std::vector<std::string> names = puzzle_levels();
    // The tutorial board is added by hand after the two lists, so it gets the same checks as the
    // campaign and adventure files.
    for (const adventure_level& a : adventure_levels()) names.push_back(a.name);
    names.push_back("inf_first");
    int found = 0;
    for (const std::string& name : names) {
        if (find_data_file(name).empty()) continue;  // the campaign is still filling in
        ++found;
        std::shared_ptr<board_state> s = load_level_file(name);
        // The pointer is dereferenced on the next line, so a file that does not read ends the
        // whole test here; the names after it are not tried in that run.
        ASSERT_TRUE(s) << name << " does not read";
        EXPECT_EQ(board_fault(*s), "") << name;
    }
    // With every missing file skipped, a run that finds no data at all would pass the loop without
    // checking anything. This line makes it fail.
    EXPECT_GT(found, 0);
}

TEST(InfFirst, RecordHoldsTheTutorialBoard) {
    std::shared_ptr<board_state> s = load_level_file("inf_first");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mode, board_mode::inf);
    EXPECT_EQ(s->name, "INF");
    EXPECT_EQ(s->num_rows, 5);
    EXPECT_EQ(s->num_cols, 5);
    EXPECT_EQ(s->depth, 3);
    EXPECT_EQ(s->match_sz, 3);
    EXPECT_TRUE(s->undo_stack.empty());
    ASSERT_TRUE(s->color_picker);
    EXPECT_EQ(s->color_picker->pallet, (std::vector<int>{3, 6, 4, 5, 7, 11, 15, 9, 2}));
    EXPECT_EQ(s->color_picker->dot_phase, 1);
    EXPECT_TRUE(s->color_picker->bag.empty());
    EXPECT_TRUE(s->color_picker->counters.empty());
    EXPECT_TRUE(s->relaxed_mode.has_value());
    EXPECT_TRUE(s->score.has_value());
    ASSERT_EQ(s->cells.size(), 300u);

    // Every ring one plain colour on all four edges; the eight palette colours but 2.
    std::set<int> used;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j)
            for (int k = 1; k <= 3; ++k) {
                const int c = s->edge(i, j, k, 0);
                EXPECT_GE(c, 1);
                EXPECT_LE(c, 19);
                for (int e = 1; e < 4; ++e) EXPECT_EQ(s->edge(i, j, k, e), c) << i << "," << j << "," << k;
                used.insert(c);
            }
    EXPECT_EQ(used, (std::set<int>{3, 6, 4, 5, 7, 11, 15, 9}));
}

// The two prescribed moves play out as the texts describe, whatever the refills draw.
TEST(InfFirst, PrescribedMovesPlayOutForEveryRefill) {
    for (int variant = 0; variant < 2; ++variant) {
        for (std::uint64_t seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " relaxed " << variant);
            seed_general_random(seed);
            std::shared_ptr<board_state> s = load_level_file("inf_first");
            ASSERT_TRUE(s);
            s->relaxed_mode = variant == 1;
            s->score = 0;
            init_color_picker(*s);

            EXPECT_TRUE(detect_matches(*s).empty()) << "no group at the start";
            EXPECT_TRUE(are_feasible_moves(*s));

            // Move 1: a row of three in row 2, one outer ring each.
            const auto m1 = detect_move_matches(*s, 1, 2, 2, 2);
            EXPECT_EQ(tiles_of(m1), (std::set<std::pair<int, int>>{{2, 1}, {2, 2}, {2, 3}}));
            for (const match_record& m : m1) EXPECT_EQ(m.count, 1);
            swap_cells(*s, 1, 2, 2, 2);
            for (const match_record& m : detect_matches(*s)) expand_tile(*s, m.row, m.col, m.count);

            // Its removal brings up the waiting group of three in the corner.
            const auto waiting = detect_matches(*s);
            EXPECT_EQ(tiles_of(waiting), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {2, 2}}));

            // Move 2 makes no group of its own; it commits on the waiting one.
            const auto m2 = detect_move_matches(*s, 3, 3, 4, 3);
            EXPECT_EQ(tiles_of(m2), tiles_of(waiting));
            swap_cells(*s, 3, 3, 4, 3);
            for (const match_record& m : detect_matches(*s)) expand_tile(*s, m.row, m.col, m.count);

            // The free moves of steps 3 and 4 have a board to play on.
            EXPECT_TRUE(detect_matches(*s).empty());
            EXPECT_TRUE(are_feasible_moves(*s));
        }
    }
}

TEST(LevelLists, CampaignByPlatform) {
    const auto& desk = campaign_levels(campaign_platform::desktop);
    const auto& phone = campaign_levels(campaign_platform::phone);
    ASSERT_EQ(phone.size(), 123u);
    ASSERT_EQ(desk.size(), 126u);
    EXPECT_EQ(desk.front(), "AABA");
    EXPECT_EQ(desk[1], "AABN");
    EXPECT_EQ(desk[2], "AAGF");
    EXPECT_EQ(desk[36], "AAAJ");
    EXPECT_EQ(desk[122], "AAJD");
    EXPECT_EQ(std::vector<std::string>(desk.begin() + 123, desk.end()), desktop_only_levels());
    EXPECT_EQ(desktop_only_levels(), (std::vector<std::string>{"AAJU", "AAJV", "AAJW"}));
    EXPECT_EQ(std::vector<std::string>(desk.begin(), desk.begin() + 123), phone);
    EXPECT_EQ(std::set<std::string>(desk.begin(), desk.end()).size(), 126u) << "no name twice";
    EXPECT_EQ(campaign_position(campaign_platform::phone, "AAJU"), 0);
    EXPECT_EQ(campaign_position(campaign_platform::desktop, "AAJU"), 124);
    EXPECT_EQ(campaign_position(campaign_platform::desktop, "AAFN"), 0) << "an adventure level";
}

// The run's list is the one of the platform flag at each reading, whichever platform
// read it first.
TEST(LevelLists, TheRunsCampaignFollowsThePlatformFlag) {
    const bool was = is_mobile;
    for (bool mobile : {true, false, true}) {
        is_mobile = mobile;
        const auto p = mobile ? campaign_platform::phone : campaign_platform::desktop;
        EXPECT_EQ(puzzle_levels(), campaign_levels(p)) << mobile;
        EXPECT_EQ(puzzle_level_position("AAJU"), mobile ? 0 : 124) << mobile;
        EXPECT_EQ(get_next_puzzle_mode_level_name("AAJD"), mobile ? std::nullopt : std::optional<std::string>("AAJU"))
            << mobile;
    }
    is_mobile = was;
    EXPECT_EQ(get_next_puzzle_mode_level_name("AABA"), "AABN");
    EXPECT_EQ(get_next_puzzle_mode_level_name("ZZZZ"), std::nullopt);
}

TEST(LevelLists, AdventureGoalsAndRules) {
    ASSERT_EQ(adventure_levels().size(), 3u);
    EXPECT_EQ(adventure_levels()[0].name, "AAFN");
    EXPECT_EQ(get_next_adventure_mode_level_name("AAFN"), "AAFO");
    EXPECT_EQ(get_next_adventure_mode_level_name("AAFP"), std::nullopt);

    board_state b;
    b.num_rows = 1;
    b.num_cols = 7;
    b.depth = 1;
    // One row of seven single-ring tiles, each with one colour on its four edges. The last is a
    // dot edge: 20 * 4 + 13 = 93, and 93 % 20 gives back 13.
    for (int c : {1, 3, 5, 7, 9, 11, 20 * 4 + 13})
        for (int e = 0; e < 4; ++e) b.cells.push_back(c);
    const auto goals = find_adventure_level("AAFN")->goals(b);
    ASSERT_EQ(goals.size(), 42u) << "seven colours, six goals each";
    // Goals come grouped by colour: 0 to 5 belong to the first colour and 6 opens the next.
    EXPECT_EQ(goals[0].color, goals[5].color);
    EXPECT_NE(goals[5].color, goals[6].color);
    const auto rule = find_adventure_level("AAFN")->params(b);
    EXPECT_EQ(rule.size(), 7u);
    EXPECT_EQ(rule.back().color, 13) << "a dot edge counts by its base colour";
    EXPECT_EQ(find_adventure_level("AAFO")->goals(b).size(), 3u);
    // Colour 12 is on no tile of this board, so this goal is not drawn from the colours in the
    // cells.
    EXPECT_EQ(find_adventure_level("AAFO")->goals(b)[0].color, 12);
    EXPECT_EQ(find_adventure_level("AAFP")->params(b).size(), 6u);
    EXPECT_EQ(find_adventure_level("AAFP")->goals(b).size(), 6u);
}

TEST(Modes, SaveModeByBoard) {
    board_state b;
    b.mode = board_mode::inf;
    EXPECT_EQ(get_save_game_mode(b), game_mode::inf);
    b.mode = board_mode::adventure;
    EXPECT_EQ(get_save_game_mode(b), game_mode::adventure);
    b.mode = board_mode::puzzle;
    EXPECT_EQ(get_save_game_mode(b), game_mode::puzzle);
    b.daily_num = 3;
    EXPECT_EQ(get_save_game_mode(b), game_mode::daily);
    b.mode = board_mode::none;
    EXPECT_EQ(get_save_game_mode(b), std::nullopt);
}

}  // namespace
}  // namespace vt
