// The first earlier generator, kept beside the generator in use: it builds a puzzle
// forwards on the older row-based board record. Groups of one colour are grown onto
// the tiles, put on the outside of them, and scattered by a random flip; the flips,
// played back from the last, take the groups off again one layer at a time. The game
// loads none of this; the program forward_puzzlegen runs it.
//
// All draws come from the general random generator.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"

namespace vt::forward_generator {

// One tile of the row-based record: the colours of its rings, from the outside in;
// a tile with no colours is empty.
struct row_tile {
    std::vector<int> colors;

    int outer() const { return colors.empty() ? 0 : colors.front(); }
    friend bool operator==(const row_tile&, const row_tile&) = default;
};

// The older board record: `rows` holds a row per board row, top row first, of
// tiles, left tile first. The solution is kept first move first.
struct row_board {
    int num_rows = 0, num_cols = 0, depth = 1, match_sz = 3;
    std::vector<std::vector<row_tile>> rows;
    std::vector<move> solution;

    // A board of empty tiles.
    static row_board empty(int num_rows, int num_cols, int depth, int match_sz = 3);
    row_tile& at(int row, int col) { return rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)]; }
    const row_tile& at(int row, int col) const {
        return rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    }
    bool on_board(int row, int col) const { return row >= 1 && row <= num_rows && col >= 1 && col <= num_cols; }
    bool is_empty() const;
};

// A broken promise of the generator (a flip that finds no partner, a solution that
// does not clear its board): the generator's assertion.
struct generator_fault : std::logic_error {
    using std::logic_error::logic_error;
};

// The matches of the row form: every tile in an orthogonally joined group of at least
// `match_sz` tiles whose outer rings show one colour; row, column, row-major order.
std::vector<std::pair<int, int>> detect_matches(const row_board& b);

// The tiles' colours of ring k (from 1) as a grid under a line of 21 dashes: "." for
// none, else the colour in upper-case hexadecimal, each padded to three characters.
std::string print_board_layer(const row_board& b, int ring = 1);

// Plays the solution on a copy: each move exchanges two tiles, must make matches, and
// each matched tile loses its outer ring. With `out`, the board is printed before and
// after every move. Nothing when the board ends empty; else what went wrong.
std::string replay(row_board b, std::ostream* out = nullptr);

// Fills an empty board of the given size: prints the banner, grows up to 1000 layers
// of groups with a flip after each, then replays the solution (printing the boards)
// and throws generator_fault when it does not clear the board. Returns the number of
// layers placed.
int gen_puzzle(row_board& b, std::ostream& out);

}  // namespace vt::forward_generator
