// Generates 10000 boards with random parameters, one after the other, and stops at
// the first that takes a second or more. Each board's parameter record and seed are
// printed before it, so a slow board can be made again.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "generator/puzzlegen_runs.h"

int main() {
    using namespace vt;
    seed_general_random(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    random_source& general = general_random();
    std::int64_t seed = draw_first_seed(general);
    for (int test = 1; test <= 10000; ++test) {
        std::printf("TEST %d\n", test);
        board_build run = draw_long_test_state(general);
        std::printf("%s\n", generator_param_text(run).c_str());
        const double secs = run_timed_generation(run, seed, stdout);
        if (!(secs < 1.0)) {
            std::fprintf(stderr, "assertion failed: generation %lld took %0.4fs, not below 1 second\n",
                         static_cast<long long>(seed), secs);
            std::abort();
        }
        ++seed;
    }
    return 0;
}
