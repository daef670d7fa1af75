// A lower bound on the committing flips that clear a board made of blocks: pieces of
// tiles that no empty place lets a tile leave. Every flip moves two tiles of one
// block, so a clearing is as long as the flips each block takes. A block alone is
// held to less than the game asks: any flip inside it may stand, and its standing
// groups may go without a flip of its own (as a flip committing in another block
// takes them). The fewest flips that clear each block so are a bound for the whole.
#pragma once

#include <cstddef>
#include <vector>

#include "board/board_state.h"

namespace vt::levels {

// The board's blocks, each as the board with every other tile taken off.
std::vector<board_state> board_blocks(const board_state& s);

// The fewest flips that clear the block under those looser rules, searched until
// `enough` is proven: at most `enough` (the search stops there), -1 when the search
// ran past `state_limit` boards first.
int loose_fewest(const board_state& block, int enough, std::size_t state_limit = 2'000'000);

// The sum of the blocks' loose fewest flips, raised block by block until it reaches
// `enough` or every block is settled; the bound proven when a search runs out of room.
int fewest_lower_bound(const board_state& s, int enough, std::size_t state_limit = 2'000'000);

}  // namespace vt::levels
