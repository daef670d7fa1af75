// What the older levels (the plain single- and two-ring boards, the stretch of fixed
// rings and dots that follows them) and the three adventure boards say of themselves
// beyond their table lines: what the families hold together, where each level's fixed
// rings and dots sit, and how the adventure boards stack their rings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "board/campaign.h"
#include "tests/content/level_support.h"
#include "tests/content/level_table.h"

namespace vt {
namespace {

// Loads levels by name, works out facts from their grids and holds them against fixed numbers. The
// two family tests walk a list of names and look up each campaign position through places(), so a
// name must be both loadable and listed in the table. fixed_facts_of gathers the rings and dots of
// one board, which one test compares level by level and another sums over the family. The
// adventure boards are read through stack_at, which turns a tile into its list of colours. Matches
// are played on copies, so the loaded board keeps its starting tiles.
board_state load(const std::string& name) { return test::load_level(name); }

// The table's name, rows, columns and depth of every level, and its campaign position
// (0: an adventure level).
struct placed {
    std::string name;
    // A position of 0 stands for a level without a place in the campaign; the walk over the whole
    // table in FixedStretchTogether skips those.
    int position = 0, rows = 0, cols = 0, depth = 0;
};
std::map<std::string, placed> places() {
    std::map<std::string, placed> m;
    std::istringstream in(test::k_level_table);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        placed p;
        std::string size;
        if (!(l >> p.name >> size >> p.depth)) continue;
        p.position = campaign_position(campaign_platform::desktop, p.name);
        p.rows = std::stoi(size.substr(0, size.find('x')));
        p.cols = std::stoi(size.substr(size.find('x') + 1));
        m[p.name] = p;
    }
    return m;
}

int tiles_of(const board_state& b) {
    int n = 0;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) n += tile_is_empty(b, i, j) ? 0 : 1;
    return n;
}

// Sums the depth of every tile, so a two-ring tile adds 2 where tiles_of adds 1.
int rings_of(const board_state& b) {
    int n = 0;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) n += get_tile_depth(b, i, j);
    return n;
}

// ---------------------------------------------------------------- the plain family

TEST(OlderLevels, PlainBoardsTogether) {
    const auto at = places();
    int tiles = 0, filled = 0, rings = 0, single = 0, look_alike = 0;
    std::string widest_empty;
    int most_empty = -1, second_empty = -1;
    std::set<std::string> largest, narrowest;
    int largest_area = 0;
    double narrowest_ratio = 1e9;
    const std::set<std::pair<int, int>> pairs = {{2, 12}, {2, 13}, {13, 15}, {12, 13}, {11, 14},
                                                 {8, 15}, {1, 8},   {7, 8},   {4, 10},  {2, 15}};
    for (const std::string& name : test::k_plain_family) {
        const board_state b = load(name);
        const placed& p = at.at(name);
        tiles += b.num_rows * b.num_cols;
        filled += tiles_of(b);
        rings += rings_of(b);
        if (b.depth == 1) {
            ++single;
            EXPECT_LE(p.position, 37) << name;
        } else {
            EXPECT_EQ(b.depth, 2) << name;
            EXPECT_GE(p.position, 57) << name;
            EXPECT_LE(p.position, 86) << name;
        }
        std::set<int> colours;
        for (edge_value v : b.cells)
            if (v) colours.insert(v % 20);
        bool pair = false;
        for (const auto& [a, c] : pairs) pair = pair || (colours.count(a) && colours.count(c));
        look_alike += pair ? 1 : 0;
        const int area = b.num_rows * b.num_cols, empty = area - tiles_of(b);
        if (area > largest_area) largest.clear(), largest_area = area;
        if (area == largest_area) largest.insert(name);
        if (empty > most_empty) second_empty = most_empty, most_empty = empty, widest_empty = name;
        else second_empty = std::max(second_empty, empty);
        const double ratio = double(b.num_cols) / b.num_rows;
        if (ratio < narrowest_ratio - 1e-9) narrowest.clear(), narrowest_ratio = ratio;
        if (ratio < narrowest_ratio + 1e-9) narrowest.insert(name);
    }
    EXPECT_EQ(tiles, 738);
    EXPECT_EQ(filled, 522);
    EXPECT_EQ(rings, 674);
    EXPECT_EQ(single, 17);
    EXPECT_EQ(at.at("AABA").position, 1);
    EXPECT_EQ(look_alike, 3);
    EXPECT_EQ(largest, (std::set<std::string>{"AAAJ", "AAAY", "AABO"}));
    EXPECT_EQ(largest_area, 49);
    EXPECT_EQ(widest_empty, "AAAY");
    EXPECT_EQ(most_empty, 25);
    EXPECT_LT(second_empty, most_empty);
    EXPECT_EQ(narrowest, (std::set<std::string>{"AAAX"}));
}

// Plays a match on every tile of four levels, each time on a fresh copy. If both rings share a
// value the tile must vanish; otherwise the inner value must be left.
TEST(OlderLevels, TwoRingTilesOfAnotherInnerColourLoseTheirOuterRingFirst) {
    for (const char* name : {"AABZ", "AACA", "AACK", "AACM"}) {
        const board_state b = load(name);
        int two_colour = 0, solid = 0;
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j) {
                if (tile_is_empty(b, i, j)) continue;
                const int outer = b.edge(i, j, 1, 0), inner = b.edge(i, j, 2, 0);
                board_state s = b;
                // count_same says how many rings, from the outside in, go together, and
                // expand_tile takes that many off. Passing a fixed 1 would leave the solid tiles
                // standing.
                expand_tile(s, i, j, count_same(s, i, j));
                if (outer == inner) {
                    ++solid;
                    EXPECT_TRUE(tile_is_empty(s, i, j)) << name << " " << i << "," << j;
                } else {
                    ++two_colour;
                    EXPECT_EQ(s.edge(i, j, 1, 0), inner) << name << " " << i << "," << j;
                    // After the match the inner value is read at both ring places, so the ring
                    // that is left fills the place of the one that went.
                    EXPECT_EQ(s.edge(i, j, 2, 0), inner) << name << " " << i << "," << j;
                }
            }
        // Both kinds have to occur on each board, or one of the branches above would pass without
        // having tested anything.
        EXPECT_GT(two_colour, 0) << name;
        EXPECT_GT(solid, 0) << name;
    }
}

// ---------------------------------------------------------------- the fixed family

const char* ring_place(const board_state& b, int k) { return k == 1 ? "outer" : k == b.depth ? "centre" : "middle"; }

// The place one step off edge e (left, top, right, bottom) of tile (i, j) lies off the board.
bool faces_board_edge(const board_state& b, int i, int j, int e) {
    return (e == 0 && j == 1) || (e == 1 && i == 1) || (e == 2 && j == b.num_cols) || (e == 3 && i == b.num_rows);
}

struct fixed_facts {
    // Places are entered only when a ring is found there, so an empty map means no fixed rings and
    // a comparison with the expected map is exact.
    std::map<std::string, int> fixed;      // fixed rings by place: outer, middle, centre
    int lone_fixed = 0, fixed_tiles = 0;   // tiles of one fixed ring, tiles with a fixed outer ring
    std::map<std::string, int> dotted;     // rings with a dot edge: "plain outer", "fixed centre", ...
    // Holds how often each dot value occurs, not the values themselves: one value on two edges
    // gives {2}, two such values give {2, 2}.
    std::multiset<int> dot_values;         // edges per dot value
    int facing_edge = 0;                   // dot edges towards the board's edge
    std::set<std::string> sixteen;         // "mark", "dot": colour 16 as a second colour
    std::map<std::string, int> forms;      // "plain", "fixed", "plain dot", "fixed dot", "fixed two dots"
    int outer_dots = 0, inner_dots = 0;
    std::set<int> base, second;
    // The minimums start above and the maximums at the bottom, so a board without dots or fixed
    // rings leaves the family's range unchanged when the two are merged.
    int dot_min = 1000, dot_max = 0, fixed_min = 3000, fixed_max = 0;
};

// Visits the four edges of every ring once. Edge counts are taken inside the edge loop, ring
// counts after it, when it is known whether the ring has a fixed edge and how many dots it
// carries.
fixed_facts fixed_facts_of(const board_state& b) {
    fixed_facts f;
    std::map<int, int> dots;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const int depth = get_tile_depth(b, i, j);
            for (int k = 1; k <= depth; ++k) {
                int n_fixed = 0, n_dots = 0;
                for (int e = 0; e < 4; ++e) {
                    const int v = b.edge(i, j, k, e);
                    f.base.insert(v % 20);
                    if (color_is_fixed(v)) {
                        ++n_fixed;
                        f.fixed_min = std::min(f.fixed_min, v), f.fixed_max = std::max(f.fixed_max, v);
                    }
                    if (color_is_dot(v)) {
                        ++n_dots;
                        ++dots[v];
                        f.dot_min = std::min(f.dot_min, v), f.dot_max = std::max(f.dot_max, v);
                        if (faces_board_edge(b, i, j, e)) ++f.facing_edge;
                        // Picks one of two counters and raises it: ring 1 counts as outer, every
                        // deeper ring as inner.
                        ++(k == 1 ? f.outer_dots : f.inner_dots);
                    }
                    if (color_is_fixed(v) || color_is_dot(v)) {
                        f.second.insert(display_color2(v));
                        if (display_color2(v) == 16) f.sixteen.insert(color_is_dot(v) ? "dot" : "mark");
                    }
                }
                // One fixed edge is enough to call the ring fixed.
                const std::string kind = n_fixed ? "fixed" : "plain";
                if (n_fixed) {
                    ++f.fixed[ring_place(b, k)];
                    if (k == 1) {
                        ++f.fixed_tiles;
                        // Only a tile whose depth is 1 is a lone fixed one. AAET has two fixed
                        // outer rings but expects none, as both lie over further rings.
                        f.lone_fixed += depth == 1 ? 1 : 0;
                    }
                }
                if (n_dots) ++f.dotted[kind + " " + ring_place(b, k)];
                // Each ring falls into exactly one form, so the forms of a board add up to its
                // number of rings. Two dots or more share the last form.
                ++f.forms[n_dots == 0 ? kind : n_dots == 1 ? kind + " dot" : kind + " two dots"];
            }
        }
    for (const auto& [v, n] : dots) f.dot_values.insert(n);
    return f;
}

TEST(OlderLevels, FixedStretchEachLevelsRingsAndDots) {
    // How many of the tiles with a fixed outer ring have no other ring: for "all" the two counts
    // must be equal, for "some" at least one is needed, and "none" also serves the boards without
    // fixed rings.
    enum lone { none, some, all };
    struct row {
        const char* name;
        std::map<std::string, int> fixed;
        lone lone_fixed;
        std::map<std::string, int> dotted;
        std::multiset<int> dot_values;
        int facing_edge;
        std::set<std::string> sixteen;
    };
    using m = std::map<std::string, int>;
    // Dot edges can be checked across the columns. AAFJ has two dotted outer rings and two dotted
    // middle ones, four edges in all with one dot each, which agrees with two values on two edges
    // each.
    const std::vector<row> rows = {
        {"AACZ", m{{"centre", 1}}, none, {}, {}, 0, {}},
        {"AADA", m{{"centre", 2}}, none, {}, {}, 0, {}},
        {"AADJ", {}, none, {}, {}, 0, {}},
        {"AADT", m{{"outer", 13}}, all, {}, {}, 0, {}},
        {"AAEB", {}, none, {}, {}, 0, {}},
        {"AAEC", {}, none, {}, {}, 0, {}},
        {"AAED", m{{"outer", 1}, {"centre", 3}}, none, m{{"plain outer", 1}, {"fixed centre", 1}}, {2}, 0, {}},
        {"AAEF", {}, none, {}, {}, 0, {}},
        {"AAEM", {}, none, {}, {}, 0, {}},
        {"AAEN", m{{"outer", 8}}, all, {}, {}, 0, {}},
        {"AAEO", m{{"outer", 3}}, some, {}, {}, 0, {}},
        {"AAEP", m{{"outer", 3}}, some, {}, {}, 0, {}},
        {"AAES", m{{"outer", 3}, {"centre", 2}}, some, m{{"plain outer", 1}, {"fixed centre", 1}}, {2}, 0, {}},
        {"AAET", m{{"outer", 2}}, none, {}, {}, 0, {"mark"}},
        {"AAEU", m{{"outer", 2}}, none, {}, {}, 0, {"mark"}},
        {"AAEV", m{{"outer", 4}}, none, {}, {}, 0, {"mark"}},
        {"AAEW", m{{"centre", 3}}, none, {}, {}, 0, {}},
        {"AAEX", m{{"centre", 4}}, none, {}, {}, 0, {}},
        {"AAFA", m{{"outer", 4}}, none, {}, {}, 0, {}},
        {"AAFB", m{{"centre", 4}}, none, m{{"plain outer", 2}}, {2}, 1, {}},
        {"AAFD", m{{"outer", 1}, {"centre", 15}}, none, m{{"fixed outer", 1}, {"plain centre", 1}}, {2}, 0, {}},
        {"AAFG", m{{"middle", 1}}, none, m{{"plain outer", 1}, {"plain middle", 1}}, {2}, 0, {}},
        {"AAFI", m{{"outer", 1}, {"middle", 2}, {"centre", 1}}, some, m{{"plain outer", 1}, {"plain middle", 1}}, {2}, 1,
         {"mark", "dot"}},
        {"AAFJ", m{{"middle", 1}, {"centre", 1}}, none, m{{"plain outer", 2}, {"plain middle", 1}, {"fixed middle", 1}},
         {2, 2}, 1, {}},
    };
    for (const row& r : rows) {
        const board_state b = load(r.name);
        const fixed_facts f = fixed_facts_of(b);
        EXPECT_EQ(f.fixed, r.fixed) << r.name;
        if (r.lone_fixed == all) {
            EXPECT_EQ(f.lone_fixed, f.fixed_tiles) << r.name;
        } else if (r.lone_fixed == some) {
            EXPECT_GT(f.lone_fixed, 0) << r.name;
        } else {
            EXPECT_EQ(f.lone_fixed, 0) << r.name;
        }
        EXPECT_EQ(f.dotted, r.dotted) << r.name;
        EXPECT_EQ(f.dot_values, r.dot_values) << r.name;
        EXPECT_EQ(f.facing_edge, r.facing_edge) << r.name;
        EXPECT_EQ(f.sixteen, r.sixteen) << r.name;
        // Colour 16 only ever marks or dots: it is no ring's own colour.
        EXPECT_EQ(f.base.count(16), 0u) << r.name;
        for (int i = 1; i <= b.num_rows; ++i)
            for (int j = 1; j <= b.num_cols; ++j) {
                if (tile_is_empty(b, i, j)) continue;
                // A fixed tile of one ring never flips and empties when matched.
                if (get_tile_depth(b, i, j) == 1 && ring_is_fixed(b, i, j, 1)) {
                    for (const auto& [di, dj] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
                        const int ni = i + di, nj = j + dj;
                        // Swapping is asked only about pairs of real tiles, so places off the
                        // board and empty ones are left out. The bounds are tested before
                        // tile_is_empty looks at the place.
                        if (ni < 1 || nj < 1 || ni > b.num_rows || nj > b.num_cols || tile_is_empty(b, ni, nj)) continue;
                        EXPECT_FALSE(tiles_swappable(b, i, j, ni, nj)) << r.name << " " << i << "," << j;
                    }
                    board_state after = b;
                    expand_tile(after, i, j, count_same(after, i, j));
                    EXPECT_TRUE(tile_is_empty(after, i, j)) << r.name << " " << i << "," << j;
                }
                // A match of the rings over a dotted inner ring stops at it.
                for (int k = 2; k <= get_tile_depth(b, i, j); ++k)
                    for (int e = 0; e < 4; ++e)
                        if (color_is_dot(b.edge(i, j, k, e))) {
                            // With a dot on ring 2, count_same may be 1 at most, so a single match
                            // can never reach through to the dotted ring.
                            EXPECT_LT(count_same(b, i, j), k) << r.name << " " << i << "," << j;
                        }
            }
    }
}

TEST(OlderLevels, FixedStretchTogether) {
    const auto at = places();
    std::map<int, int> depths;
    int tiles = 0, filled = 0, edges = 0, cells_min = 1 << 20, cells_max = 0;
    int rows_min = 99, rows_max = 0, cols_min = 99, cols_max = 0;
    std::map<std::string, int> fixed, forms;
    int outer_dots = 0, inner_dots = 0, with_dots = 0, deep = 0, with_fixed = 0;
    std::set<int> base, second;
    int dot_min = 1000, dot_max = 0, fixed_min = 3000, fixed_max = 0;
    for (const std::string& name : test::k_fixed_family) {
        const board_state b = load(name);
        const placed& p = at.at(name);
        EXPECT_GE(p.position, 31) << name;
        EXPECT_LE(p.position, 115) << name;
        ++depths[b.depth];
        tiles += b.num_rows * b.num_cols;
        filled += tiles_of(b);
        edges += static_cast<int>(b.cells.size());
        cells_min = std::min(cells_min, static_cast<int>(b.cells.size()));
        cells_max = std::max(cells_max, static_cast<int>(b.cells.size()));
        rows_min = std::min(rows_min, b.num_rows), rows_max = std::max(rows_max, b.num_rows);
        cols_min = std::min(cols_min, b.num_cols), cols_max = std::max(cols_max, b.num_cols);
        const fixed_facts f = fixed_facts_of(b);
        const bool has_fixed = !f.fixed.empty(), has_dots = f.outer_dots + f.inner_dots > 0;
        // Plain boards at 31, 34 (one ring) and 77, 88, 89 (two rings); fixed rings on
        // every board from 91 on.
        if (!has_fixed) {
            EXPECT_FALSE(has_dots) << name;
            EXPECT_TRUE(b.depth == 1 ? p.position == 31 || p.position == 34
                                     : b.depth == 2 && (p.position == 77 || p.position == 88 || p.position == 89))
                << name;
        } else {
            EXPECT_GE(p.position, 91) << name;
            ++with_fixed;
            with_dots += has_dots ? 1 : 0;
            deep += b.depth == 3 ? 1 : 0;
        }
        // Each dot value on an even number of edges; one dot edge to a ring but for the
        // two-dot rings of one level.
        for (int n : f.dot_values) EXPECT_TRUE(n == 2 || n == 4 || n == 10) << name << " " << n;
        if (name != "AADW") {
            EXPECT_EQ(f.forms.count("fixed two dots") + f.forms.count("plain two dots"), 0u) << name;
        }
        for (const auto& [k, n] : f.fixed) fixed[k] += n;
        for (const auto& [k, n] : f.forms) forms[k] += n;
        outer_dots += f.outer_dots, inner_dots += f.inner_dots;
        base.insert(f.base.begin(), f.base.end());
        second.insert(f.second.begin(), f.second.end());
        dot_min = std::min(dot_min, f.dot_min), dot_max = std::max(dot_max, f.dot_max);
        fixed_min = std::min(fixed_min, f.fixed_min), fixed_max = std::max(fixed_max, f.fixed_max);
    }
    EXPECT_EQ(depths, (std::map<int, int>{{1, 2}, {2, 16}, {3, 9}}));
    EXPECT_EQ(with_fixed, 22);
    EXPECT_EQ(with_dots, 10);
    EXPECT_EQ(deep, 9);
    EXPECT_EQ(tiles, 669);
    EXPECT_EQ(filled, 491);
    EXPECT_EQ(edges, 5744);
    EXPECT_EQ(cells_min, 80);
    EXPECT_EQ(cells_max, 384);
    EXPECT_EQ(rows_min, 3);
    EXPECT_EQ(rows_max, 8);
    EXPECT_EQ(cols_min, 3);
    EXPECT_EQ(cols_max, 7);
    // The ring forms, where the fixed rings and the dots lie, and the values.
    EXPECT_EQ(fixed, (std::map<std::string, int>{{"outer", 73}, {"middle", 4}, {"centre", 45}}));
    EXPECT_EQ(outer_dots, 29);
    EXPECT_EQ(inner_dots, 9);
    EXPECT_EQ(forms, (std::map<std::string, int>{
                         {"plain", 820}, {"fixed", 107}, {"plain dot", 19}, {"fixed dot", 11}, {"fixed two dots", 4}}));
    EXPECT_EQ(base, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(second, (std::set<int>{3, 4, 5, 6, 9, 11, 12, 13, 14, 16}));
    EXPECT_EQ(dot_min, 70);
    EXPECT_EQ(dot_max, 332);
    EXPECT_EQ(fixed_min, 1670);
    EXPECT_EQ(fixed_max, 1932);
    // Three rings first at 99; eight rows nowhere in the campaign but at 88.
    for (const auto& [name, p] : at) {
        if (p.position == 0) continue;
        if (p.depth == 3) {
            EXPECT_GE(p.position, 99) << name;
        }
        EXPECT_EQ(p.rows == 8, name == "AAEF") << name;
    }
    EXPECT_EQ(at.at("AAET").position, 99);
    EXPECT_EQ(at.at("AAET").depth, 3);
}

// ---------------------------------------------------------------- the adventure boards

using stack = std::vector<int>;  // a tile's ring colours, outside in

// A place off the board and an empty tile both give an empty stack. Reading stops at the first
// empty ring, so a shallow tile on a deep board gives a shorter list.
stack stack_at(const board_state& b, int i, int j) {
    stack s;
    if (i < 1 || j < 1 || i > b.num_rows || j > b.num_cols) return s;
    for (int k = 1; k <= b.depth && !ring_is_empty(b, i, j, k); ++k) s.push_back(b.edge(i, j, k, 0) % 20);
    return s;
}

bool two_equal_neighbours(const stack& s) {
    // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // stack.
    for (std::size_t k = 0; k + 1 < s.size(); ++k)
        if (s[k] == s[k + 1]) return true;
    return false;
}

// Rings of each colour at ring place k (0: all places).
std::map<int, int> rings_at(const board_state& b, int k) {
    std::map<int, int> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const stack s = stack_at(b, i, j);
            for (std::size_t r = 0; r < s.size(); ++r)
                if (k == 0 || static_cast<int>(r) + 1 == k) ++m[s[r]];
        }
    return m;
}

using test::shape;

// Compares whole stacks, so an empty place must mirror an empty place as well. Row 1 of four rows
// faces row 4 + 1 - 1 = 4.
bool colours_mirror(const board_state& b, bool left_right) {
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (stack_at(b, i, j) !=
                stack_at(b, left_right ? i : b.num_rows + 1 - i, left_right ? b.num_cols + 1 - j : j))
                return false;
    return true;
}

TEST(AdventureBoards, AAFN_TwelveUnlikeTilesOfThreeRings) {
    const board_state b = load("AAFN");
    std::set<stack> kinds;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const stack s = stack_at(b, i, j);
            EXPECT_EQ(s.size(), 3u) << i << "," << j;
            EXPECT_FALSE(two_equal_neighbours(s)) << i << "," << j;
            // Neighbouring rings differ, so a match takes one ring at a time and each tile needs
            // three of them.
            EXPECT_EQ(count_same(b, i, j), 1) << i << "," << j;
            kinds.insert(s);
        }
    // As many different stacks as there are tiles: the outer rings below add up to 12, so no tile
    // occurs twice.
    EXPECT_EQ(kinds.size(), 12u);
    EXPECT_EQ(rings_at(b, 1), (std::map<int, int>{{3, 1}, {4, 1}, {5, 3}, {6, 3}, {7, 4}}));
    EXPECT_EQ(rings_at(b, 2), (std::map<int, int>{{3, 5}, {4, 3}, {5, 1}, {9, 3}}));
    EXPECT_EQ(rings_at(b, 3), (std::map<int, int>{{2, 1}, {4, 1}, {5, 3}, {6, 4}, {7, 3}}));
    // The three places add up by colour: colour 5 has 3 outer, 1 middle and 3 centre rings, 7
    // together. The whole is 36, three for each of 12 tiles.
    EXPECT_EQ(rings_at(b, 0), (std::map<int, int>{{2, 1}, {3, 6}, {4, 5}, {5, 7}, {6, 7}, {7, 7}, {9, 3}}));
}

TEST(AdventureBoards, AAFO_FourCornersHoldTheTwelves) {
    const board_state b = load("AAFO");
    EXPECT_EQ(shape(b), (std::vector<std::string>{"XXXXX", ".XXX.", ".XXX.", "XXXXX"}));
    EXPECT_FALSE(colours_mirror(b, true));
    EXPECT_FALSE(colours_mirror(b, false));
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (tile_is_empty(b, i, j)) continue;
            const stack s = stack_at(b, i, j);
            const bool corner = (i == 1 || i == 4) && (j == 1 || j == 5);
            if (corner) {
                // Stops the test here if the size is wrong, because s[1] is read just below.
                ASSERT_EQ(s.size(), 2u) << i << "," << j;
                EXPECT_TRUE((std::set<int>{4, 6, 7, 10}).count(s[0])) << i << "," << j;
                EXPECT_EQ(s[1], 12) << i << "," << j;
                // Its outer ring matched: nothing drawn, a tile of 12 alone.
                board_state m = b;
                // The bag is read through the optional on the next line, so the test can't go on
                // without it.
                ASSERT_TRUE(m.color_picker.has_value());
                const auto before = m.color_picker->bag;
                expand_tile(m, i, j, 1);
                EXPECT_EQ(stack_at(m, i, j), (stack{12})) << i << "," << j;
                EXPECT_EQ(m.color_picker->bag, before);
            } else {
                EXPECT_EQ(s.size(), 3u) << i << "," << j;
                EXPECT_FALSE(two_equal_neighbours(s)) << i << "," << j;
                for (int c : s) EXPECT_NE(c, 12) << i << "," << j;
            }
        }
    // Four corners of two rings and twelve tiles of three give 8 + 36 = 44 rings, the sum of these
    // counts. The four 12s are exactly the centres of the corners.
    EXPECT_EQ(rings_at(b, 0), (std::map<int, int>{{2, 6}, {4, 7}, {6, 6}, {7, 8}, {10, 9}, {11, 4}, {12, 4}}));
}

TEST(AdventureBoards, AAFP_AnOctagonRingedBySevens) {
    const board_state b = load("AAFP");
    EXPECT_EQ(shape(b), (std::vector<std::string>{"..XX..", ".XXXX.", "XXXXXX", "XXXXXX", ".XXXX.", "..XX.."}));
    EXPECT_FALSE(colours_mirror(b, true));
    EXPECT_FALSE(colours_mirror(b, false));
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (tile_is_empty(b, i, j)) continue;
            const stack s = stack_at(b, i, j);
            // The middle four by four places, all filled according to the shape above. The tiles
            // outside this square are the eight of the rim.
            if (i >= 2 && i <= 5 && j >= 2 && j <= 5) {
                EXPECT_EQ(s.size(), 3u) << i << "," << j;
                EXPECT_FALSE(two_equal_neighbours(s)) << i << "," << j;
                for (int c : s) EXPECT_TRUE((std::set<int>{3, 4, 9, 10, 11, 12}).count(c)) << i << "," << j;
            } else {
                EXPECT_EQ(s, (stack{7, 7})) << i << "," << j;
                // A match takes both its rings: empty at once.
                board_state m = b;
                expand_tile(m, i, j, count_same(m, i, j));
                EXPECT_TRUE(tile_is_empty(m, i, j)) << i << "," << j;
            }
        }
    // Colour 7 is on the rim alone: eight tiles of two rings make its 16. The sixteen inner tiles
    // bring the other 48 rings.
    EXPECT_EQ(rings_at(b, 0), (std::map<int, int>{{3, 8}, {4, 7}, {7, 16}, {9, 7}, {10, 7}, {11, 9}, {12, 10}}));
}

}  // namespace
}  // namespace vt
