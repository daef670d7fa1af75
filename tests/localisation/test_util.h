// Helpers shared by the localisation tests.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "localisation/string_table.h"
#include "platform/data_file.h"
#include "platform/data_files.h"

namespace vt::test {

// Supplies the localisation tests with the expected language tags, with tables read from a chosen
// folder, and with a way to run the tools as programs. The tag list is written out here apart from
// the game's own list, so a new language has to be added in both. Folder paths come from macros
// that the build must define.
inline const std::vector<std::string>& all_tags() {
    static const std::vector<std::string> tags = {"en", "en-GB", "de", "nl", "fr", "es", "pt-PT", "pt-BR",
                                                  "it", "el", "ru", "zh-Hans", "zh-Hant", "ja", "ko"};
    return tags;
}

inline std::vector<std::string> translations() {
    std::vector<std::string> t;
    for (const auto& tag : all_tags())
        if (tag != "en" && tag != "en-GB") t.push_back(tag);
    return t;
}

// Reads a table straight from a folder (not through the data roots).
inline std::optional<string_table> table_in(const std::string& folder, const std::string& tag) {
    // A missing file and one that fails to parse both end as nullopt, so callers cannot tell them
    // apart.
    auto text = read_file_text(folder + "/strings_" + tag + ".dat");
    if (!text) return std::nullopt;
    auto r = parse_data_file(*text);
    if (!r.ok()) return std::nullopt;
    return string_table_from_record(r.value);
}

inline std::string source_tables() { return std::string(VT_SOURCE_DIR) + "/localisation"; }
inline std::string fixtures() { return std::string(VT_TEST_DATA_DIR) + "/fixtures"; }

struct run_result {
    // Stays -1 when the command could not be started or did not exit normally.
    int status = -1;
    std::string out;
};

// Runs a command line, keeping its standard output (and standard error when asked).
inline run_result run(const std::string& command, bool with_stderr = false) {
    run_result r;
    std::string cmd = command + (with_stderr ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    // pclose returns a wait status, not the exit code; a program that exits with 1 must be
    // unpacked to give 1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline std::string tool(const std::string& name) { return std::string(VT_TOOL_DIR) + "/" + name; }

}  // namespace vt::test
