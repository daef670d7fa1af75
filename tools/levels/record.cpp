#include "tools/levels/record.h"

#include <utility>
#include <vector>

namespace vt::levels {

namespace {

// A negative freq leaves the key out altogether: counter(5, 25) holds just color and count, while
// counter(5, 25, 1) also carries freq.
data_value counter(int color, int count, int freq = -1) {
    data_value e = data_value::make_table();
    e.set("color", color);
    e.set("count", count);
    if (freq >= 0) e.set("freq", freq);
    return e;
}

// Exact names only: any other level, the empty name included, gets colours 51 and 52 instead of 11
// and 12.
bool is_adventure(const std::string& level) { return level == "AAFN" || level == "AAFO" || level == "AAFP"; }

// Start counts of form A by colour (the last two colours differ between campaign and
// adventure records).
int a_count(int c) {
    if (c <= 4) return 0;
    if (c <= 6) return 25;
    if (c <= 8) return 100;
    if (c == 9) return 114;
    if (c == 10) return 178;
    if (c == 11 || c == 51) return 250;
    // Colours 12 and 52 both end here, as 11 and 51 share 250 above, so the two pairs differ in
    // their keys and not in their figures.
    return 450;
}
int a_freq(int c) {
    if (c <= 6) return 1;
    if (c <= 8) return 4;
    if (c == 9) return 64;
    return 128;
}

}  // namespace

data_value snapshot_picker(const std::string& form, const std::string& level) {
    data_value cp = data_value::make_table();
    cp.set("bag", data_value::make_list());
    data_value counters = data_value::make_list();
    if (form == "A") {
        std::vector<int> order;
        if (level == "AAFN")
            order = {1, 4, 3, 2, 5, 6, 7, 8};
        else if (level == "AAFO" || level == "AAFP")
            order = {2, 1, 3, 4, 6, 5, 8, 7};
        else if (level == "AAFQ")
            order = {2, 4, 1, 3, 6, 5, 8, 7};
        else
            order = {3, 2, 4, 1, 5, 6, 8, 7};
        order.push_back(9);
        order.push_back(10);
        if (is_adventure(level)) {
            order.push_back(11);
            order.push_back(12);
        } else {
            order.push_back(51);
            order.push_back(52);
        }
        for (int c : order) counters.push_back(counter(c, a_count(c)));
    } else if (form == "B") {
        const int rows[12][3] = {{5, 0, 1},    {3, 0, 1},     {11, 0, 1},     {4, 0, 1},
                                 {6, 25, 1},   {9, 25, 1},    {7, 100, 4},    {10, 100, 4},
                                 {12, 114, 64}, {2, 178, 128}, {21, 250, 128}, {22, 450, 128}};
        for (const auto& r : rows) counters.push_back(counter(r[0], r[1], r[2]));
    } else if (form == "C") {
        const int rows[10][3] = {{5, 0, 1},  {3, 0, 1},   {11, 0, 1},   {4, 0, 1},    {9, 25, 1},
                                 {6, 25, 1}, {7, 100, 4}, {10, 100, 6}, {12, 150, 64}, {2, 200, 128}};
        for (const auto& r : rows) counters.push_back(counter(r[0], r[1], r[2]));
    } else {
        // The ten-counter forms without freq: colours 1, 4, 3, 2, 6, 5, 7, 8, 9, 10.
        int counts[6] = {0, 0, 0, 0, 0, 0};
        if (form == "P49") {
            const int c[6] = {49, 49, 102, 102, 162, 226};
            std::copy(c, c + 6, counts);
        } else if (form == "P81") {
            const int c[6] = {81, 81, 166, 166, 226, 290};
            std::copy(c, c + 6, counts);
        } else {
            // Any form not tested above gets these figures, so level_record filters out the empty
            // form before calling.
            const int c[6] = {200, 200, 404, 404, 464, 528};
            std::copy(c, c + 6, counts);
        }
        const int colors[10] = {1, 4, 3, 2, 6, 5, 7, 8, 9, 10};
        // The first four colours start at 0 and the other six take counts in order: for P49, i = 4
        // gives colour 6 the count 49, and i = 9 gives colour 10 the count 226.
        for (int i = 0; i < 10; ++i) counters.push_back(counter(colors[i], i < 4 ? 0 : counts[i - 4]));
    }
    cp.set("counters", std::move(counters));
    return cp;
}

data_value snapshot_params(const std::string& level) {
    data_value p = data_value::make_table();
    std::vector<int> keys = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (is_adventure(level)) {
        keys.push_back(11);
        keys.push_back(12);
    } else {
        keys.push_back(51);
        keys.push_back(52);
    }
    for (int c : keys) {
        data_value e = data_value::make_table();
        e.set("freq", a_freq(c));
        e.set("start", a_count(c));
        // Keyed by the colour as a number, not by position, since the keys jump from 10 to 51
        // outside adventure levels.
        p.set(static_cast<double>(c), std::move(e));
    }
    return p;
}

data_value level_record(const board_state& b, const record_options& opt) {
    data_value v = data_value::make_table();
    data_value cells = data_value::make_list();
    for (edge_value c : b.cells) cells.push_back(c);
    v.set("cells", std::move(cells));
    if (!opt.snapshot.empty()) v.set("color_picker", snapshot_picker(opt.snapshot, b.name));
    if (opt.snapshot == "A") v.set("color_picker_params", snapshot_params(b.name));
    v.set("depth", b.depth);
    v.set("match_sz", 3);
    v.set("mode", board_mode_name(b.mode));
    v.set("name", b.name);
    v.set("num_cols", b.num_cols);
    v.set("num_rows", b.num_rows);
    v.set("undo_stack", data_value::make_list());
    v.set("version", 2);
    if (opt.geometry) {
        v.set("board_w", 360);
        v.set("board_h", 360);
        v.set("tile_d", 25);
        v.set("tile_r", 360.0 / 14.0);
    }
    return v;
}

}  // namespace vt::levels
