// The rules by which puzzle n of a day picks its size and generator inputs.
// Each rule draws from the puzzle's own seeded source in a fixed order, and the
// generator goes on drawing from that same source, so one draw more or less here
// changes the whole puzzle.
#pragma once

#include "generator/puzzle_generator.h"
#include "platform/random.h"

namespace vt {

constexpr int num_daily_puzzles = 6;

struct daily_puzzle_rule {
    int depth = 1;
    int num_rows = 0;
    int num_cols = 0;
    generator_params params;
};

// Draws the size and inputs of puzzle `puzzle_num` (1..6; numbers above 6 follow
// the sixth puzzle's rule) from `rand`. Throws generator_error for numbers below 1.
daily_puzzle_rule draw_daily_puzzle_rule(int puzzle_num, random_source& rand);

// The earlier fixed rule set of twelve puzzles a day (no draws; numbers above 12
// take the twelfth row). Kept for reference and comparison; the game does not use it.
constexpr int num_fixed_daily_puzzles = 12;
daily_puzzle_rule fixed_daily_puzzle_rule(int puzzle_num);

}  // namespace vt
