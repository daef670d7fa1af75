#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "board/board_io.h"
#include "generator/puzzlegen_runs.h"
#include "platform/storage.h"
#include "tests/generator/replay_checker.h"

namespace vt {
namespace {

// The process id keeps parallel test processes apart, and the name keeps tests within one process
// apart. Leftovers are deleted, so a test starts without an old save_index.
std::string scratch_folder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("vt_puzzlegen_" + std::string(name) + "_" +
                                                               std::to_string(static_cast<long long>(::getpid())));
    std::filesystem::remove_all(dir);
    return dir.string() + "/";
}

TEST(LongRun, ParameterDrawsInTheirOrder) {
    random_source r(11), ref(11);
    board_build run = draw_long_test_state(r);
    EXPECT_EQ(*run.setup.gen.target_fill_ratio, ref() * 0.7 + 0.3);
    EXPECT_EQ(*run.setup.gen.max_colors, ref.range(3, 10));
    for (auto* chance : {&run.setup.gen.fixed_chance, &run.setup.gen.dot_chance, &run.setup.gen.non_obvious_swap_chance}) {
        const double c = ref();
        EXPECT_EQ(**chance, c < 0.1 ? ref() * 0.3 : 0.0);
    }
    EXPECT_EQ(*run.setup.gen.max_fixed, ref.range(1, 8));
    EXPECT_EQ(run.state->depth, ref.range(1, 3));
    EXPECT_EQ(run.state->num_cols, ref.range(4, 7));
    EXPECT_EQ(run.state->num_rows, ref.range(4, 7));
    EXPECT_FALSE(run.setup.gen.max_density.has_value());
    EXPECT_EQ(run.state->mode, board_mode::none);
}

TEST(LongRun, PrintedLines) {
    random_source r(5);
    board_build run = draw_long_test_state(r);
    const std::string text = generator_param_text(run);
    EXPECT_EQ(text.rfind("return {", 0), 0u);
    EXPECT_NE(text.find("target_fill_ratio = "), std::string::npos);
    EXPECT_NE(text.find("num_rows = "), std::string::npos);
    EXPECT_EQ(text.find("mode"), std::string::npos) << "printed before mode and name are set";

    char buf[256] = {};
    std::FILE* mem = fmemopen(buf, sizeof buf, "w");
    run_timed_generation(run, 1234, mem);
    std::fclose(mem);
    unsigned seed_a = 0, seed_b = 0;
    double secs = -1;
    ASSERT_EQ(std::sscanf(buf, "start gen %u\nfinished gen %u (%lfs)", &seed_a, &seed_b, &secs), 3) << buf;
    EXPECT_EQ(seed_a, 1234u);
    EXPECT_EQ(seed_b, 1234u);
    EXPECT_GE(secs, 0.0);
    EXPECT_EQ(run.state->name, "GEN");
    EXPECT_EQ(testing::replay_solution(*run.state), "");
}

TEST(InteractiveRun, SavingTwiceGivesTwoConsecutiveNames) {
    record_store store(scratch_folder("save"));
    std::FILE* sink = std::tmpfile();
    puzzlegen_session session(store, 777, sink);
    session.generate();
    EXPECT_EQ(session.save(), "AAAA");
    EXPECT_EQ(session.save(), "AAAB");
    const auto index = store.load_data("save_index");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->get("next_name").as_string(), "AAAC");
    EXPECT_EQ(index->get("last_open").as_string(), "AAAB");
    const auto a = store.load_data("AAAA"), b = store.load_data("AAAB");
    ASSERT_TRUE(a && b);
    board_state ba = board_from_data(*a), bb = board_from_data(*b);
    EXPECT_EQ(ba.name, "AAAA");
    EXPECT_EQ(ba.cells, bb.cells);
    EXPECT_EQ(ba.num_cols, session.shown()->state->num_cols);

    // A new session continues the stored index.
    puzzlegen_session again(store, 1, sink);
    again.generate();
    EXPECT_EQ(again.save(), "AAAC");
    std::fclose(sink);
    std::filesystem::remove_all(store.folder());
}

TEST(InteractiveRun, SameFirstSeedSameBoardsAndTheNameLimit) {
    record_store store(scratch_folder("limit"));
    std::FILE* sink = std::tmpfile();
    puzzlegen_session a(store, 4242, sink), b(store, 4242, sink);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(*a.generate().state, *b.generate().state);
    const board_state& big = *a.shown()->state;
    EXPECT_LE(big.num_rows, 8);
    EXPECT_LE(big.num_cols, 10);
    EXPECT_EQ(a.generate_daily(2).state->daily_num, 2);

    // A Z wraps to A and carries into the letter on its left; ZZZZ has nothing left to carry into.
    EXPECT_EQ(following_level_name("AAAZ"), "AABA");
    EXPECT_EQ(following_level_name("ZZZY"), "ZZZZ");
    EXPECT_EQ(following_level_name("ZZZZ"), std::nullopt);
    data_value full = data_value::make_table();
    full.set("next_name", "ZZZZ");
    // Writing the index by hand puts session c at the last name without saving through all the
    // earlier ones.
    store.save_data("save_index", full);
    puzzlegen_session c(store, 1, sink);
    c.generate();
    try {
        c.save();
        ADD_FAILURE() << "saved past the last name";
    } catch (const generator_error& e) {
        EXPECT_STREQ(e.what(), "reached name limit");
    }
    EXPECT_EQ(store.load_data("save_index")->get("next_name").as_string(), "ZZZZ");
    std::fclose(sink);
    std::filesystem::remove_all(store.folder());
}

}  // namespace
}  // namespace vt
