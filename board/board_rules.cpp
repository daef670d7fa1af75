#include "board/board_rules.h"

#include <algorithm>

namespace vt {

// ---------------------------------------------------------------- edge code

int make_color(int color1, int color2, std::string_view mask) {
    // With color1 5 and color2 3, "tile1" gives 5 and ignores color2, "tile3" gives 1600 + 60 + 5
    // = 1665, and any other mask gives 65. color1 must stay below 20, or it would run into the
    // color2 part.
    if (mask == "tile1") return color1;
    if (mask == "tile3") return 1600 + 20 * color2 + color1;
    return 20 * color2 + color1;
}

// Finds the mask from the band the value lies in: 5 gives "tile1", 65 "tile2" and 1665 "tile3".
const char* color_mask_sprite(int v) {
    if (v == 0) return "tile0";
    if (v < 20) return "tile1";
    if (v < 400) return "tile2";
    return "tile3";
}

// ---------------------------------------------------------------- cells and predicates

bool ring_is_empty(const board_state& s, int i, int j, int k) { return s.edge(i, j, k, 0) == 0; }

// Only the left edge of ring 1 is read, so a tile with a 0 there counts as empty even if other
// edges or deeper rings are set.
bool tile_is_empty(const board_state& s, int i, int j) { return s.edge(i, j, 1, 0) == 0; }

// One fixed edge is enough to make the whole ring fixed.
bool ring_is_fixed(const board_state& s, int i, int j, int k) {
    for (int e = 0; e < 4; ++e)
        if (color_is_fixed(s.edge(i, j, k, e))) return true;
    return false;
}

bool tile_has_fixed(const board_state& s, int i, int j) {
    for (int k = 1; k <= s.depth; ++k)
        if (ring_is_fixed(s, i, j, k)) return true;
    return false;
}

bool tiles_are_same(const board_state& s, int i1, int j1, int i2, int j2) {
    // get_ring_index counts from 1, hence the - 1. The raw values of all rings are compared, so
    // two edges that would match by colour but differ in code make the tiles different.
    const int a = get_ring_index(s, i1, j1, 1) - 1;
    const int b = get_ring_index(s, i2, j2, 1) - 1;
    return std::equal(s.cells.begin() + a, s.cells.begin() + a + s.depth * 4, s.cells.begin() + b);
}

int get_tile_depth(const board_state& s, int i, int j) {
    // Counts filled rings from the outside and stops at the first empty one: rings filled, empty,
    // filled give 1, not 2.
    int d = 0;
    while (d < s.depth && s.edge(i, j, d + 1, 0) != 0) ++d;
    return d;
}

bool is_board_clear(const board_state& s) {
    // Guards against a `cells` list shorter than the size calls for. The step of 4 reads the left
    // edge of each ring, and a board without cells counts as clear.
    const std::size_t n = std::min(s.cell_count(), s.cells.size());
    for (std::size_t p = 0; p < n; p += 4)
        if (s.cells[p] != 0) return false;
    return true;
}

void clear_board(board_state& s) { std::fill(s.cells.begin(), s.cells.end(), 0); }

// ---------------------------------------------------------------- match detection

namespace {

// Row and column steps across each edge. Other code relies on this order too: the facing edge is
// (e + 2) % 4, so right (2) faces left (0) and top (1) faces bottom (3).
constexpr int k_di[4] = {0, -1, 0, 1};  // by edge: left, top, right, bottom
constexpr int k_dj[4] = {-1, 0, 1, 0};

inline bool on_board(const board_state& s, int i, int j) {
    return i >= 1 && i <= s.num_rows && j >= 1 && j <= s.num_cols;
}

// Ring-1 edge e of (i, j) links with the facing edge of its neighbour across e.
inline bool linked(const board_state& s, int i, int j, int e, bool ignore_dots) {
    // The neighbour must be on the board; both callers test that before they call.
    const int c = s.edge(i, j, 1, e);
    return edge_matches(s, i + k_di[e], j + k_dj[e], c, (e + 2) % 4, ignore_dots);
}

// One pass of the exclusion of tiles with a dot edge whose side is unpaired. Marks
// take effect at once. Returns the number of tiles marked.
int exclude_unpaired_dot_tiles(const board_state& s, std::vector<char>& marks) {
    int marked = 0;
    for (int i = 1; i <= s.num_rows; ++i) {
        for (int j = 1; j <= s.num_cols; ++j) {
            char& m = marks[static_cast<std::size_t>((i - 1) * s.num_cols + (j - 1))];
            if (m) continue;
            for (int e = 0; e < 4; ++e) {
                // Only a dot edge demands a partner, so a tile without dots is never excluded
                // here.
                if (!color_is_dot(s.edge(i, j, 1, e))) continue;
                const int ni = i + k_di[e], nj = j + k_dj[e];
                // The order of the three tests matters: the mark and the link may be read only
                // once the neighbour is known to be on the board.
                const bool unpaired = !on_board(s, ni, nj) ||
                                      marks[static_cast<std::size_t>((ni - 1) * s.num_cols + (nj - 1))] ||
                                      !linked(s, i, j, e, false);
                if (unpaired) {
                    // Tiles later in this pass already see the mark; tiles scanned before it need
                    // another pass, which is why detect_matches repeats this until nothing is
                    // marked.
                    m = 1;
                    ++marked;
                    break;
                }
            }
        }
    }
    return marked;
}

match_record make_record(const board_state& s, int i, int j) {
    match_record r;
    r.row = i;
    r.col = j;
    // The count covers ring 1 and the rings below that agree with it; the four edges are stored as
    // raw codes, before any flip or expansion changes them.
    r.count = count_same(s, i, j);
    r.l = s.edge(i, j, 1, 0);
    r.t = s.edge(i, j, 1, 1);
    r.r = s.edge(i, j, 1, 2);
    r.b = s.edge(i, j, 1, 3);
    return r;
}

// The depth-first visit of one group, without recursion: each frame holds a tile,
// its links (tested when the tile is visited) and the next neighbour to visit.
struct visit_frame {
    int i, j;
    bool link[4];
    int next;
};

void search_matches(const board_state& s, int i0, int j0, std::vector<char>& marks, bool ignore_dots,
                    std::vector<match_record>& group, std::vector<visit_frame>& stack) {
    auto visit = [&](int i, int j) {
        char& m = marks[static_cast<std::size_t>((i - 1) * s.num_cols + (j - 1))];
        // A marked tile was excluded or already belongs to a group. When it is the start tile
        // nothing is pushed and the group stays empty.
        if (m) return;
        // Marked before its neighbours are visited, so a closed loop of linked tiles cannot bring
        // the search back here.
        m = 1;
        group.push_back(make_record(s, i, j));
        visit_frame f{i, j, {false, false, false, false}, 0};
        // The border test comes first in each line, because linked reads the neighbour's edge
        // without one.
        f.link[0] = j > 1 && linked(s, i, j, 0, ignore_dots);
        f.link[1] = i > 1 && linked(s, i, j, 1, ignore_dots);
        f.link[2] = j < s.num_cols && linked(s, i, j, 2, ignore_dots);
        f.link[3] = i < s.num_rows && linked(s, i, j, 3, ignore_dots);
        stack.push_back(f);
    };
    stack.clear();
    visit(i0, j0);
    while (!stack.empty()) {
        visit_frame& f = stack.back();
        if (f.next >= 4) {
            stack.pop_back();
            continue;
        }
        // `next` moves on before the visit, while the frame reference is still valid.
        const int e = f.next++;
        if (f.link[e]) visit(f.i + k_di[e], f.j + k_dj[e]);  // may reallocate: f not used after
    }
}

}  // namespace

bool edge_matches(const board_state& s, int i, int j, int c, int e, bool ignore_dots) {
    // An edge of 0 links with nothing, so a tile whose outer ring is all zeros starts a group of
    // one, which a `match_sz` of 2 or more leaves out.
    if (c <= 0) return false;
    const int v = s.edge(i, j, 1, e);
    return ignore_dots ? inner_match_color(c) == inner_match_color(v) : outer_match_color(c) == outer_match_color(v);
}

int count_same(const board_state& s, int i, int j) {
    // Ring 1 is taken by its inner match colour and each deeper ring by its outer one, as the two
    // meet. All four edges must agree and the first ring that differs ends the count: with 3
    // rings, if ring 2 agrees and ring 3 does not, the result is 2. It is at least 1.
    int base[4];
    for (int e = 0; e < 4; ++e) base[e] = inner_match_color(s.edge(i, j, 1, e));
    int count = 1;
    for (int k = 2; k <= s.depth; ++k) {
        for (int e = 0; e < 4; ++e)
            if (outer_match_color(s.edge(i, j, k, e)) != base[e]) return count;
        ++count;
    }
    return count;
}

std::vector<match_record> detect_matches(const board_state& s, bool ignore_dots) {
    std::vector<match_record> result;
    // A record with an impossible size or too few cells has no matches; this also keeps the loops
    // below from reading past the end.
    if (s.num_rows < 1 || s.num_cols < 1 || s.depth < 1 || s.cells.size() < s.cell_count()) return result;
    std::vector<char> marks(static_cast<std::size_t>(s.num_rows * s.num_cols), 0);
    // One exclusion can unpair a tile already scanned. If (1, 1) pairs its right dot with (1, 2),
    // and (1, 2) has another dot that is unpaired, the first pass marks (1, 2), the second (1, 1),
    // and the third finds nothing. It ends because each further pass needs a newly marked tile.
    if (!ignore_dots)
        while (exclude_unpaired_dot_tiles(s, marks) > 0) {
        }
    std::vector<match_record> group;
    std::vector<visit_frame> stack;
    for (int i = 1; i <= s.num_rows; ++i) {
        for (int j = 1; j <= s.num_cols; ++j) {
            group.clear();
            search_matches(s, i, j, marks, ignore_dots, group, stack);
            // `match_sz` counts tiles, not rings. The tiles of a group stay together in the
            // result, but nothing marks where one group ends and the next begins.
            if (static_cast<int>(group.size()) >= s.match_sz) result.insert(result.end(), group.begin(), group.end());
        }
    }
    return result;
}

saved_tile_pair::saved_tile_pair(board_state& s, int i1, int j1, int i2, int j2)
    : s_(s),
      a_(static_cast<std::size_t>(get_ring_index(s, i1, j1, 1) - 1)),
      b_(static_cast<std::size_t>(get_ring_index(s, i2, j2, 1) - 1)),
      n_(static_cast<std::size_t>(s.depth) * 4) {
    if (2 * n_ > std::size(small_)) {
        big_.resize(2 * n_);
        keep_ = big_.data();
    }
    std::copy_n(s.cells.begin() + static_cast<std::ptrdiff_t>(a_), n_, keep_);
    std::copy_n(s.cells.begin() + static_cast<std::ptrdiff_t>(b_), n_, keep_ + n_);
}

void saved_tile_pair::restore() {
    std::copy_n(keep_, n_, s_.cells.begin() + static_cast<std::ptrdiff_t>(a_));
    std::copy_n(keep_ + n_, n_, s_.cells.begin() + static_cast<std::ptrdiff_t>(b_));
}

std::vector<match_record> detect_move_matches(board_state& s, int i1, int j1, int i2, int j2, bool ignore_dots) {
    saved_tile_pair saved(s, i1, j1, i2, j2);
    swap_cells(s, i1, j1, i2, j2);
    std::vector<match_record> result = detect_matches(s, ignore_dots);
    saved.restore();
    return result;
}

// ---------------------------------------------------------------- flips and ring changes

bool rings_swappable(const board_state& s, int i1, int j1, int i2, int j2, int k) {
    // Ring k can move only if every ring from 1 to k is free of fixed edges on both tiles, the
    // same limit at which swap_cells stops.
    if (s.edge(i1, j1, 1, 0) <= 0 || s.edge(i2, j2, 1, 0) <= 0) return false;
    for (int m = 1; m <= k; ++m)
        if (ring_is_fixed(s, i1, j1, m) || ring_is_fixed(s, i2, j2, m)) return false;
    return true;
}

void swap_cells(board_state& s, int i1, int j1, int i2, int j2) {
    if (s.edge(i1, j1, 1, 0) <= 0 || s.edge(i2, j2, 1, 0) <= 0) return;
    // Two tiles in different rows flip top to bottom; otherwise they flip left to right.
    const bool vertical = i1 != i2;
    for (int k = 1; k <= s.depth; ++k) {
        // Rings outside the fixed one have already changed places and stay so: with ring 2 fixed,
        // only ring 1 moves.
        if (ring_is_fixed(s, i1, j1, k) || ring_is_fixed(s, i2, j2, k)) break;
        edge_value* a = &s.cells[static_cast<std::size_t>(get_ring_index(s, i1, j1, k) - 1)];
        edge_value* b = &s.cells[static_cast<std::size_t>(get_ring_index(s, i2, j2, k) - 1)];
        // Both rings are copied first, since each is overwritten with the other.
        const ring_edges r1{a[0], a[1], a[2], a[3]};
        const ring_edges r2{b[0], b[1], b[2], b[3]};
        if (vertical) {
            // Each ring lands mirrored, with top and bottom exchanged: 1, 2, 3, 4 arrives as 1, 4,
            // 3, 2.
            b[0] = r1[0], b[1] = r1[3], b[2] = r1[2], b[3] = r1[1];
            a[0] = r2[0], a[1] = r2[3], a[2] = r2[2], a[3] = r2[1];
        } else {
            // Here left and right change places: 1, 2, 3, 4 arrives as 3, 2, 1, 4.
            b[0] = r1[2], b[1] = r1[1], b[2] = r1[0], b[3] = r1[3];
            a[0] = r2[2], a[1] = r2[1], a[2] = r2[0], a[3] = r2[3];
        }
    }
}

void insert_ring(board_state& s, int i, int j, const ring_edges& colors) {
    edge_value* t = &s.cells[static_cast<std::size_t>(get_ring_index(s, i, j, 1) - 1)];
    // Starts at the deepest ring so that no ring is overwritten before it is copied. The old
    // deepest ring is lost.
    for (int k = s.depth; k >= 2; --k)
        for (int e = 0; e < 4; ++e) t[(k - 1) * 4 + e] = t[(k - 2) * 4 + e];
    for (int e = 0; e < 4; ++e) t[e] = colors[static_cast<std::size_t>(e)];
}

void remove_ring(board_state& s, int i, int j) {
    edge_value* t = &s.cells[static_cast<std::size_t>(get_ring_index(s, i, j, 1) - 1)];
    // Runs from the outside in, the reverse of insert_ring, for the same reason. The old outer
    // ring is lost and the deepest becomes empty.
    for (int k = 1; k <= s.depth - 1; ++k)
        for (int e = 0; e < 4; ++e) t[(k - 1) * 4 + e] = t[k * 4 + e];
    for (int e = 0; e < 4; ++e) t[(s.depth - 1) * 4 + e] = 0;
}

void expand_tile(board_state& s, int i, int j, int count) {
    const int first = get_ring_index(s, i, j, 1) - 1;
    edge_value* t = &s.cells[static_cast<std::size_t>(first)];
    const int n = s.depth * 4;
    if (count >= s.depth) {
        std::fill(t, t + n, 0);
        return;
    }
    const bool inf = s.mode == board_mode::inf;
    const bool adventure = s.mode == board_mode::adventure;
    for (int rep = 0; rep < count; ++rep) {
        // Shift the rings outward, noting whether every shifted value shares the base
        // colour of the old ring 2.
        const int base = display_color1(t[4]);
        bool all_same = true;
        for (int p = 4; p < n; ++p) {
            if (display_color1(t[p]) != base) all_same = false;
            t[p - 4] = t[p];
        }
        // The deepest ring still holds the old deepest ring.
        edge_value* deep = t + n - 4;
        if (deep[0] == 0) continue;
        const int deep_base = display_color1(deep[0]);
        if (inf) {
            const int score = s.score_value();
            if (all_same && !s.is_relaxed() && score > 200 && score - s.last_full_color_tile_score_value() > 40) {
                for (int e = 0; e < 4; ++e) deep[e] = deep_base;
            } else {
                const int avoid = (score > 50 && !all_same) ? 0 : deep_base;
                pick_and_set(s, avoid, s.cells, first + n - 4 + 1, i, j);
                t = &s.cells[static_cast<std::size_t>(first)];
            }
        } else if (adventure) {
            pick_and_set(s, deep_base, s.cells, first + n - 4 + 1, i, j);
            t = &s.cells[static_cast<std::size_t>(first)];
        } else {
            // The centre grows outward in the plain colours of the old centre.
            for (int e = 0; e < 4; ++e) deep[e] = display_color1(t[n - 8 + e]);
        }
    }
    if (inf) {
        bool equal = true;
        for (int p = 1; p < n; ++p)
            if (t[p] != t[0]) equal = false;
        if (equal) s.last_full_color_tile_score = s.score_value();
    }
}

bool are_feasible_moves(board_state& s) {
    // Pairing each tile with its right and then its lower neighbour covers every adjacent pair
    // once, 40 flips on a 5 x 5 board. The search stops at the first flip that gives a match.
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j < s.num_cols; ++j)
            if (!detect_move_matches(s, i, j, i, j + 1).empty()) return true;
    for (int i = 1; i < s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j)
            if (!detect_move_matches(s, i, j, i + 1, j).empty()) return true;
    return false;
}

// ---------------------------------------------------------------- cropping

void trim_level(board_state& s) {
    // The old size is kept because the old cells must still be indexed with it after the record
    // has been resized.
    const int rows = s.num_rows, cols = s.num_cols, depth = s.depth;
    if (rows < 1 || cols < 1 || depth < 1 || s.cells.size() < s.cell_count()) return;

    auto row_blank = [&](int i) {
        for (int j = 1; j <= cols; ++j)
            if (!tile_is_empty(s, i, j)) return false;
        return true;
    };
    auto col_blank = [&](int j) {
        for (int i = 1; i <= rows; ++i)
            if (!tile_is_empty(s, i, j)) return false;
        return true;
    };

    int first_row = 1;
    while (first_row <= rows && row_blank(first_row)) ++first_row;
    if (first_row > rows) {
        // No tile on the board: nothing to crop to. Keep the size and depth so the
        // record stays a playable (already clear) board; only tidy rings whose left
        // edge is empty.
        for (std::size_t p = 0; p < s.cell_count(); p += 4)
            if (s.cells[p] == 0) std::fill_n(&s.cells[p], 4, 0);
        return;
    }
    // These scans need no bound: a tile is known to exist, so each stops at its row or column at
    // the latest.
    int last_row = rows;
    while (row_blank(last_row)) --last_row;
    int first_col = 1;
    while (col_blank(first_col)) ++first_col;
    int last_col = cols;
    while (col_blank(last_col)) --last_col;

    // The deepest ring in use on any tile. Each tile is searched from the bottom up and only below
    // the depth already found; the result is at least 1, as some tile has a filled outer ring.
    int new_depth = 0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            for (int k = depth; k > new_depth; --k)
                if (!ring_is_empty(s, i, j, k)) {
                    new_depth = k;
                    break;
                }

    const std::vector<edge_value> old = std::move(s.cells);
    // The new size has to be in place before the reserve below, which takes its cell count from
    // it.
    s.num_rows = last_row - first_row + 1;
    s.num_cols = last_col - first_col + 1;
    s.depth = new_depth;
    s.cells.clear();
    s.cells.reserve(s.cell_count());
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j)
            for (int k = 1; k <= new_depth; ++k) {
                // Maps a new place to its old one: with first_row 3 and first_col 4, the new (1,
                // 1) is the old (3, 4).
                const int oi = i + first_row - 1, oj = j + first_col - 1;
                // Uses the old columns and depth. For old (3, 4), ring 1, on a board 20 wide with
                // 3 rings, this is (2 x 60 + 3 x 3 + 0) x 4 = 516.
                const std::size_t p = static_cast<std::size_t>(((oi - 1) * cols * depth + (oj - 1) * depth + (k - 1)) * 4);
                const bool empty = old[p] == 0;
                // A ring with an empty left edge is written as four zeros, so stray edges do not
                // survive the crop.
                for (std::size_t e = 0; e < 4; ++e) s.cells.push_back(empty ? 0 : old[p + e]);
            }
    // The stored moves shift with the tiles: with first_row 3, a move in row 5 becomes row 3.
    if (s.solution) {
        for (move& m : *s.solution) {
            m.row1 -= first_row - 1;
            m.row2 -= first_row - 1;
            m.col1 -= first_col - 1;
            m.col2 -= first_col - 1;
        }
    }
}

}  // namespace vt
