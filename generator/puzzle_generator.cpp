#include "generator/puzzle_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "board/board_rules.h"
#include "board/palette.h"

namespace vt {

namespace {

// Rows and columns count from 1. Neighbours of a shape at the border can fall on 0 or one past the
// end, where depth_at would index outside its table, so callers test here first.
bool on_board(const board_state& s, int i, int j) { return i >= 1 && i <= s.num_rows && j >= 1 && j <= s.num_cols; }

// The in-place shuffle of the generator's lists: for a from the length down to 2,
// draw b = rand(a) and exchange entries a and b.
template <class T>
void shuffle_list(std::vector<T>& items, random_source& r) {
    // A draw is used as a position from 1, hence the - 1 on both indexes. A list of one entry or
    // none makes no draw and leaves the random sequence where it was.
    for (int a = static_cast<int>(items.size()); a >= 2; --a) {
        const int b = r(a);
        std::swap(items[static_cast<std::size_t>(a - 1)], items[static_cast<std::size_t>(b - 1)]);
    }
}

// Opposite edges lie two apart in this order, which add_dot relies on to find the facing edge.
const int k_dr[4] = {0, -1, 0, 1};  // by edge: left, top, right, bottom
const int k_dc[4] = {-1, 0, 1, 0};

}  // namespace

// ---------------------------------------------------------------------------------
// Inputs

std::string check_generator_params(const board_state& state, const generator_params& p) {
    if (state.num_rows < 1 || state.num_cols < 1) return "the board needs at least one row and one column";
    if (state.depth < 1) return "the board needs at least one ring per tile";
    if (state.mode != board_mode::puzzle) return "the generator fills puzzle boards only (mode \"puzzle\")";
    if (!p.target_fill_ratio) return "target_fill_ratio is required";
    if (!std::isfinite(*p.target_fill_ratio)) return "target_fill_ratio must be a number";
    if (*p.target_fill_ratio > 1.0) return "target_fill_ratio above 1 can never be reached";
    if (!p.max_colors) return "max_colors is required";
    if (*p.max_colors < 1 || *p.max_colors > 10)
        return "max_colors must be 1 to 10: no larger palette is free of look-alike colours";
    if (!p.fixed_chance) return "fixed_chance is required";
    if (!p.dot_chance) return "dot_chance is required";
    if (!p.max_fixed) return "max_fixed is required";
    if (state.depth > 1 && !p.non_obvious_swap_chance) return "non_obvious_swap_chance is required when depth is above 1";
    if (*p.max_colors < 2 && (*p.fixed_chance > 0 || *p.dot_chance > 0))
        return "max_colors must be at least 2 when dot_chance or fixed_chance is above 0";
    return "";
}

// The fallbacks of 0 stand in for required fields, which gen_puzzle has already checked. A
// max_density of 9 switches that limit off, as a window of three by three holds no more tiles. The
// record points at the board and the random source, so both must outlive it.
gen_attempt make_attempt(board_state& state, const generator_params& p, random_source& rand) {
    gen_attempt g;
    g.state = &state;
    g.rand = &rand;
    g.target_fill_ratio = p.target_fill_ratio.value_or(0);
    g.max_colors = p.max_colors.value_or(0);
    g.dot_chance = p.dot_chance.value_or(0);
    g.fixed_chance = p.fixed_chance.value_or(0);
    g.max_fixed = p.max_fixed.value_or(0);
    g.non_obvious_swap_chance = p.non_obvious_swap_chance.value_or(0);
    g.max_density = p.max_density.value_or(9);
    g.depths.assign(static_cast<std::size_t>(state.num_rows), std::vector<int>(static_cast<std::size_t>(state.num_cols), 0));
    return g;
}

// ---------------------------------------------------------------------------------
// Candidate shapes

std::vector<shape_ptr> gen_candidate_shapes(const gen_attempt& g, const std::vector<shape_template>& templates,
                                            const std::vector<shape_ptr>& step_shapes) {
    // Tiles used by the other shapes of this step are barred, so the shapes of one step never
    // overlap; shapes_same counts on that when it compares totals.
    const board_state& s = *g.state;
    tile_set excluded;
    for (const auto& sh : step_shapes)
        for (const auto& t : sh->tmpl->tiles) excluded.insert(tile_key(t.row + sh->row_os, t.col + sh->col_os));

    std::vector<shape_ptr> result;
    // Holds the tiles of each placement that fits, even one that touches nothing yet, because
    // later steps may grow towards it.
    tile_set reachable;
    int largest_fit = 0;
    for (const auto& tmpl : templates) {
        for (int ro = 0; ro <= s.num_rows - tmpl.height; ++ro) {
            for (int co = 0; co <= s.num_cols - tmpl.width; ++co) {
                bool fits = true;
                bool touches = false;
                for (const auto& t : tmpl.tiles) {
                    const int r = t.row + ro, c = t.col + co;
                    const int d = g.depth_at(r, c);
                    // A tile that already carries as many stacked shapes as the board has rings
                    // can take no more.
                    if (d == s.depth || excluded.count(tile_key(r, c))) {
                        fits = false;
                        break;
                    }
                    if (d > 0) touches = true;
                }
                if (!fits) continue;
                // A shape must lie on or beside a covered tile, so the puzzle grows as one
                // connected area. Only the first shape on an empty board may go anywhere.
                if (!touches && g.num_covered > 0) {
                    for (const auto& e : tmpl.edges) {
                        const int r = e.row + ro, c = e.col + co;
                        if (on_board(s, r, c) && g.depth_at(r, c) > 0) {
                            touches = true;
                            break;
                        }
                    }
                }
                if (g.num_covered == 0 || touches) {
                    auto sh = std::make_shared<gen_shape>();
                    sh->row_os = ro;
                    sh->col_os = co;
                    // Points into the caller's template list, which must therefore stay alive and
                    // unmoved as long as the shape is in use.
                    sh->tmpl = &tmpl;
                    result.push_back(std::move(sh));
                }
                for (const auto& t : tmpl.tiles) reachable.insert(tile_key(t.row + ro, t.col + co));
                largest_fit = std::max(largest_fit, static_cast<int>(tmpl.tiles.size()));
            }
        }
    }

    // total is an upper estimate of the tiles that can end up covered: those still reachable plus
    // those covered already but out of reach. If even that misses the target, the empty result
    // makes the step fail early. On an 8 by 10 board with target 0.75, a total of 59 gives 0.7375
    // and ends the branch, while 60 goes on.
    const int future = static_cast<int>(reachable.size());
    int total = future;
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j)
            if (g.depth_at(i, j) > 0 && !reachable.count(tile_key(i, j))) ++total;
    // Four tiles that only shapes of three can reach leave one over; five leave two, or one.
    if (future == 4 && largest_fit == 3) total -= 1;
    if (future == 5) {
        if (largest_fit == 3) total -= 2;
        else if (largest_fit == 4) total -= 1;
    }
    if (static_cast<double>(total) / static_cast<double>(s.num_rows * s.num_cols) < g.target_fill_ratio) return {};
    return result;
}

// ---------------------------------------------------------------------------------
// Placing and withdrawing shapes

void add_dot(random_source& rand, board_state& state, const gen_shape& shape, int color, const std::vector<int>& pallet) {
    // Draws a tile and an edge until the neighbour across that edge belongs to the same shape, so
    // the dot lies inside the shape. This needs a template with two adjacent tiles, and a palette
    // with a colour other than the shape's, or the loops do not end.
    const auto& tiles = shape.tmpl->tiles;
    int t = 0, e = 0;
    for (;;) {
        t = rand(static_cast<int>(tiles.size()));
        e = rand(4) - 1;
        const auto& tile = tiles[static_cast<std::size_t>(t - 1)];
        if (shape.tmpl->has_tile(tile.row + k_dr[e], tile.col + k_dc[e])) break;
    }
    int d = 0;
    do {
        d = pallet[static_cast<std::size_t>(rand(static_cast<int>(pallet.size())) - 1)];
    } while (d == color);
    const auto& tile = tiles[static_cast<std::size_t>(t - 1)];
    const int r1 = tile.row + shape.row_os, c1 = tile.col + shape.col_os;
    const int r2 = r1 + k_dr[e], c2 = c1 + k_dc[e];
    // Both sides of the shared border get the same value. For e = 1, the top edge, facing is (1 +
    // 2) % 4 = 3, the bottom edge of the tile above.
    const int facing = (e + 2) % 4;
    const int value = make_color(color, d, "tile2");
    state.edge(r1, c1, 1, e) = value;
    state.edge(r2, c2, 1, facing) = value;
}

// Puts the shape on the board in its next untried colour, or returns false with the board
// unchanged when none is left. The colour list is built once and used up over repeated tries,
// which works because place_step restores the board between them.
bool set_shape_cells(gen_attempt& g, gen_shape& shape) {
    board_state& s = *g.state;
    random_source& rand = *g.rand;
    if (!shape.has_colors) {
        std::vector<int> excluded;
        for (const auto& t : shape.tmpl->tiles)
            excluded.push_back(display_color1(s.edge(t.row + shape.row_os, t.col + shape.col_os, 1, 0)));
        // Colours shown on the covered tiles and on the neighbours are ruled out. A neighbour of
        // the same colour could join the match, and shapes_same would then refuse the step.
        for (const auto& e : shape.tmpl->edges) {
            const int r = e.row + shape.row_os, c = e.col + shape.col_os;
            if (on_board(s, r, c)) excluded.push_back(display_color1(s.edge(r, c, 1, 0)));
        }
        shape.has_colors = true;
        shape.colors.clear();
        for (int i = 0; i < g.max_colors && i < static_cast<int>(g.pallet.size()); ++i) {
            const int c = g.pallet[static_cast<std::size_t>(i)];
            if (std::find(excluded.begin(), excluded.end(), c) == excluded.end()) shape.colors.push_back(c);
        }
        if (shape.colors.empty()) return false;
        shuffle_list(shape.colors, rand);
    }
    if (shape.colors.empty()) return false;
    const int c = shape.colors.back();
    shape.colors.pop_back();

    // The limit on fixed rings covers the whole attempt, so rings made by this shape count at
    // once. With max_fixed 3 and two present, one more reaches 3 and the remaining tiles make no
    // draw.
    const int fixed_before = g.fixed_count;
    int made_fixed = 0;
    int fixed_value = 0;
    for (const auto& t : shape.tmpl->tiles) {
        const int r = t.row + shape.row_os, col = t.col + shape.col_os;
        bool fixed = false;
        if (fixed_before + made_fixed < g.max_fixed) fixed = rand() < g.fixed_chance;
        if (fixed) {
            // The second colour is drawn at the first fixed tile and shared by the shape's other
            // fixed tiles.
            if (made_fixed == 0) {
                int m = 0;
                do {
                    m = g.pallet[static_cast<std::size_t>(rand(static_cast<int>(g.pallet.size())) - 1)];
                } while (m == c);
                fixed_value = make_color(c, m, "tile3");
            }
            ++made_fixed;
        }
        int& count = g.depth_at(r, col);
        // The first shape on a tile also fills the rings beneath its own. At depth 3 that is two
        // plain rings and then the shape's ring, yet the stack count rises only to 1. undo_place
        // must mirror this.
        if (count == 0 && s.depth > 1)
            for (int k = 1; k < s.depth; ++k) insert_ring(s, r, col, {c, c, c, c});
        if (fixed) insert_ring(s, r, col, {fixed_value, fixed_value, fixed_value, fixed_value});
        else insert_ring(s, r, col, {c, c, c, c});
        if (count == 0) ++g.num_covered;
        ++count;
    }
    // One draw is made here for each placed shape, even when dot_chance is 0.
    if (rand() < g.dot_chance) {
        add_dot(rand, s, shape, c, g.pallet);
        ++g.dot_count;
        shape.num_dots = 1;
    } else {
        shape.num_dots = 0;
    }
    shape.num_fixed = made_fixed;
    g.fixed_count += made_fixed;
    return true;
}

// Expects the board just as set_shape_cells left it, so later shapes and swaps must be undone
// first. A dot needs no step of its own, since it was written on the shape's own rings.
// total_placed_shapes is not lowered, because it measures work done and not shapes present.
void undo_place(gen_attempt& g, const gen_shape& shape) {
    board_state& s = *g.state;
    for (const auto& t : shape.tmpl->tiles) {
        const int r = t.row + shape.row_os, c = t.col + shape.col_os;
        int& count = g.depth_at(r, c);
        // A count of 1 means this shape was the first on the tile, so its filler rings go too. The
        // test has to read the count before it is lowered.
        if (count == 1 && s.depth > 1) expand_tile(s, r, c, s.depth);
        else expand_tile(s, r, c, 1);
        if (count == 1) --g.num_covered;
        --count;
    }
    g.fixed_count -= shape.num_fixed;
    g.dot_count -= shape.num_dots;
}

// Needs a non-empty list. A candidate leaves the list once its last colour is used, even if this
// placement succeeded; the shared pointer keeps the shape alive for the caller. A null result
// means no colour was available and nothing was placed.
shape_ptr place_shape(gen_attempt& g, std::vector<shape_ptr>& candidates) {
    const int n = (*g.rand)(static_cast<int>(candidates.size()));
    shape_ptr shape = candidates[static_cast<std::size_t>(n - 1)];
    const bool placed = set_shape_cells(g, *shape);
    if (shape->colors.empty()) candidates.erase(candidates.begin() + (n - 1));
    if (!placed) return nullptr;
    ++g.total_placed_shapes;
    return shape;
}

// Equal totals plus membership are enough because the shapes do not overlap: two shapes of three
// tiles need six matches, each on one of those six tiles. A larger match, or one elsewhere, fails.
// matched is written only on success.
bool shapes_same(const std::vector<match_record>& matches, const std::vector<shape_ptr>& step_shapes, tile_set& matched) {
    tile_set tiles;
    std::size_t total = 0;
    for (const auto& sh : step_shapes) {
        total += sh->tmpl->tiles.size();
        for (const auto& t : sh->tmpl->tiles) tiles.insert(tile_key(t.row + sh->row_os, t.col + sh->col_os));
    }
    if (matches.size() != total) return false;
    for (const auto& m : matches)
        if (!tiles.count(tile_key(m.row, m.col))) return false;
    matched = std::move(tiles);
    return true;
}

// Returns the highest number of covered tiles in a three by three window. A board with fewer than
// three rows or columns has no such window and yields 0, so the density limit never bites there.
int compute_max_density(const gen_attempt& g) {
    const board_state& s = *g.state;
    int best = 0;
    for (int i = 1; i <= s.num_rows - 2; ++i) {
        for (int j = 1; j <= s.num_cols - 2; ++j) {
            int n = 0;
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    if (g.depth_at(i + a, j + b) > 0) ++n;
            best = std::max(best, n);
        }
    }
    return best;
}

// Adds one shape and calls itself with the same step until num_shapes are down, then checks the
// matches and moves on to swap_step. True means the whole remaining search succeeded and the board
// is left as it stands; false leaves the cells, counts and step_shapes as they were on entry.
bool place_step(int step, gen_attempt& g, int num_shapes, std::vector<shape_ptr>& step_shapes) {
    std::vector<shape_ptr> candidates = gen_candidate_shapes(g, generator_templates(), step_shapes);
    int tries = 0;
    // The limit applies to each call separately, and a try that places nothing counts too. This
    // bounds the branching at each level.
    while (!candidates.empty() && tries < g.max_candidate_shapes) {
        shape_ptr shape = place_shape(g, candidates);
        if (shape) {
            // The shape is not in step_shapes yet, so removing it from the board is enough here.
            // At 9 the scan is skipped, as it could not refuse anything.
            if (g.max_density < 9 && compute_max_density(g) > g.max_density) {
                undo_place(g, *shape);
            } else {
                step_shapes.push_back(shape);
                if (static_cast<int>(step_shapes.size()) == num_shapes) {
                    const auto matches = detect_matches(*g.state);
                    tile_set matched;
                    if (shapes_same(matches, step_shapes, matched) && swap_step(step, g, matched)) return true;
                } else {
                    if (place_step(step, g, num_shapes, step_shapes)) return true;
                }
                // Deeper calls that returned false have already withdrawn their own changes, so
                // this shape is on top again and can be removed.
                undo_place(g, *shape);
                step_shapes.pop_back();
            }
        }
        ++tries;
    }
    return false;
}

// ---------------------------------------------------------------------------------
// Taking flips back

bool filter_swap(gen_attempt& g, const tile_set& matched, int row1, int col1, int row2, int col2) {
    board_state& s = *g.state;
    if (tiles_are_same(s, row1, col1, row2, col2)) return false;
    // With one ring the short circuit skips the draw and both tests below always apply. With more
    // rings and a chance of 0.2, a draw of 0.15 accepts the pair at once, while 0.35 sends it on
    // to the tests.
    if (s.depth == 1 || (*g.rand)() >= g.non_obvious_swap_chance) {
        // An ordinary swap must move at least one tile of the match just formed, and
        // detect_move_matches must find nothing for the pair.
        if (!matched.count(tile_key(row1, col1)) && !matched.count(tile_key(row2, col2))) return false;
        if (!detect_move_matches(s, row1, col1, row2, col2).empty()) return false;
    }
    return true;
}

std::vector<move> gen_candidate_swaps(gen_attempt& g, const tile_set& matched) {
    board_state& s = *g.state;
    std::vector<move> list;
    auto consider = [&](int r1, int c1, int r2, int c2) {
        if (!rings_swappable(s, r1, c1, r2, c2, 1)) return;
        if (!filter_swap(g, matched, r1, c1, r2, c2)) return;
        move m;
        m.row1 = r1;
        m.col1 = c1;
        m.row2 = r2;
        m.col2 = c2;
        list.push_back(m);
    };
    // Each pair of neighbours is considered once, as upper with lower or left with right; a 4 by 4
    // board has 12 + 12 = 24. filter_swap may draw for a pair, so the visiting order affects the
    // random sequence as well as the list.
    for (int i = 1; i <= s.num_rows - 1; ++i)
        for (int j = 1; j <= s.num_cols; ++j) consider(i, j, i + 1, j);
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols - 1; ++j) consider(i, j, i, j + 1);
    shuffle_list(list, *g.rand);
    return list;
}

// Takes the last entry of the shuffled list, which must not be empty, and exchanges the tiles on
// the board. The counts from before the exchange are stored in the move, so undo_swap can put them
// back without working them out.
move do_swap(gen_attempt& g, std::vector<move>& candidates) {
    board_state& s = *g.state;
    move m = candidates.back();
    candidates.pop_back();
    swap_cells(s, m.row1, m.col1, m.row2, m.col2);
    ++g.total_swaps;
    int& a = g.depth_at(m.row1, m.col1);
    int& b = g.depth_at(m.row2, m.col2);
    const int d1 = a, d2 = b;
    const bool f1 = tile_has_fixed(s, m.row1, m.col1);
    const bool f2 = tile_has_fixed(s, m.row2, m.col2);
    if (f1 && f2) {
        // A fixed ring never leaves its tile: both counts stay.
    } else if (f1) {
        // Only the plain tile's count may change. With d1 = 3 and d2 = 1 it rises to 3, while the
        // tile with the fixed ring keeps its own 3.
        b = std::max(d1, d2);
    } else if (f2) {
        a = std::max(d1, d2);
    } else {
        a = d2;
        b = d1;
    }
    m.d1 = d1;
    m.d2 = d2;
    g.solution.push_back(m);
    return m;
}

// Works only for the latest swap, since it drops the last entry of the solution. The stored counts
// are needed because the larger-of-two rule in do_swap cannot be reversed from its result.
// total_swaps stays as it is.
void undo_swap(gen_attempt& g, const move& m) {
    swap_cells(*g.state, m.row1, m.col1, m.row2, m.col2);
    g.solution.pop_back();
    g.depth_at(m.row1, m.col1) = m.d1.value_or(0);
    g.depth_at(m.row2, m.col2) = m.d2.value_or(0);
}

// Tries the swaps one by one, each followed by a next step of a single shape, until the search
// finishes or the list runs out.
bool swap_step(int step, gen_attempt& g, const tile_set& matched) {
    std::vector<move> candidates = gen_candidate_swaps(g, matched);
    const board_state& s = *g.state;
    // Settled once before the loop, so a limit reached during it is noticed by the next call.
    // Reaching the shape or swap limit also counts as done, so a search can succeed below the
    // target fill. Even then one last swap is made, so the finished board does not start on a
    // formed match.
    const bool done = static_cast<double>(g.num_covered) / static_cast<double>(s.num_rows * s.num_cols) >= g.target_fill_ratio ||
                      g.total_placed_shapes >= g.max_placed_shapes || g.total_swaps >= g.max_swaps;
    while (!candidates.empty()) {
        const move m = do_swap(g, candidates);
        if (done) return true;
        std::vector<shape_ptr> next_shapes;
        if (place_step(step + 1, g, 1, next_shapes)) return true;
        undo_swap(g, m);
    }
    return false;
}

// ---------------------------------------------------------------------------------
// The attempt loop

void gen_puzzle(board_state& state, const generator_params& params, random_source& rand, random_source* pallet_rand,
                gen_report* report) {
    // Bad input is refused before the board is touched, so the caller's cells survive the
    // exception.
    const std::string problem = check_generator_params(state, params);
    if (!problem.empty()) throw generator_error("gen_puzzle: " + problem);

    const std::size_t size = static_cast<std::size_t>(state.num_rows * state.num_cols * state.depth * 4);
    if (state.cells.size() != size) state.cells.assign(size, 0);

    int attempts = 0;
    gen_attempt g;
    for (;;) {
        // Each attempt starts with an empty board and fresh counters, but the random sources run
        // on, so a retry sees different draws.
        clear_board(state);
        g = make_attempt(state, params, rand);
        g.pallet = make_pallet(pallet_rand ? *pallet_rand : rand, g.max_colors);
        ++attempts;
        std::vector<shape_ptr> shapes;
        const bool found = place_step(1, g, 2, shapes);
        bool accepted = found;
        if (accepted) {
            int deepest = 0;
            for (const auto& row : g.depths)
                for (int d : row) deepest = std::max(deepest, d);
            // Some tile must be stacked to the full depth. A three-ring board whose highest stack
            // is 2 is rejected.
            accepted = deepest == state.depth;
        }
        // A chance above 0 demands at least one fixed ring, and likewise one dot on the next line.
        if (accepted) accepted = g.fixed_chance == 0 || g.fixed_count > 0;
        if (accepted) accepted = g.dot_chance == 0 || g.dot_count > 0;
        // The eleventh attempt is kept even if it failed. No exception is thrown for that; only
        // the optional report tells the caller.
        if (accepted || attempts > 10) {
            if (report) {
                report->attempts = attempts;
                report->found = found;
                report->accepted = accepted;
            }
            break;
        }
    }
    // The solution is reversed and stored before trim_level runs, so the crop sees the board and
    // its moves together.
    reverse(g.solution);
    state.solution = std::move(g.solution);
    trim_level(state);
}

// ---------------------------------------------------------------------------------
// Debug printer

std::string print_solution(const board_state& state) {
    std::string out;
    if (!state.solution) return out;
    char buf[96];
    int n = 0;
    for (const auto& m : *state.solution) {
        std::snprintf(buf, sizeof buf, "MOVE %d: %d/%d -> %d/%d\n", ++n, m.row1, m.col1, m.row2, m.col2);
        out += buf;
    }
    return out;
}

std::string print_board_layer(const board_state& state, int ring) {
    // A ring below 1 is read as 1. Only edge 0 of each tile is printed, so a dot on another edge
    // does not show.
    if (ring < 1) ring = 1;
    std::string out(21, '-');
    out += '\n';
    char buf[16];
    for (int i = 1; i <= state.num_rows; ++i) {
        for (int j = 1; j <= state.num_cols; ++j) {
            const int v = state.edge(i, j, ring, 0);
            if (v == 0) std::snprintf(buf, sizeof buf, ".  ");
            else if (v > 20) std::snprintf(buf, sizeof buf, "%X* ", v % 20);
            else std::snprintf(buf, sizeof buf, "%X  ", v);
            out += buf;
        }
        out += '\n';
    }
    return out;
}

}  // namespace vt

namespace vt {

void gen_puzzle(board_state& state, const board_setup& setup) {
    if (!setup.rand) throw generator_error("gen_puzzle: rand is required");
    gen_puzzle(state, setup.gen, *setup.rand, setup.pallet_rand.get());
}

void install_puzzle_generator() {
    set_puzzle_generator([](board_state& s, const board_setup& setup) { gen_puzzle(s, setup); });
}

}  // namespace vt
