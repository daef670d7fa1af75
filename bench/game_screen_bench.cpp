// The game screen's frames on an off-screen window, each drawn and waited for
// (glFinish), so a figure is the frame's whole cost and no GL work piles up:
// the floor (a frame that only clears), an idle frame of a 5 x 5 infinite board, a
// frame in the middle of a flip and removal, one whole move driven by the pointer,
// and a long session (100 level starts, 1000 moves) whose resident memory must stay
// flat. Take the ratios between the floor and the others from one run.
//
//   SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless XDG_DATA_HOME=/tmp/vt-bench
//   bench/game_screen_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "board/board_rules.h"
#include "board/view/board_view.h"
#include "game/game_screen.h"
#include "game/global_state.h"
#include "game/levels.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

using namespace vt;

namespace {

// Drives the game screen by hand instead of through a main loop: setup() prepares one window,
// scene and global state for the process, and frame() moves the clock on by 1/60 s and runs the
// scene's actions. Both benchmarks start a game on that shared scene, step past its opening and
// then measure. frame_no is shared too and is not reset, so the clock keeps rising across
// benchmarks and iterations.
long frame_no = 0;

void setup() {
    if (has_window()) return;
    if (!std::getenv("XDG_DATA_HOME")) setenv("XDG_DATA_HOME", "/tmp/vt-game-screen-bench", 0);
    test::open_headless_window();
    set_language(global.language);
    root_scene = make_group();
    win().set_scene(root_scene);
    global = new_global_state();
    global.have_shown_inf_tutorial = true;
    set_resize_probe([] { return false; });
}

// One frame: the actions, then the picture drawn and finished.
void frame() {
    const double dt = 1.0 / 60.0;
    ++frame_no;
    set_frame_clock(dt, static_cast<double>(frame_no) * dt, frame_no);
    run_scene_actions(root_scene, dt, false);
    run_scene_actions(root_scene, dt, true);
    win().draw_and_finish(root_scene);
    input().begin_frame();
}

// Resident memory of this process in kB.
long rss_kb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// A pair of neighbours whose flip makes a match, as row1, col1 (the pair's right
// neighbour is the other tile); false when the board has none.
bool find_matching_pair(const game_state& gs, int& r, int& c) {
    board_state& s = *gs.view.state;
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j < s.num_cols; ++j)
            if (!detect_move_matches(s, i, j, i, j + 1).empty()) {
                r = i, c = j;
                return true;
            }
    return false;
}

// Press, drag half a turn and release on the pair at (r, c); the move then runs.
void play_pair(game_state& gs, int r, int c) {
    auto [x, y] = get_board_center(gs.view, r, c);
    const vec2 a(static_cast<float>(x), static_cast<float>(y));
    input().pointer_button(a, true, false);
    frame();
    input().pointer_move(a + vec2(20.0f, 0.0f), false);
    frame();
    input().pointer_move(a + vec2(50.0f, 0.0f), false);
    frame();
    input().pointer_button(a + vec2(50.0f, 0.0f), false, false);
    frame();
}

void new_inf_game() {
    seed_general_random(9);
    start_inf_mode(false);
    for (int i = 0; i < 90; ++i) frame();  // past the opening
}

void BM_FloorFrame(benchmark::State& st) {
    setup();
    auto empty = make_group();
    for (auto _ : st) win().draw_and_finish(empty);
}
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& st) {
    setup();
    seed_general_random(5);
    start_inf_mode(false);
    for (int i = 0; i < 120; ++i) frame();  // past the opening
    for (auto _ : st) frame();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

// The frames of a flip and its removal (the board animating, its shadow map redrawn).
void BM_FlipAndRemovalFrame(benchmark::State& st) {
    setup();
    new_inf_game();
    auto gs = current_game();
    long frames = 0;
    for (auto _ : st) {
        if (!gs->view.animation) {
            st.PauseTiming();
            settle_screen(*gs);
            int r = 0, c = 0;
            if (!find_matching_pair(*gs, r, c)) {
                new_inf_game();
                gs = current_game();
                find_matching_pair(*gs, r, c);
            }
            if (r) play_pair(*gs, r, c);
            st.ResumeTiming();
        }
        frame();
        ++frames;
    }
    st.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FlipAndRemovalFrame)->Unit(benchmark::kMillisecond);

// Press, pick, half a turn, release, and the move run to its end (ondone included).
void BM_WholeInfiniteMove(benchmark::State& st) {
    setup();
    for (auto _ : st) {
        st.PauseTiming();
        new_inf_game();
        auto gs = current_game();
        int r = 0, c = 0;
        const bool found = find_matching_pair(*gs, r, c);
        st.ResumeTiming();
        if (!found) continue;
        play_pair(*gs, r, c);
        settle_screen(*gs);
        benchmark::DoNotOptimize(gs->view.state->score);
    }
}
BENCHMARK(BM_WholeInfiniteMove)->Unit(benchmark::kMillisecond);

// 100 campaign level starts and 1000 infinite moves, every frame drawn: resident
// memory after them against memory after a first round of the same (which loads
// what stays for the run).
void BM_LongSession(benchmark::State& st) {
    setup();
    const auto& levels = puzzle_levels();
    auto starts = [&](int n) {
        for (int i = 0; i < n; ++i) {
            start_puzzle_mode(levels[static_cast<std::size_t>(i) % levels.size()]);
            for (int k = 0; k < 10; ++k) frame();
            if (auto g = current_game()) settle_screen(*g);
        }
    };
    auto moves = [&](int n) {
        new_inf_game();
        for (int i = 0; i < n; ++i) {
            auto gs = current_game();
            int r = 0, c = 0;
            if (!gs || gs->is_gameover || !find_matching_pair(*gs, r, c)) {
                new_inf_game();
                continue;
            }
            play_pair(*gs, r, c);
            settle_screen(*gs);
            frame();
        }
    };
    for (auto _ : st) {
        starts(20);
        moves(50);
        wait_for_saves();
        const long before = rss_kb();
        starts(100);
        moves(1000);
        wait_for_saves();
        const long after = rss_kb();
        st.counters["rss_start_MB"] = before / 1024.0;
        st.counters["rss_end_MB"] = after / 1024.0;
        st.counters["rss_growth_pct"] = before > 0 ? 100.0 * (after - before) / before : 0.0;
    }
}
BENCHMARK(BM_LongSession)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
