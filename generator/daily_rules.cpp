/*
 * Chooses board size and generator inputs for a numbered daily puzzle, either by drawing from the
 * caller's random source or from a fixed table. In the drawn form each number has its own case,
 * and the order of its statements is the order of the draws. Reordering two lines therefore
 * changes the boards for existing seeds just as adding a draw would.
 */
#include "generator/daily_rules.h"

#include <string>

namespace vt {

namespace {

// Every rule starts from no fixed rings, no dots and no non-obvious flips.
daily_puzzle_rule base_rule() {
    daily_puzzle_rule r;
    r.params.fixed_chance = 0.0;
    r.params.dot_chance = 0.0;
    r.params.max_fixed = 0;
    r.params.non_obvious_swap_chance = 0.0;
    return r;
}

// A real draw c; below `threshold` a second real draw x gives 0.2 * x, else 0.
double chance_draw(random_source& rand, double threshold) {
    const double c = rand();
    // Takes one draw or two. With threshold 0.5, draws of 0.3 and 0.5 give 0.1, while a first draw
    // of 0.7 gives 0 and leaves the next draw to the caller.
    if (c < threshold) return 0.2 * rand();
    return 0.0;
}

}  // namespace

daily_puzzle_rule draw_daily_puzzle_rule(int n, random_source& rand) {
    if (n < 1) throw generator_error("daily puzzle numbers start at 1, got " + std::to_string(n));
    daily_puzzle_rule r = base_rule();
    auto& p = r.params;
    switch (n) {
    case 1:
        // One ring per tile, small boards.
        p.target_fill_ratio = 0.4 + 0.2 * rand();
        p.max_colors = 2 + rand(2);
        p.max_density = 6 + rand(2);
        r.depth = 1;
        // Both sides are drawn again until their sum is 9 to 11: 4 by 4 is refused, 4 by 5 is
        // kept. The number of draws used therefore depends on the seed.
        do {
            r.num_cols = 3 + rand(3);
            r.num_rows = 3 + rand(3);
        } while (r.num_rows + r.num_cols < 9 || r.num_rows + r.num_cols > 11);
        break;
    case 2:
        // max_density is left unset in this case and the next, so the default of generator_params
        // applies.
        p.target_fill_ratio = 0.65 + 0.1 * rand();
        p.max_colors = 4 + rand(2);
        r.depth = 1;
        r.num_cols = 4 + rand(2);
        r.num_rows = 4 + rand(2);
        break;
    case 3:
        p.target_fill_ratio = 0.75 + 0.1 * rand();
        p.max_colors = 3 + rand(5);
        r.depth = 1;
        r.num_cols = 4 + rand(2);
        r.num_rows = 5 + rand(2);
        break;
    case 4:
        // Two rings per tile.
        p.target_fill_ratio = 0.55 + 0.1 * rand();
        p.max_colors = 5;
        p.max_density = 7;
        r.depth = 2;
        do {
            r.num_cols = 3 + rand(3);
            r.num_rows = 3 + rand(3);
        } while (r.num_rows + r.num_cols < 10 || r.num_rows + r.num_cols > 11);
        // The draw is made whichever value results; about one puzzle in four gets 0.05.
        p.non_obvious_swap_chance = rand() < 0.25 ? 0.05 : 0.0;
        break;
    case 5:
        // Two rings, fixed and dot edges possible.
        p.target_fill_ratio = 0.7;
        p.max_colors = 3 + rand(2);
        p.fixed_chance = chance_draw(rand, 0.5);
        p.dot_chance = chance_draw(rand, 0.5);
        // Drawn even when fixed_chance came out as 0; skipping it then would shift the draws after
        // it.
        p.max_fixed = rand(5);
        p.max_density = 8;
        r.depth = 2;
        do {
            r.num_cols = 3 + rand(2);
            r.num_rows = 3 + rand(2);
        } while (r.num_rows + r.num_cols < 9);
        p.non_obvious_swap_chance = 0.1 * rand();
        break;
    default:
        // The depth is drawn first because it selects the branch, and the two branches use
        // different numbers of draws. The 5 by 5 size is constant and takes none.
        r.depth = 1 + rand(2);
        if (r.depth == 2) {
            p.target_fill_ratio = 0.6 + 0.15 * rand();
            p.max_colors = 3 + rand(3);
            p.fixed_chance = chance_draw(rand, 0.5);
            p.dot_chance = chance_draw(rand, 0.5);
            p.max_fixed = rand(5);
            p.max_density = 8;
            r.num_cols = 5;
            r.num_rows = 5;
            p.non_obvious_swap_chance = 0.1;
        } else {
            p.target_fill_ratio = 0.5 + 0.15 * rand();
            p.max_colors = 3 + rand(3);
            p.fixed_chance = chance_draw(rand, 0.25);
            // Set without a draw, unlike the two-ring branch; calling chance_draw here would move
            // the rest of the stream.
            p.dot_chance = 0.0;
            p.max_fixed = rand(5);
            p.max_density = 8;
            r.num_cols = 5;
            r.num_rows = 5;
            p.non_obvious_swap_chance = rand() < 0.2 ? 0.05 : 0.0;
        }
        break;
    }
    return r;
}

daily_puzzle_rule fixed_daily_puzzle_rule(int n) {
    if (n < 1) throw generator_error("daily puzzle numbers start at 1, got " + std::to_string(n));
    // The field order is the column order of the table, columns before rows: the eighth entry is 5
    // columns by 6 rows at depth 2.
    struct row {
        double fill;
        int colors;
        double fixed_chance, dot_chance;
        int max_fixed, density, depth, cols, rows;
        double non_obvious;
    };
    // density 0 = unset
    static const row table[num_fixed_daily_puzzles] = {
        {0.5, 4, 0, 0, 0, 7, 1, 5, 5, 0},      {0.5, 4, 0, 0, 0, 8, 1, 6, 6, 0},
        {0.5, 3, 0, 0.3, 0, 0, 1, 6, 6, 0},    {0.8, 6, 0, 0, 0, 0, 1, 6, 7, 0},
        {0.5, 6, 0, 0, 0, 8, 2, 5, 5, 0},      {0.55, 6, 0, 0, 0, 7, 2, 6, 6, 0},
        {0.55, 5, 0, 0.1, 0, 7, 2, 6, 6, 0},   {0.6, 5, 0, 0, 0, 8, 2, 5, 6, 0.05},
        {0.7, 4, 0.1, 0, 3, 8, 2, 5, 5, 0.1},  {0.6, 10, 0.1, 0.2, 4, 8, 2, 6, 6, 0},
        {0.7, 4, 0.1, 0, 4, 8, 2, 5, 5, 0.1},  {0.65, 5, 0, 0, 0, 8, 3, 5, 5, 0.05},
    };
    // Numbers past the end use the last row: 15 becomes 12, index 11. The check above keeps the
    // index from going below 0.
    const row& t = table[(n > num_fixed_daily_puzzles ? num_fixed_daily_puzzles : n) - 1];
    daily_puzzle_rule r;
    r.params.target_fill_ratio = t.fill;
    r.params.max_colors = t.colors;
    r.params.fixed_chance = t.fixed_chance;
    r.params.dot_chance = t.dot_chance;
    r.params.max_fixed = t.max_fixed;
    if (t.density > 0) r.params.max_density = t.density;
    r.params.non_obvious_swap_chance = t.non_obvious;
    r.depth = t.depth;
    r.num_cols = t.cols;
    r.num_rows = t.rows;
    return r;
}

}  // namespace vt
