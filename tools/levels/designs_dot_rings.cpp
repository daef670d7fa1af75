// Single-ring boards whose tiles carry dot edges (positions 52 and 54).
#include "tools/levels/designs_common.h"

#include <array>
#include <map>

#include "board/board_rules.h"

namespace vt::levels {

namespace {

// The eight symmetries of a square board: the place a tile goes to and the side an
// edge moves to (0 left, 1 top, 2 right, 3 bottom).
struct square_map {
    bool swap_axes, flip_rows, flip_cols;
};
constexpr std::array<square_map, 8> k_square_maps = {{{false, false, false},
                                                      {false, false, true},
                                                      {false, true, false},
                                                      {false, true, true},
                                                      {true, false, false},
                                                      {true, false, true},
                                                      {true, true, false},
                                                      {true, true, true}}};

// Whether a square board equals its image under the symmetry.
bool square_symmetric(const board_state& b, const square_map& m) {
    const int n = b.num_rows;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int e = 0; e < 4; ++e) {
                int ti = m.swap_axes ? j : i, tj = m.swap_axes ? i : j;
                int te = m.swap_axes ? (e ^ 1) : e;  // left <-> top, right <-> bottom
                if (m.flip_rows) {
                    ti = n + 1 - ti;
                    if (te % 2 == 1) te ^= 2;
                }
                if (m.flip_cols) {
                    tj = n + 1 - tj;
                    if (te % 2 == 0) te ^= 2;
                }
                if (b.edge(i, j, 1, e) != b.edge(ti, tj, 1, te)) return false;
            }
    return true;
}

int symmetries(const board_state& b) {
    int n = 0;
    for (const square_map& m : k_square_maps) n += square_symmetric(b, m);
    return n;
}

// Where each dot of the ring inside the frame faces at the start.
struct ring_dots {
    int right = 0, top = 0, bottom = 0, left = 0;
    int equal_pairs = 0;  // dot edges in equal facing pairs
    int frame = 0, centre = 0, plain4 = 0;
};

ring_dots count_ring_dots(const board_state& b) {
    ring_dots r;
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j)
            for (int e = 0; e < 4; ++e) {
                const int v = b.edge(i, j, 1, e);
                if (!color_is_dot(v)) continue;
                (e == 0 ? r.left : e == 1 ? r.top : e == 2 ? r.right : r.bottom)++;
                const int ni = i + (e == 1 ? -1 : e == 3 ? 1 : 0), nj = j + (e == 0 ? -1 : e == 2 ? 1 : 0);
                const int w = b.edge(ni, nj, 1, (e + 2) % 4);
                const bool frame = ni == 1 || nj == 1 || ni == 5 || nj == 5;
                if (w == v) ++r.equal_pairs;
                else if (w == 13 && frame) ++r.frame;
                else if (w == 13 && ni == 3 && nj == 3) ++r.centre;
                else if (w == 4) ++r.plain4;
            }
    return r;
}

}  // namespace

void add_dot_rings_designs(std::vector<level_design>& v) {
    [[maybe_unused]] auto add = [&](level_design d) { v.push_back(std::move(d)); };

    {
        level_design d;  // 52: a standing frame, a dotted ring and a lone centre.
        d.name = "AAID";
        d.snapshot = "C";
        // Drawn from a search over every inner tile being plain or dotted on its right,
        // top or bottom side ("4|4:R11|4:T11|4:B11"), held to the tests below.
        d.grid = {"13 13      13      13      13",  //
                  "13 4:R11   4:T11   4       13",  //
                  "13 4:B11   13      4:R11   13",  //
                  "13 4:T11   4:T11   4       13",  //
                  "13 13      13      13      13"};
        d.start_group = true;
        d.pre = [](const board_state& b) {
            const ring_dots r = count_ring_dots(b);
            // Six dots: two right, three top, one bottom; one top and bottom pair, two
            // facing the frame, one the centre and one a plain colour-4 edge.
            return r.right == 2 && r.top == 3 && r.bottom == 1 && r.equal_pairs == 2 && r.frame == 2 &&
                   r.centre == 1 && r.plain4 == 1 && symmetries(b) == 1;
        };
        d.moves = 2;
        d.accept = [](const board_state&, const analysis& a) {
            if (a.first_flips != 40 || a.first_flips_clearable != 1) return false;
            // The one way on: the centre steps next to the frame and leaves with it, and
            // the next flip takes all eight colour-4 tiles.
            const flip& f = a.solution[0];
            const bool centre = (f.row1 == 3 && f.col1 == 3) || (f.row2 == 3 && f.col2 == 3);
            return centre && a.first_move_groups == std::vector<int>{17, 8};
        };
        add(d);
    }
    {
        level_design d;  // 54: one colour, every tile dotted on its sides.
        d.name = "AAIG";
        d.snapshot = "C";
        // A zipper: each flip finishes one row and readies its neighbour, in the left
        // and the right column in turn; it opens only at its two ends (the top rows'
        // middle tiles, or the bottom two of the right column), and the last flip takes
        // two rows together. Drawn from a search over that family of boards.
        d.grid = {"13:R4   13:L5R4   13:L11",  //
                  "13:R5   13:L4R11  13:L5",   //
                  "13:R4   13:L11R5  13:L4",   //
                  "13:R11  13:L4R11  13:L4",   //
                  "13:R11  13:L5R4   13:L11",  //
                  "13:R5   13:L11R4  13:L5",   //
                  "13:R4   13:L4R5   13:L4"};
        d.pre = [](const board_state& b) {
            // Dots only where a column meets the next, two different ones on each
            // middle tile; twelve of colour 4, eight of 5 and of 11; the one equal pair
            // in the bottom row.
            std::map<int, int> colours;
            int equal = 0;
            for (int i = 1; i <= 7; ++i) {
                const int l = b.edge(i, 1, 1, 2), ml = b.edge(i, 2, 1, 0), mr = b.edge(i, 2, 1, 2), r = b.edge(i, 3, 1, 0);
                for (int e : {l, ml, mr, r}) {
                    if (!color_is_dot(e) || e % 20 != 13) return false;
                    ++colours[e / 20];
                }
                if (ml == mr) return false;
                const int here = (l == ml) + (mr == r);
                if (here > (i == 7 ? 1 : 0)) return false;
                equal += here;
            }
            return equal == 1 && dot_count(b) == 28 && colours == std::map<int, int>{{4, 12}, {5, 8}, {11, 8}} &&
                   dot_classes_even(b);
        };
        d.moves = 6;
        d.accept = [](const board_state&, const analysis& a) { return a.first_flips == 2; };
        add(d);
    }
}

}  // namespace vt::levels
