// The developer tools' costs: one level thumbnail (view build, render, read-back and
// straight-alpha pixels) for a 5 x 5 and an 8 x 10 three-ring board, and one editor
// click with its save to the store (the level record of a 10 x 20 board and the index,
// both written crash-safely).
//
//   SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless bench/tools_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "board/board_rules.h"
#include "game/startup.h"
#include "platform/random.h"
#include "platform/storage.h"
#include "tools/editor/level_editor.h"
#include "tools/thumbs/thumbgen.h"

using namespace vt;

namespace {

board_state make_board(int rows, int cols) {
    random_source r(77);
    board_state s;
    s.name = "BENCH";
    s.mode = board_mode::puzzle;
    s.num_rows = rows;
    s.num_cols = cols;
    s.depth = 3;
    s.cells.assign(s.cell_count(), 0);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            for (int k = 1; k <= 3; ++k) {
                const int c = 1 + r(12);
                for (int e = 0; e < 4; ++e) s.edge(i, j, k, e) = c;
            }
    return s;
}

void BM_Thumbnail(benchmark::State& st) {
    init_window_module();
    const board_state s = make_board(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    for (auto _ : st) {
        rgba_image img = render_thumbnail(s);
        benchmark::DoNotOptimize(img.pixels.data());
    }
}
BENCHMARK(BM_Thumbnail)->Args({5, 5})->Args({8, 10})->Unit(benchmark::kMillisecond);

void BM_EditorClickAndSave(benchmark::State& st) {
    init_window_module();
    const auto dir = std::filesystem::temp_directory_path() / "vt_tools_bench_store";
    std::filesystem::remove_all(dir);
    record_store store(dir.string());
    editor::start(store);
    editor::editor_screen& es = *editor::context().screen;
    es.edge = 0;
    int n = 0;
    for (auto _ : st) {
        es.curr_color1 = 1 + (n++ % 15);
        editor::click(es, 5, 10);
    }
    editor::context() = editor::editor_context{};
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EditorClickAndSave)->Unit(benchmark::kMillisecond);

}  // namespace
