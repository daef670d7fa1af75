#include "tools/levels/block_bound.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "board/board_move.h"
#include "board/board_rules.h"
#include "tools/levels/solver.h"

namespace vt::levels {

namespace {

// One block's breadth-first search, a layer of boards per flip.
struct block_search {
    // Scratch board: `add`, `settle` and `step` overwrite its cells, so they hold nothing to rely
    // on between calls.
    board_state work;
    std::vector<flip> flips;
    std::unordered_set<std::string> seen;
    std::vector<std::vector<edge_value>> layer;
    int depth = 0;          // flips of the boards in `layer`
    bool cleared = false;   // some board of `layer` is clear
    bool exhausted = false; // no board is left to reach: the block can never be cleared

    explicit block_search(const board_state& b) : work(b), flips(all_flips(b)) {
        add(b.cells, layer);
        settle();
    }
    // A board joins the layer with every board its standing groups leave behind.
    void add(const std::vector<edge_value>& cells, std::vector<std::vector<edge_value>>& into) {
        if (!seen.insert(key_of(cells)).second) return;
        into.push_back(cells);
        // Starts at the board just added and runs on while `into` grows, so a board left by one
        // resolve is itself checked for groups. The board with its groups still standing stays in
        // the layer too.
        for (std::size_t i = into.size() - 1; i < into.size(); ++i) {
            work.cells = into[i];
            if (detect_matches(work).empty()) continue;
            resolve_groups(work);
            if (seen.insert(key_of(work.cells)).second) into.push_back(work.cells);
        }
    }
    void settle() {
        exhausted = layer.empty();
        for (const auto& c : layer) {
            work.cells = c;
            if (is_board_clear(work)) cleared = true;
        }
    }
    void step() {
        std::vector<std::vector<edge_value>> next;
        for (const auto& c : layer)
            for (const flip& f : flips) {
                work.cells = c;
                // This is the sole test on a flip; one that completes no group is kept as well,
                // which keeps the result a lower bound.
                if (!tiles_swappable(work, f.row1, f.col1, f.row2, f.col2)) continue;
                swap_cells(work, f.row1, f.col1, f.row2, f.col2);
                resolve_groups(work);
                const std::vector<edge_value> after = work.cells;
                add(after, next);
            }
        layer.swap(next);
        ++depth;
        settle();
    }
    // Once this holds, `step` must not run again: it would raise `depth` past the layer that was
    // clear.
    bool settled() const { return cleared || exhausted; }
    // The flips this block is proven to need: none of the layers searched is clear.
    int proven(int enough) const { return exhausted ? enough : cleared ? depth : depth + 1; }
};

}  // namespace

std::vector<board_state> board_blocks(const board_state& s) {
    const int rows = s.num_rows, cols = s.num_cols;
    std::vector<int> block(static_cast<std::size_t>(rows * cols), -1);
    std::vector<board_state> out;
    for (int start = 0; start < rows * cols; ++start) {
        // `start` counts tiles from 0 while rows and columns count from 1: with 20 columns, 45 is
        // row 3, column 6.
        if (block[static_cast<std::size_t>(start)] >= 0 || tile_is_empty(s, start / cols + 1, start % cols + 1)) continue;
        const int id = static_cast<int>(out.size());
        board_state b = s;
        std::fill(b.cells.begin(), b.cells.end(), 0);
        std::vector<int> todo{start};
        block[static_cast<std::size_t>(start)] = id;
        while (!todo.empty()) {
            const int p = todo.back();
            todo.pop_back();
            const int i = p / cols + 1, j = p % cols + 1;
            // get_ring_index counts from 1, hence the - 1; the copy then takes all rings of the
            // tile in one run.
            const int first = get_ring_index(s, i, j, 1) - 1;
            std::copy(s.cells.begin() + first, s.cells.begin() + first + s.depth * 4, b.cells.begin() + first);
            const int nb[4][2] = {{i, j - 1}, {i - 1, j}, {i, j + 1}, {i + 1, j}};
            for (const auto& q : nb) {
                if (q[0] < 1 || q[1] < 1 || q[0] > rows || q[1] > cols || tile_is_empty(s, q[0], q[1])) continue;
                const int n = (q[0] - 1) * cols + q[1] - 1;
                if (block[static_cast<std::size_t>(n)] >= 0) continue;
                // Marked when queued, not when taken off, so a tile with several neighbours in the
                // block is queued once.
                block[static_cast<std::size_t>(n)] = id;
                todo.push_back(n);
            }
        }
        out.push_back(std::move(b));
    }
    return out;
}

int loose_fewest(const board_state& b, int enough, std::size_t state_limit) {
    block_search s(b);
    while (!s.settled() && s.proven(enough) < enough) {
        s.step();
        if (s.seen.size() > state_limit) return -1;
    }
    // The cap matters for a small `enough`: with 0 and a start that is not clear, 1 flip is proven
    // but 0 is returned.
    return std::min(s.proven(enough), enough);
}

int fewest_lower_bound(const board_state& s, int enough, std::size_t state_limit) {
    std::vector<block_search> blocks;
    for (const board_state& b : board_blocks(s)) blocks.emplace_back(b);
    auto sum = [&] {
        int n = 0;
        for (const block_search& b : blocks) n += b.proven(enough);
        return n;
    };
    for (;;) {
        // Two blocks not clear at depth 0 prove 1 + 1 = 2; one step that leaves the first
        // uncleared makes it 2 + 1 = 3. An exhausted block counts as `enough` by itself.
        if (sum() >= enough) return sum();
        // Deepen the shallowest block still open.
        block_search* open = nullptr;
        for (block_search& b : blocks)
            if (!b.settled() && (!open || b.depth < open->depth)) open = &b;
        if (!open) return sum();
        std::size_t states = 0;
        for (const block_search& b : blocks) states += b.seen.size();
        // Running out of room still returns a valid bound, unlike the -1 of loose_fewest.
        if (states > state_limit) return sum();
        open->step();
    }
}

}  // namespace vt::levels
