// The interface texts of one language, keyed by name ("resume", "Jan", "inf_tutorial1").
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_value.h"

namespace vt {

struct string_table {
    std::map<std::string, std::string, std::less<>> texts;

    // The text under a key; "" for a key the table lacks.
    const std::string& operator[](std::string_view key) const;
    bool has(std::string_view key) const { return texts.find(key) != texts.end(); }
    std::size_t size() const { return texts.size(); }
    // Writes every entry of `over` into this table (an empty text included).
    void merge_from(const string_table& over);
};

// The table held by a record of a string-table data file: every name-keyed entry whose
// value is a string. Other entries are not texts and are left out.
string_table string_table_from_record(const data_value& record);

// Loads the data file "strings_" + tag. Nothing when there is none or it does not
// read; the data-file loader's reason then goes to `error` when given.
std::optional<string_table> load_string_table(std::string_view tag, std::string* error = nullptr);

// Reads "strings_" + tag + ".dat" straight from a folder, as the build's tools read the
// source tables. Nothing when it cannot be read or parsed; the reason goes to `error`.
std::optional<string_table> read_string_table_in(const std::string& folder, std::string_view tag,
                                                 std::string* error = nullptr);

// The table that the game shows for a tag: the English table with the tag's table
// written over it ("en" itself as loaded). A tag without a table gives English.
string_table load_merged_strings(std::string_view tag);

}  // namespace vt
