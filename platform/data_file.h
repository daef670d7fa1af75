// The data-file text form of records: "return { ... }".
//
// The writer lays a record out exactly as the level files stand: every entry on a
// line of its own, four spaces deeper than its table, followed by a comma; number
// keys in ascending order before name keys in byte order; whole numbers in plain
// digits and other numbers with 14 significant digits (more where 14 would read back
// as a whole number, so that writing what was read gives the same text). Nothing follows the final
// brace.
//
// The reader takes everything the writer writes (and the usual hand-written
// liberties: semicolons, a missing last comma, comments, single quotes, bracketed
// string keys) without evaluating anything. A table whose entries stand without keys
// is a list; one whose entries all carry keys is a keyed table; a table that mixes
// both reads as a keyed table with the bare items under the numbers 1, 2, ...
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_value.h"

namespace vt {

struct data_file_error {
    int line = 0;    // from 1
    int column = 0;  // from 1, in bytes
    std::string message;

    // "line 3, column 14: expected '=' after the key"
    std::string to_string() const;
};

struct data_file_result {
    data_value value;
    std::optional<data_file_error> error;

    bool ok() const { return !error.has_value(); }
    explicit operator bool() const { return ok(); }
};

// The largest text and the deepest nesting of tables the reader takes; beyond them
// the text reads as damaged.
inline constexpr std::size_t max_data_text_bytes = std::size_t(64) << 20;
inline constexpr int max_data_depth = 200;

// Reads data-file text. The leading "return" may be left out.
data_file_result parse_data_file(std::string_view text);

// Writes "return " and the value in the data-file form.
std::string write_data_file(const data_value& value);

// Writes one value as it stands after " = " at the given indentation (no "return").
void write_data_value(std::string& out, const data_value& value, int indent = 0);

// A number as the data-file form writes it: whole numbers in plain digits, others
// with printf's "%.14g". Infinities are written 1e999 and -1e999, NaN as 0/0, which
// the reader takes back.
std::string format_data_number(double d);

// Whether a key can stand bare: letters, digits and underscores, not starting with a
// digit, and not a reserved word of the form.
bool is_plain_name(std::string_view s);

}  // namespace vt
