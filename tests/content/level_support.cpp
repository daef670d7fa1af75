#include "tests/content/level_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "board/board_io.h"
#include "board/board_move.h"
#include "board/board_rules.h"
#include "platform/data_file.h"

namespace vt::test {

board_state load_level(const std::string& name) {
    std::ifstream f(std::string(VT_SOURCE_DIR) + "/content/" + name + ".dat", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const data_file_result p = parse_data_file(ss.str());
    EXPECT_TRUE(f && p.ok()) << "cannot read the level file of " << name;
    return board_from_data(p.value);
}

bool on_board(const board_state& b, int i, int j) {
    return i >= 1 && j >= 1 && i <= b.num_rows && j <= b.num_cols && !tile_is_empty(b, i, j);
}

int colour_at(const board_state& b, int i, int j, int k) {
    if (!on_board(b, i, j) || k < 1 || k > b.depth) return 0;
    // The remainder by 20 is the base colour: an edge value of 223 (20 * 11 + 3) gives 3. Edge 0
    // speaks for the whole ring.
    return b.edge(i, j, k, 0) % 20;
}

std::vector<std::string> shape(const board_state& b) {
    std::vector<std::string> rows;
    for (int i = 1; i <= b.num_rows; ++i) {
        std::string r;
        for (int j = 1; j <= b.num_cols; ++j) r += tile_is_empty(b, i, j) ? '.' : 'X';
        rows.push_back(r);
    }
    return rows;
}

std::map<int, int> matched_by_colour(board_state s, const std::vector<levels::flip>& clearing) {
    std::map<int, int> m;
    for (const levels::flip& f : clearing) {
        const move_result played = play_move(s, move{f.row1, f.col1, f.row2, f.col2, {}, {}});
        EXPECT_TRUE(played.played());
        for (const match_record& r : played.matches) ++m[r.l % 20];
    }
    return m;
}

namespace {

// The groups that the listed tiles form, each tile's colour that of its outer ring.
std::vector<group> groups_of(const std::vector<match_record>& matches) {
    std::map<place, int> colour;
    for (const match_record& m : matches) colour[{m.row, m.col}] = m.l % 20;
    std::set<place> matched;
    for (const auto& [p, c] : colour) matched.insert(p);
    auto colour_of = [&](int i, int j) { return colour.at({i, j}); };
    std::vector<group> out;
    std::set<place> seen;
    for (const place& start : matched) {
        if (seen.count(start)) continue;
        group g;
        g.colour = colour_of(start.first, start.second);
        std::vector<place> todo{start};
        seen.insert(start);
        while (!todo.empty()) {
            const auto [i, j] = todo.back();
            todo.pop_back();
            g.places.insert({i, j});
            for (const place& n : {place{i - 1, j}, place{i + 1, j}, place{i, j - 1}, place{i, j + 1}})
                if (matched.count(n) && !seen.count(n) && colour_of(n.first, n.second) == g.colour) {
                    seen.insert(n);
                    todo.push_back(n);
                }
        }
        g.tiles = static_cast<int>(g.places.size());
        out.push_back(g);
    }
    return out;
}

}  // namespace

std::vector<group> groups_on(const board_state& b) { return groups_of(detect_matches(b)); }

std::vector<clearing> every_clearing(const board_state& start) {
    std::vector<clearing> out;
    std::set<std::vector<edge_value>> dead;
    clearing path;
    std::function<bool(const board_state&)> walk = [&](const board_state& b) {
        if (is_board_clear(b)) {
            out.push_back(path);
            return true;
        }
        if (dead.count(b.cells)) return false;
        bool any = false;
        for (const levels::flip& f : levels::all_flips(b)) {
            board_state next = b;
            const move_result played = play_move(next, move{f.row1, f.col1, f.row2, f.col2, {}, {}});
            if (!played.played()) continue;
            path.push_back({f, groups_of(played.matches)});
            any = walk(next) || any;
            path.pop_back();
        }
        if (!any) dead.insert(b.cells);
        return any;
    };
    walk(start);
    return out;
}

}  // namespace vt::test
