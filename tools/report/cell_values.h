// The cell-value report: how often each edge value occurs in the campaign's levels.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_value.h"

namespace vt {

// Loads the level record of a name; nothing when there is none.
using level_record_loader = std::function<std::optional<data_value>(const std::string&)>;

// The report's lines: every name in order, then "v: count" for v = 1, 2, ... up to
// the first value that occurs in no level (empty edges are not reported). A name
// without a record is listed and counts nothing (a message goes to standard error).
std::vector<std::string> cell_value_report(const std::vector<std::string>& names,
                                           const level_record_loader& load);

// The same over the level data files of the data roots.
std::vector<std::string> cell_value_report(const std::vector<std::string>& names);

}  // namespace vt
