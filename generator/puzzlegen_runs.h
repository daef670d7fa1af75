// The headless cores of the generator's developer programs: the parameter draws of
// the long run, the parameters of the interactive program's large board, and one
// timed generation with its printed lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "generator/puzzle_generator.h"
#include "platform/data_value.h"
#include "platform/random.h"

namespace vt {

// A board and setup for the long run: draws the inputs from `general` in the fixed order
// (fill ratio, colours, fixed chance, dot chance, non-obvious chance, most fixed
// tiles, then depth, columns, rows). The board's mode and name are not set yet.
board_build draw_long_test_state(random_source& general);

// The interactive program's board: 8 rows by 10 columns, one ring, 8 colours, dots.
board_build make_interactive_test_state(std::int64_t seed);

// The parameter record (the generator settings with the board's size) as data-file
// text.
std::string generator_param_text(const board_build& b);

// Gives the board mode "puzzle" and name "GEN", seeds its source from `seed`,
// prints "start gen", times `new_board` and prints "finished gen". Returns seconds.
double run_timed_generation(board_build& b, std::int64_t seed, std::FILE* out);

// The first seed of a run: a whole number from 1 to 100000000.
std::int64_t draw_first_seed(random_source& general);

}  // namespace vt

namespace vt {

class record_store;

// The level name after `name` (four capital letters, the last counting fastest), or
// nothing once the names are used up ("ZZZZ" is never handed out).
std::optional<std::string> following_level_name(const std::string& name);

// The interactive program without its screen: the level editor's store index, the
// current seed, and the board on show. `generate` makes the next board, `save` puts
// the shown one into the editor's store under the next level name.
class puzzlegen_session {
public:
    puzzlegen_session(record_store& store, std::int64_t first_seed, std::FILE* out);

    // Generates the next large board with the current seed (then seed + 1).
    board_build& generate();
    // The same loop for one numbered daily puzzle, the current seed standing for the
    // day's seed (then seed + 1).
    board_build& generate_daily(int puzzle_num);
    // Saves the shown board; returns its level name. Throws generator_error with
    // "reached name limit" when the names are used up.
    std::string save();

    board_build* shown() { return shown_ ? &*shown_ : nullptr; }
    std::int64_t seed() const { return seed_; }
    const data_value& index() const { return index_; }

private:
    record_store& store_;
    std::int64_t seed_;
    std::FILE* out_;
    data_value index_;
    std::optional<board_build> shown_;
};

}  // namespace vt
