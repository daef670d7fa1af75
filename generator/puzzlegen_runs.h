// The headless cores of the generator's developer programs: the parameter draws of
// the long run, the parameters of the interactive program's large board, and one
// timed generation with its printed lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "generator/puzzle_generator.h"
#include "platform/random.h"

namespace vt {

struct game_state;

// A game state for the long run: draws the inputs from `general` in the fixed order
// (fill ratio, colours, fixed chance, dot chance, non-obvious chance, most fixed
// tiles, then depth, columns, rows). The board's mode and name are not set yet.
std::shared_ptr<game_state> draw_long_test_state(random_source& general);

// The interactive program's board: 8 rows by 10 columns, one ring, 8 colours, dots.
std::shared_ptr<game_state> make_interactive_test_state(std::int64_t seed);

// The parameter record (the game state's generator inputs with its board's size) as
// data-file text.
std::string generator_param_text(const game_state& gs);

// Gives the board mode "puzzle" and name "GEN", seeds its source from `seed`,
// prints "start gen", times `new_board` and prints "finished gen". Returns seconds.
double run_timed_generation(game_state& gs, std::int64_t seed, std::FILE* out);

// The first seed of a run: a whole number from 1 to 100000000.
std::int64_t draw_first_seed(random_source& general);

}  // namespace vt
