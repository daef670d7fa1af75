#include "generator/earlier/forward_generator.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/random.h"

namespace vt::forward_generator {

namespace {

using tile_pos = std::pair<int, int>;
constexpr int steps[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};  // left, up, right, down

bool open_tile(const row_board& b, int i, int j) { return static_cast<int>(b.at(i, j).colors.size()) < b.depth; }

// Grows `count` groups of match_sz tiles on tiles that can take another ring: each
// starts on a random seed and steps from a random member in a random direction onto
// a free tile. At most 100 passes, tried up to 51 times; false when none succeeds.
bool grow_groups(const row_board& b, int count, std::vector<std::vector<tile_pos>>& groups) {
    random_source& r = general_random();
    std::vector<tile_pos> holding, any;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (open_tile(b, i, j)) {
                any.emplace_back(i, j);
                if (!b.at(i, j).colors.empty()) holding.emplace_back(i, j);
            }
    const std::vector<tile_pos>& seeds = holding.empty() ? any : holding;
    if (seeds.empty()) return false;
    for (int attempt = 1; attempt <= 51; ++attempt) {
        std::vector<std::vector<int>> held(static_cast<std::size_t>(b.num_rows + 1),
                                           std::vector<int>(static_cast<std::size_t>(b.num_cols + 1), 0));
        auto is_held = [&](tile_pos p) { return held[static_cast<std::size_t>(p.first)][static_cast<std::size_t>(p.second)] != 0; };
        auto hold = [&](tile_pos p, int g) { held[static_cast<std::size_t>(p.first)][static_cast<std::size_t>(p.second)] = g; };
        groups.assign(static_cast<std::size_t>(count), {});
        bool seeded = true;
        for (int g = 0; g < count && seeded; ++g) {
            std::vector<tile_pos> free;
            for (tile_pos p : seeds)
                if (!is_held(p)) free.push_back(p);
            if (free.empty()) {
                seeded = false;
                break;
            }
            const tile_pos p = free[static_cast<std::size_t>(r(static_cast<int>(free.size())) - 1)];
            groups[static_cast<std::size_t>(g)].push_back(p);
            hold(p, g + 1);
        }
        if (!seeded) continue;
        auto all_grown = [&] {
            for (const auto& g : groups)
                if (static_cast<int>(g.size()) < b.match_sz) return false;
            return true;
        };
        for (int pass = 1; pass <= 100 && !all_grown(); ++pass) {
            for (std::size_t g = 0; g < groups.size(); ++g) {
                std::vector<tile_pos>& group = groups[g];
                if (static_cast<int>(group.size()) >= b.match_sz) continue;
                const tile_pos from = group[static_cast<std::size_t>(r(static_cast<int>(group.size())) - 1)];
                const int* d = steps[r(4) - 1];
                const tile_pos to{from.first + d[0], from.second + d[1]};
                if (!b.on_board(to.first, to.second) || !open_tile(b, to.first, to.second) || is_held(to)) continue;
                group.push_back(to);
                hold(to, static_cast<int>(g) + 1);
            }
        }
        if (all_grown()) return true;
    }
    return false;
}

// Each group in turn takes the lowest colour that no tile beside it shows outside,
// on the outside of every one of its tiles.
void colour_groups(row_board& b, const std::vector<std::vector<tile_pos>>& groups) {
    for (const auto& group : groups) {
        const std::set<tile_pos> members(group.begin(), group.end());
        std::set<int> seen;
        for (tile_pos p : group)
            for (const auto& d : steps) {
                const tile_pos q{p.first + d[0], p.second + d[1]};
                if (b.on_board(q.first, q.second) && !members.count(q) && b.at(q.first, q.second).outer())
                    seen.insert(b.at(q.first, q.second).outer());
            }
        int colour = 1;
        while (seen.count(colour)) ++colour;
        for (tile_pos p : group) {
            std::vector<int>& c = b.at(p.first, p.second).colors;
            c.insert(c.begin(), colour);
        }
    }
}

// Exchanges a tile, picked with a bias to the deepest, with a neighbour that holds
// colours (of another outer colour, where the board shows more than one); the move
// goes to the front of the solution.
void random_flip(row_board& b) {
    random_source& r = general_random();
    std::vector<tile_pos> filled;
    std::set<int> outers;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            if (!b.at(i, j).colors.empty()) {
                filled.emplace_back(i, j);
                outers.insert(b.at(i, j).outer());
            }
    if (filled.empty()) throw generator_fault("flip: the board holds no colours");
    std::stable_sort(filled.begin(), filled.end(), [&](tile_pos a, tile_pos c) {
        return b.at(a.first, a.second).colors.size() > b.at(c.first, c.second).colors.size();
    });
    const bool several = outers.size() > 1;
    for (int pick = 1; pick <= 10000; ++pick) {
        const double u = r();
        const std::size_t k = std::min(filled.size() - 1, static_cast<std::size_t>(u * u * static_cast<double>(filled.size())));
        const tile_pos p = filled[k];
        const int* d = steps[r(4) - 1];
        const tile_pos q{p.first + d[0], p.second + d[1]};
        if (!b.on_board(q.first, q.second)) continue;
        const row_tile& a = b.at(p.first, p.second);
        const row_tile& c = b.at(q.first, q.second);
        if (c.colors.empty() || (several && a.outer() == c.outer())) continue;
        std::swap(b.at(p.first, p.second), b.at(q.first, q.second));
        b.solution.insert(b.solution.begin(), move{p.first, p.second, q.first, q.second, {}, {}});
        return;
    }
    throw generator_fault("flip: no tile found a partner in 10000 picks");
}

std::set<tile_pos> tiles_of(const std::vector<std::vector<tile_pos>>& groups) {
    std::set<tile_pos> out;
    for (const auto& g : groups) out.insert(g.begin(), g.end());
    return out;
}

}  // namespace

row_board row_board::empty(int num_rows, int num_cols, int depth, int match_sz) {
    row_board b;
    b.num_rows = num_rows;
    b.num_cols = num_cols;
    b.depth = depth;
    b.match_sz = match_sz;
    b.rows.assign(static_cast<std::size_t>(std::max(0, num_rows)),
                  std::vector<row_tile>(static_cast<std::size_t>(std::max(0, num_cols))));
    return b;
}

bool row_board::is_empty() const {
    for (const auto& row : rows)
        for (const row_tile& t : row)
            if (!t.colors.empty()) return false;
    return true;
}

std::vector<std::pair<int, int>> detect_matches(const row_board& b) {
    std::vector<std::vector<bool>> seen(static_cast<std::size_t>(b.num_rows + 1),
                                        std::vector<bool>(static_cast<std::size_t>(b.num_cols + 1), false));
    std::set<tile_pos> matched;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            const int colour = b.at(i, j).outer();
            if (!colour || seen[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]) continue;
            std::vector<tile_pos> group{{i, j}};
            seen[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = true;
            for (std::size_t k = 0; k < group.size(); ++k)
                for (const auto& d : steps) {
                    const int r = group[k].first + d[0], c = group[k].second + d[1];
                    if (!b.on_board(r, c) || seen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] ||
                        b.at(r, c).outer() != colour)
                        continue;
                    seen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                    group.emplace_back(r, c);
                }
            if (static_cast<int>(group.size()) >= b.match_sz) matched.insert(group.begin(), group.end());
        }
    return {matched.begin(), matched.end()};
}

std::string print_board_layer(const row_board& b, int ring) {
    if (ring < 1) ring = 1;
    std::string out(21, '-');
    out += '\n';
    char buf[16];
    for (int i = 1; i <= b.num_rows; ++i) {
        for (int j = 1; j <= b.num_cols; ++j) {
            const std::vector<int>& c = b.at(i, j).colors;
            const int v = static_cast<int>(c.size()) >= ring ? c[static_cast<std::size_t>(ring - 1)] : 0;
            if (v == 0)
                std::snprintf(buf, sizeof buf, ".  ");
            else
                std::snprintf(buf, sizeof buf, "%-3X", static_cast<unsigned>(v));
            out += buf;
        }
        out += '\n';
    }
    return out;
}

std::string replay(row_board b, std::ostream* out) {
    int n = 0;
    for (const move& m : b.solution) {
        ++n;
        if (!b.on_board(m.row1, m.col1) || !b.on_board(m.row2, m.col2))
            return "move " + std::to_string(n) + " leaves the board";
        if (out) {
            char line[96];
            std::snprintf(line, sizeof line, "MOVE %d: %d/%d -> %d/%d\n", n, m.row1, m.col1, m.row2, m.col2);
            *out << line << print_board_layer(b);
        }
        std::swap(b.at(m.row1, m.col1), b.at(m.row2, m.col2));
        const std::vector<tile_pos> matched = detect_matches(b);
        if (matched.empty()) return "move " + std::to_string(n) + " makes no match";
        for (tile_pos p : matched) {
            std::vector<int>& c = b.at(p.first, p.second).colors;
            c.erase(c.begin());
        }
        if (out) *out << print_board_layer(b);
    }
    return b.is_empty() ? std::string() : "the board is not empty after the last move";
}

int gen_puzzle(row_board& b, std::ostream& out) {
    out << "********************* GENERATING PUZZLE *********************\n";
    b.solution.clear();
    random_source& r = general_random();
    int layers = 0;
    for (int n = 1; n <= 1000; ++n) {
        bool accepted = false, can_grow = true;
        for (int attempt = 1; attempt <= 101 && !accepted; ++attempt) {
            row_board copy = b;
            std::vector<std::vector<tile_pos>> groups;
            if (!grow_groups(copy, n == 1 ? 2 : r(2), groups)) {
                can_grow = false;
                break;
            }
            colour_groups(copy, groups);
            const std::vector<tile_pos> matched = detect_matches(copy);
            if (std::set<tile_pos>(matched.begin(), matched.end()) == tiles_of(groups)) {
                b.rows = std::move(copy.rows);
                accepted = true;
            }
        }
        if (!can_grow || !accepted) break;
        ++layers;
        random_flip(b);
    }
    for (int k = 1; k <= b.depth; ++k) out << "ring " << k << "\n" << print_board_layer(b, k);
    if (const std::string fault = replay(b, &out); !fault.empty()) throw generator_fault("replay: " + fault);
    return layers;
}

}  // namespace vt::forward_generator
