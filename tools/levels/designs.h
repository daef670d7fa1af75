// The campaign's level designs as the level designer builds them: a board drawn by
// hand (a grid of tile tokens), or a mask and the tiles' stacks that reverse play
// arranges until the board plays as the level should.
//
// Tile tokens, rings from the outside in separated by '/': a ring is its base colour,
// then optionally F<marking> (fixed on all four edges) and :<edges> with dot edges,
// each a side letter L, T, R or B and the dot colour ("8:L11T13", "10F13", "12F4:T4").
// "." is an empty place; "~" takes the token of the mirror place (by `fill`: "lr",
// "tb" or "rot"), mirrored, with `color_map` applied to its colours.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "tools/levels/solver.h"

namespace vt {
class random_source;
}

namespace vt::levels {

struct level_design {
    std::string name;
    board_mode mode = board_mode::puzzle;
    std::string snapshot;
    bool geometry = false;
    int depth = 1;
    // A hand-drawn board: one string of space-separated tokens per row.
    std::vector<std::string> grid;
    // Or reverse play: a mask ('X' tile, '.' empty), the stacks ("6/3*2 10*4": a stack
    // and how many tiles carry it) and the fewest flips it should take.
    std::vector<std::string> mask;
    std::string stacks;
    bool pool = false;  // `stacks` is a pool to draw from (reverse play)
    int max_group = 5;
    double two_groups = 0.35;
    int dot_edges = 0;
    std::vector<int> dot_colors;
    int dot_axis = 0;
    std::vector<std::array<int, 3>> dot_kinds;  // {base, dot colour, axis}
    double dot_chance = 0.5;
    // Instead of reverse play: the stacks dealt at random over the mask ("random"),
    // or over one place of each mirror pair ("lr" left-right, "tb" top-bottom, "rot"
    // half turn), the mirror place taking the stack with `color_map` applied
    // ("4:12 5:6" exchanges 4 with 12 and 5 with 6).
    std::string fill;
    std::string color_map;
    int moves = 0;  // 0: any clearable board
    bool start_group = false;
    // Fixed rings and dot pairs put on a reverse-played board afterwards, on tiles that
    // its clearing never flips (so the clearing stays valid): each entry fixes `count`
    // rings at ring `ring` (1 outer; 0 the tile's innermost filled ring; -1 the only
    // ring of a one-ring tile) with a marking drawn from `marks`.
    struct fixed_spec {
        int ring = 1;
        int count = 0;
        std::vector<int> marks;
    };
    std::vector<fixed_spec> fixed;
    // Pairs of equal dot edges on the outer rings of two such tiles that leave in the
    // same group, dot colour from the list (a fixed ring takes it as its marking).
    int dot_pairs = 0;
    std::vector<int> pair_dot_colors;
    // Tiles added to the board found before it is tested (a piece the search cannot
    // build, drawn by hand: the same token form as `grid`, "" leaving a place as found).
    std::vector<std::string> overlay;
    // A cheap test of a drawn candidate before it is solved.
    std::function<bool(const board_state&)> pre;
    // A drawn board made by a function of its own (candidates in turn).
    std::function<std::vector<std::string>(random_source&)> sample;
    // Extra test of a candidate (beyond clearable, fewest moves and the start group).
    std::function<bool(const board_state&, const analysis&)> accept;
    std::uint64_t seed = 1;

    // Tokens of the drawn board may offer choices, "8:L11|8:R11": the number of
    // combinations, and the grid of one of them (counted like a number whose digits
    // are the tokens' choices, the last token turning fastest).
    std::uint64_t grid_choices() const;
    std::vector<std::string> grid_choice(std::uint64_t index) const;
    std::vector<std::string> grid_choice_raw(std::uint64_t index) const;
};

// Every level's design, in order of play: the campaign list's, then the adventure's.
const std::vector<level_design>& level_designs();

// Parses a hand-drawn grid into a board of the given depth; throws std::runtime_error
// on a bad token.
board_state parse_grid(const std::vector<std::string>& grid, int depth);
// A board written back as such a grid (every ring spelt out); throws std::runtime_error
// when a ring cannot be written as a token.
std::vector<std::string> format_grid(const board_state& b);
// "6/3*2 10*4" -> {{6,3},{6,3},{10},{10},{10},{10}}
std::vector<std::vector<int>> parse_stacks(const std::string& text);
// Which of those tiles carry a '!' ("10/0*2!": tiles that stay put).
std::vector<char> parse_immobile(const std::string& text);

}  // namespace vt::levels
