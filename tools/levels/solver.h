// The exhaustive solver of the level designer and the level checker: it plays a
// puzzle board by the game's own rules (a flip commits only when the board after it
// holds a group; every group standing then goes at once; groups that a removal
// leaves wait for the next committing flip) and explores every board it can reach,
// each board once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"

namespace vt::levels {

struct flip {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    friend bool operator==(const flip&, const flip&) = default;
};

// The flips between side-by-side tiles, row by row: each horizontal pair, then each
// vertical pair.
std::vector<flip> all_flips(const board_state& s);

// Plays one flip through the rules' play_move, as the game commits it: when the flip
// is allowed and the flipped board holds a group, the flip stays and every group is
// resolved; returns whether it committed (the board is unchanged when it did not).
bool commit_flip(board_state& s, const flip& f);

// A board's cells packed into a compact key for the searches' sets of seen boards.
std::string key_of(const std::vector<edge_value>& cells);

struct analysis {
    bool complete = false;        // every reachable board explored within the limit
    bool cycle = false;           // some board can come back (never in a sound level)
    std::size_t states = 0;       // boards explored
    int fewest = -1;              // fewest committing flips to a clear board; -1: never
    int longest = -1;             // most committing flips of any clearing
    bool every_sequence_clears = false;  // no reachable board is stuck short of clear
    std::uint64_t clearings = 0;  // clearing sequences (capped at 2^62)
    int first_flips = 0;          // flips that commit at the start
    int first_flips_clearable = 0;  // ... after which the board can still be cleared
    std::vector<flip> first_flip_list;
    std::vector<bool> first_flip_clearable;
    std::vector<flip> solution;   // one clearing of `fewest` flips
    std::vector<int> first_move_groups;  // tiles per flip of `solution` (matched tiles)
};

// Explores every board reachable from `s` (at most `state_limit` boards; beyond that
// `complete` is false and the figures are not to be trusted).
analysis analyse(const board_state& s, std::size_t state_limit = 20'000'000);

// The fewest committing flips alone, by a breadth-first search with the same rules
// (cheaper than a full analysis on boards with many orders of play); -1 when the
// board cannot be cleared, -2 when the limit was reached first.
int fewest_moves(const board_state& s, std::size_t state_limit = 20'000'000);

// Some clearing, found depth first (each dead board is tried once): the flips in
// play order; nothing when the board cannot be cleared or the limit was reached
// (`*exhausted` then tells which).
std::optional<std::vector<flip>> find_clearing(const board_state& s, std::size_t state_limit = 20'000'000,
                                               bool* exhausted = nullptr);

}  // namespace vt::levels
