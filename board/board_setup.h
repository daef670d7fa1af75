// What a new board is built from beside its record: the puzzle generator's settings
// and its random sources. The game's own boards need none of it (an infinite board
// draws from the general source; a level comes from its file).
#pragma once

#include <memory>

#include "board/board_state.h"
#include "board/generator_params.h"

namespace vt {

class random_source;

struct board_setup {
    std::shared_ptr<random_source> rand;         // the whole search
    std::shared_ptr<random_source> pallet_rand;  // the palette only; absent = rand
    generator_params gen;
};

// A board record with the setup it was built from (the daily puzzles and the
// generator's programs hand both back).
struct board_build {
    std::shared_ptr<board_state> state;
    board_setup setup;
};

}  // namespace vt
