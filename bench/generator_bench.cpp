// Generation time of each daily puzzle number over two years of day seeds:
// median, 99th percentile and maximum per number, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "generator/daily.h"

namespace {

// Times the daily generator on the seeds of consecutive calendar days, counted from 1 January 2025
// with leap years respected. BM_DailyPuzzleOverDays clocks each generation itself, because its
// percentiles need single times and not the library's average, while BM_DailySet leaves the timing
// to the library. For 730 days the list ends on 31 December 2026, for 64 days on 5 March 2025.
std::vector<std::int64_t> day_seeds(int days) {
    static const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<std::int64_t> out;
    for (int y = 2025; static_cast<int>(out.size()) < days; ++y)
        for (int m = 1; m <= 12 && static_cast<int>(out.size()) < days; ++m) {
            const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
            const int nd = month_days[m - 1] + (m == 2 && leap ? 1 : 0);
            for (int d = 1; d <= nd && static_cast<int>(out.size()) < days; ++d)
                out.push_back(vt::get_date_seed({y, m, d, 0}));
        }
    return out;
}

void BM_DailyPuzzleOverDays(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto seeds = day_seeds(730);
    std::vector<double> ms;
    ms.reserve(seeds.size());
    for (auto _ : state) {
        ms.clear();
        for (std::int64_t seed : seeds) {
            const auto t0 = std::chrono::steady_clock::now();
            vt::board_build d = vt::gen_daily_puzzle_from_seed(seed, n);
            benchmark::DoNotOptimize(d.state->cells.data());
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
    state.counters["days"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_DailyPuzzleOverDays)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole day's set, one after the other, as the daily panel makes it over six frames.
void BM_DailySet(benchmark::State& state) {
    const auto seeds = day_seeds(64);
    std::size_t i = 0;
    for (auto _ : state) {
        // Wraps after 64 iterations, so longer runs repeat the same days.
        const std::int64_t seed = seeds[i++ % seeds.size()];
        for (int n = 1; n <= vt::num_daily_puzzles; ++n) benchmark::DoNotOptimize(vt::gen_daily_board(seed, n).cells.size());
    }
}
BENCHMARK(BM_DailySet)->Unit(benchmark::kMillisecond);

}  // namespace
