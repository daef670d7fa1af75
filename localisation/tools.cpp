/*
 * Compares translations with the English table and reports the gaps as text lines. The tag list is
 * split first, then each compared table adds its tag under the keys it lacks, and a last walk over
 * the English table formats those keys.
 */
#include "localisation/tools.h"

#include <map>

namespace vt {

std::vector<std::string> split_language_list(std::string_view s) {
    std::vector<std::string> tags;
    std::string cur;
    for (char c : s) {
        bool tag_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
        if (tag_char) {
            // A character outside the set ends a tag, so "de, pt-BR" gives "de" and "pt-BR", and
            // the empty run between comma and space adds nothing.
            cur += c;
        } else if (!cur.empty()) {
            tags.push_back(cur);
            cur.clear();
        }
    }
    // The last tag has no separator after it to push it.
    if (!cur.empty()) tags.push_back(cur);
    return tags;
}

std::optional<std::vector<std::string>> missing_translation_lines(std::string_view supported,
                                                                  const string_table& english,
                                                                  const string_table_loader& load,
                                                                  std::string* missing_tag) {
    std::map<std::string, std::vector<std::string>> missing;  // by key, tags in list order
    for (const std::string& tag : split_language_list(supported)) {
        if (tag == "en" || tag == "en-US") continue;
        std::optional<string_table> table = load(tag);
        if (!table) {
            if (missing_tag) *missing_tag = tag;
            return std::nullopt;
        }
        // Skipped after the load, so an absent en-GB table still ends the run with nothing.
        if (tag == "en-GB") continue;
        for (const auto& [key, text] : english.texts) {
            (void)text;
            if (key == "website" || key == "digits" || key == "currencies" || key == "punct") continue;
            if (!table->has(key)) missing[key].push_back(tag);
        }
    }
    std::vector<std::string> lines;
    for (const auto& [key, text] : english.texts) {
        auto it = missing.find(key);
        if (it == missing.end()) continue;
        std::string line = key + " (";
        for (const std::string& tag : it->second) line += tag + ",";
        line += ")   ";
        // Line breaks become spaces so that one key stays on one output line.
        for (char c : text) line += c == '\n' ? ' ' : c;
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace vt
