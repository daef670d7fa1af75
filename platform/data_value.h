// The value model of the game's records and data files.
//
// A value is nil, a boolean, a number (whole or not), a string, a list (items at
// positions 1..n, written without keys) or a keyed table (entries keyed by a name
// or by a number). Lists and keyed tables are kept apart: a keyed table whose keys
// happen to be 1..n stays a keyed table, so it is written back the way it was read.
//
// Values are plain values: copying one copies the whole tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vt {

class data_value;
struct keyed_table;

using data_list = std::vector<data_value>;

class data_value {
public:
    enum class kind : std::uint8_t { nil, boolean, number, string, list, table };

    data_value() = default;
    data_value(std::nullptr_t) {}
    data_value(bool b) : kind_(kind::boolean), b_(b) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    data_value(T i) : kind_(kind::number), whole_(true), i_(static_cast<std::int64_t>(i)) {}
    // Doubles holding a whole value in the 64-bit range are kept as whole numbers.
    data_value(double d);
    data_value(float f) : data_value(static_cast<double>(f)) {}
    data_value(std::string s);
    data_value(std::string_view s) : data_value(std::string(s)) {}
    data_value(const char* s) : data_value(std::string(s)) {}
    data_value(data_list items);
    data_value(keyed_table table);

    data_value(const data_value& o);
    data_value(data_value&& o) noexcept;
    data_value& operator=(const data_value& o);
    data_value& operator=(data_value&& o) noexcept;
    ~data_value();

    static data_value make_list();
    static data_value make_table();

    kind type() const { return kind_; }
    bool is_nil() const { return kind_ == kind::nil; }
    bool is_bool() const { return kind_ == kind::boolean; }
    bool is_number() const { return kind_ == kind::number; }
    // A number with no fractional part (also large whole doubles beyond 64 bits).
    bool is_whole() const;
    bool is_string() const { return kind_ == kind::string; }
    bool is_list() const { return kind_ == kind::list; }
    bool is_table() const { return kind_ == kind::table; }

    // Scalars with defaults: a value of another kind gives the default.
    bool as_bool(bool def = false) const { return kind_ == kind::boolean ? b_ : def; }
    double as_number(double def = 0) const;
    // Whole numbers exactly; other numbers rounded towards zero (clamped to the range).
    std::int64_t as_int(std::int64_t def = 0) const;
    const std::string& as_string() const;  // "" when not a string
    std::string as_string(std::string_view def) const;

    // ---- Keyed tables. Reading an absent key, or reading from a non-table, gives nil.
    const data_value& get(std::string_view name) const;
    const data_value& get(double number_key) const;
    const data_value& operator[](std::string_view name) const { return get(name); }
    const data_value& operator[](const char* name) const { return get(std::string_view(name)); }
    bool has(std::string_view name) const { return !get(name).is_nil(); }
    // Setting turns a nil value into an empty keyed table first; setting nil removes the key.
    data_value& set(std::string_view name, data_value v);
    data_value& set(double number_key, data_value v);
    void erase(std::string_view name);
    void erase(double number_key);
    // The value under a name, created as nil inside a table if absent (turns nil into a table).
    data_value& field(std::string_view name);
    // The table itself; nullptr when this is not a keyed table.
    const keyed_table* table() const;
    keyed_table* table();

    // ---- Lists. `items()` is empty for anything but a list.
    const data_list& items() const;
    data_list& items();  // turns nil into an empty list; other kinds are replaced by an empty list
    // Appends to a list (a nil value becomes a list first).
    void push_back(data_value v);
    // Item at a 0-based index; nil when out of range or not a list.
    const data_value& at(std::size_t index) const;

    // Items of a list, or entries of a keyed table; 0 for scalars.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    friend bool operator==(const data_value& a, const data_value& b);
    friend bool operator!=(const data_value& a, const data_value& b) { return !(a == b); }

private:
    void destroy();
    void copy_from(const data_value& o);
    void move_from(data_value& o) noexcept;

    kind kind_ = kind::nil;
    bool b_ = false;
    bool whole_ = false;  // numbers: i_ holds the value, else d_
    std::int64_t i_ = 0;
    double d_ = 0;
    std::string* s_ = nullptr;
    data_list* l_ = nullptr;
    keyed_table* t_ = nullptr;
};

// A keyed table: number keys and name keys, each kept in their written order
// (number keys ascending, name keys by their bytes). No table the game builds mixes
// both kinds, but a read file may.
struct keyed_table {
    std::map<double, data_value> numbers;
    std::map<std::string, data_value, std::less<>> names;

    std::size_t size() const { return numbers.size() + names.size(); }
    friend bool operator==(const keyed_table& a, const keyed_table& b) {
        return a.numbers == b.numbers && a.names == b.names;
    }
};

// ---- JSON. Objects become name-keyed tables and arrays lists; whole numbers stay
// integers. Number keys are written as their decimal text, and an object key that is
// the plain text of a whole number reads back as a number key. nil becomes null, and
// null read inside an object drops the entry.
nlohmann::json data_to_json(const data_value& v);
// Lists and objects nested deeper than max_json_depth read as nil.
data_value data_from_json(const nlohmann::json& j);
// The deepest nesting of lists and objects that outside JSON text may have.
inline constexpr int max_json_depth = 64;
// Whether JSON text nests no deeper than `limit` (brackets inside strings do not count).
bool json_depth_within(std::string_view text, int limit = max_json_depth);
// The compact JSON text of a value, written directly (no intermediate JSON tree): the
// same document data_to_json(v).dump() gives, with keys in byte order and text that
// is not UTF-8 repaired with U+FFFD. Non-finite numbers are written as null.
std::string data_to_json_text(const data_value& v);
void append_json_text(std::string& out, const data_value& v);
// Hooks so that `nlohmann::json j = value;` and `j.get<data_value>()` work.
void to_json(nlohmann::json& j, const data_value& v);
void from_json(const nlohmann::json& j, data_value& v);

}  // namespace vt
