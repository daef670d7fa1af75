/*
 * Loads a level file into a board, reads its places and colours, and plays flips on copies of it.
 * matched_by_colour replays one given clearing, while every_clearing searches depth first for all
 * of them, asking groups_on which swapped boards hold a group. Rows, columns and rings count from
 * 1.
 */
#include "tests/content/level_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "board/board_io.h"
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
        swap_cells(s, f.row1, f.col1, f.row2, f.col2);
        for (const match_record& r : detect_matches(s)) ++m[r.l % 20];
        // Undo the trial swap first, because commit_flip makes the flip itself and must start from
        // the unflipped board.
        swap_cells(s, f.row1, f.col1, f.row2, f.col2);
        EXPECT_TRUE(levels::commit_flip(s, f));
    }
    return m;
}

std::vector<group> groups_on(const board_state& b) {
    std::set<place> matched;
    for (const match_record& m : detect_matches(b)) matched.insert({m.row, m.col});
    std::vector<group> out;
    std::set<place> seen;
    for (const place& start : matched) {
        if (seen.count(start)) continue;
        group g;
        g.colour = colour_at(b, start.first, start.second);
        std::vector<place> todo{start};
        seen.insert(start);
        while (!todo.empty()) {
            const auto [i, j] = todo.back();
            todo.pop_back();
            g.places.insert({i, j});
            for (const place& n : {place{i - 1, j}, place{i + 1, j}, place{i, j - 1}, place{i, j + 1}})
                if (matched.count(n) && !seen.count(n) && colour_at(b, n.first, n.second) == g.colour) {
                    seen.insert(n);
                    todo.push_back(n);
                }
        }
        g.tiles = static_cast<int>(g.places.size());
        out.push_back(g);
    }
    return out;
}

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
            if (!tiles_swappable(b, f.row1, f.col1, f.row2, f.col2)) continue;
            board_state flipped = b;
            swap_cells(flipped, f.row1, f.col1, f.row2, f.col2);
            std::vector<group> g = groups_on(flipped);
            // The groups cover the whole swapped board, so one that already stood elsewhere also
            // lets a flip through.
            if (g.empty()) continue;
            board_state next = b;
            levels::commit_flip(next, f);
            path.push_back({f, g});
            // walk must stay on the left of ||; otherwise the first success would skip the
            // remaining flips and lose their clearings.
            any = walk(next) || any;
            path.pop_back();
        }
        // Only hopeless boards are remembered. A clearable board reached by another order of flips
        // is walked again, since each path to it is a separate clearing.
        if (!any) dead.insert(b.cells);
        return any;
    };
    walk(start);
    return out;
}

}  // namespace vt::test
