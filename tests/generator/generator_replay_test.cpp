// Generated boards checked by the independent replay checker: over many random
// parameter sets of the developer's long run, and over a table of corner cases.
#include <gtest/gtest.h>

#include "board/board_rules.h"
#include "generator/puzzle_generator.h"
#include "generator/puzzlegen_runs.h"
#include "tests/generator/replay_checker.h"

namespace vt {
namespace {

// Turns the parameters a board was made with into what the checker may accept. An absent chance
// counts as 0, so a fixed ring or a dot is then an error.
testing::record_limits limits_of(const generator_params& p) {
    testing::record_limits l;
    l.max_colors = p.max_colors;
    l.max_fixed = p.max_fixed;
    l.allow_fixed = p.fixed_chance.value_or(0) > 0;
    l.allow_dots = p.dot_chance.value_or(0) > 0;
    return l;
}

// Labels a failure with the inputs behind it; -1 marks a parameter that was absent. A longer text
// would be cut at the buffer's end, not overrun it.
std::string describe(const board_state& b, const generator_params& p) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%dx%dx%d fill %.3f colours %d fixed %.3f/%d dots %.3f non-obvious %.3f", b.num_rows,
                  b.num_cols, b.depth, p.target_fill_ratio.value_or(-1), p.max_colors.value_or(-1),
                  p.fixed_chance.value_or(-1), p.max_fixed.value_or(-1), p.dot_chance.value_or(-1),
                  p.non_obvious_swap_chance.value_or(-1));
    return buf;
}

// Random parameter sets as the long run draws them, 150 per case.
class RandomParameterReplay : public ::testing::TestWithParam<int> {};

TEST_P(RandomParameterReplay, EverySolutionClearsItsBoard) {
    random_source general(static_cast<std::uint64_t>(1000 + GetParam()));
    install_puzzle_generator();
    for (int n = 0; n < 150; ++n) {
        board_build run = draw_long_test_state(general);
        const generator_params& p = run.setup.gen;
        const std::string what = describe(*run.state, p);
        run.state->mode = board_mode::puzzle;
        run.state->name = "GEN";
        run.setup.rand = std::make_shared<random_source>(static_cast<std::uint64_t>(GetParam() * 100000 + n));
        new_board(*run.state, run.setup);
        const board_state& b = *run.state;
        ASSERT_EQ(testing::check_generated_record(b, limits_of(p)), "") << what;
        ASSERT_EQ(testing::replay_solution(b), "") << what;
        EXPECT_GT(b.num_rows, 0) << what;
    }
}

// Eight cases of 150 make 1200 parameter sets, split so that they can run separately.
INSTANTIATE_TEST_SUITE_P(Sets, RandomParameterReplay, ::testing::Range(0, 8));

// The table below fills this by position, so moving or inserting a field shifts the values after
// it. An empty density means no limit.
struct corner_case {
    const char* name;
    int rows, cols, depth;
    double fill;
    int colors;
    double fixed_chance;
    int max_fixed;
    double dot_chance;
    std::optional<int> density;
    double non_obvious;
};

class CornerCaseReplay : public ::testing::TestWithParam<corner_case> {};

TEST_P(CornerCaseReplay, SolvableOverManySeeds) {
    const corner_case& c = GetParam();
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        board_state b;
        b.mode = board_mode::puzzle;
        b.name = "GEN";
        b.num_rows = c.rows;
        b.num_cols = c.cols;
        b.depth = c.depth;
        b.match_sz = 3;
        b.cells.assign(b.cell_count(), 0);
        generator_params p;
        p.target_fill_ratio = c.fill;
        p.max_colors = c.colors;
        p.fixed_chance = c.fixed_chance;
        p.max_fixed = c.max_fixed;
        p.dot_chance = c.dot_chance;
        p.max_density = c.density;
        p.non_obvious_swap_chance = c.non_obvious;
        random_source r(seed), pr(seed * 31);
        gen_report rep;
        gen_puzzle(b, p, r, &pr, &rep);
        ASSERT_EQ(testing::check_generated_record(b, limits_of(p)), "") << c.name << " seed " << seed;
        ASSERT_EQ(testing::replay_solution(b), "") << c.name << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CornerCaseReplay,
    ::testing::Values(corner_case{"flat_full", 5, 5, 1, 1.0, 6, 0, 0, 0, {}, 0},
                      corner_case{"deep_many_fixed", 6, 6, 3, 0.6, 6, 0.3, 8, 0.0, 8, 0.3},
                      corner_case{"dots_everywhere", 6, 6, 2, 0.6, 4, 0, 0, 0.7, {}, 0.2},
                      corner_case{"fixed_and_dots", 5, 5, 2, 0.7, 5, 0.3, 5, 0.7, 8, 0.1},
                      corner_case{"two_colours", 5, 6, 2, 0.5, 2, 0.1, 2, 0.2, {}, 0.1},
                      corner_case{"tight_density", 7, 7, 1, 0.5, 5, 0, 0, 0, 7, 0},
                      corner_case{"one_row", 1, 8, 2, 0.3, 4, 0, 0, 0, {}, 0},
                      corner_case{"large_flat", 8, 10, 1, 0.75, 8, 0, 0, 0.7, 9, 0},
                      corner_case{"ten_colours", 7, 7, 3, 0.8, 10, 0.1, 4, 0.2, {}, 0.05}),
    [](const ::testing::TestParamInfo<corner_case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(PuzzleSeam, NewBoardGeneratesPuzzleBoardsButNotEditorBoards) {
    install_puzzle_generator();
    install_puzzle_generator();  // installing twice is harmless
    board_state b;
    board_setup setup;
    b.mode = board_mode::puzzle;
    b.name = "GEN";
    b.num_rows = 10;
    b.num_cols = 20;
    b.depth = 3;
    b.editor_mode = true;
    setup.rand = std::make_shared<random_source>(1);
    new_board(b, setup);
    EXPECT_EQ(b.cells.size(), 2400u);
    EXPECT_TRUE(is_board_clear(b));
    EXPECT_FALSE(b.solution.has_value());

    b.editor_mode.reset();
    b.num_rows = 6;
    b.num_cols = 6;
    b.depth = 2;
    setup.gen.target_fill_ratio = 0.6;
    setup.gen.max_colors = 5;
    setup.gen.dot_chance = 0.1;
    setup.gen.fixed_chance = 0.1;
    setup.gen.max_fixed = 2;
    setup.gen.non_obvious_swap_chance = 0.0;
    new_board(b, setup);
    EXPECT_FALSE(is_board_clear(b));
    EXPECT_EQ(testing::replay_solution(b), "");
}

}  // namespace
}  // namespace vt
