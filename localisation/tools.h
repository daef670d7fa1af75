// The work of the localisation tools, kept apart from their command lines so that
// tests can run it on tables of their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/string_table.h"

namespace vt {

// Finds a language's table by tag; nothing when it has none.
using string_table_loader = std::function<std::optional<string_table>(std::string_view tag)>;

// The tags of a joined language list: every maximal run of ASCII letters and hyphens.
std::vector<std::string> split_language_list(std::string_view joined);

// One line per English key that some translation in `supported` lacks:
// "new (de,fr,)   NEW". "en" and "en-US" are skipped, "en-GB" is read but never
// reported, and the keys website, digits, currencies and punct are not asked for.
// Lines stand in the English table's key order. Nothing (and `missing_tag` set) when a
// listed table does not exist.
std::optional<std::vector<std::string>> missing_translation_lines(std::string_view supported,
                                                                  const string_table& english,
                                                                  const string_table_loader& load,
                                                                  std::string* missing_tag = nullptr);

}  // namespace vt
