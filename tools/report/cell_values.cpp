/*
 * Tallies the numbers in the levels' cell lists and returns text lines, names first and counts
 * after. One tally runs across all the names, so a name given twice is counted twice. Messages
 * about missing or unusable records go to standard error and stay out of the returned lines.
 */
#include "tools/report/cell_values.h"

#include <cstdio>

#include "platform/data_files.h"

namespace vt {

std::vector<std::string> cell_value_report(const std::vector<std::string>& names,
                                           const level_record_loader& load) {
    std::vector<std::string> lines;
    std::map<std::int64_t, std::int64_t> counts;
    for (const std::string& name : names) {
        lines.push_back(name);
        std::optional<data_value> rec = load(name);
        if (!rec) {
            std::fprintf(stderr, "cell_values: %s: no level data file, nothing counted\n", name.c_str());
            continue;
        }
        const data_value& cells = rec->get("cells");
        if (!cells.is_list()) {
            std::fprintf(stderr, "cell_values: %s: the record has no cells\n", name.c_str());
            continue;
        }
        for (const data_value& c : cells.items())
            if (c.is_number()) ++counts[c.as_int()];
    }
    char buf[64];
    // The first gap ends the report: counts for 1, 2 and 4 give lines for 1 and 2 only. Zero and
    // negative values are tallied but not printed.
    for (std::int64_t v = 1;; ++v) {
        auto it = counts.find(v);
        if (it == counts.end()) break;
        std::snprintf(buf, sizeof buf, "%lld: %lld", static_cast<long long>(v), static_cast<long long>(it->second));
        lines.emplace_back(buf);
    }
    return lines;
}

std::vector<std::string> cell_value_report(const std::vector<std::string>& names) {
    return cell_value_report(names, [](const std::string& n) { return load_data_file(n); });
}

}  // namespace vt
