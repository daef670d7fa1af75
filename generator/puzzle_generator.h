// The puzzle generator: builds a solvable puzzle board and its solution by playing
// the game backwards. It places groups of tiles that match at once and, after each
// group, takes back one flip that could have formed it; the flips taken back, read
// in the opposite order, are the solution.
//
// Pure: works on a board record alone, draws only from the given random sources.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/board_setup.h"
#include "board/board_state.h"
#include "board/generator_params.h"
#include "generator/shape_templates.h"
#include "platform/random.h"

namespace vt {

// Thrown for inputs the generator cannot work with (a palette larger than ten
// colours, dots or fixed rings with a single colour, a missing required field...).
struct generator_error : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// "" when the inputs are usable, else a message naming the first bad field.
std::string check_generator_params(const board_state& state, const generator_params& params);

// What one call did, for tests and measurements.
struct gen_report {
    int attempts = 0;        // 1 to 11
    bool found = false;      // the last attempt's search succeeded
    bool accepted = false;   // ... and it passed the acceptance test
};

// Fills `cells` and `solution` of `state` and crops it. `pallet_rand` may be null, the
// palette is then drawn from `rand`. Throws generator_error on unusable inputs.
void gen_puzzle(board_state& state, const generator_params& params, random_source& rand,
                random_source* pallet_rand, gen_report* report = nullptr);

// The same from a setup: its settings and sources (rand is required).
void gen_puzzle(board_state& state, const board_setup& setup);

// Makes `new_board` run the generator for puzzle boards that are not being edited.
// Safe to call more than once.
void install_puzzle_generator();

// ---- The search, exposed for tests and the developer programs. ----

// One placement of a template on the board.
struct gen_shape {
    int row_os = 0;  // template tile (row, col) lies on board row row + row_os
    int col_os = 0;
    const shape_template* tmpl = nullptr;
    bool has_colors = false;   // the colour list is built at its first placement
    std::vector<int> colors;   // colours not yet tried in this step
    int num_fixed = 0;
    int num_dots = 0;
};

using tile_set = std::unordered_set<int>;  // keyed by row * 1000 + column
inline int tile_key(int row, int col) { return row * 1000 + col; }

// The record of one attempt.
struct gen_attempt {
    board_state* state = nullptr;
    random_source* rand = nullptr;
    double target_fill_ratio = 0;
    int max_colors = 0;
    double dot_chance = 0;
    double fixed_chance = 0;
    int max_fixed = 0;
    double non_obvious_swap_chance = 0;
    int max_density = 9;
    int max_placed_shapes = 400;
    int max_swaps = 2000;
    int max_candidate_shapes = 10;
    int num_covered = 0;
    std::vector<move> solution;  // in the order the flips were taken back
    int total_placed_shapes = 0;
    int total_swaps = 0;
    int fixed_count = 0;
    int dot_count = 0;
    std::vector<std::vector<int>> depths;  // stacked-shape count, [row - 1][col - 1]
    std::vector<int> pallet;
    bool debug = false;

    int& depth_at(int row, int col) { return depths[row - 1][col - 1]; }
    int depth_at(int row, int col) const { return depths[row - 1][col - 1]; }
};

using shape_ptr = std::shared_ptr<gen_shape>;

std::vector<shape_ptr> gen_candidate_shapes(const gen_attempt& g, const std::vector<shape_template>& templates,
                                            const std::vector<shape_ptr>& step_shapes);
bool place_step(int step, gen_attempt& g, int num_shapes, std::vector<shape_ptr>& step_shapes);
bool swap_step(int step, gen_attempt& g, const tile_set& matched);
shape_ptr place_shape(gen_attempt& g, std::vector<shape_ptr>& candidates);
bool set_shape_cells(gen_attempt& g, gen_shape& shape);
void add_dot(random_source& rand, board_state& state, const gen_shape& shape, int color,
             const std::vector<int>& pallet);
void undo_place(gen_attempt& g, const gen_shape& shape);
bool shapes_same(const std::vector<match_record>& matches, const std::vector<shape_ptr>& step_shapes,
                 tile_set& matched);
int compute_max_density(const gen_attempt& g);
std::vector<move> gen_candidate_swaps(gen_attempt& g, const tile_set& matched);
bool filter_swap(gen_attempt& g, const tile_set& matched, int row1, int col1, int row2, int col2);
move do_swap(gen_attempt& g, std::vector<move>& candidates);
void undo_swap(gen_attempt& g, const move& flip);

// A fresh attempt record for `state` (palette not drawn yet).
gen_attempt make_attempt(board_state& state, const generator_params& params, random_source& rand);

// Debug printer of a solution in play order, one "MOVE n: row/col -> row/col" line each.
std::string print_solution(const board_state& state);

// Debug printer of one ring layer ("." for empty, hex colours, "*" for marked edges).
std::string print_board_layer(const board_state& state, int ring = 1);

}  // namespace vt
