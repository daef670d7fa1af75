// The level checker. Each level file of the campaign and of the adventure mode is held
// to the rules that every record keeps, to its own line of the level table, to a
// byte-exact round trip through the data-file reader and writer, and to what its
// design says of its play, proven by the exhaustive solver over committing flips.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "board/campaign.h"
#include "platform/data_file.h"
#include "tests/content/level_support.h"
#include "tests/content/level_table.h"
#include "tools/levels/block_bound.h"
#include "tools/levels/designs.h"
#include "tools/levels/solver.h"

namespace vt {
namespace {

using levels::analysis;
using levels::flip;

struct level_row {
    std::string name;
    int position = 0;
    int rows = 0, cols = 0, depth = 0, tiles = 0;
    int rings = -1;
    std::vector<int> base;  // empty: only the count is fixed
    int base_count = 0;
    bool second_any = false;
    std::vector<int> second;
    int dots = -1;
    int fixed_edges = -1;
    int fixed_rings = -1;
    std::string snapshot;
    int fewest = -1;  // -1: not fixed
    bool fewest_bound = false;
    bool start_group = false;
    bool geometry = false;
    bool adventure = false;
    bool open = false;
    int inner = -1;
    int dot_rings = -1;
    std::set<std::pair<int, int>> pairs;
};

std::vector<int> int_list(const std::string& s) {
    std::vector<int> v;
    std::stringstream in(s);
    for (std::string t; std::getline(in, t, ',');) v.push_back(std::stoi(t));
    return v;
}

std::vector<level_row> read_table() {
    std::vector<level_row> out;
    std::istringstream in(test::k_level_table);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::vector<std::string> f;
        for (std::string t; l >> t;) f.push_back(t);
        if (f.empty()) continue;
        level_row r;
        r.name = f[0];
        r.position = campaign_position(campaign_platform::desktop, r.name);
        const auto x = f[1].find('x');
        r.rows = std::stoi(f[1].substr(0, x));
        r.cols = std::stoi(f[1].substr(x + 1));
        r.depth = std::stoi(f[2]);
        r.tiles = std::stoi(f[3]);
        if (f[4] != "*") r.rings = std::stoi(f[4]);
        if (f[5][0] == '#')
            r.base_count = std::stoi(f[5].substr(1));
        else
            r.base = int_list(f[5]), r.base_count = static_cast<int>(r.base.size());
        if (f[6] == "*")
            r.second_any = true;
        else if (f[6] != "-")
            r.second = int_list(f[6]);
        if (f[7] != "*") r.dots = std::stoi(f[7]);
        if (f[8][0] == 'r')
            r.fixed_rings = std::stoi(f[8].substr(1));
        else if (f[8] != "*")
            r.fixed_edges = std::stoi(f[8]);
        r.snapshot = f[9] == "-" ? "" : f[9];
        if (f[10].rfind(">=", 0) == 0)
            r.fewest = std::stoi(f[10].substr(2)), r.fewest_bound = true;
        else if (f[10] != "*")
            r.fewest = std::stoi(f[10]);
        r.start_group = f[11] == "1";
        for (std::size_t k = 12; k < f.size(); ++k) {
            const std::string& g = f[k];
            if (g == "geo") r.geometry = true;
            else if (g == "adventure") r.adventure = true;
            else if (g == "open") r.open = true;
            else if (g.rfind("inner=", 0) == 0) r.inner = std::stoi(g.substr(6));
            else if (g.rfind("dotrings=", 0) == 0) r.dot_rings = std::stoi(g.substr(9));
            else if (g.rfind("pairs=", 0) == 0) {
                std::stringstream ps(g.substr(6));
                for (std::string p; std::getline(ps, p, ',');) {
                    const auto d = p.find('-');
                    const int a = std::stoi(p.substr(0, d)), b = std::stoi(p.substr(d + 1));
                    r.pairs.insert({std::min(a, b), std::max(a, b)});
                }
            }
        }
        out.push_back(r);
    }
    return out;
}

const std::vector<level_row>& table() {
    static const std::vector<level_row> t = read_table();
    return t;
}

std::string read_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string level_path(const std::string& name) { return std::string(VT_SOURCE_DIR) + "/content/" + name + ".dat"; }

// Families of records: the first-54 family (its own value rules) and the rest.
bool older_family(const level_row& r) {
    auto in = [&](const std::vector<std::string>& family) {
        return std::find(family.begin(), family.end(), r.name) != family.end();
    };
    return in(test::k_plain_family) || in(test::k_fixed_family);
}

// Test names read as the level's name.
void PrintTo(const level_row& r, std::ostream* os) { *os << r.name; }

const std::set<std::pair<int, int>> k_look_alike = {{2, 12}, {2, 13}, {13, 15}, {12, 13}, {11, 14},
                                                    {8, 15}, {1, 8},   {7, 8},   {4, 10},  {2, 15}};

struct board_facts {
    int tiles = 0, rings = 0, dot_edges = 0, fixed_edges = 0, fixed_rings = 0, dot_rings = 0, inner = 0;
    std::set<int> base, second;
};

board_facts facts(const board_state& b) {
    board_facts f;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (!tile_is_empty(b, i, j)) ++f.tiles;
            if (b.depth >= 2 && !ring_is_empty(b, i, j, 2) && b.edge(i, j, 1, 0) % 20 != b.edge(i, j, 2, 0) % 20)
                ++f.inner;
            for (int k = 1; k <= b.depth; ++k) {
                if (ring_is_empty(b, i, j, k)) continue;
                ++f.rings;
                bool fixed = false, dot = false;
                for (int e = 0; e < 4; ++e) {
                    const int v = b.edge(i, j, k, e);
                    f.base.insert(v % 20);
                    if (color_is_dot(v)) ++f.dot_edges, dot = true, f.second.insert(display_color2(v));
                    if (color_is_fixed(v)) ++f.fixed_edges, fixed = true, f.second.insert(display_color2(v));
                }
                if (fixed) ++f.fixed_rings;
                if (dot) ++f.dot_rings;
            }
        }
    return f;
}

class level_file : public ::testing::TestWithParam<level_row> {};

// The rules every record keeps, its keys and its table line.
TEST_P(level_file, KeepsTheRulesAndItsTableLine) {
    const level_row& r = GetParam();
    const std::string text = read_text(level_path(r.name));
    ASSERT_FALSE(text.empty()) << "missing " << level_path(r.name);
    const data_file_result parsed = parse_data_file(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error->to_string();
    // Byte-exact round trip through the reader and the writer.
    EXPECT_EQ(write_data_file(parsed.value), text);
    const data_value& v = parsed.value;

    // Keys: exactly the level's key set.
    std::set<std::string> want = {"cells", "depth", "match_sz", "mode", "name", "num_cols", "num_rows", "undo_stack",
                                  "version"};
    if (!r.snapshot.empty()) want.insert("color_picker");
    if (r.snapshot == "A") want.insert("color_picker_params");
    if (r.geometry) want.insert({"board_h", "board_w", "tile_d", "tile_r"});
    std::set<std::string> have;
    ASSERT_TRUE(v.table());
    EXPECT_TRUE(v.table()->numbers.empty());
    for (const auto& [k, x] : v.table()->names) have.insert(k);
    EXPECT_EQ(have, want);
    EXPECT_EQ(v["name"].as_string(), r.name);
    EXPECT_EQ(v["mode"].as_string(), r.adventure ? "adventure" : "puzzle");
    EXPECT_EQ(v["version"].as_int(), 2);
    EXPECT_EQ(v["match_sz"].as_int(), 3);
    EXPECT_TRUE(v["undo_stack"].empty());
    if (r.geometry) {
        EXPECT_EQ(v["board_w"].as_int(), 360);
        EXPECT_EQ(v["board_h"].as_int(), 360);
        EXPECT_EQ(v["tile_d"].as_int(), 25);
        EXPECT_EQ(format_data_number(v["tile_r"].as_number()), "25.714285714286");
    }

    // The supply snapshot.
    if (!r.snapshot.empty()) {
        const data_value& cp = v["color_picker"];
        EXPECT_TRUE(cp["bag"].empty());
        EXPECT_EQ(cp.size(), 2u);
        std::vector<std::vector<int>> rows;
        for (const data_value& c : cp["counters"].items()) {
            std::vector<int> row = {static_cast<int>(c["color"].as_int()), static_cast<int>(c["count"].as_int())};
            if (c.has("freq")) row.push_back(static_cast<int>(c["freq"].as_int()));
            rows.push_back(row);
        }
        std::vector<std::vector<int>> expect;
        if (r.snapshot == "B") {
            expect = {{5, 0, 1},    {3, 0, 1},     {11, 0, 1},     {4, 0, 1},    {6, 25, 1},   {9, 25, 1},
                      {7, 100, 4},  {10, 100, 4},  {12, 114, 64},  {2, 178, 128}, {21, 250, 128}, {22, 450, 128}};
        } else if (r.snapshot == "C") {
            expect = {{5, 0, 1},  {3, 0, 1},   {11, 0, 1},   {4, 0, 1},     {9, 25, 1},
                      {6, 25, 1}, {7, 100, 4}, {10, 100, 6}, {12, 150, 64}, {2, 200, 128}};
        } else if (r.snapshot == "A") {
            std::vector<int> order;
            if (r.name == "AAFN") order = {1, 4, 3, 2, 5, 6, 7, 8};
            else if (r.name == "AAFO" || r.name == "AAFP") order = {2, 1, 3, 4, 6, 5, 8, 7};
            else if (r.name == "AAFQ") order = {2, 4, 1, 3, 6, 5, 8, 7};
            else order = {3, 2, 4, 1, 5, 6, 8, 7};
            order.push_back(9);
            order.push_back(10);
            order.push_back(r.adventure ? 11 : 51);
            order.push_back(r.adventure ? 12 : 52);
            const std::map<int, std::pair<int, int>> start_freq = {
                {1, {0, 1}},      {2, {0, 1}},      {3, {0, 1}},      {4, {0, 1}},      {5, {25, 1}},    {6, {25, 1}},
                {7, {100, 4}},    {8, {100, 4}},    {9, {114, 64}},   {10, {178, 128}}, {11, {250, 128}}, {12, {450, 128}},
                {51, {250, 128}}, {52, {450, 128}}};
            for (int c : order) expect.push_back({c, start_freq.at(c).first});
            // color_picker_params: keyed by the counters' colours, {freq, start}.
            const data_value& p = v["color_picker_params"];
            ASSERT_TRUE(p.table());
            EXPECT_TRUE(p.table()->names.empty());
            std::set<int> keys;
            for (const auto& [k, e] : p.table()->numbers) {
                keys.insert(static_cast<int>(k));
                ASSERT_TRUE(start_freq.count(static_cast<int>(k)));
                EXPECT_EQ(e["freq"].as_int(), start_freq.at(static_cast<int>(k)).second);
                EXPECT_EQ(e["start"].as_int(), start_freq.at(static_cast<int>(k)).first);
                EXPECT_EQ(e.size(), 2u);
            }
            EXPECT_EQ(keys, std::set<int>(order.begin(), order.end()));
        } else {
            const int c6[3][6] = {{49, 49, 102, 102, 162, 226}, {81, 81, 166, 166, 226, 290}, {200, 200, 404, 404, 464, 528}};
            const int which = r.snapshot == "P49" ? 0 : r.snapshot == "P81" ? 1 : 2;
            const int colors[10] = {1, 4, 3, 2, 6, 5, 7, 8, 9, 10};
            for (int i = 0; i < 10; ++i) expect.push_back({colors[i], i < 4 ? 0 : c6[which][i - 4]});
        }
        EXPECT_EQ(rows, expect);
    }

    // The board.
    const board_state b = board_from_data(v);
    EXPECT_EQ(b.num_rows, r.rows);
    EXPECT_EQ(b.num_cols, r.cols);
    EXPECT_EQ(b.depth, r.depth);
    ASSERT_EQ(b.cells.size(), b.cell_count());
    ASSERT_EQ(v["cells"].size(), b.cell_count());
    for (const data_value& c : v["cells"].items()) ASSERT_TRUE(c.is_whole());
    bool top = false, bottom = false, left = false, right = false, deepest = false;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            bool inside_empty = false;
            for (int k = 1; k <= b.depth; ++k) {
                int zeros = 0;
                for (int e = 0; e < 4; ++e) zeros += b.edge(i, j, k, e) == 0;
                ASSERT_TRUE(zeros == 0 || zeros == 4) << "a partly filled ring at " << i << "," << j << " ring " << k;
                if (zeros == 4) {
                    inside_empty = true;
                    continue;
                }
                ASSERT_FALSE(inside_empty) << "a filled ring inside an empty one at " << i << "," << j;
                if (k == b.depth) deepest = true;
                if (i == 1) top = true;
                if (i == b.num_rows) bottom = true;
                if (j == 1) left = true;
                if (j == b.num_cols) right = true;
                const int base = b.edge(i, j, k, 0) % 20;
                int fixed = 0, dots = 0;
                for (int e = 0; e < 4; ++e) {
                    const int x = b.edge(i, j, k, e);
                    EXPECT_EQ(x % 20, base) << "one base colour per ring";
                    const bool plain = x >= 1 && x <= 19, dot = x >= 21 && x <= 399, fix = x >= 1601 && x <= 1999;
                    EXPECT_TRUE(plain || dot || fix) << "value " << x;
                    if (dot || fix) {
                        const int second = display_color2(x);
                        EXPECT_NE(second, base);
                        EXPECT_GE(second, 2);
                        EXPECT_LE(second, older_family(r) ? 16 : 15);
                    }
                    fixed += fix;
                    dots += dot;
                }
                EXPECT_GE(base, 1);
                EXPECT_LE(base, 15);
                // A ring is plain, or dotted on a plain ring, or fixed on every edge that
                // is not a dot edge (then the marking is the dot's colour).
                if (fixed) {
                    EXPECT_EQ(fixed + dots, 4) << "a fixed ring is fixed on every edge but its dots";
                    std::set<int> marks;
                    for (int e = 0; e < 4; ++e)
                        if (color_is_fixed(b.edge(i, j, k, e))) marks.insert(b.edge(i, j, k, e));
                    EXPECT_EQ(marks.size(), 1u);
                    for (int e = 0; e < 4; ++e)
                        if (color_is_dot(b.edge(i, j, k, e)) && older_family(r)) {
                            EXPECT_EQ(b.edge(i, j, k, e) + 1600, *marks.begin());
                        }
                }
            }
        }
    EXPECT_TRUE(top && bottom && left && right && deepest) << "the record is cropped";

    const board_facts f = facts(b);
    EXPECT_EQ(f.tiles, r.tiles);
    if (r.rings >= 0) {

        EXPECT_EQ(f.rings, r.rings);
    }
    if (!r.base.empty()) {
        EXPECT_EQ(f.base, std::set<int>(r.base.begin(), r.base.end()));
    }
    EXPECT_EQ(static_cast<int>(f.base.size()), r.base_count);
    if (!r.second_any) {

        EXPECT_EQ(f.second, std::set<int>(r.second.begin(), r.second.end()));
    }
    if (r.dots >= 0) {
        EXPECT_EQ(f.dot_edges, r.dots);
    }
    if (r.fixed_edges >= 0) {

        EXPECT_EQ(f.fixed_edges, r.fixed_edges);
    }
    if (r.fixed_rings >= 0) {
        EXPECT_EQ(f.fixed_rings, r.fixed_rings);
    }
    if (r.dot_rings >= 0) {

        EXPECT_EQ(f.dot_rings, r.dot_rings);
    }
    if (r.inner >= 0) {
        EXPECT_EQ(f.inner, r.inner);
    }
    if (older_family(r) && r.name < "AACZ") {
        // The first 27 of the family: look-alike pairs only where the table names them,
        // and the plain colours 2 to 13.
        std::set<std::pair<int, int>> pairs;
        for (const auto& p : k_look_alike)
            if (f.base.count(p.first) && f.base.count(p.second)) pairs.insert(p);
        EXPECT_EQ(pairs, r.pairs) << "look-alike pairs";
        for (int c : f.base) {
            EXPECT_GE(c, 2);
            EXPECT_LE(c, 13);
        }
    }
    EXPECT_EQ(detect_matches(b).empty(), !r.start_group) << "group standing at the start";
}

std::string row_name(const ::testing::TestParamInfo<level_row>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Campaign, level_file, ::testing::ValuesIn(table()), row_name);

// ---------------------------------------------------------------- play

board_state load(const std::string& name) {
    const data_file_result p = parse_data_file(read_text(level_path(name)));
    return board_from_data(p.value);
}

// Each colour's rings counted ring by ring from the outside in.
std::map<int, std::vector<int>> rings_by_colour(const board_state& b) {
    std::map<int, std::vector<int>> m;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j)
            for (int k = 1; k <= b.depth && !ring_is_empty(b, i, j, k); ++k) {
                std::vector<int>& v = m[b.edge(i, j, k, 0) % 20];
                v.resize(static_cast<std::size_t>(b.depth), 0);
                ++v[static_cast<std::size_t>(k - 1)];
            }
    return m;
}

using test::matched_by_colour;

// What each design states of its play beyond its fewest flips, proven on the whole
// reachable graph of boards.
using play_check = std::function<void(const board_state&, const analysis&)>;

const std::map<std::string, play_check>& play_checks() {
    static const std::map<std::string, play_check> m = {
        {"AAGF", [](const board_state&, const analysis& a) {
             EXPECT_EQ(a.first_flips, 5);
             EXPECT_EQ(a.first_flips_clearable, 1);
         }},
        {"AAHY", [](const board_state&, const analysis& a) {
             EXPECT_TRUE(a.every_sequence_clears);
             EXPECT_EQ(a.longest, a.fewest);
         }},
        {"AAGG", [](const board_state&, const analysis& a) {
             EXPECT_TRUE(a.every_sequence_clears);
             EXPECT_EQ(a.longest, a.fewest);
         }},
        {"AAHZ", [](const board_state&, const analysis& a) {
             EXPECT_EQ(a.clearings, 1u);
             EXPECT_EQ(a.first_flips, 14);
             EXPECT_EQ(a.first_flips_clearable, 1);
         }},
        {"AAGI", [](const board_state&, const analysis& a) { EXPECT_EQ(a.longest, a.fewest); }},
        {"AAHX", [](const board_state&, const analysis& a) { EXPECT_EQ(a.longest, a.fewest); }},
        {"AAIA", [](const board_state&, const analysis& a) { EXPECT_EQ(a.longest, a.fewest); }},
        {"AAHN", [](const board_state&, const analysis& a) { EXPECT_EQ(a.longest, a.fewest); }},
        {"AAGT", [](const board_state&, const analysis& a) { EXPECT_TRUE(a.every_sequence_clears); }},
        {"AAGZ", [](const board_state&, const analysis& a) { EXPECT_EQ(a.first_flips, 9); }},
        {"AAHQ", [](const board_state&, const analysis& a) {
             EXPECT_EQ(a.first_flips, 21);
             EXPECT_EQ(a.first_flips_clearable, 2);
         }},
        {"AAIC", [](const board_state&, const analysis& a) {
             EXPECT_EQ(a.first_flips, 13);
             EXPECT_EQ(a.first_flips_clearable, 2);
         }},
        {"AAID", [](const board_state& b, const analysis& a) {
             // The frame of 16 stands; every flip commits, and only the centre's step
             // next to the frame keeps the board clearable: 17 tiles, then all eight.
             EXPECT_EQ(detect_matches(b).size(), 16u);
             EXPECT_EQ(a.first_flips, 40);
             EXPECT_EQ(a.first_flips_clearable, 1);
             ASSERT_FALSE(a.solution.empty());
             const flip& f = a.solution[0];
             EXPECT_TRUE((f.row1 == 3 && f.col1 == 3) || (f.row2 == 3 && f.col2 == 3));
             EXPECT_EQ(a.first_move_groups, (std::vector<int>{17, 8}));
         }},
        {"AAIF", [](const board_state&, const analysis& a) {
             EXPECT_EQ(a.first_flips, 2);
             EXPECT_EQ(a.longest, a.fewest);
             for (int g : a.first_move_groups) EXPECT_EQ(g, 3);
         }},
        {"AAIG", [](const board_state& b, const analysis& a) {
             // Every dot faces another dot across the seams of the columns; one pair,
             // in the bottom row, is equal and still no tile may join.
             int equal = 0, other = 0, bottom = 0;
             for (int i = 1; i <= b.num_rows; ++i)
                 for (int j = 1; j < b.num_cols; ++j) {
                     const int l = b.edge(i, j, 1, 2), r = b.edge(i, j + 1, 1, 0);
                     ASSERT_TRUE(color_is_dot(l) && color_is_dot(r)) << i << "," << j;
                     if (l == r) {
                         ++equal;
                         bottom += i == b.num_rows;
                     } else {
                         other += 2;
                     }
                 }
             EXPECT_EQ(equal, 1);
             EXPECT_EQ(bottom, 1);
             EXPECT_EQ(other, 26);
             EXPECT_EQ(a.first_flips, 2);
         }},
        {"AAIE", [](const board_state&, const analysis& a) {
             EXPECT_EQ(a.first_flips, 8);
             EXPECT_EQ(a.first_flips_clearable, 2);
         }},
        {"AAHT", [](const board_state&, const analysis& a) {
             // One way through: the 6s, then the 10s, then the 7s and 3s together.
             EXPECT_EQ(a.clearings, 1u);
             EXPECT_EQ(a.first_flips, 1);
             EXPECT_EQ(a.first_move_groups, (std::vector<int>{3, 3, 6}));
         }},
        {"AAFX", [](const board_state&, const analysis& a) {
             // One way through, opened by the 3 over 7 alone; the four 5s leave
             // together, and the last flip takes the 4s and the four 6s at once.
             EXPECT_EQ(a.clearings, 1u);
             EXPECT_EQ(a.first_flips, 3);
             EXPECT_EQ(a.first_flips_clearable, 1);
             EXPECT_EQ(a.first_move_groups, (std::vector<int>{3, 3, 3, 4, 7}));
         }},
        {"AAIV", [](const board_state& b, const analysis& a) {
             // One way through, six groups of three; the last holds both dot edges,
             // the middle column's 15 turned over onto the bottom tile's freed centre.
             EXPECT_EQ(a.clearings, 1u);
             EXPECT_EQ(a.first_flips, 6);
             EXPECT_EQ(a.first_flips_clearable, 1);
             EXPECT_EQ(a.first_move_groups, std::vector<int>(6, 3));
             ASSERT_EQ(a.solution.size(), 6u);
             board_state s = b;
             for (std::size_t k = 0; k + 1 < a.solution.size(); ++k) ASSERT_TRUE(levels::commit_flip(s, a.solution[k]));
             const flip& f = a.solution.back();
             swap_cells(s, f.row1, f.col1, f.row2, f.col2);
             int dots = 0;
             for (const match_record& r : detect_matches(s))
                 for (int v : {r.l, r.t, r.r, r.b}) dots += color_is_dot(v) ? 1 : 0;
             EXPECT_EQ(dots, 2);
         }},
        {"AAFV", [](const board_state& b, const analysis& a) {
             // The dots hold the whole block back at the start (without them its nine
             // 10s would stand as a group); one way through, the ten 10s last.
             EXPECT_EQ(detect_matches(b, true).size(), 9u);
             EXPECT_EQ(a.clearings, 1u);
             EXPECT_EQ(a.first_flips, 9);
             EXPECT_EQ(a.first_flips_clearable, 1);
             EXPECT_EQ(a.first_move_groups, (std::vector<int>{3, 3, 6, 10}));
         }},
        {"AAIX", [](const board_state& b, const analysis& a) {
             // Mirrored edge for edge; every tile stands in a group, so each of the 40
             // flips commits, and only one of them leaves the board clearable.
             for (int i = 1; i <= b.num_rows; ++i)
                 for (int j = 1; j <= b.num_cols; ++j)
                     for (int k = 1; k <= b.depth; ++k)
                         for (int e = 0; e < 4; ++e)
                             EXPECT_EQ(b.edge(i, j, k, e), b.edge(i, b.num_cols + 1 - j, k, e % 2 ? e : 2 - e));
             EXPECT_EQ(detect_matches(b).size(), 25u);
             EXPECT_EQ(a.first_flips, 40);
             EXPECT_EQ(a.first_flips_clearable, 1);
             // The first flip of a clearing takes the outer rings off the fixed tiles at
             // the ends of the fourth row: they no longer flip with any neighbour.
             ASSERT_FALSE(a.solution.empty());
             board_state s = b;
             ASSERT_TRUE(levels::commit_flip(s, a.solution.front()));
             for (int j : {2, 4}) {
                 EXPECT_TRUE(ring_is_fixed(s, 4, j, 1));
                 for (const auto& [di, dj] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}})
                     EXPECT_FALSE(tiles_swappable(s, 4, j, 4 + di, j + dj));
             }
         }},
        {"AAHV", [](const board_state& b, const analysis&) {
             // 34 flips between side-by-side tiles; the 6 that involve a one-ring fixed
             // tile are refused.
             int pairs = 0, refused = 0;
             for (const flip& f : levels::all_flips(b)) {
                 if (tile_is_empty(b, f.row1, f.col1) || tile_is_empty(b, f.row2, f.col2)) continue;
                 ++pairs;
                 auto one_ring_fixed = [&](int i, int j) {
                     return get_tile_depth(b, i, j) == 1 && ring_is_fixed(b, i, j, 1);
                 };
                 if (one_ring_fixed(f.row1, f.col1) || one_ring_fixed(f.row2, f.col2)) {
                     ++refused;
                     EXPECT_FALSE(tiles_swappable(b, f.row1, f.col1, f.row2, f.col2));
                 }
             }
             EXPECT_EQ(pairs, 34);
             EXPECT_EQ(refused, 6);
             // Every dot edge on a top or bottom side; at the start equal dots face each
             // other only at the three joins of the run in the last column, and the run's
             // foot carries its lower dot on the border.
             int joins = 0;
             for (int i = 1; i <= b.num_rows; ++i)
                 for (int j = 1; j <= b.num_cols; ++j)
                     for (int k = 1; k <= b.depth; ++k) {
                         EXPECT_FALSE(color_is_dot(b.edge(i, j, k, 0)) || color_is_dot(b.edge(i, j, k, 2)));
                         const int down = b.edge(i, j, 1, 3);
                         if (k == 1 && i < b.num_rows && color_is_dot(down) && down == b.edge(i + 1, j, 1, 1)) {
                             ++joins;
                             EXPECT_EQ(j, b.num_cols);
                         }
                     }
             EXPECT_EQ(joins, 3);
             EXPECT_TRUE(color_is_dot(b.edge(b.num_rows, b.num_cols, 1, 3)));
         }},
        {"AAIY", [](const board_state& b, const analysis& a) {
             // Two clearings of six flips from one opening flip of eleven; in the clearing a
             // flip against a fixed-centre tile splits the solid 3, so that colour 3 then
             // stands on three tiles.
             EXPECT_EQ(a.clearings, 2u);
             EXPECT_EQ(a.longest, a.fewest);
             EXPECT_EQ(a.first_flips, 11);
             EXPECT_EQ(a.first_flips_clearable, 1);
             auto tiles_of_3 = [](const board_state& s) {
                 int n = 0;
                 for (int i = 1; i <= s.num_rows; ++i)
                     for (int j = 1; j <= s.num_cols; ++j) {
                         bool has = false;
                         for (int k = 1; k <= s.depth; ++k) has = has || (!ring_is_empty(s, i, j, k) && s.edge(i, j, k, 0) % 20 == 3);
                         n += has ? 1 : 0;
                     }
                 return n;
             };
             EXPECT_EQ(tiles_of_3(b), 2);
             board_state s = b;
             bool split = false;
             for (const flip& f : a.solution) {
                 const bool fixed_tile = ring_is_fixed(s, f.row1, f.col1, 2) || ring_is_fixed(s, f.row2, f.col2, 2);
                 ASSERT_TRUE(levels::commit_flip(s, f));
                 split = split || (fixed_tile && tiles_of_3(s) == 3);
             }
             EXPECT_TRUE(split);
         }},
        {"AAHU", [](const board_state& b, const analysis& a) {
             // Two clearings, both of six flips, from two of the three opening flips; each
             // colour leaves in one group.
             EXPECT_EQ(a.clearings, 2u);
             EXPECT_EQ(a.longest, a.fewest);
             EXPECT_EQ(a.first_flips, 3);
             EXPECT_EQ(a.first_flips_clearable, 2);
             EXPECT_EQ(rings_by_colour(b), (std::map<int, std::vector<int>>{
                                               {3, {0, 3}}, {5, {7, 3}}, {6, {1, 3}}, {7, {3, 1}}, {9, {3, 1}}, {12, {3, 2}}, {14, {2, 1}}}));
             EXPECT_EQ(matched_by_colour(b, a.solution),
                       (std::map<int, int>{{3, 3}, {5, 7}, {6, 3}, {7, 3}, {9, 3}, {12, 3}, {14, 3}}));
             // In the corner block every dot faces a dot of the other dot colour.
             int block_dots = 0;
             for (int i = 1; i <= 2; ++i)
                 for (int j = 1; j <= 2; ++j) {
                     const int r = b.edge(i, j, 1, 2), l = b.edge(i, j + 1, 1, 0);
                     ASSERT_TRUE(color_is_dot(r) && color_is_dot(l)) << i << "," << j;
                     EXPECT_EQ(r % 20, 5);
                     EXPECT_EQ(l % 20, 5);
                     EXPECT_EQ(display_color2(r) + display_color2(l), 5) << i << "," << j;
                     block_dots += 2;
                 }
             EXPECT_EQ(block_dots, 8);
             // Of the 23 flips between two tiles only the two with the fixed one-ring tile
             // are refused.
             int pairs = 0, refused = 0;
             for (const flip& f : levels::all_flips(b)) {
                 if (tile_is_empty(b, f.row1, f.col1) || tile_is_empty(b, f.row2, f.col2)) continue;
                 ++pairs;
                 if (!tiles_swappable(b, f.row1, f.col1, f.row2, f.col2)) {
                     ++refused;
                     EXPECT_TRUE(ring_is_fixed(b, f.row1, f.col1, 1) || ring_is_fixed(b, f.row2, f.col2, 1));
                 }
             }
             EXPECT_EQ(pairs, 23);
             EXPECT_EQ(refused, 2);
         }},
        {"AAJC", [](const board_state& b, const analysis& a) {
             // One way through, from one of four opening flips.
             EXPECT_EQ(a.clearings, 1u);
             EXPECT_EQ(a.longest, a.fewest);
             EXPECT_EQ(a.first_flips, 4);
             EXPECT_EQ(a.first_flips_clearable, 1);
             // Rows 2 to 4 full, two tiles in the first row and one in the fifth.
             for (int i = 1; i <= b.num_rows; ++i) {
                 int n = 0;
                 for (int j = 1; j <= b.num_cols; ++j) n += tile_is_empty(b, i, j) ? 0 : 1;
                 EXPECT_EQ(n, i == 1 ? 2 : i == 5 ? 1 : 5) << "row " << i;
             }
             EXPECT_EQ(rings_by_colour(b), (std::map<int, std::vector<int>>{{2, {3, 3, 1}},
                                                                            {7, {3, 3, 3}},
                                                                            {9, {5, 4, 3}},
                                                                            {10, {4, 4, 4}},
                                                                            {12, {2, 3, 4}},
                                                                            {14, {1, 1, 3}}}));
             std::map<std::string, int> kinds;
             for (int i = 1; i <= b.num_rows; ++i)
                 for (int j = 1; j <= b.num_cols; ++j) {
                     if (tile_is_empty(b, i, j)) continue;
                     const int o = b.edge(i, j, 1, 0) % 20, m = b.edge(i, j, 2, 0) % 20, c = b.edge(i, j, 3, 0) % 20;
                     ++kinds[o == m && m == c ? "solid" : m == c ? "outer" : o == m ? "centre" : o == c ? "middle" : "three"];
                 }
             EXPECT_EQ(kinds, (std::map<std::string, int>{{"solid", 12}, {"outer", 2}, {"centre", 3}, {"three", 1}}));
             // Every fixed ring lies inside; each dot of a fixed middle ring has an equal dot
             // on the facing edge of its neighbour's outer ring.
             int dotted_fixed = 0;
             for (int i = 1; i <= b.num_rows; ++i)
                 for (int j = 1; j <= b.num_cols; ++j) {
                     if (tile_is_empty(b, i, j)) continue;
                     EXPECT_FALSE(ring_is_fixed(b, i, j, 1)) << i << "," << j;
                     for (int e = 0; e < 4; ++e) {
                         const int v = b.edge(i, j, 2, e);
                         if (!color_is_dot(v)) continue;
                         ++dotted_fixed;
                         EXPECT_TRUE(ring_is_fixed(b, i, j, 2));
                         const int ni = i + (e == 1 ? -1 : e == 3 ? 1 : 0), nj = j + (e == 0 ? -1 : e == 2 ? 1 : 0);
                         EXPECT_EQ(b.edge(ni, nj, 1, (e + 2) % 4), v) << i << "," << j;
                     }
                 }
             EXPECT_EQ(dotted_fixed, 2);
         }},
        {"AAIQ", [](const board_state& b, const analysis& a) {
             // Holes only in the middle of the fourth row; colour 5 on twelve tiles,
             // mostly as outer rings over other colours.
             for (int i = 1; i <= b.num_rows; ++i)
                 for (int j = 1; j <= b.num_cols; ++j) EXPECT_EQ(tile_is_empty(b, i, j), i == 4 && (j == 2 || j == 3));
             EXPECT_EQ(rings_by_colour(b), (std::map<int, std::vector<int>>{
                                               {1, {6, 8, 6}}, {5, {9, 5, 4}}, {9, {4, 6, 6}}, {13, {3, 2, 4}}, {15, {4, 5, 6}}}));
             std::map<std::string, int> kinds;
             for (int i = 1; i <= b.num_rows; ++i)
                 for (int j = 1; j <= b.num_cols; ++j) {
                     if (tile_is_empty(b, i, j)) continue;
                     const int o = b.edge(i, j, 1, 0) % 20, m = b.edge(i, j, 2, 0) % 20, c = b.edge(i, j, 3, 0) % 20;
                     ++kinds[o == m && m == c ? "solid" : m == c ? "outer" : o == m ? "centre" : o == c ? "middle" : "three"];
                 }
             EXPECT_EQ(kinds, (std::map<std::string, int>{{"solid", 14}, {"outer", 9}, {"centre", 2}, {"three", 1}}));
             EXPECT_EQ(matched_by_colour(b, a.solution), (std::map<int, int>{{1, 9}, {5, 12}, {9, 6}, {13, 6}, {15, 6}}));
         }},
        {"AAJD", [](const board_state& b, const analysis& a) {
             // Down each upper column a chain of three solid tiles of one dot kind: a
             // bottom dot in the first row, top and bottom dots below, equal across both
             // joins, the lowest facing a plain tile of another colour.
             std::set<int> kinds;
             for (int j : {1, 3, 5}) {
                 const int v = b.edge(1, j, 1, 3);
                 ASSERT_TRUE(color_is_dot(v)) << "column " << j;
                 kinds.insert(v);
                 for (int i = 1; i <= 3; ++i) {
                     EXPECT_EQ(b.edge(i, j, 2, 0), v % 20) << i << "," << j;
                     EXPECT_EQ(b.edge(i, j, 1, 1), i == 1 ? v % 20 : v) << i << "," << j;
                     EXPECT_EQ(b.edge(i, j, 1, 3), v) << i << "," << j;
                 }
                 EXPECT_EQ(b.edge(4, j, 1, 1), b.edge(4, j, 1, 0));
                 EXPECT_NE(b.edge(4, j, 1, 1), v % 20);
             }
             EXPECT_EQ(kinds, (std::set<int>{20 * 9 + 12, 20 * 14 + 7, 20 * 11 + 3}));
             // The three other dots: a colour-3 outer ring's top in the fourth row facing
             // an empty place, and two centres' bottoms in the fifth row under 6s.
             std::multiset<std::vector<int>> others;
             for (int i = 4; i <= b.num_rows; ++i)
                 for (int j = 1; j <= b.num_cols; ++j)
                     for (int k = 1; k <= b.depth; ++k)
                         for (int e = 0; e < 4; ++e)
                             if (color_is_dot(b.edge(i, j, k, e))) {
                                 others.insert({i, k, e, b.edge(i, j, k, e), k == 1 ? tile_is_empty(b, i - 1, j) : b.edge(i, j, 1, 0)});
                             }
             EXPECT_EQ(others, (std::multiset<std::vector<int>>{
                                   {4, 1, 1, 20 * 11 + 3, 1}, {5, 2, 3, 20 * 9 + 12, 6}, {5, 2, 3, 20 * 14 + 7, 6}}));
             EXPECT_EQ(rings_by_colour(b),
                       (std::map<int, std::vector<int>>{{3, {11, 7}}, {6, {3, 0}}, {7, {5, 8}}, {11, {2, 3}}, {12, {5, 8}}}));
             EXPECT_EQ(matched_by_colour(b, a.solution), (std::map<int, int>{{3, 11}, {6, 3}, {7, 8}, {11, 3}, {12, 9}}));
             EXPECT_EQ(a.longest, a.fewest);
         }},
        {"AAJV", [](const board_state& b, const analysis&) {
             // Left, 12 on every other place but two; right, bands of 9/13, 10/11, 9/13.
             int off = 0;
             for (int i = 1; i <= 6; ++i)
                 for (int j = 1; j <= 4; ++j) off += (b.edge(i, j, 1, 0) == 12) != ((i + j) % 2 == 0);
             EXPECT_EQ(off, 2);
             for (int i = 1; i <= 6; ++i)
                 for (int j = 6; j <= 8; ++j) {
                     const int c = b.edge(i, j, 1, 0);
                     EXPECT_TRUE(i == 3 || i == 4 ? c == 10 || c == 11 : c == 9 || c == 13) << i << "," << j;
                     if (j < 8) {
                         EXPECT_NE(c, b.edge(i, j + 1, 1, 0)) << i << "," << j;
                     }
                     if (i != 2 && i != 4 && i < 6) {
                         EXPECT_NE(c, b.edge(i + 1, j, 1, 0)) << i << "," << j;
                     }
                 }
             // The three 12s at the top right of the left block stand at the start.
             std::set<std::pair<int, int>> standing;
             for (const match_record& m : detect_matches(b)) standing.insert({m.row, m.col});
             const std::set<std::pair<int, int>> corner{{1, 3}, {1, 4}, {2, 4}};
             EXPECT_EQ(standing, corner);
             // So every flip that leaves them standing commits.
             for (const flip& f : levels::all_flips(b)) {
                 if (corner.count({f.row1, f.col1}) || corner.count({f.row2, f.col2})) continue;
                 board_state s = b;
                 EXPECT_EQ(levels::commit_flip(s, f), tiles_swappable(b, f.row1, f.col1, f.row2, f.col2));
             }
             // The right block cannot be cleared by flips of its own; one of its flips
             // that forms nothing, made on the standing 12s, and three more clear it.
             const std::vector<board_state> blocks = levels::board_blocks(b);
             ASSERT_EQ(blocks.size(), 2u);
             EXPECT_EQ(levels::analyse(blocks[1]).fewest, -1);
             int openings = 0;
             for (const flip& f : levels::all_flips(b)) {
                 if (f.col1 < 6) continue;
                 board_state s = b;
                 swap_cells(s, f.row1, f.col1, f.row2, f.col2);
                 if (detect_matches(s).size() != 3u) continue;
                 s = b;
                 ASSERT_TRUE(levels::commit_flip(s, f));
                 if (levels::analyse(levels::board_blocks(s)[1]).fewest == 3) ++openings;
             }
             EXPECT_GE(openings, 1);
         }},
        {"AAJW", [](const board_state& b, const analysis& a) {
             // One way through, eight flips; the I's first and the n's first form
             // nothing and commit on the 13s the letter before left standing.
             EXPECT_EQ(a.clearings, 1u);
             EXPECT_EQ(a.longest, a.fewest);
             EXPECT_EQ(a.first_flips, 10);
             EXPECT_EQ(a.first_flips_clearable, 1);
             EXPECT_EQ(b.edge(4, 1, 2, 0), 13);
             EXPECT_EQ(b.edge(1, 5, 2, 0), 13);
             std::vector<int> on_standing;
             board_state s = b;
             for (std::size_t k = 0; k < a.solution.size(); ++k) {
                 const flip& f = a.solution[k];
                 const std::size_t standing = detect_matches(s).size();
                 board_state t = s;
                 swap_cells(t, f.row1, f.col1, f.row2, f.col2);
                 if (standing > 0 && detect_matches(t).size() == standing) on_standing.push_back(f.col1);
                 ASSERT_TRUE(levels::commit_flip(s, f));
             }
             EXPECT_EQ(on_standing, (std::vector<int>{5, 7}));
         }},
    };
    return m;
}

class level_play : public ::testing::TestWithParam<level_row> {};

TEST_P(level_play, PlaysAsDesigned) {
    const level_row& r = GetParam();
    const board_state b = load(r.name);
    ASSERT_EQ(b.cells.size(), b.cell_count());
    if (r.adventure) {
        // Adventure boards refill from their supply: nothing to solve, but no group
        // may stand at the start (checked with the file's rules above).
        SUCCEED();
        return;
    }
    if (r.open || r.fewest_bound) {
        bool exhausted = false;
        const auto c = levels::find_clearing(b, 20'000'000, &exhausted);
        ASSERT_FALSE(exhausted) << "the search for a clearing ran out of room";
        ASSERT_TRUE(c.has_value()) << "cannot be cleared";
        // Replaying the clearing by the game's commit rule empties the board.
        board_state s = b;
        for (const flip& f : *c) ASSERT_TRUE(levels::commit_flip(s, f));
        EXPECT_TRUE(is_board_clear(s));
        if (r.fewest_bound) {
            // Blocks that share no flip: the flips each takes alone add up to a bound,
            // proven block by block; the search over the whole board only when short.
            if (levels::fewest_lower_bound(b, r.fewest) < r.fewest) {
                const int fewest = levels::fewest_moves(b, 20'000'000);
                ASSERT_NE(fewest, -2) << "the search for the fewest flips ran out of room";
                EXPECT_GE(fewest, r.fewest);
            }
            auto it = play_checks().find(r.name);
            if (it != play_checks().end()) it->second(b, analysis{});
        }
        return;
    }
    const analysis a = levels::analyse(b);
    ASSERT_TRUE(a.complete) << "the exhaustive search ran out of room";
    EXPECT_FALSE(a.cycle);
    EXPECT_EQ(a.fewest, r.fewest) << "fewest committing flips";
    board_state s = b;
    for (const flip& f : a.solution) ASSERT_TRUE(levels::commit_flip(s, f));
    EXPECT_TRUE(is_board_clear(s));
    auto it = play_checks().find(r.name);
    if (it != play_checks().end()) it->second(b, a);
}

INSTANTIATE_TEST_SUITE_P(Campaign, level_play, ::testing::ValuesIn(table()), row_name);

// The table itself: one line for each name of the campaign list and of the adventure
// levels, and no other; the adventure flag on the adventure levels only.
TEST(LevelTable, HoldsEveryCampaignAndAdventureLevelOnce) {
    const std::vector<std::string>& campaign = campaign_levels(campaign_platform::desktop);
    std::multiset<std::string> want(campaign.begin(), campaign.end());
    want.insert(adventure_level_names().begin(), adventure_level_names().end());
    std::multiset<std::string> have;
    for (const level_row& r : table()) {
        have.insert(r.name);
        EXPECT_EQ(r.adventure, r.position == 0) << r.name;
    }
    EXPECT_EQ(have, want);
    EXPECT_EQ(table().size(), 129u);
}

// The level designer builds one design for each of those levels, in order of play.
TEST(LevelDesigns, OneForEachLevelInOrderOfPlay) {
    std::vector<std::string> want = campaign_levels(campaign_platform::desktop);
    want.insert(want.end(), adventure_level_names().begin(), adventure_level_names().end());
    std::vector<std::string> have;
    for (const levels::level_design& d : levels::level_designs()) have.push_back(d.name);
    EXPECT_EQ(have, want);
}

}  // namespace
}  // namespace vt
