// forward_puzzlegen [rows cols depth [seed]]: runs the first earlier generator on an
// empty row-based board (default 5 × 5, 2 rings) and prints its banner, its boards
// and the replay of its solution. The seed defaults to the clock.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "generator/earlier/forward_generator.h"
#include "platform/random.h"

namespace {

bool read_int(const char* text, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || end == text || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vt::forward_generator;
    int rows = 5, cols = 5, depth = 2;
    long long seed = static_cast<long long>(std::time(nullptr));
    if (argc != 1 && argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: forward_puzzlegen [rows cols depth [seed]]\n");
        return 2;
    }
    if (argc >= 4 && (!read_int(argv[1], 1, 10, rows) || !read_int(argv[2], 1, 10, cols) ||
                      !read_int(argv[3], 1, 3, depth))) {
        std::fprintf(stderr, "forward_puzzlegen: rows and columns run from 1 to 10, depth from 1 to 3\n");
        return 2;
    }
    if (argc == 5) {
        char* end = nullptr;
        seed = std::strtoll(argv[4], &end, 10);
        if (!end || *end || end == argv[4]) {
            std::fprintf(stderr, "forward_puzzlegen: the seed must be a whole number\n");
            return 2;
        }
    }
    vt::seed_general_random(static_cast<std::uint64_t>(seed));
    std::printf("seed %lld\n", seed);
    row_board b = row_board::empty(rows, cols, depth);
    try {
        const int layers = gen_puzzle(b, std::cout);
        std::cout << layers << " layers, " << b.solution.size() << " moves\n";
    } catch (const generator_fault& e) {
        std::cout.flush();
        std::fprintf(stderr, "forward_puzzlegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
