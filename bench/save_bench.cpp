// Cost of saving the persistent record as it stands late in a long game: a big
// campaign board with a deep undo stack, an infinite game with its colour supply and
// five kept daily sets with their puzzles and thumbnail atlases.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/global_state.h"
#include "platform/base64.h"
#include "platform/data_file.h"
#include "platform/png.h"
#include "platform/random.h"
#include "platform/storage.h"

namespace {

using namespace vt;

board_state make_board(random_source& r, const std::string& name, board_mode mode, int rows, int cols,
                       int depth, int undo_entries) {
    board_state b;
    b.name = name;
    b.mode = mode;
    b.version = 2;
    b.num_rows = rows;
    b.num_cols = cols;
    b.depth = depth;
    b.cells.resize(b.cell_count());
    for (auto& c : b.cells) c = r(5) == 1 ? 1600 + 20 * r(9) + r(9) : r(13);
    for (int u = 0; u < undo_entries; ++u) {
        undo_entry e;
        e.cells = b.cells;
        e.swap = move{r(rows), r(cols), r(rows), r(cols)};
        std::vector<match_record> m;
        for (int k = 0; k < 4; ++k) m.push_back({r(rows), r(cols), 1, r(13), r(13), r(13), r(13)});
        e.matches = m;
        b.undo_stack.push_back(std::move(e));
    }
    return b;
}

std::string atlas_text() {
    rgba_image img(1328, 166);
    for (int cell = 0; cell < 8; ++cell)
        for (int y = 0; y < 166; ++y)
            for (int x = 0; x < 166; ++x) {
                auto* p = img.at(cell * 166 + x, y);
                // Squares of 24 pixels in diagonal bands, every third band transparent. The colour
                // formulas below stay within a byte: red peaks at 180 and green falls no lower
                // than 118.
                bool tile = (x / 24 + y / 24) % 3 != 0;
                p[0] = static_cast<std::uint8_t>(tile ? 40 + cell * 20 : 0);
                p[1] = static_cast<std::uint8_t>(tile ? 200 - (x + y) / 4 : 0);
                p[2] = static_cast<std::uint8_t>(tile ? 90 + (x * 7 + y * 3) % 40 : 0);
                p[3] = tile ? 255 : 0;
            }
    return base64_encode(png_encode(img));
}

global_state realistic_state() {
    random_source r(20261227);
    global_state g = new_global_state();
    g.current_game_mode = game_mode::puzzle;
    g.current_puzzle_game = std::make_shared<board_state>(make_board(r, "AAJU", board_mode::puzzle, 7, 9, 2, 40));
    auto inf = make_board(r, "INF", board_mode::inf, 5, 5, 3, 0);
    inf.version.reset();
    inf.score = 420;
    color_picker cp;
    for (int i = 0; i < 40; ++i) cp.bag.push_back(r(9));
    for (int i = 1; i <= 11; ++i) cp.counters.push_back({i, r(300), 1});
    cp.pallet = std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    cp.dot_phase = 2;
    inf.color_picker = cp;
    g.current_inf_game = std::make_shared<board_state>(inf);
    for (int n = 1; n <= 126; ++n) g.mark_puzzle_complete("AA" + std::string(1, char('A' + n % 26)) + char('A' + n / 26));
    g.best_inf_score = 1234;
    g.saved_dailies.emplace();
    std::string atlas = atlas_text();
    for (int d = 0; d < 5; ++d) {
        daily_set s;
        s.date = daily_date{2026, 12, 27 - d, 1 + d};
        s.seed = (2026 * 1000 + 12 * 50 + 27 - d) * 100;
        s.version = 1;
        s.completed = {1, 2, 3};
        s.num_puzzles = 6;
        s.puzzles.emplace();
        for (int p = 1; p <= 6; ++p) {
            board_state b = make_board(r, "DAILY-" + std::to_string(*s.seed) + "-" + std::to_string(p), board_mode::puzzle,
                                       4 + p / 2, 4 + p / 2, 1 + p / 3, 0);
            b.daily_num = p;
            b.seed = *s.seed;
            std::vector<move> sol;
            for (int m = 0; m < 12; ++m) sol.push_back({r(4), r(4), r(4), r(4), r(3), r(3)});
            b.solution = sol;
            s.puzzles->push_back(b);
        }
        s.atlas_base64 = atlas;
        s.sprites.emplace();
        for (int p = 0; p < 6; ++p) s.sprites->push_back({0, 0, 166, 166, p * 0.125, 0, (p + 1) * 0.125, 1, 166, 166, {}});
        s.complete_sprite = stored_sprite{0, 0, 166, 166, 0.75, 0, 0.875, 1, 166, 166, {}};
        g.saved_dailies->push_back(std::move(s));
    }
    return g;
}

void BM_encode_global_state(benchmark::State& st) {
    global_state g = realistic_state();
    std::size_t bytes = 0;
    for (auto _ : st) {
        std::string text = encode_global_state(g);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    st.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_encode_global_state)->Unit(benchmark::kMillisecond);

void BM_save_state(benchmark::State& st) {
    // Encode and write crash-safely (temporary file, flush to disk, rename).
    std::string folder = std::filesystem::temp_directory_path().string() + "/vt_save_bench";
    record_store store(folder);
    // save_state is handed only the store, so the record to be saved has to be placed in global
    // first.
    global = realistic_state();
    for (auto _ : st) benchmark::DoNotOptimize(save_state(store));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_save_state)->Unit(benchmark::kMillisecond);

void BM_load_state(benchmark::State& st) {
    std::string folder = std::filesystem::temp_directory_path().string() + "/vt_load_bench";
    record_store store(folder);
    global = realistic_state();
    // Puts a record in the fresh folder before the timed loop, so that load_state has something to
    // read.
    save_state(store);
    for (auto _ : st) load_state(store);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_load_state)->Unit(benchmark::kMillisecond);

void BM_write_level_file(benchmark::State& st) {
    random_source r(7);
    board_state b = make_board(r, "AAJU", board_mode::puzzle, 7, 9, 2, 0);
    data_value v = data_value::make_table();
    data_value cells;
    for (int c : b.cells) cells.push_back(c);
    v.set("cells", cells).set("num_rows", 7).set("num_cols", 9).set("depth", 2).set("name", "AAJU");
    for (auto _ : st) {
        std::string text = write_data_file(v);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_write_level_file)->Unit(benchmark::kMicrosecond);

void BM_parse_level_file(benchmark::State& st) {
    random_source r(7);
    data_value v = data_value::make_table();
    data_value cells;
    // As many numbers as the 7 x 9 board with two rings has edges, 504, but all from 1 to 13,
    // without the four-digit values that make_board mixes in.
    for (int i = 0; i < 7 * 9 * 2 * 4; ++i) cells.push_back(r(13));
    v.set("cells", cells).set("num_rows", 7).set("num_cols", 9).set("depth", 2).set("name", "AAJU");
    std::string text = write_data_file(v);
    for (auto _ : st) {
        auto res = parse_data_file(text);
        benchmark::DoNotOptimize(res);
    }
}
BENCHMARK(BM_parse_level_file)->Unit(benchmark::kMicrosecond);

}  // namespace
