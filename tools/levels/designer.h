// Reverse play: builds a puzzle board backwards from the clear board, one committed
// flip at a time, so that the board it ends with can be cleared by the flips it took
// back. Each step puts back one or two groups (the tiles' next rings from the
// outside, or whole tiles on empty places), then takes back a flip that one of them
// needs; every step is played forward by the game's own rules before it is kept.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "tools/levels/solver.h"

namespace vt {
class random_source;
}

namespace vt::levels {

struct design_input {
    int depth = 1;
    // One string per row, 'X' (or any letter) for a tile, '.' for an empty place.
    std::vector<std::string> mask;
    // The tiles' stacks, outermost ring first, plain colours; one per tile of the mask.
    // A stack shorter than the depth is padded with its innermost colour.
    std::vector<std::vector<int>> stacks;
    // Tiles (by stack index) that no flip of the clearing may move.
    std::vector<char> immobile;
    // The stacks are a pool to draw from rather than the exact tiles of the board.
    bool pool = false;
    int max_group = 5;
    int min_group = 3;
    double two_groups = 0.35;  // chance that a step puts back two groups
    // Dot edges: pairs of equal dot edges put on the facing sides of two tiles of one
    // group when it is put back (dot colour from the list, base colour the group's).
    int dot_edges = 0;
    std::vector<int> dot_colors;
    int dot_axis = 0;  // 0 any, 1 left/right sides only, 2 top/bottom only
    // Or dot kinds by base colour: {base, dot colour, axis (0 any, 1 left/right, 2
    // top/bottom)}; when given, a seam of a group takes only a kind of its colour.
    std::vector<std::array<int, 3>> dot_kinds;
    double dot_chance = 0.5;
    int max_steps = 99;
};

struct design_result {
    board_state board;
    std::vector<flip> solution;  // in play order
};

std::optional<design_result> reverse_play(const design_input& in, random_source& rnd, int attempts);

// A board of the mask's size with the given stacks in mask order (row by row).
board_state board_from_stacks(const std::vector<std::string>& mask, int depth,
                              const std::vector<std::vector<int>>& stacks);

}  // namespace vt::levels
