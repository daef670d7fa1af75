// What the level checkers share: reading a level file from content/, reading its
// places, and walking every sequence of committing flips that clears a board.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "tools/levels/solver.h"

namespace vt::test {

using place = std::pair<int, int>;  // row, column

// The level file content/<name>.dat as a board (a failed read is a test failure).
board_state load_level(const std::string& name);

// A tile stands at (i, j): on the board and not empty.
bool on_board(const board_state& b, int i, int j);
// The base colour of ring k of the tile at (i, j); 0 for an empty place or one off the board.
int colour_at(const board_state& b, int i, int j, int k = 1);

// The places as rows of 'X' (a tile) and '.' (empty).
std::vector<std::string> shape(const board_state& b);

// The tiles each colour's groups take along a clearing, flip by flip (each flip must commit).
std::map<int, int> matched_by_colour(board_state s, const std::vector<levels::flip>& clearing);

// One group standing on a board: its colour, its size and its places.
struct group {
    int colour = 0;
    int tiles = 0;
    std::set<place> places;
    friend bool operator==(const group&, const group&) = default;
    friend bool operator<(const group& a, const group& b) {
        return std::tie(a.colour, a.tiles, a.places) < std::tie(b.colour, b.tiles, b.places);
    }
};

// The groups standing on a board, as connected runs of matched tiles of one colour.
std::vector<group> groups_on(const board_state& b);

// One committing flip of a clearing and the groups the board holds after it.
struct step {
    levels::flip f;
    std::vector<group> groups;
    bool vertical() const { return f.row1 != f.row2; }
};
using clearing = std::vector<step>;

// Every sequence of committing flips that clears the board (boards that cannot be
// cleared are remembered, so each dead end is explored once).
std::vector<clearing> every_clearing(const board_state& start);

}  // namespace vt::test
