// What the campaign's designs share: tests a candidate board must pass, and builders
// for the families of levels made the same way. The designs themselves live in one
// file per group of levels, each adding its own to the list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/levels/designs.h"

namespace vt::levels {

using accept_fn = std::function<bool(const board_state&, const analysis&)>;

// Every clearing takes the same number of flips.
bool fixed_length(const board_state&, const analysis& a);
// Every order of committing flips ends with a clear board.
bool always_clears(const board_state& b, const analysis& a);
accept_fn both(accept_fn x, accept_fn y);

// Tiles of colour c in dominoes / alone / bigger pieces (single-ring boards).
struct piece_counts {
    int lone = 0, dominoes = 0, bigger = 0;
};
piece_counts pieces(const board_state& b, int c);
// Each of the colours only in `dominoes` dominoes and `lone` single tiles.
accept_fn shape_of_colours(std::vector<int> colours, int dominoes, int lone);
// The clearing found flips only vertical (1) or horizontal (2) neighbours.
accept_fn flips_along(int axis);

// Facing ring-1 dot edges: equal pairs across seams, and dot edges on the border.
int equal_dot_seams(const board_state& b);
int border_dots(const board_state& b);
// Dot edges by value (ring 1).
std::map<int, int> dot_values(const board_state& b);
int dot_count(const board_state& b);
// Every dot class (value, axis, parity) even: a layout can only clear when it is.
bool dot_classes_even(const board_state& b);
// The board equals its own mirror image ("lr", "tb" or "rot"), colours mapped.
bool mirror_equal(const board_state& b, const std::string& how, std::map<int, int> cmap = {});
// Exactly n base colours on the board.
std::function<bool(const board_state&)> colours_exactly(int n);
// Tiles whose centre has another colour than the outer ring.
std::function<bool(const board_state&)> inner_tiles(int n);

// The markings a fixed ring may carry when a design leaves the choice open.
const std::vector<int>& fixed_marks();

// Stacks for a board of the given colours: `inner` tiles whose outer ring differs from
// the rings inside it, `one` one-ring tiles (kept still), `still` more solid tiles kept
// still; every colour carries at least three runs.
std::string stacks_for(std::vector<std::string> mask, int depth, std::vector<int> colours, int inner, int one,
                       int still);
// Two-ring boards of the older family: `inner` two-colour tiles (each colour over the
// next one of the list), the rest solid.
void open2(std::vector<level_design>& v, const char* name, const char* snap, std::vector<std::string> mask,
           std::vector<int> colours, int inner, std::uint64_t seed);
// A reverse-played board with `fixed` rings and `pairs` dot pairs put on tiles its
// clearing never flips.
void fixed_level(std::vector<level_design>& v, const char* name, const char* snap, int depth,
                 std::vector<std::string> mask, const char* stacks, std::vector<level_design::fixed_spec> fixed,
                 int pairs, std::vector<int> pair_colors, int moves, std::uint64_t seed);
// A fixed-edge board kept as drawn (an open level: any clearing will do).
void drawn_level(std::vector<level_design>& v, const char* name, const char* snap, int depth,
                 std::vector<std::string> grid);
// Three-ring boards of the C snapshot with `inner` tiles whose outer ring differs.
void three(std::vector<level_design>& v, const char* name, std::vector<std::string> mask, std::vector<int> colours,
           int inner, int moves, std::uint64_t seed);

// The groups of designs, each in a file of its own.
void add_dot_rings_designs(std::vector<level_design>& v);
void add_two_colour_tiles_designs(std::vector<level_design>& v);
void add_inner_rings_designs(std::vector<level_design>& v);
void add_fixed_dots_designs(std::vector<level_design>& v);
void add_fixed_marks_designs(std::vector<level_design>& v);
void add_fixed_chains_designs(std::vector<level_design>& v);
void add_deep_rings_designs(std::vector<level_design>& v);
void add_finale_designs(std::vector<level_design>& v);

}  // namespace vt::levels
