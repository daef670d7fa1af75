#include "localisation/string_table.h"

#include <string>

#include "platform/data_file.h"
#include "platform/data_files.h"

namespace vt {

const std::string& string_table::operator[](std::string_view key) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    auto it = texts.find(key);
    return it == texts.end() ? empty : it->second;
}

void string_table::merge_from(const string_table& over) {
    for (const auto& [key, text] : over.texts) texts[key] = text;
}

string_table string_table_from_record(const data_value& record) {
    string_table t;
    if (const keyed_table* kt = record.table()) {
        for (const auto& [key, value] : kt->names)
            if (value.is_string()) t.texts.emplace(key, value.as_string());
    }
    return t;
}

std::optional<string_table> load_string_table(std::string_view tag, std::string* error) {
    std::optional<data_value> record = load_data_file("strings_" + std::string(tag), error);
    if (!record) return std::nullopt;
    return string_table_from_record(*record);
}

std::optional<string_table> read_string_table_in(const std::string& folder, std::string_view tag,
                                                 std::string* error) {
    const std::string path = folder + "/strings_" + std::string(tag) + ".dat";
    std::optional<std::string> text = read_file_text(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    data_file_result r = parse_data_file(*text);
    if (!r.ok()) {
        if (error) *error = path + ": " + r.error->to_string();
        return std::nullopt;
    }
    return string_table_from_record(r.value);
}

string_table load_merged_strings(std::string_view tag) {
    // Without an English record the merge starts from an empty table instead of failing.
    string_table english = load_string_table("en").value_or(string_table{});
    if (tag == "en") return english;
    if (std::optional<string_table> lang = load_string_table(tag)) english.merge_from(*lang);
    return english;
}

}  // namespace vt
