// bin/design_levels: builds the campaign's level files from their designs.
//
//   design_levels [--out DIR] [--tries N] [NAME ...]
//   design_levels --grid FILE     prints a level file's board as a drawn grid
//
// Hand-drawn boards are written as drawn; the others are arranged by reverse play,
// candidate after candidate, until one plays as its design asks (clearable, the
// fewest flips it should take, no group at the start unless asked, and the design's
// own test). Each written level is reported with what the exhaustive solver found.
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <set>
#include <string>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "platform/data_file.h"
#include "platform/data_files.h"
#include "platform/random.h"
#include "tools/levels/designer.h"
#include "tools/levels/designs.h"
#include "tools/levels/record.h"

using namespace vt;
using namespace vt::levels;

namespace {

// A design that asks for nothing but a clearable board is held to that alone (the
// full analysis of a large open board can take long); its report gives the clearing
// found as `fewest` = its length.
bool light(const level_design& d) { return d.moves == 0 && !d.accept; }

analysis study(const level_design& d, const board_state& b, std::size_t limit) {
    if (d.mode == board_mode::adventure) {
        // Adventure boards refill from their supply: there is nothing to solve.
        analysis a;
        a.complete = true;
        a.fewest = a.longest = 0;
        return a;
    }
    if (!light(d)) return analyse(b, limit);
    analysis a;
    bool over = false;
    auto c = find_clearing(b, limit, &over);
    a.complete = !over;
    if (c) {
        a.fewest = a.longest = static_cast<int>(c->size());
        a.solution = *c;
    }
    return a;
}

// Set by --loose and --solid, and read in plays_as_designed, where it drops the design's accept
// test while the flip count, the start and the dot count are still checked.
bool g_loose = false;
// --best: fixed rings and dot pairs as many as the clearing leaves room for.
bool g_best_effort = false;

bool plays_as_designed(const level_design& d, const board_state& b, const analysis& a) {
    if (!a.complete || a.fewest < 0) return false;
    if (d.moves > 0 && a.fewest != d.moves) return false;
    // Both sides are booleans, so equality is the failing case: no group on the board while the
    // design wants one at the start, or a group on the board while it wants none.
    if (detect_matches(b).empty() == d.start_group) return false;
    if (!g_loose && d.accept && !d.accept(b, a)) return false;
    if (d.dot_edges > 0) {
        // This counts edge values, not seams. A dot between two tiles is stored once on each side,
        // so a design with dot_edges 6 needs three dotted seams.
        int n = 0;
        for (edge_value v : b.cells) n += color_is_dot(v);
        if (n != d.dot_edges) return false;
    }
    return true;
}

void report(const level_design& d, const board_state& b, const analysis& a) {
    int tiles = 0;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (!tile_is_empty(b, i, j)) ++tiles;
    std::printf("%s %dx%d d%d tiles %d: fewest %d longest %d every %d clearings %llu first %d/%d states %zu%s\n",
                d.name.c_str(), b.num_rows, b.num_cols, b.depth, tiles, a.fewest, a.longest,
                a.every_sequence_clears ? 1 : 0, static_cast<unsigned long long>(a.clearings),
                a.first_flips_clearable, a.first_flips, a.states, a.complete ? "" : " (incomplete)");
    std::printf("  solution:");
    // A light design's analysis carries no group sizes, since study fills in the clearing alone.
    // The index is therefore checked against first_move_groups, and 0 is printed where there is no
    // entry.
    for (std::size_t k = 0; k < a.solution.size(); ++k)
        std::printf(" (%d,%d)-(%d,%d)[%d]", a.solution[k].row1, a.solution[k].col1, a.solution[k].row2,
                    a.solution[k].col2, k < a.first_move_groups.size() ? a.first_move_groups[k] : 0);
    std::printf("\n");
}

// Prints each tile as its ring colours from the outside in, joined by slashes, so a tile with 2
// outside and 5 inside shows as 2/5. An empty place shows as a dot.
void print_board(const board_state& b) {
    for (int i = 1; i <= b.num_rows; ++i) {
        std::printf("   ");
        for (int j = 1; j <= b.num_cols; ++j) {
            std::string t;
            if (tile_is_empty(b, i, j)) t = ".";
            for (int k = 1; k <= b.depth && !ring_is_empty(b, i, j, k); ++k) {
                if (k > 1) t += "/";
                // Edge 0 stands for the whole ring, and the remainder by 20 removes dot and
                // fixed-ring marking: 65 (dot colour 3 on base 5) and 1645 both print as 5.
                t += std::to_string(b.edge(i, j, k, 0) % 20);
            }
            std::printf(" %-6s", t.c_str());
        }
        std::printf("\n");
    }
}

// The stacks dealt at random over the mask, mirrored when the design asks.
std::optional<board_state> random_fill(const level_design& d, random_source& rnd) {
    const int rows = static_cast<int>(d.mask.size());
    const int cols = static_cast<int>(d.mask[0].size());
    // Pairs such as "1:4 2:5" are entered in both directions, so the colour exchange is its own
    // inverse: 1 becomes 4 and 4 becomes 1. A colour missing from the map stays as it is.
    std::map<int, int> cmap;
    {
        std::istringstream in(d.color_map);
        for (std::string t; in >> t;) {
            const auto c = t.find(':');
            const int a = std::stoi(t.substr(0, c)), b = std::stoi(t.substr(c + 1));
            cmap[a] = b;
            cmap[b] = a;
        }
    }
    auto mapped = [&](std::vector<int> st) {
        for (int& c : st)
            if (cmap.count(c)) c = cmap[c];
        return st;
    };
    // Positions are counted from 1, hence the + 1: on a board five columns wide, "lr" sends column
    // 2 to column 4 and leaves column 3 in place.
    auto mirror = [&](int i, int j) -> std::pair<int, int> {
        if (d.fill == "lr") return {i, cols + 1 - j};
        if (d.fill == "tb") return {rows + 1 - i, j};
        if (d.fill == "rot") return {rows + 1 - i, cols + 1 - j};
        return {i, j};
    };
    // For a mirrored fill the design lists stacks for one half and the axis, because each stack
    // dealt also fills its mirror place. A 4 by 4 board without holes, mirrored left to right,
    // uses 8 stacks.
    std::vector<std::vector<int>> stacks = parse_stacks(d.stacks);
    vt::shuffle(stacks, rnd);
    std::vector<std::vector<std::vector<int>>> grid(static_cast<std::size_t>(rows),
                                                    std::vector<std::vector<int>>(static_cast<std::size_t>(cols)));
    std::size_t next = 0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            if (d.mask[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] == '.') continue;
            auto& cell = grid[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            // An empty list marks a place not dealt yet. A filled one was reached earlier as the
            // mirror of another place, and dealing to it again would use up a stack and break the
            // symmetry.
            if (!cell.empty()) continue;
            if (next >= stacks.size()) return std::nullopt;
            cell = stacks[next++];
            const auto [mi, mj] = mirror(i, j);
            if (d.fill != "random") {
                // A place on the axis is its own mirror, so its stack must survive the colour
                // exchange unchanged. A deal that puts any other stack there is given up, and the
                // caller shuffles again.
                if (mi == i && mj == j) {
                    if (mapped(cell) != cell) return std::nullopt;
                } else {
                    grid[static_cast<std::size_t>(mi - 1)][static_cast<std::size_t>(mj - 1)] = mapped(cell);
                }
            }
        }
    // Stacks left over mean that the board lacks tiles the design lists, so the deal is refused
    // just as one that runs short is.
    if (next != stacks.size()) return std::nullopt;
    // board_from_stacks takes stacks row by row and skips the '.' places, so flat has to be
    // gathered in that same order.
    std::vector<std::vector<int>> flat;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            if (d.mask[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] != '.')
                flat.push_back(grid[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
    return board_from_stacks(d.mask, d.depth, flat);
}

// Puts the design's fixed rings and dot pairs on tiles that the clearing never flips.
std::optional<board_state> decorate(const level_design& d, const board_state& b0, const std::vector<flip>& sol,
                                    random_source& rnd) {
    board_state b = b0;
    const int rows = b.num_rows, cols = b.num_cols;
    // id[p] is the starting position of the tile that now stands at p. The clearing is replayed to
    // follow tiles rather than places, because marks are put on the starting board and travel with
    // their tiles.
    std::vector<int> id(static_cast<std::size_t>(rows * cols));
    for (int p = 0; p < rows * cols; ++p) id[static_cast<std::size_t>(p)] = p;
    std::vector<char> moved(static_cast<std::size_t>(rows * cols), 0);
    // For each tile, by starting position, the index of the flip after which it first belongs to a
    // group, or -1 if it never does.
    std::vector<int> first_match(static_cast<std::size_t>(rows * cols), -1);
    board_state s = b;
    for (std::size_t t = 0; t < sol.size(); ++t) {
        const flip& f = sol[t];
        const int pa = (f.row1 - 1) * cols + f.col1 - 1, pb = (f.row2 - 1) * cols + f.col2 - 1;
        // Both tiles are marked before the swap of id, while pa and pb still name the tiles that
        // are about to move.
        moved[static_cast<std::size_t>(id[static_cast<std::size_t>(pa)])] = 1;
        moved[static_cast<std::size_t>(id[static_cast<std::size_t>(pb)])] = 1;
        std::swap(id[static_cast<std::size_t>(pa)], id[static_cast<std::size_t>(pb)]);
        // The groups are read from a copy that has the flip made but not yet resolved. The commit
        // on s comes afterwards, and only the copy still shows which tiles formed the groups of
        // this flip.
        board_state flipped = s;
        swap_cells(flipped, f.row1, f.col1, f.row2, f.col2);
        for (const match_record& r : detect_matches(flipped)) {
            const int who = id[static_cast<std::size_t>((r.row - 1) * cols + r.col - 1)];
            if (first_match[static_cast<std::size_t>(who)] < 0) first_match[static_cast<std::size_t>(who)] = static_cast<int>(t);
        }
        if (!commit_flip(s, f)) return std::nullopt;
    }
    // Counts the filled rings of the tile at p. The cells lie in the order position, ring, edge,
    // with four edges to a ring, so ring k of position p begins at (p * depth + k - 1) * 4.
    auto filled = [&](int p) {
        int n = 0;
        for (int k = 1; k <= b.depth; ++k)
            if (b.cells[static_cast<std::size_t>((p * b.depth + k - 1) * 4)] != 0) ++n;
        return n;
    };
    // A fixed ring stores 1600 + 20 * mark + base on its edges, the caller passing the first two
    // parts. With mark 2 and base 7 that is 1640 + 7 = 1647, and the base comes back as 1647 % 20.
    auto set_ring = [&](int p, int k, int value_of_base_plus) {
        for (int e = 0; e < 4; ++e) {
            int& v = b.cells[static_cast<std::size_t>((p * b.depth + k - 1) * 4 + e)];
            if (color_is_dot(v)) v = 1600 + v;  // a dot edge keeps its dot; the ring's mark is the dot colour
            else v = value_of_base_plus + v % 20;
        }
    };
    std::vector<char> used(static_cast<std::size_t>(rows * cols), 0);
    // Dot pairs first (a fixed ring over a dot edge takes the dot colour as marking).
    int pairs = d.dot_pairs;
    for (int tries = 0; pairs > 0 && tries < 400; ++tries) {
        const int p = rnd(rows * cols) - 1;
        // rnd(n) draws from 1 to n, which is why the index draws here subtract one. Edge 2 faces
        // the right-hand neighbour and edge 3 the one below, so each seam can be reached from one
        // of its two tiles only.
        const int e = rnd(2) == 1 ? 2 : 3;
        const int i = p / cols, j = p % cols;
        const int q = e == 2 ? (j + 1 < cols ? p + 1 : -1) : (i + 1 < rows ? p + cols : -1);
        if (q < 0 || moved[static_cast<std::size_t>(p)] || moved[static_cast<std::size_t>(q)]) continue;
        // Neither tile of a pair may be flipped, and both must first match after the same flip.
        // Otherwise one half of the dot could lose its outer ring while the other half still waits
        // for its partner.
        if (filled(p) == 0 || filled(q) == 0 || first_match[static_cast<std::size_t>(p)] < 0 ||
            first_match[static_cast<std::size_t>(p)] != first_match[static_cast<std::size_t>(q)])
            continue;
        int& vp = b.cells[static_cast<std::size_t>((p * b.depth) * 4 + e)];
        // The facing edge is two further round: right (2) meets left (0), and below (3) meets
        // above (1). Both are on the outer ring, the first one stored for each tile.
        int& vq = b.cells[static_cast<std::size_t>((q * b.depth) * 4 + (e + 2) % 4)];
        // The two sides must already show the same plain colour. A value of 20 or more carries
        // marking, so a seam that has its dot is not given a second one.
        if (vp != vq || vp >= 20) continue;
        int dc = d.pair_dot_colors[static_cast<std::size_t>(rnd(static_cast<int>(d.pair_dot_colors.size())) - 1)];
        if (dc == vp) continue;
        // Both sides get the same value, the dot colour times 20 plus the base: dot colour 3 on
        // base 5 gives 65.
        vp = vq = 20 * dc + vp;
        --pairs;
    }
    if (pairs > 0 && !g_best_effort) return std::nullopt;
    for (const auto& fs : d.fixed) {
        int left = fs.count;
        for (int tries = 0; left > 0 && tries < 2000; ++tries) {
            const int p = rnd(rows * cols) - 1;
            if (moved[static_cast<std::size_t>(p)] || used[static_cast<std::size_t>(p)]) continue;
            const int n = filled(p);
            if (n == 0) continue;
            // The ring asked for is a number from the outside, or one of two special values: -1
            // takes tiles with a single ring, and 0 takes the innermost ring of tiles with two or
            // more. Ring 1 on a board deeper than one passes over single-ring tiles, which -1 is
            // there to choose.
            int k = fs.ring;
            if (fs.ring == -1) {
                if (n != 1) continue;
                k = 1;
            } else if (fs.ring == 0) {
                if (n < 2) continue;
                k = n;
            } else if (k > n || (fs.ring == 1 && n == 1 && b.depth > 1)) {
                continue;
            }
            const int base = b.cells[static_cast<std::size_t>((p * b.depth + k - 1) * 4)] % 20;
            int mark = fs.marks[static_cast<std::size_t>(rnd(static_cast<int>(fs.marks.size())) - 1)];
            bool has_dot = false;
            for (int e = 0; e < 4; ++e) has_dot = has_dot || color_is_dot(b.cells[static_cast<std::size_t>((p * b.depth + k - 1) * 4 + e)]);
            // A ring with a dot on it is passed over so that set_ring does not rewrite the dot,
            // and a mark of the ring's own colour is not used. Either way the try is spent and
            // another tile is drawn.
            if (has_dot || mark == base) continue;
            set_ring(p, k, 1600 + 20 * mark);
            used[static_cast<std::size_t>(p)] = 1;
            --left;
        }
        if (left > 0 && !g_best_effort) return std::nullopt;
    }
    // The clearing must still clear the decorated board, with no group at the start.
    board_state r = b;
    for (const flip& f : sol)
        if (!commit_flip(r, f)) return std::nullopt;
    if (!is_board_clear(r)) return std::nullopt;
    // The marks can change what matches, so the start is tested again on the decorated board even
    // though the undecorated one had passed its own checks.
    if (detect_matches(b).empty() == d.start_group) return std::nullopt;
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    // By default the levels go to the source tree that the build's data folder names.
    std::string out = source_root().empty() ? std::string() : source_root() + "/content";
    int tries = 400;
    // --loose: reverse play draws from a pool of the design's stacks (three of each,
    // and solid tiles of each colour), held only to the design's colours; the test and
    // the accept rule of the design are dropped. For designs whose exact stacks the
    // search cannot place.
    bool loose = false;
    bool solid = false;
    bool any_colours = false;  // --any: the colours of the board are not held either
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--grid" && i + 1 < argc) {
            // A level file's board as the lines of a drawn design, to pin a found board.
            const std::optional<std::string> text = read_file_text(argv[++i]);
            const data_file_result p = parse_data_file(text ? *text : std::string());
            if (!text || !p) {
                std::fprintf(stderr, "%s: not a readable level file\n", argv[i]);
                return 1;
            }
            try {
                const board_state b = board_from_data(p.value);
                std::printf("depth %d\n", b.depth);
                for (const std::string& line : format_grid(b)) std::printf("\"%s\",\n", line.c_str());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
                return 1;
            }
            return 0;
        } else if (a == "--solid") {
            // As --loose, with solid tiles only (one-ring tiles kept).
            loose = true;
            g_loose = true;
            solid = true;
        } else if (a == "--best") {
            g_best_effort = true;
        } else if (a == "--any") {
            any_colours = true;
        } else if (a == "--loose") {
            loose = true;
            g_loose = true;
        } else if (a == "--tries" && i + 1 < argc) {
            tries = std::atoi(argv[++i]);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "unknown option %s\nusage: design_levels [--out DIR] [--tries N] [NAME ...]\n", a.c_str());
            return 2;
        } else {
            only.insert(a);
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "design_levels: no source tree beside this program; give --out DIR\n");
        return 2;
    }
    int failed = 0;
    for (const level_design& d : level_designs()) {
        // The closest candidate met, when none plays exactly as designed: clearable,
        // the start as designed, its fewest flips nearest the design's.
        std::optional<board_state> best;
        analysis best_a;
        int best_gap = 1 << 30;
        auto consider = [&](const board_state& c, const analysis& a) {
            if (!a.complete || a.fewest < 0) return;
            if (detect_matches(c).empty() == d.start_group) return;
            const int gap = d.moves > 0 ? std::abs(a.fewest - d.moves) : 0;
            if (gap < best_gap) {
                best_gap = gap;
                best = c;
                best_a = a;
            }
        };
        if (!only.empty() && !only.count(d.name)) continue;
        board_state b;
        analysis an;
        bool ok = false;
        try {
            if (d.sample) {
                random_source rnd(d.seed);
                for (int t = 0; t < tries * 50 && !ok; ++t) {
                    board_state cand = parse_grid(d.sample(rnd), d.depth);
                    if (!loose && d.pre && !d.pre(cand)) continue;
                    if (detect_matches(cand).empty() != !d.start_group) continue;
                    if (d.moves > 0 && best && best_gap <= 1 && fewest_moves(cand, 300'000) != d.moves) continue;
                    analysis a = study(d, cand, 3'000'000);
                    consider(cand, a);
                    if (plays_as_designed(d, cand, a)) {
                        b = cand;
                        an = a;
                        ok = true;
                    }
                }
            } else if (!d.grid.empty() && d.grid_choices() == 1) {
                b = parse_grid(d.grid_choice(0), d.depth);
                an = study(d, b, 20'000'000);
                ok = true;
                if (!plays_as_designed(d, b, an)) std::printf("%s: the drawn board does not play as designed\n", d.name.c_str());
            } else if (!d.grid.empty()) {
                // A drawn board with choices: every combination when there are few,
                // else random ones.
                const std::uint64_t n = d.grid_choices();
                random_source rnd(d.seed);
                const std::uint64_t limit = static_cast<std::uint64_t>(tries) * 50;
                for (std::uint64_t t = 0; t < std::min(n, limit) && !ok; ++t) {
                    const std::uint64_t pick = n <= limit ? t : rnd.next_u64() % n;
                    board_state cand = parse_grid(d.grid_choice(pick), d.depth);
                    if (!loose && d.pre && !d.pre(cand)) continue;
                    if (detect_matches(cand).empty() != !d.start_group) continue;
                    if (d.moves > 0 && best && best_gap <= 1) {
                        const int f = fewest_moves(cand, 300'000);
                        if (f != d.moves) continue;
                    }
                    analysis a = study(d, cand, 3'000'000);
                    consider(cand, a);
                    if (plays_as_designed(d, cand, a)) {
                        b = cand;
                        an = a;
                        ok = true;
                    }
                }
            } else if (!d.fill.empty()) {
                random_source rnd(d.seed);
                for (int t = 0; t < tries * 50 && !ok; ++t) {
                    auto cand = random_fill(d, rnd);
                    if (!cand || !detect_matches(*cand).empty() != d.start_group) continue;
                    if (d.pre && !d.pre(*cand)) continue;
                    if (d.moves > 0 && best && best_gap <= 1) {
                        const int f = fewest_moves(*cand, 200'000);
                        if (f != d.moves) continue;
                    }
                    analysis a = study(d, *cand, 3'000'000);
                    consider(*cand, a);
                    if (plays_as_designed(d, *cand, a)) {
                        b = *cand;
                        an = a;
                        ok = true;
                    }
                }
            } else {
                design_input in;
                in.depth = d.depth;
                in.mask = d.mask;
                in.stacks = parse_stacks(d.stacks);
                in.immobile = parse_immobile(d.stacks);
                std::set<int> design_colours;
                for (const auto& st : in.stacks)
                    for (int c : st)
                        if (c) design_colours.insert(c);
                if (solid) {
                    std::vector<std::vector<int>> keep;
                    std::vector<char> keep_still;
                    for (std::size_t k = 0; k < in.stacks.size(); ++k)
                        if (in.stacks[k].size() > 1 && in.stacks[k][1] == 0) {
                            keep.push_back(in.stacks[k]);
                            keep_still.push_back(in.immobile[k]);
                        }
                    int tiles = 0;
                    for (const auto& row : d.mask)
                        for (char ch : row) tiles += ch != '.';
                    for (int c : design_colours)
                        for (int k = 0; k < tiles; ++k) {
                            keep.push_back({c});
                            keep_still.push_back(k % 3 == 0 ? 1 : 0);
                        }
                    in.stacks = keep;
                    in.immobile = keep_still;
                    in.pool = true;
                } else if (loose) {
                    const auto base = in.stacks;
                    const auto still = in.immobile;
                    int tiles = 0;
                    for (const auto& row : d.mask)
                        for (char ch : row) tiles += ch != '.';
                    for (int rep = 0; rep < 2; ++rep)
                        for (std::size_t k = 0; k < base.size(); ++k) {
                            in.stacks.push_back(base[k]);
                            in.immobile.push_back(still[k]);
                        }
                    for (int c : design_colours)
                        for (int k = 0; k < tiles; ++k) {
                            in.stacks.push_back({c});
                            in.immobile.push_back(0);
                        }
                    in.pool = true;
                }
                in.max_group = d.max_group;
                in.pool = in.pool || d.pool;
                in.two_groups = d.two_groups;
                in.dot_edges = d.dot_edges;
                in.dot_colors = d.dot_colors;
                in.dot_axis = d.dot_axis;
                in.dot_kinds = d.dot_kinds;
                in.dot_chance = d.dot_chance;
                random_source rnd(d.seed);
                for (int t = 0; t < tries && !ok; ++t) {
                    auto r = reverse_play(in, rnd, 3000);
                    if (!r) continue;
                    if (!d.fixed.empty() || d.dot_pairs > 0) {
                        auto dec = decorate(d, r->board, r->solution, rnd);
                        if (!dec) continue;
                        r->board = *dec;
                    }
                    if (!d.overlay.empty()) {
                        // Hand-drawn tiles laid over the found board.
                        const board_state o = parse_grid(d.overlay, d.depth);
                        for (std::size_t k = 0; k < o.cells.size(); k += 4)
                            if (o.cells[k] != 0)
                                for (int e = 0; e < 4; ++e) r->board.cells[k + static_cast<std::size_t>(e)] = o.cells[k + static_cast<std::size_t>(e)];
                        bool exhausted = false;
                        auto c = find_clearing(r->board, 2'000'000, &exhausted);
                        if (!c) continue;
                        r->solution = *c;
                    }
                    if (!loose && d.pre && !d.pre(r->board)) continue;
                    if (loose && !any_colours) {
                        std::set<int> have;
                        for (edge_value v : r->board.cells)
                            if (v) have.insert(v % 20);
                        if (have != design_colours) continue;
                    }
                    analysis a;
                    if (light(d)) {
                        // Reverse play's own clearing, replayed by the game's rules.
                        board_state s = r->board;
                        bool all = true;
                        for (const flip& f : r->solution) all = all && commit_flip(s, f);
                        a.complete = true;
                        if (all && is_board_clear(s)) {
                            a.fewest = a.longest = static_cast<int>(r->solution.size());
                            a.solution = r->solution;
                        }
                    } else {
                        a = study(d, r->board, 3'000'000);
                    }
                    consider(r->board, a);
                    if (plays_as_designed(d, r->board, a)) {
                        b = r->board;
                        an = a;
                        ok = true;
                    }
                }
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", d.name.c_str(), e.what());
            ++failed;
            continue;
        }
        if (!ok && best) {
            std::printf("%s: DEVIATES: closest board written, fewest %d (design %d)\n", d.name.c_str(), best_a.fewest,
                        d.moves);
            b = *best;
            an = best_a;
            ok = true;
        }
        if (!ok) {
            std::printf("%s: no board found\n", d.name.c_str());
            std::fflush(stdout);
            ++failed;
            continue;
        }
        b.name = d.name;
        b.mode = d.mode;
        record_options opt;
        opt.snapshot = d.snapshot;
        opt.geometry = d.geometry;
        const std::string text = write_data_file(level_record(b, opt));
        const std::string path = out + "/" + d.name + ".dat";
        std::ofstream f(path, std::ios::binary);
        f << text;
        if (!f) {
            std::fprintf(stderr, "%s: cannot write %s\n", d.name.c_str(), path.c_str());
            ++failed;
            continue;
        }
        report(d, b, an);
        print_board(b);
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
