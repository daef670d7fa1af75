// The frames of a day's set generation: each gen_daily_puzzles_inc call is one frame
// of the daily panel, so the longest call is the worst frame the player sees while
// the progress bar runs. BM_DailySetFrames makes whole sets for consecutive days and
// reports the longest call of each kind (puzzle generation, thumbnail, overlay with
// read-back, PNG, base64) over all of them; the other benchmarks time one unit each.
//
//   SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless bench/daily_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/view/shadow_map.h"
#include "game/daily_generation.h"
#include "game/global_state.h"
#include "generator/daily.h"
#include "platform/base64.h"
#include "platform/png.h"
#include "platform/png_fast.h"
#include "platform/random.h"
#include "platform/render_target.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

using namespace vt;

namespace {

void ensure_window() {
    if (has_window()) return;
    test::open_headless_window();
    seed_general_random(1);
    view_settings vs;
    vs.window = view_window_of(win());
    init_shadow_map(vs);
    clear_shadow_map();
}

std::int64_t day_seed(int n) {
    // Consecutive days from 1 January 2027.
    daily_date d{2027, 1, 1, 6};
    const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    d.day += n;
    while (d.day > dim[d.month - 1]) d.day -= dim[d.month - 1], ++d.month;
    return get_date_seed(d);
}

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Whole sets, call by call, each call closed with glFinish so that its GPU work is
// inside its own frame (as the frame's swap would make it). The kinds: 0 puzzle,
// 1 atlas set-up, 2 thumbnail, 3 overlay + read-back, 4 PNG, 5 base64, 6 hand-over.
// The first set warms the caches (programs, atlases) and is not counted.
void BM_DailySetFrames(benchmark::State& state) {
    ensure_window();
    const char* names[] = {"puzzle", "setup", "thumb", "readback", "png", "base64", "finish"};
    std::vector<double> times[7];
    std::vector<double> worst_per_set;
    int day = 0;
    for (auto _ : state) {
        daily_set d;
        d.seed = day_seed(day);
        d.num_puzzles = 6;
        daily_puzzles_generator g = create_daily_puzzles_generator(d);
        int call = 0;
        bool done = false;
        double worst = 0;
        while (!done) {
            const auto t0 = std::chrono::steady_clock::now();
            done = gen_daily_puzzles_inc(g);
            glFinish();
            const double ms = ms_since(t0);
            ++call;
            const int kind = std::min(6, call <= 6 ? 0 : call == 7 ? 1 : call <= 13 ? 2 : call - 11);
            if (day > 0) times[kind].push_back(ms);
            worst = std::max(worst, ms);
        }
        if (day > 0) worst_per_set.push_back(worst);
        ++day;
        benchmark::DoNotOptimize(d.atlas_base64);
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto max_of = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    state.counters["worst_frame_median_ms"] = median(worst_per_set);
    state.counters["worst_frame_max_ms"] = max_of(worst_per_set);
    for (int k = 0; k < 7; ++k) {
        state.counters[std::string(names[k]) + "_median_ms"] = median(times[k]);
        state.counters[std::string(names[k]) + "_max_ms"] = max_of(times[k]);
    }
}
BENCHMARK(BM_DailySetFrames)->Unit(benchmark::kMillisecond)->Iterations(30);

// One puzzle generation step, by puzzle number, over many days.
void BM_PuzzleStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int day = 0;
    for (auto _ : state) benchmark::DoNotOptimize(gen_daily_board(day_seed(day++), n));
}
BENCHMARK(BM_PuzzleStep)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

struct atlas_parts {
    std::vector<board_state> puzzles;
    rgba_image image;
    std::string png;
};
const atlas_parts& parts() {
    static atlas_parts p = [] {
        ensure_window();
        atlas_parts a;
        for (int n = 1; n <= 6; ++n) a.puzzles.push_back(gen_daily_board(day_seed(0), n));
        auto co = gen_thumbnail_atlas_coroutine();
        while (!co->resume(a.puzzles, 6)) {
        }
        a.image = co->image();
        a.png = png_encode_fast(a.image);
        return a;
    }();
    return p;
}

void BM_Thumbnail(benchmark::State& state) {
    const atlas_parts& p = parts();
    render_target rt(1328, 166);
    int n = 0;
    for (auto _ : state) {
        genthumb(p.puzzles[static_cast<std::size_t>(n % 6)], rt, (n % 6) * 166, 0);
        ++n;
        benchmark::DoNotOptimize(rt.read_pixels().pixels.data());  // the GPU work is inside the time
    }
}
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond);

void BM_ReadBack(benchmark::State& state) {
    parts();
    render_target rt(1328, 166);
    for (auto _ : state) benchmark::DoNotOptimize(rt.read_pixels().pixels.data());
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond);

void BM_Png(benchmark::State& state) {
    const atlas_parts& p = parts();
    for (auto _ : state) benchmark::DoNotOptimize(png_encode(p.image));
    state.counters["png_bytes"] = static_cast<double>(p.png.size());
}
BENCHMARK(BM_Png)->Unit(benchmark::kMillisecond);

void BM_PngFast(benchmark::State& state) {
    const atlas_parts& p = parts();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = png_encode_fast(p.image).size();
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngFast)->Unit(benchmark::kMillisecond);

void BM_Base64(benchmark::State& state) {
    const atlas_parts& p = parts();
    for (auto _ : state) benchmark::DoNotOptimize(base64_encode(p.png));
}
BENCHMARK(BM_Base64)->Unit(benchmark::kMillisecond);

void BM_DecodeAtlas(benchmark::State& state) {
    const atlas_parts& p = parts();
    daily_set d;
    d.atlas_base64 = base64_encode(p.png);
    for (auto _ : state) benchmark::DoNotOptimize(decode_daily_atlas(d));
}
BENCHMARK(BM_DecodeAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
