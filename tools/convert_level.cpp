#include "tools/convert_level.h"

#include <algorithm>
#include <cstdint>

namespace vt {

namespace {

// Item n (from 1) of a list, or the entry under the number n of a keyed table.
const data_value& item(const data_value& v, std::int64_t n) {
    if (v.is_list()) return v.at(static_cast<std::size_t>(n - 1));
    return v.get(static_cast<double>(n));
}

// Board sizes are counts: anything but a sensible whole number reads as 0.
std::int64_t count_field(const data_value& state, const char* key) {
    std::int64_t n = state[key].as_int(0);
    return std::clamp<std::int64_t>(n, 0, 10000);
}

}  // namespace

void convert_level(data_value& state) {
    if (!state.is_table()) return;

    // The earliest form: one code per ring stands for its four edges.
    if (!state.has("version") && state.has("rows") && !state.has("cells")) {
        const data_value rows = state["rows"];
        std::int64_t num_rows = count_field(state, "num_rows");
        std::int64_t num_cols = count_field(state, "num_cols");
        std::int64_t depth = count_field(state, "depth");
        data_list cells;
        cells.reserve(static_cast<std::size_t>(std::min<std::int64_t>(num_rows * num_cols * depth * 4, 1 << 20)));
        for (std::int64_t i = 1; i <= num_rows; ++i) {
            const data_value& row = item(rows, i);
            for (std::int64_t j = 1; j <= num_cols; ++j) {
                const data_value& colors = item(row, j)["colors"];
                for (std::int64_t k = 1; k <= depth; ++k) {
                    const data_value& code = item(colors, k);
                    data_value edge = code.is_number() ? code : data_value(0);
                    for (int e = 0; e < 4; ++e) cells.push_back(edge);
                }
            }
        }
        state.set("version", 1);
        state.erase("rows");
        state.set("cells", data_value(std::move(cells)));
    }

    // Version 1: fixed edges (and every other code above 100) moved up by 1520.
    const data_value& version = state["version"];
    if (version.is_number() && version.as_number() == 1) {
        if (state["cells"].is_list()) {
            for (data_value& v : state.field("cells").items())
                if (v.is_number() && v.as_number() > 100) v = data_value(v.as_number() + 1520);
        }
        state.set("version", 2);
    }
}

}  // namespace vt
