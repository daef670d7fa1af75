// bin/design_levels: builds the campaign's level files from their designs.
//
//   design_levels [--out DIR] [--tries N] [NAME ...]
//
// Hand-drawn boards are written as drawn; the others are arranged by reverse play,
// candidate after candidate, until one plays as its design asks (clearable, the
// fewest flips it should take, no group at the start unless asked, and the design's
// own test). Each written level is reported with what the exhaustive solver found.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <set>
#include <string>

#include "board/board_rules.h"
#include "platform/data_file.h"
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

bool plays_as_designed(const level_design& d, const board_state& b, const analysis& a) {
    if (!a.complete || a.fewest < 0) return false;
    if (d.moves > 0 && a.fewest != d.moves) return false;
    if (detect_matches(b).empty() == d.start_group) return false;
    if (d.accept && !d.accept(b, a)) return false;
    if (d.dot_edges > 0) {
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
    for (std::size_t k = 0; k < a.solution.size(); ++k)
        std::printf(" (%d,%d)-(%d,%d)[%d]", a.solution[k].row1, a.solution[k].col1, a.solution[k].row2,
                    a.solution[k].col2, k < a.first_move_groups.size() ? a.first_move_groups[k] : 0);
    std::printf("\n");
}

void print_board(const board_state& b) {
    for (int i = 1; i <= b.num_rows; ++i) {
        std::printf("   ");
        for (int j = 1; j <= b.num_cols; ++j) {
            std::string t;
            if (tile_is_empty(b, i, j)) t = ".";
            for (int k = 1; k <= b.depth && !ring_is_empty(b, i, j, k); ++k) {
                if (k > 1) t += "/";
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
    auto mirror = [&](int i, int j) -> std::pair<int, int> {
        if (d.fill == "lr") return {i, cols + 1 - j};
        if (d.fill == "tb") return {rows + 1 - i, j};
        if (d.fill == "rot") return {rows + 1 - i, cols + 1 - j};
        return {i, j};
    };
    std::vector<std::vector<int>> stacks = parse_stacks(d.stacks);
    vt::shuffle(stacks, rnd);
    std::vector<std::vector<std::vector<int>>> grid(static_cast<std::size_t>(rows),
                                                    std::vector<std::vector<int>>(static_cast<std::size_t>(cols)));
    std::size_t next = 0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            if (d.mask[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] == '.') continue;
            auto& cell = grid[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            if (!cell.empty()) continue;
            if (next >= stacks.size()) return std::nullopt;
            cell = stacks[next++];
            const auto [mi, mj] = mirror(i, j);
            if (d.fill != "random") {
                if (mi == i && mj == j) {
                    if (mapped(cell) != cell) return std::nullopt;
                } else {
                    grid[static_cast<std::size_t>(mi - 1)][static_cast<std::size_t>(mj - 1)] = mapped(cell);
                }
            }
        }
    if (next != stacks.size()) return std::nullopt;
    std::vector<std::vector<int>> flat;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            if (d.mask[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] != '.')
                flat.push_back(grid[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
    return board_from_stacks(d.mask, d.depth, flat);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = std::string(VT_SOURCE_DIR) + "/content";
    int tries = 400;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--tries" && i + 1 < argc) {
            tries = std::atoi(argv[++i]);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "unknown option %s\nusage: design_levels [--out DIR] [--tries N] [NAME ...]\n", a.c_str());
            return 2;
        } else {
            only.insert(a);
        }
    }
    int failed = 0;
    for (const level_design& d : level_designs()) {
        if (!only.empty() && !only.count(d.name)) continue;
        board_state b;
        analysis an;
        bool ok = false;
        try {
            if (d.sample) {
                random_source rnd(d.seed);
                for (int t = 0; t < tries * 50 && !ok; ++t) {
                    board_state cand = parse_grid(d.sample(rnd), d.depth);
                    if (d.pre && !d.pre(cand)) continue;
                    if (detect_matches(cand).empty() != !d.start_group) continue;
                    if (d.moves > 0 && fewest_moves(cand, 300'000) != d.moves) continue;
                    analysis a = study(d, cand, 3'000'000);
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
                    if (d.pre && !d.pre(cand)) continue;
                    if (detect_matches(cand).empty() != !d.start_group) continue;
                    if (d.moves > 0) {
                        const int f = fewest_moves(cand, 300'000);
                        if (f != d.moves) continue;
                    }
                    analysis a = study(d, cand, 3'000'000);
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
                    if (d.moves > 0) {
                        const int f = fewest_moves(*cand, 200'000);
                        if (f != d.moves) continue;
                    }
                    analysis a = study(d, *cand, 3'000'000);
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
                in.max_group = d.max_group;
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
