#include "tools/levels/solver.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "board/board_move.h"
#include "board/board_rules.h"

namespace vt::levels {

// Rows and columns count from 1. A 3 by 3 board gives 6 horizontal and 6 vertical flips. analyse
// uses positions in this list as flip numbers, so the order must stay fixed during a search.
std::vector<flip> all_flips(const board_state& s) {
    std::vector<flip> out;
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j < s.num_cols; ++j) out.push_back({i, j, i, j + 1});
    for (int i = 1; i < s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j) out.push_back({i, j, i + 1, j});
    return out;
}

bool commit_flip(board_state& s, const flip& f) {
    return play_move(s, move{f.row1, f.col1, f.row2, f.col2, {}, {}}).played();
}

// Stores each cell as two bytes, low byte first: 291 becomes 35 then 1. Only the low 16 bits
// survive, and the board's size is not part of the key, so keys should be compared only between
// boards of one shape.
std::string key_of(const std::vector<edge_value>& cells) {
    std::string k(cells.size() * 2, '\0');
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(cells[i]);
        k[2 * i] = static_cast<char>(v & 0xff);
        k[2 * i + 1] = static_cast<char>(v >> 8);
    }
    return k;
}

namespace {

void cells_of(const std::string& k, std::vector<edge_value>& cells) {
    cells.resize(k.size() / 2);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<unsigned char>(k[2 * i]) | (static_cast<unsigned char>(k[2 * i + 1]) << 8);
}

// Whether the board can be dismissed at once: while no fixed ring lies under another
// ring, every run of one colour down a tile leaves in a group with at least two more
// runs of its colour, so a colour left with one or two runs can never go.
struct hopeless_test {
    bool active = false;
    // Decided once from the starting board. A single fixed ring at depth 2 or deeper turns the
    // test off, and the searches then run without this pruning.
    explicit hopeless_test(const board_state& s) {
        active = true;
        for (int i = 1; i <= s.num_rows; ++i)
            for (int j = 1; j <= s.num_cols; ++j)
                for (int k = 2; k <= s.depth; ++k)
                    if (ring_is_fixed(s, i, j, k)) active = false;
    }
    bool operator()(const board_state& s) const {
        if (!active) return false;
        // Tiles never move onto empty places, so the pieces of joined tiles only ever
        // shrink or split: each piece must hold 0 or at least 3 runs of every colour.
        const int rows = s.num_rows, cols = s.num_cols, n = s.depth * 4;
        std::vector<int> piece(static_cast<std::size_t>(rows * cols), -1);
        std::vector<int> stack;
        int pieces = 0;
        std::vector<std::array<int, 20>> runs;
        for (int start = 0; start < rows * cols; ++start) {
            if (piece[static_cast<std::size_t>(start)] >= 0 || s.cells[static_cast<std::size_t>(start * n)] == 0) continue;
            runs.push_back({});
            auto& r = runs.back();
            piece[static_cast<std::size_t>(start)] = pieces;
            stack.assign(1, start);
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                int last = -1;
                // Adjacent rings of one colour count as a single run: colours 3, 3, 5, 3 from the
                // top give two runs of 3 and one of 5, which makes the piece hopeless unless its
                // other tiles add more.
                for (int k = 0; k < s.depth; ++k) {
                    const int v = s.cells[static_cast<std::size_t>(p * n + k * 4)];
                    if (v == 0) break;
                    const int c = v % 20;
                    if (c != last) ++r[static_cast<std::size_t>(c)];
                    last = c;
                }
                const int i = p / cols, j = p % cols;
                // Off-board neighbours become -1. The column checks stop wrapping between rows:
                // with 4 columns, place 4 starts a row and must not join place 3.
                const int nb[4] = {j > 0 ? p - 1 : -1, i > 0 ? p - cols : -1, j + 1 < cols ? p + 1 : -1,
                                   i + 1 < rows ? p + cols : -1};
                for (int q : nb) {
                    if (q < 0 || piece[static_cast<std::size_t>(q)] >= 0 || s.cells[static_cast<std::size_t>(q * n)] == 0) continue;
                    piece[static_cast<std::size_t>(q)] = pieces;
                    stack.push_back(q);
                }
            }
            for (int c = 0; c < 20; ++c)
                if (r[static_cast<std::size_t>(c)] == 1 || r[static_cast<std::size_t>(c)] == 2) return true;
            ++pieces;
        }
        return false;
    }
};

// A fewest or longest of -1 means no clearing is known. done stays false while visit is still
// working below the board, which is how a return to it is noticed.
struct node {
    int fewest = -1;
    int longest = -1;
    std::uint64_t clearings = 0;
    bool stuck = false;  // some board reachable from here (itself included) is stuck
    bool done = false;
};

// Two capped totals add up to at most 2^63, which still fits in 64 bits, so the sum in visit
// cannot wrap before min cuts it.
constexpr std::uint64_t k_cap = std::uint64_t(1) << 62;

struct explorer {
    board_state work;
    std::optional<hopeless_test> hopeless;
    std::vector<flip> flips;
    std::unordered_map<std::string, node> memo;
    std::size_t limit;
    bool overflow = false;
    bool cycle = false;

    // The children of the board `k`: (flip index, child key).
    void children(const std::string& k, std::vector<std::pair<int, std::string>>& out) {
        out.clear();
        cells_of(k, work.cells);
        for (std::size_t f = 0; f < flips.size(); ++f) {
            // Two flips may yield the same key; both are kept, so they count as separate
            // sequences. A rejected flip leaves the cells as they were and needs no reload.
            if (commit_flip(work, flips[f])) {
                out.emplace_back(static_cast<int>(f), key_of(work.cells));
                cells_of(k, work.cells);
            }
        }
    }

    const node& visit(const std::string& k) {
        auto [it, fresh] = memo.try_emplace(k);
        // This reference outlives the inserts made by the recursion, since unordered_map keeps its
        // elements in place when it rehashes.
        node& n = it->second;
        if (!fresh) {
            if (!n.done) cycle = true;
            return n;
        }
        // The new entry already counts here. Marking it done keeps a later visit from taking it
        // for a cycle, though its fewest remains -1.
        if (memo.size() > limit) {
            overflow = true;
            n.done = true;
            return n;
        }
        cells_of(k, work.cells);
        if (is_board_clear(work)) {
            n.fewest = n.longest = 0;
            n.clearings = 1;
            n.done = true;
            return n;
        }
        // A board that can never be cleared ends every sequence stuck: nothing below it
        // needs exploring.
        if ((*hopeless)(work)) {
            n.stuck = true;
            n.done = true;
            return n;
        }
        std::vector<std::pair<int, std::string>> kids;
        // The children are gathered before the first is visited, because the recursion overwrites
        // work.
        children(k, kids);
        if (kids.empty()) n.stuck = true;
        for (const auto& [f, ck] : kids) {
            if (overflow) break;
            const node& c = visit(ck);
            if (!c.done) continue;  // a cycle: counted as going nowhere
            if (c.stuck) n.stuck = true;
            if (c.fewest >= 0) {
                // Two children with fewest 2 and 4, longest 5 and 4, and 3 and 7 clearings give
                // this board 3, 6 and 10.
                if (n.fewest < 0 || c.fewest + 1 < n.fewest) n.fewest = c.fewest + 1;
                n.longest = std::max(n.longest, c.longest + 1);
                n.clearings = std::min(k_cap, n.clearings + c.clearings);
            }
        }
        n.done = true;
        return n;
    }
};

}  // namespace

analysis analyse(const board_state& s, std::size_t state_limit) {
    explorer ex;
    ex.work = s;
    ex.hopeless.emplace(s);
    ex.work.undo_stack.clear();
    ex.flips = all_flips(s);
    ex.limit = state_limit;
    analysis a;
    const std::string root = key_of(s.cells);
    const node r = ex.visit(root);
    a.complete = !ex.overflow;
    a.cycle = ex.cycle;
    // Read before the loop below, where memo[ck] can add blank entries for children never visited,
    // as under a hopeless start; those count as not clearable.
    a.states = ex.memo.size();
    a.fewest = r.fewest;
    a.longest = r.longest;
    a.every_sequence_clears = !r.stuck && r.fewest >= 0;
    a.clearings = r.clearings;
    std::vector<std::pair<int, std::string>> kids;
    ex.children(root, kids);
    a.first_flips = static_cast<int>(kids.size());
    for (const auto& [f, ck] : kids) {
        const node& c = ex.memo[ck];
        a.first_flip_list.push_back(ex.flips[static_cast<std::size_t>(f)]);
        a.first_flip_clearable.push_back(c.fewest >= 0);
        if (c.fewest >= 0) ++a.first_flips_clearable;
    }
    // One shortest clearing, with the tiles each of its flips matches.
    std::string k = root;
    while (a.fewest > 0) {
        const node& n = ex.memo[k];
        if (n.fewest <= 0) break;
        ex.children(k, kids);
        bool stepped = false;
        for (const auto& [f, ck] : kids) {
            auto it = ex.memo.find(ck);
            // Each step takes a child exactly one flip closer to clear, so a fewest of 3 is
            // followed by 2, 1 and 0.
            if (it != ex.memo.end() && it->second.fewest == n.fewest - 1) {
                cells_of(k, ex.work.cells);
                const flip& fl = ex.flips[static_cast<std::size_t>(f)];
                // Swapped without commit_flip, so the matched tiles are still standing when they
                // are counted.
                swap_cells(ex.work, fl.row1, fl.col1, fl.row2, fl.col2);
                a.first_move_groups.push_back(static_cast<int>(detect_matches(ex.work).size()));
                a.solution.push_back(fl);
                k = ck;
                stepped = true;
                break;
            }
        }
        if (!stepped) break;
    }
    return a;
}

namespace {

struct clear_search {
    board_state work;
    std::optional<hopeless_test> hopeless;
    std::vector<flip> flips;
    std::unordered_set<std::string> dead;
    std::vector<flip> path;
    std::size_t limit;
    bool over = false;

    bool go(const std::string& k) {
        cells_of(k, work.cells);
        if (is_board_clear(work)) return true;
        if (dead.count(k)) return false;
        if ((*hopeless)(work)) {
            dead.insert(k);
            return false;
        }
        // The limit bounds the boards recorded as dead, not the boards visited; those on the
        // current path are not counted.
        if (dead.size() > limit) {
            over = true;
            return false;
        }
        for (const flip& f : flips) {
            cells_of(k, work.cells);
            if (!commit_flip(work, f)) continue;
            path.push_back(f);
            if (go(key_of(work.cells))) return true;
            path.pop_back();
            // Leaves before the insert below: a board whose flips were cut short by the limit has
            // not been proved dead.
            if (over) return false;
        }
        dead.insert(k);
        return false;
    }
};

}  // namespace

std::optional<std::vector<flip>> find_clearing(const board_state& s, std::size_t state_limit, bool* exhausted) {
    clear_search cs;
    cs.work = s;
    cs.hopeless.emplace(s);
    cs.flips = all_flips(s);
    cs.limit = state_limit;
    const bool ok = cs.go(key_of(s.cells));
    if (exhausted) *exhausted = cs.over;
    if (!ok) return std::nullopt;
    return cs.path;
}

int fewest_moves(const board_state& s, std::size_t state_limit) {
    board_state work = s;
    const hopeless_test hopeless(s);
    const std::vector<flip> flips = all_flips(s);
    std::unordered_set<std::string> seen;
    std::vector<std::string> layer{key_of(s.cells)};
    seen.insert(layer.front());
    for (int d = 0; !layer.empty(); ++d) {
        std::vector<std::string> next;
        for (const std::string& k : layer) {
            cells_of(k, work.cells);
            // A board in layer d took d flips and no fewer, so the first clear one met gives the
            // minimum; a start already clear returns 0.
            if (is_board_clear(work)) return d;
            for (const flip& f : flips) {
                if (commit_flip(work, f)) {
                    std::string ck = key_of(work.cells);
                    // Hopeless boards are dropped before the insert, so they do not count towards
                    // the limit.
                    if (!hopeless(work) && seen.insert(ck).second) next.push_back(std::move(ck));
                    if (seen.size() > state_limit) return -2;
                    cells_of(k, work.cells);
                }
            }
        }
        layer.swap(next);
    }
    return -1;
}

}  // namespace vt::levels
