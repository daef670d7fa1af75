// The board view's frame costs on an off-screen window of 1264 x 750 pixels, with an
// 8 x 10 board of three rings: the CPU side of an animation step, the shadow pass
// and the visible pass (each drawn pass ends with a read-back of the picture, so the
// GPU work is inside the measured time; BM_ReadBack alone is that read-back).
//
//   SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless bench/board_view_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "board/board_rules.h"
#include "board/palette.h"
#include "board/view/board_view.h"
#include "board/view/shadow_map.h"
#include "platform/random.h"
#include "platform/render_target.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

using namespace vt;

namespace {

board_state make_board() {
    random_source r(77);
    board_state s;
    s.name = "BENCH";
    s.mode = board_mode::puzzle;
    s.num_rows = 8;
    s.num_cols = 10;
    s.depth = 3;
    s.cells.assign(s.cell_count(), 0);
    const int pal[] = {3, 5, 6, 9, 4, 7, 12, 14};
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 10; ++j)
            for (int k = 1; k <= 3; ++k) {
                const int c = pal[r(8) - 1];
                for (int e = 0; e < 4; ++e) s.edge(i, j, k, e) = r() < 0.1 ? make_color(c, 12, "tile2") : c;
            }
    return s;
}

// The game's settings on the bench's window.
view_settings settings() {
    view_settings vs;
    vs.random = &general_random();
    vs.window = view_window_of(win());
    return vs;
}

struct bench_env {
    std::unique_ptr<board_view> view;
    board_drag drag;
    render_target_ptr target;
    bench_env() {
        if (!has_window()) test::open_headless_window();
        view = std::make_unique<board_view>();
        view->state = std::make_shared<board_state>(make_board());
        init_shadow_map(settings());
        init_board_graphics(*view, settings());
        skip_opening(*view);
        drag.swappable = true;
        target = make_render_target(win().pixel_width, win().pixel_height, true);
    }
};

bench_env& env() {
    static bench_env e;
    return e;
}

vec4 bg() {
    const color3 c = colors().bg_color;
    return vec4(c[0], c[1], c[2], 1.0f);
}

double t_of(int n) { return (n % 60) / 59.0; }

// One whole animated frame: a flip step, the shadow pass and the visible pass.
void BM_FrameWithShadowPass(benchmark::State& state) {
    bench_env& e = env();
    int n = 0;
    for (auto _ : state) {
        set_move_ani(*e.view, e.drag, 4, 5, 4, 6, t_of(n++));
        render_board_shadows(*e.view);
        e.target->render(e.view->board_node, bg());
        benchmark::DoNotOptimize(e.target->read_pixels());
    }
}
BENCHMARK(BM_FrameWithShadowPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A still frame: the visible pass only (the game skips the shadow pass then).
void BM_FrameWithoutShadowPass(benchmark::State& state) {
    bench_env& e = env();
    for (auto _ : state) {
        e.target->render(e.view->board_node, bg());
        benchmark::DoNotOptimize(e.target->read_pixels());
    }
}
BENCHMARK(BM_FrameWithoutShadowPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShadowPassOnly(benchmark::State& state) {
    bench_env& e = env();
    int n = 0;
    for (auto _ : state) {
        set_move_ani(*e.view, e.drag, 4, 5, 4, 6, t_of(n++));
        render_board_shadows(*e.view);
        e.target->clear(bg());
        benchmark::DoNotOptimize(e.target->read_pixels());
    }
}
BENCHMARK(BM_ShadowPassOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadBack(benchmark::State& state) {
    bench_env& e = env();
    for (auto _ : state) benchmark::DoNotOptimize(e.target->read_pixels());
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// CPU only: one step of a flip (the two tiles' 96 quads rewritten).
void BM_FlipStepCpu(benchmark::State& state) {
    bench_env& e = env();
    int n = 0;
    for (auto _ : state) {
        set_move_ani(*e.view, e.drag, 4, 5, 4, 6, t_of(n++));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlipStepCpu)->Unit(benchmark::kMicrosecond);

// CPU only: a flash of the whole board (every quad's rand).
void BM_FlashCpu(benchmark::State& state) {
    bench_env& e = env();
    float f = 0;
    for (auto _ : state) {
        set_all_rand(*e.view, f);
        f = f > 0.9f ? 0.0f : f + 0.1f;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlashCpu)->Unit(benchmark::kMicrosecond);

// Building the whole view (at every game start and after a resize).
void BM_InitBoardGraphics(benchmark::State& state) {
    bench_env& e = env();
    for (auto _ : state) {
        board_view view;
        view.state = e.view->state;
        init_board_graphics(view, settings());
        benchmark::DoNotOptimize(view.quads);
    }
}
BENCHMARK(BM_InitBoardGraphics)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The visible pass without the background plane (the tools' view).
void BM_FrameWithoutBackground(benchmark::State& state) {
    bench_env& e = env();
    node_ptr bgn = e.view->board_node->find("bg");
    bgn->hidden = true;
    for (auto _ : state) {
        e.target->render(e.view->board_node, bg());
        benchmark::DoNotOptimize(e.target->read_pixels());
    }
    bgn->hidden = false;
}
BENCHMARK(BM_FrameWithoutBackground)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
