#include "platform/random.h"

namespace vt {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void random_source::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& s : s_) s = splitmix64(x);
}

std::uint64_t random_source::next_u64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double random_source::operator()() {
    // 53 random bits scaled into [0, 1): exact in IEEE doubles on every platform.
    return static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
}

int random_source::operator()(int n) {
    if (n <= 1) {
        next_u64();  // keep the draw count independent of n
        return 1;
    }
    // Multiply-shift keeps the result unbiased enough for game use and identical everywhere.
    const unsigned __int128 wide = static_cast<unsigned __int128>(next_u64()) * static_cast<std::uint64_t>(n);
    return static_cast<int>(wide >> 64) + 1;
}

random_source& general_random() {
    static random_source g(0);
    return g;
}

void seed_general_random(std::uint64_t seed) { general_random().reseed(seed); }

}  // namespace vt
