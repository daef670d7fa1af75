// Tests and builders that the campaign's designs share.
#include "tools/levels/designs_common.h"

#include <array>
#include <map>
#include <set>

#include "board/board_rules.h"

namespace vt::levels {


// Every clearing takes the same number of flips.
bool fixed_length(const board_state&, const analysis& a) { return a.fewest == a.longest; }
// Every order of committing flips ends with a clear board.
bool always_clears(const board_state& b, const analysis& a) { return a.every_sequence_clears && fixed_length(b, a); }

accept_fn both(accept_fn x, accept_fn y) {
    return [x, y](const board_state& b, const analysis& a) { return x(b, a) && y(b, a); };
}

piece_counts pieces(const board_state& b, int c) {
    piece_counts pc;
    std::set<std::pair<int, int>> seen;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (tile_is_empty(b, i, j) || b.edge(i, j, 1, 0) % 20 != c || seen.count({i, j})) continue;
            std::vector<std::pair<int, int>> st{{i, j}};
            seen.insert({i, j});
            int n = 0;
            while (!st.empty()) {
                auto [x, y] = st.back();
                st.pop_back();
                ++n;
                const int dx[4] = {0, -1, 0, 1}, dy[4] = {-1, 0, 1, 0};
                for (int e = 0; e < 4; ++e) {
                    const int nx = x + dx[e], ny = y + dy[e];
                    if (nx < 1 || ny < 1 || nx > b.num_rows || ny > b.num_cols || tile_is_empty(b, nx, ny)) continue;
                    if (b.edge(nx, ny, 1, 0) % 20 != c || seen.count({nx, ny})) continue;
                    seen.insert({nx, ny});
                    st.push_back({nx, ny});
                }
            }
            if (n == 1) ++pc.lone;
            else if (n == 2) ++pc.dominoes;
            else ++pc.bigger;
        }
    return pc;
}
accept_fn shape_of_colours(std::vector<int> colours, int dominoes, int lone) {
    return [=](const board_state& b, const analysis&) {
        for (int c : colours) {
            const piece_counts p = pieces(b, c);
            if (p.dominoes != dominoes || p.lone != lone || p.bigger) return false;
        }
        return true;
    };
}
// The clearing found flips only vertical (1) or horizontal (2) neighbours.
accept_fn flips_along(int axis) {
    return [=](const board_state&, const analysis& a) {
        for (const flip& f : a.solution)
            if ((f.row1 != f.row2) != (axis == 1)) return false;
        return true;
    };
}


// Facing ring-1 dot edges: equal pairs across seams, and dot edges on the border.
int equal_dot_seams(const board_state& b) {
    int n = 0;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (tile_is_empty(b, i, j)) continue;
            if (j < b.num_cols && !tile_is_empty(b, i, j + 1) && color_is_dot(b.edge(i, j, 1, 2)) &&
                b.edge(i, j, 1, 2) == b.edge(i, j + 1, 1, 0))
                ++n;
            if (i < b.num_rows && !tile_is_empty(b, i + 1, j) && color_is_dot(b.edge(i, j, 1, 3)) &&
                b.edge(i, j, 1, 3) == b.edge(i + 1, j, 1, 1))
                ++n;
        }
    return n;
}
int border_dots(const board_state& b) {
    int n = 0;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (tile_is_empty(b, i, j)) continue;
            if (j == 1 && color_is_dot(b.edge(i, j, 1, 0))) ++n;
            if (j == b.num_cols && color_is_dot(b.edge(i, j, 1, 2))) ++n;
            if (i == 1 && color_is_dot(b.edge(i, j, 1, 1))) ++n;
            if (i == b.num_rows && color_is_dot(b.edge(i, j, 1, 3))) ++n;
        }
    return n;
}
// Dot edges by value (ring 1).
std::map<int, int> dot_values(const board_state& b) {
    std::map<int, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            for (int e = 0; e < 4; ++e)
                if (color_is_dot(b.edge(i, j, 1, e))) ++m[b.edge(i, j, 1, e)];
    return m;
}
int dot_count(const board_state& b) {
    int n = 0;
    for (const auto& [v, c] : dot_values(b)) n += c;
    return n;
}
// Every dot class (value, axis, parity) even: a layout can only clear when it is.
bool dot_classes_even(const board_state& b) {
    std::map<std::array<int, 3>, int> cls;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            for (int k = 1; k <= b.depth; ++k)
                for (int e = 0; e < 4; ++e) {
                    const int v = b.edge(i, j, k, e);
                    if (!color_is_dot(v)) continue;
                    const int axis = e % 2;
                    const int par = ((axis == 0 ? j : i) + (e >= 2 ? 1 : 0)) % 2;
                    ++cls[{v, axis, par}];
                }
    for (const auto& [k, n] : cls)
        if (n % 2) return false;
    return true;
}
// The board equals its own mirror image ("lr", "tb" or "rot"), colours mapped.
bool mirror_equal(const board_state& b, const std::string& how, std::map<int, int> cmap) {
    auto mc = [&](int v) {
        if (v == 0) return 0;
        int base = v % 20, second = (v % 400) / 20;
        if (cmap.count(base)) base = cmap[base];
        if (second && cmap.count(second)) second = cmap[second];
        return v - v % 400 + second * 20 + base;
    };
    const bool lr = how == "lr" || how == "rot", tb = how == "tb" || how == "rot";
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const int mi = tb ? b.num_rows + 1 - i : i, mj = lr ? b.num_cols + 1 - j : j;
            for (int k = 1; k <= b.depth; ++k)
                for (int e = 0; e < 4; ++e) {
                    int me = e;
                    if (lr && (e == 0 || e == 2)) me = 2 - e;
                    if (tb && (e == 1 || e == 3)) me = 4 - e;
                    if (mc(b.edge(mi, mj, k, me)) != b.edge(i, j, k, e)) return false;
                }
        }
    return true;
}

// Exactly n base colours on the board, each on at least three tiles (outer rings).
std::function<bool(const board_state&)> colours_exactly(int n) {
    return [=](const board_state& b) {
        std::map<int, int> count;
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j)
                for (int k = 1; k <= b.depth; ++k)
                    if (!ring_is_empty(b, i, j, k)) ++count[b.edge(i, j, k, 0) % 20];
        return static_cast<int>(count.size()) == n;
    };
}
// Tiles whose centre has another colour than the outer ring.
std::function<bool(const board_state&)> inner_tiles(int n) {
    return [=](const board_state& b) {
        int k = 0;
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j)
                if (!tile_is_empty(b, i, j) && b.edge(i, j, 1, 0) % 20 != b.edge(i, j, 2, 0) % 20) ++k;
        return k == n;
    };
}

const std::vector<int>& fixed_marks() {
    static const std::vector<int> m = {3, 4, 5, 6, 9, 11, 12, 13, 14};
    return m;
}

// Stacks for a board of the given colours: `inner` tiles whose outer ring differs
// from the rings inside it, `one` one-ring tiles (kept still), `still` more solid
// tiles kept still; every colour carries at least three runs.
std::string stacks_for(std::vector<std::string> mask, int depth, std::vector<int> colours, int inner, int one,
                       int still) {
    int tiles = 0;
    for (const auto& row : mask)
        for (char c : row) tiles += c != '.';
    const int n = static_cast<int>(colours.size());
    std::vector<int> runs(static_cast<std::size_t>(n), 0);
    auto lowest = [&]() {
        int best = 0;
        for (int c = 1; c < n; ++c)
            if (runs[static_cast<std::size_t>(c)] < runs[static_cast<std::size_t>(best)]) best = c;
        return best;
    };
    auto col = [&](int k) { return std::to_string(colours[static_cast<std::size_t>(k)]); };
    std::string st;
    for (int i = 0; i < inner; ++i) {
        const int a = i % (n - 1), b = a + 1;
        st += col(a) + "/" + col(b) + (depth == 3 ? "/" + col(b) : "") + " ";
        ++runs[static_cast<std::size_t>(a)];
        ++runs[static_cast<std::size_t>(b)];
    }
    for (int i = 0; i < one; ++i) {
        const int c = lowest();
        ++runs[static_cast<std::size_t>(c)];
        st += col(c) + (depth == 3 ? "/0/0" : "/0") + "! ";
    }
    for (int t = inner + one; t < tiles; ++t) {
        const int c = lowest();
        ++runs[static_cast<std::size_t>(c)];
        st += col(c) + (t >= tiles - still ? "! " : " ");
    }
    return st;
}

// Two-ring boards of the older family: k two-colour tiles (each colour over the next
// one of the list), the rest solid, so that every colour carries at least three runs.
void open2(std::vector<level_design>& v, const char* name, const char* snap, std::vector<std::string> mask,
           std::vector<int> colours, int inner, std::uint64_t seed) {
    int tiles = 0;
    for (const auto& row : mask)
        for (char c : row) tiles += c != '.';
    const int n = static_cast<int>(colours.size());
    std::vector<int> runs(static_cast<std::size_t>(n), 0);
    std::string st;
    for (int i = 0; i < inner; ++i) {
        // Outer colour before centre colour in the list: no colour then waits on
        // itself through a chain of centres, so a clearing exists.
        const int a = i % (n - 1), b = a + 1;
        st += std::to_string(colours[static_cast<std::size_t>(a)]) + "/" + std::to_string(colours[static_cast<std::size_t>(b)]) + " ";
        ++runs[static_cast<std::size_t>(a)];
        ++runs[static_cast<std::size_t>(b)];
    }
    for (int t = inner; t < tiles; ++t) {
        int best = 0;
        for (int c = 1; c < n; ++c)
            if (runs[static_cast<std::size_t>(c)] < runs[static_cast<std::size_t>(best)]) best = c;
        ++runs[static_cast<std::size_t>(best)];
        st += std::to_string(colours[static_cast<std::size_t>(best)]) + " ";
    }
    level_design d;
    d.name = name;
    d.snapshot = snap;
    d.depth = 2;
    d.mask = std::move(mask);
    d.stacks = st;
    d.seed = seed;
    v.push_back(std::move(d));
}

// A reverse-played board with fixed rings and dot pairs put on tiles its clearing never flips.
void fixed_level(std::vector<level_design>& v, const char* name, const char* snap, int depth,
                 std::vector<std::string> mask, const char* stacks, std::vector<level_design::fixed_spec> fixed,
                 int pairs, std::vector<int> pair_colors, int moves, std::uint64_t seed) {
    level_design d;
    d.name = name;
    d.snapshot = snap;
    d.depth = depth;
    d.mask = std::move(mask);
    d.stacks = stacks;
    d.fixed = std::move(fixed);
    d.dot_pairs = pairs;
    d.pair_dot_colors = std::move(pair_colors);
    d.moves = moves;
    d.seed = seed;
    v.push_back(std::move(d));
}

// A fixed-edge board kept as drawn (an open level: any clearing will do).
void drawn_level(std::vector<level_design>& v, const char* name, const char* snap, int depth,
                 std::vector<std::string> grid) {
    level_design d;
    d.name = name;
    d.snapshot = snap;
    d.depth = depth;
    d.grid = std::move(grid);
    v.push_back(std::move(d));
}

// Three-ring boards of the C snapshot: `inner` tiles whose outer ring differs from the rest.
void three(std::vector<level_design>& v, const char* name, std::vector<std::string> mask, std::vector<int> colours,
           int inner, int moves, std::uint64_t seed) {
    level_design d;
    d.name = name;
    d.snapshot = "C";
    d.depth = 3;
    d.stacks = stacks_for(mask, 3, colours, inner, 0, 0);
    d.mask = std::move(mask);
    d.moves = moves;
    d.seed = seed;
    v.push_back(std::move(d));
}

}  // namespace vt::levels
