// The game's own portable random numbers.
//
// Every random draw in the game goes through `random_source`, never through the
// standard library's distributions (whose sequences differ between standard
// libraries). The algorithm is fixed — xoshiro256** seeded through SplitMix64 —
// so a seed gives the same sequence, and the same daily puzzles, on every build.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace vt {

class random_source {
public:
    explicit random_source(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed);

    // A real number in [0, 1).
    double operator()();
    // A whole number from 1 to n (n >= 1; n < 1 gives 1).
    int operator()(int n);
    // A whole number from lo to hi inclusive (hi >= lo).
    int range(int lo, int hi) { return lo - 1 + (*this)(hi - lo + 1); }

    // The raw 64-bit output (for tests and hashing).
    std::uint64_t next_u64();

private:
    std::uint64_t s_[4];
};

// The general generator, seeded once from the clock at start-up.
random_source& general_random();
void seed_general_random(std::uint64_t seed);

// In-place shuffle drawing from `r`: for i from n down to 2, exchange item i with
// item r(i) (positions from 1). Fixed so that seeded shuffles agree everywhere.
template <class T>
void shuffle(std::vector<T>& items, random_source& r) {
    for (int i = static_cast<int>(items.size()); i >= 2; --i) {
        int j = r(i);
        if (j != i) std::swap(items[i - 1], items[j - 1]);
    }
}

}  // namespace vt
