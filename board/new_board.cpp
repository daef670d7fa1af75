#include "board/board_rules.h"

namespace vt {

namespace {

puzzle_generator_fn& generator_slot() {
    static puzzle_generator_fn fn;
    return fn;
}

// An infinite start board is drawn again until 3 to 7 tiles stand in groups; about
// 6 draws in 10 pass. A board too small to ever pass (fewer than 3 tiles, say) keeps
// its last draw after this many attempts instead of looping for ever.
constexpr int max_inf_attempts = 1000;

void fill_inf_board(board_state& s) {
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j) {
            int avoid = 0;
            for (int k = 1; k <= s.depth; ++k) avoid = pick_and_set(s, avoid, s.cells, get_ring_index(s, i, j, k), i, j);
        }
}

}  // namespace

void set_puzzle_generator(puzzle_generator_fn fn) { generator_slot() = std::move(fn); }

const puzzle_generator_fn& puzzle_generator() { return generator_slot(); }

void new_board(board_state& s, const board_setup& setup) {
    for (int attempt = 1;; ++attempt) {
        s.cells.assign(s.cell_count(), 0);
        s.undo_stack.clear();
        init_color_picker(s);
        if (s.mode == board_mode::inf) {
            fill_inf_board(s);
            const std::size_t standing = detect_matches(s).size();
            if ((standing >= 3 && standing <= 7) || attempt >= max_inf_attempts) return;
            continue;
        }
        if (s.mode == board_mode::puzzle && !s.is_editor() && generator_slot()) generator_slot()(s, setup);
        return;
    }
}

}  // namespace vt
