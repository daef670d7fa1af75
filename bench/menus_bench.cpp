// The main menu's costs per frame and per build.
//
//   SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless ALSOFT_DRIVERS=null bench/menus_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include "board/palette.h"
#include "game/global_state.h"
#include "menus/level_select.h"
#include "menus/main_menu.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/render_target.h"
#include "platform/window.h"
#include "tests/menus/menu_fixture.h"

using namespace vt;

namespace {

// The menu tests' game window: the game's settings without multisampling, a fresh
// record, the language loaded.
void ensure_window() { test::open_game_window(); }

void step_frame() {
    input().begin_frame();
    run_scene_actions(root_scene, 1.0 / 60, false);
    run_scene_actions(root_scene, 1.0 / 60, true);
}

// A rebuild in place (a resize, a language choice) with the campaign grid open.
void BM_ShowMainMenuPuzzles(benchmark::State& state) {
    ensure_window();
    global.last_menu_sel = 2;
    for (auto _ : state) show_main_menu(true);
}
BENCHMARK(BM_ShowMainMenuPuzzles)->Unit(benchmark::kMillisecond);

// One frame of every action of the idle menu.
void BM_MenuIdleFrameActions(benchmark::State& state) {
    ensure_window();
    global.last_menu_sel = 2;
    show_main_menu(true);
    for (auto _ : state) step_frame();
}
BENCHMARK(BM_MenuIdleFrameActions)->Unit(benchmark::kMicrosecond);

// One frame drawn (and finished) with the campaign grid open.
void BM_MenuDrawFrame(benchmark::State& state) {
    ensure_window();
    global.last_menu_sel = 2;
    show_main_menu(true);
    window& w = win();
    auto target = make_render_target(w.pixel_width, w.pixel_height);
    const color3 bg = colors().bg_color;
    for (auto _ : state) {
        target->render(root_scene, vec4(bg[0], bg[1], bg[2], 1));
        benchmark::DoNotOptimize(target->read_pixels().pixels.data());
    }
}
BENCHMARK(BM_MenuDrawFrame)->Unit(benchmark::kMillisecond);

// The level grid's per-frame step while coasting.
void BM_LevelGridCoastStep(benchmark::State& state) {
    level_grid_scroll s(250, -95, 610, 215, 126, 1);
    level_grid_scroll::frame_input in;
    in.dt = 1.0 / 60;
    in.pos = vec2(600, -50);
    double now = 0;
    for (auto _ : state) {
        in.now = (now += in.dt);
        in.down = true;  // held in the lower arrow zone: coasting at full speed
        benchmark::DoNotOptimize(s.step(in));
    }
}
BENCHMARK(BM_LevelGridCoastStep);

}  // namespace
