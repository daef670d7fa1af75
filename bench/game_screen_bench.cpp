// The game screen's per-frame work on an off-screen window (no drawing): an idle
// frame of a 5 x 5 infinite board, and one whole move driven by the pointer.
//
//   SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless XDG_DATA_HOME=/tmp/vt-bench
//   bench/game_screen_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "board/board_rules.h"
#include "board/view/board_view.h"
#include "board/view_hooks.h"
#include "game/game_screen.h"
#include "game/global_state.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

using namespace vt;

namespace {

long frame_no = 0;

void setup() {
    if (has_window()) return;
    if (!std::getenv("XDG_DATA_HOME")) setenv("XDG_DATA_HOME", "/tmp/vt-game-screen-bench", 0);
    test::open_headless_window();
    view_hooks::is_mobile = [] { return is_mobile; };
    set_language(global.language);
    root_scene = make_group();
    win().set_scene(root_scene);
    global = new_global_state();
    global.have_shown_inf_tutorial = true;
    set_resize_probe([] { return false; });
}

void frame() {
    const double dt = 1.0 / 60.0;
    ++frame_no;
    set_frame_clock(dt, static_cast<double>(frame_no) * dt, frame_no);
    run_scene_actions(root_scene, dt, false);
    run_scene_actions(root_scene, dt, true);
    input().begin_frame();
}

void BM_IdleFrame(benchmark::State& st) {
    setup();
    seed_general_random(5);
    start_inf_mode(false);
    for (int i = 0; i < 120; ++i) frame();  // past the opening
    for (auto _ : st) frame();
}
BENCHMARK(BM_IdleFrame);

// Press, pick, half a turn, release, and the move run to its end (ondone included).
void BM_WholeInfiniteMove(benchmark::State& st) {
    setup();
    for (auto _ : st) {
        st.PauseTiming();
        seed_general_random(9);
        start_inf_mode(false);
        auto gs = current_game();
        for (int i = 0; i < 90; ++i) frame();
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        for (int i = 1; i <= 5 && !r1; ++i)
            for (int j = 1; j < 5 && !r1; ++j)
                if (!detect_move_matches(*gs->state, i, j, i, j + 1).empty()) r1 = i, c1 = j, r2 = i, c2 = j + 1;
        st.ResumeTiming();
        if (!r1) continue;
        auto [x, y] = get_board_center(*gs, r1, c1);
        const vec2 a(static_cast<float>(x), static_cast<float>(y));
        input().pointer_button(a, true, false);
        frame();
        input().pointer_move(a + vec2(20.0f, 0.0f), false);
        frame();
        input().pointer_move(a + vec2(50.0f, 0.0f), false);
        frame();
        input().pointer_button(a + vec2(50.0f, 0.0f), false, false);
        frame();
        settle_screen(*gs);
        benchmark::DoNotOptimize(gs->state->score);
        (void)r2;
        (void)c2;
    }
}
BENCHMARK(BM_WholeInfiniteMove)->Unit(benchmark::kMillisecond);

}  // namespace
