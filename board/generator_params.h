// The puzzle generator's inputs, carried beside the board they fill (in a
// board_setup; the daily sets and the generator's test programs fill it).
#pragma once

#include <optional>

namespace vt {

// The inputs that the caller sets beside the board to fill. The optional fields are
// the ones the generator has no default for; leaving one unset is a caller error
// that `gen_puzzle` reports (see check_generator_params).
struct generator_params {
    std::optional<double> target_fill_ratio;        // 0.3 .. 1.0
    std::optional<int> max_colors;                  // 3 .. 10 (palette size)
    std::optional<double> dot_chance;               // 0 .. 0.7
    std::optional<double> fixed_chance;             // 0 .. 0.3
    std::optional<int> max_fixed;                   // 0 .. 8
    std::optional<int> max_density;                 // 7 .. 9; absent (or 9+) means no limit
    std::optional<double> non_obvious_swap_chance;  // 0 .. 0.3; needed when depth > 1
};

}  // namespace vt
