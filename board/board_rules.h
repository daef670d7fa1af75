// The board's rules: the edge code, cell access, match detection, the flip, ring
// changes, the colour supply and new boards. Pure: records in, records out.
//
// Tiles are addressed by row and column and rings by number, all from 1; no function
// checks its coordinates (callers stay on the board).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_setup.h"
#include "board/board_state.h"

namespace vt {

class random_source;

// ---- Edge code --------------------------------------------------------------------

// "tile1" gives a plain edge (color2 ignored), "tile3" a fixed edge
// (1600 + 20 * color2 + color1), any other mask a dot edge (20 * color2 + color1).
int make_color(int color1, int color2, std::string_view mask);
inline int display_color1(int v) { return v % 20; }          // base colour
inline int display_color2(int v) { return (v % 400) / 20; }  // dot or marking colour
// Identity of an outer-ring edge for linking: plain and fixed edges by base colour, a
// dot edge by its whole value.
inline int outer_match_color(int v) { return v < 1600 ? v : v % 20; }
inline int inner_match_color(int v) { return v % 20; }
inline bool color_is_dot(int v) { return v > 20 && v < 400; }
inline bool color_is_fixed(int v) { return v > 1600 && v < 2000; }
// "tile0" (nothing), "tile1" (plain), "tile2" (dot) or "tile3" (fixed).
const char* color_mask_sprite(int v);

// ---- Cells and predicates -----------------------------------------------------------

// Position (from 1) in `cells` of the left edge of ring k of tile (i, j).
inline int get_ring_index(const board_state& s, int i, int j, int k) {
    return (i - 1) * s.num_cols * s.depth * 4 + (j - 1) * s.depth * 4 + (k - 1) * 4 + 1;
}
bool ring_is_empty(const board_state& s, int i, int j, int k);  // left edge only
bool tile_is_empty(const board_state& s, int i, int j);         // ring 1's left edge
bool ring_is_fixed(const board_state& s, int i, int j, int k);  // any of its four edges
bool tile_has_fixed(const board_state& s, int i, int j);
bool tiles_are_same(const board_state& s, int i1, int j1, int i2, int j2);
int get_tile_depth(const board_state& s, int i, int j);
bool is_board_clear(const board_state& s);
void clear_board(board_state& s);

// ---- Match detection ------------------------------------------------------------------

// Edge e of ring 1 of tile (i, j) links with the value c (c > 0).
bool edge_matches(const board_state& s, int i, int j, int c, int e, bool ignore_dots = false);
// Every tile of every group of at least match_sz linked tiles: groups in the row-major
// order of their first tile, each group in depth-first pre-order (left, top, right,
// bottom). The order decides the order of refills.
std::vector<match_record> detect_matches(const board_state& s, bool ignore_dots = false);
// What detect_matches would give after the flip of the two tiles; the cells are
// flipped and flipped back, so they are unchanged afterwards.
std::vector<match_record> detect_move_matches(board_state& s, int i1, int j1, int i2, int j2,
                                              bool ignore_dots = false);
// The rings of two tiles, kept while a flip is tried so that restore() puts them back
// as they were: the flip is its own inverse on whole rings, but a ring whose edges are
// only partly set (the editor can make them) may not flip back.
class saved_tile_pair {
public:
    saved_tile_pair(board_state& s, int i1, int j1, int i2, int j2);
    saved_tile_pair(const saved_tile_pair&) = delete;
    saved_tile_pair& operator=(const saved_tile_pair&) = delete;
    void restore();

private:
    board_state& s_;
    std::size_t a_ = 0, b_ = 0, n_ = 0;
    edge_value small_[24];
    std::vector<edge_value> big_;
    edge_value* keep_ = small_;
};

// The `count` of a match record for tile (i, j).
int count_same(const board_state& s, int i, int j);

// ---- Flips and ring changes ------------------------------------------------------------

// Rings 1..k of the two tiles take part in a flip.
bool rings_swappable(const board_state& s, int i1, int j1, int i2, int j2, int k);
// The flip test of a drag: rings_swappable for ring 1.
inline bool tiles_swappable(const board_state& s, int i1, int j1, int i2, int j2) {
    return rings_swappable(s, i1, j1, i2, j2, 1);
}
// The flip, in place; its own inverse. Different rows = vertical flip, one row =
// horizontal flip.
void swap_cells(board_state& s, int i1, int j1, int i2, int j2);
// Pushes a new ring 1 (left, top, right, bottom) onto the tile; the deepest is lost.
void insert_ring(board_state& s, int i, int j, const ring_edges& colors);
// Takes ring 1 off the tile; the deepest ring becomes empty.
void remove_ring(board_state& s, int i, int j);
// Resolves a matched tile: takes `count` outer rings, moves the rest outward and
// refills by mode (puzzle: the centre grows; inf/adventure: from the colour supply).
void expand_tile(board_state& s, int i, int j, int count);
// Some neighbour pair would match if flipped (horizontal pairs first, then vertical).
bool are_feasible_moves(board_state& s);

// ---- Colour supply --------------------------------------------------------------------

inline constexpr int bag_size = 23;
// The supply tables: hard has 11 rows, relaxed is its first 8.
const std::vector<picker_param>& hard_picker_params();
const std::vector<picker_param>& relaxed_picker_params();

// Builds a fresh supply for an infinite board (keeping an existing palette); does
// nothing for other modes.
void init_color_picker(board_state& s);
// What a restored board (a stored game read back) must do with its colour supply
// before play (an unusable supply would write what is no colour into the cells).
// Each mode's need is a row of data: an adventure board refills from its supply and
// cannot go on without a usable one; an infinite board's supply
// follows one rule for every game, so a missing or unusable one is replaced; a
// campaign or daily board never draws from one, so the stale supply many level
// files carry rides along as it is.
enum class supply_verdict { keep, renew, set_aside };
struct restored_supply {
    supply_verdict verdict = supply_verdict::keep;
    std::string why;  // what is wrong with the supply; empty for keep
};
restored_supply check_restored_supply(const board_state& s);
// Builds an adventure board's supply from the level's rule rows (colour numbers,
// freq, start), keeping nothing of the stale supply of the level file.
void init_adventure_color_picker(board_state& s, const std::vector<picker_param>& rows);
// One batch of 23 entries into the bag.
void refill_bag(struct color_picker& cp);
// Takes one entry (colour or pseudo-colour) out of the bag, never one equal to
// `avoid` (0 avoids nothing). Draws from the general random generator.
int pick_color(board_state& s, int avoid);
// Draws one ring and writes its four edges at cells[index .. index + 3] (index from
// 1); returns the ring's base colour.
int pick_and_set(board_state& s, int avoid, std::vector<edge_value>& cells, int index, int row, int col);

// ---- New boards ------------------------------------------------------------------------

// Fills the board for its mode: an infinite board from the colour supply (redrawn
// until 3 to 7 tiles stand in groups); a puzzle board through the installed puzzle
// generator with `setup`, or left empty for the level editor.
void new_board(board_state& s, const board_setup& setup = {});
// The puzzle generator that new_board calls for a puzzle board not being edited.
using puzzle_generator_fn = std::function<void(board_state&, const board_setup&)>;
void set_puzzle_generator(puzzle_generator_fn fn);
const puzzle_generator_fn& puzzle_generator();

// ---- Lists and cropping -----------------------------------------------------------------

// Reverses a list in place.
template <class T>
void reverse(std::vector<T>& list) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n / 2; ++i) std::swap(list[i], list[n - 1 - i]);
}

// Crops the blank outer rows and columns, lowers depth to the deepest ring in use,
// rebuilds cells and shifts the solution's moves.
void trim_level(board_state& s);

}  // namespace vt
