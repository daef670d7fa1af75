// The board rules' hot paths: detection on the largest campaign board, the infinite
// mode's "any flip left" scan after a move, and drawing an infinite start board.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/board_rules.h"
#include "platform/random.h"

namespace {

using namespace vt;

board_state blank(board_mode mode, int rows, int cols, int depth) {
    board_state s;
    s.name = "BENCH";
    s.mode = mode;
    s.num_rows = rows;
    s.num_cols = cols;
    s.depth = depth;
    s.match_sz = 3;
    s.cells.assign(s.cell_count(), 0);
    return s;
}

// Whole rings of `colors` colours, a few fixed and dot edges among them.
void fill_random(board_state& s, random_source& r, int colors) {
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j)
            for (int k = 1; k <= s.depth; ++k) {
                const int c = r(colors);
                const int roll = r(20);
                const int v = roll == 1 ? make_color(c, 2, "tile3") : c;
                for (int e = 0; e < 4; ++e) s.edge(i, j, k, e) = v;
                if (roll == 2) s.edge(i, j, k, r(4) - 1) = make_color(c, 3, "tile2");
            }
}

void BM_DetectMatches_8x10_depth3(benchmark::State& st) {
    random_source r(42);
    board_state s = blank(board_mode::puzzle, 8, 10, 3);
    fill_random(s, r, 4);
    for (auto _ : st) {
        auto m = detect_matches(s);
        benchmark::DoNotOptimize(m.data());
    }
    st.counters["tiles_matched"] = static_cast<double>(detect_matches(s).size());
}
BENCHMARK(BM_DetectMatches_8x10_depth3);

// The worst case of the scan: a 5 x 5 board on which no flip matches, so every one of
// the 40 neighbour pairs costs a detection.
void BM_AreFeasibleMoves_5x5_none(benchmark::State& st) {
    random_source r(7);
    board_state s = blank(board_mode::inf, 5, 5, 3);
    do fill_random(s, r, 9);
    while (are_feasible_moves(s));
    for (auto _ : st) benchmark::DoNotOptimize(are_feasible_moves(s));
}
BENCHMARK(BM_AreFeasibleMoves_5x5_none);

void BM_NewBoard_infinite(benchmark::State& st) {
    seed_general_random(1);
    board_state b = blank(board_mode::inf, 5, 5, 3);
    b.score = 0;
    b.relaxed_mode = false;
    for (auto _ : st) {
        b.color_picker.reset();  // a fresh game: a new palette too
        new_board(b);
        benchmark::DoNotOptimize(b.cells.data());
    }
}
BENCHMARK(BM_NewBoard_infinite);

}  // namespace
