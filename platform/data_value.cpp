#include "platform/data_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace vt {

namespace {

// Lookups that find nothing return a reference to this one object, so the result stays valid for
// the rest of the program and lookups can be chained without a check at each step.
const data_value& nil_value() {
    static const data_value nil;
    return nil;
}

const std::string& empty_string() {
    static const std::string s;
    return s;
}

const data_list& empty_list() {
    static const data_list l;
    return l;
}

// 2^63: doubles at or above it do not fit a 64-bit integer.
constexpr double two_pow_63 = 9223372036854775808.0;

// The lower bound is included because -2^63 is itself a 64-bit integer. Code that casts a double
// to int64 tests this first, since the cast is undefined outside the range.
bool fits_int64(double d) { return d >= -two_pow_63 && d < two_pow_63; }

}  // namespace

data_value::data_value(double d) : kind_(kind::number) {
    // A whole double is kept as an integer, so 3.0 and the integer 3 are stored alike and -0.0
    // becomes 0. 2.5 stays a double, and so does 1e19, which is whole but too large.
    if (std::isfinite(d) && std::floor(d) == d && fits_int64(d)) {
        whole_ = true;
        i_ = static_cast<std::int64_t>(d);
    } else {
        d_ = d;
    }
}

// The content moves to the heap and belongs to this value alone until destroy frees it or
// move_from passes it on.
data_value::data_value(std::string s) : kind_(kind::string), s_(new std::string(std::move(s))) {}
data_value::data_value(data_list items) : kind_(kind::list), l_(new data_list(std::move(items))) {}
data_value::data_value(keyed_table table) : kind_(kind::table), t_(new keyed_table(std::move(table))) {}

data_value::data_value(const data_value& o) { copy_from(o); }
data_value::data_value(data_value&& o) noexcept { move_from(o); }

data_value& data_value::operator=(const data_value& o) {
    if (this != &o) {
        // Copying first also means that a failed allocation leaves *this as it was, because
        // nothing has been destroyed yet.
        data_value copy(o);  // o may live inside *this
        destroy();
        move_from(copy);
    }
    return *this;
}

data_value& data_value::operator=(data_value&& o) noexcept {
    if (this != &o) {
        // With v = std::move(v.items()[0]), destroying v first would free the very item being
        // moved. Taking it into a local first keeps it alive.
        data_value moved(std::move(o));  // o may live inside *this
        destroy();
        move_from(moved);
    }
    return *this;
}

data_value::~data_value() { destroy(); }

// Deleting a null pointer does nothing, so all three can be deleted whatever the kind. Clearing
// them and setting nil leaves a state that can be destroyed again or filled by move_from.
void data_value::destroy() {
    delete s_;
    delete l_;
    delete t_;
    s_ = nullptr;
    l_ = nullptr;
    t_ = nullptr;
    kind_ = kind::nil;
}

// Overwrites the pointers without freeing them, so it may run only on a value that owns nothing,
// as in the copy constructor. Lists and tables are copied in full, with everything nested in them.
void data_value::copy_from(const data_value& o) {
    kind_ = o.kind_;
    b_ = o.b_;
    whole_ = o.whole_;
    i_ = o.i_;
    d_ = o.d_;
    s_ = o.s_ ? new std::string(*o.s_) : nullptr;
    l_ = o.l_ ? new data_list(*o.l_) : nullptr;
    t_ = o.t_ ? new keyed_table(*o.t_) : nullptr;
}

// As with copy_from, the target must own nothing. The source gives up its pointers and becomes
// nil; otherwise both values would free the same content.
void data_value::move_from(data_value& o) noexcept {
    kind_ = o.kind_;
    b_ = o.b_;
    whole_ = o.whole_;
    i_ = o.i_;
    d_ = o.d_;
    s_ = o.s_;
    l_ = o.l_;
    t_ = o.t_;
    o.s_ = nullptr;
    o.l_ = nullptr;
    o.t_ = nullptr;
    o.kind_ = kind::nil;
}

data_value data_value::make_list() { return data_value(data_list{}); }
data_value data_value::make_table() { return data_value(keyed_table{}); }

bool data_value::is_whole() const {
    if (kind_ != kind::number) return false;
    // A double too large for int64, such as 1e19, is whole as well. Callers that go on to as_int
    // therefore also check the range.
    return whole_ || (std::isfinite(d_) && std::floor(d_) == d_);
}

double data_value::as_number(double def) const {
    if (kind_ != kind::number) return def;
    // Integers beyond 2^53 may be rounded here: 9007199254740993 comes back as 9007199254740992.
    // as_int gives the exact value.
    return whole_ ? static_cast<double>(i_) : d_;
}

std::int64_t data_value::as_int(std::int64_t def) const {
    if (kind_ != kind::number) return def;
    // Doubles are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. Those out of range are
    // clamped to the nearest end, and NaN gives the default.
    if (whole_) return i_;
    if (std::isnan(d_)) return def;
    if (d_ >= two_pow_63) return std::numeric_limits<std::int64_t>::max();
    if (d_ < -two_pow_63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d_);
}

// Returns a reference into this value, which must not be used after the value changes or goes
// away. The overload with a default returns a copy.
const std::string& data_value::as_string() const {
    return kind_ == kind::string ? *s_ : empty_string();
}

std::string data_value::as_string(std::string_view def) const {
    return kind_ == kind::string ? *s_ : std::string(def);
}

const data_value& data_value::get(std::string_view name) const {
    if (kind_ != kind::table) return nil_value();
    auto it = t_->names.find(name);
    return it == t_->names.end() ? nil_value() : it->second;
}

const data_value& data_value::get(double number_key) const {
    if (kind_ != kind::table) return nil_value();
    auto it = t_->numbers.find(number_key);
    return it == t_->numbers.end() ? nil_value() : it->second;
}

data_value& data_value::set(std::string_view name, data_value v) {
    // Whatever the value held before is dropped here. This comes before the nil test, so setting a
    // key to nil on a number or a list still leaves an empty table.
    if (kind_ != kind::table) *this = make_table();
    // Storing nil means removing the key, so set leaves no nil entries behind.
    if (v.is_nil()) {
        erase(name);
        return *this;
    }
    auto it = t_->names.find(name);
    if (it == t_->names.end()) {
        t_->names.emplace(std::string(name), std::move(v));
    } else {
        it->second = std::move(v);
    }
    return *this;
}

data_value& data_value::set(double number_key, data_value v) {
    if (std::isnan(number_key)) return *this;  // no table can hold a NaN key
    if (kind_ != kind::table) *this = make_table();
    if (v.is_nil()) {
        erase(number_key);
        return *this;
    }
    t_->numbers[number_key] = std::move(v);
    return *this;
}

void data_value::erase(std::string_view name) {
    if (kind_ != kind::table) return;
    auto it = t_->names.find(name);
    if (it != t_->names.end()) t_->names.erase(it);
}

void data_value::erase(double number_key) {
    if (kind_ != kind::table) return;
    t_->numbers.erase(number_key);
}

// Gives a reference to write through, creating the entry as nil when it is missing. Until
// something is assigned, that nil entry stays in the table, where comparison and JSON output treat
// it as absent.
data_value& data_value::field(std::string_view name) {
    if (kind_ != kind::table) *this = make_table();
    auto it = t_->names.find(name);
    if (it == t_->names.end()) it = t_->names.emplace(std::string(name), data_value()).first;
    return it->second;
}

const keyed_table* data_value::table() const { return kind_ == kind::table ? t_ : nullptr; }
keyed_table* data_value::table() { return kind_ == kind::table ? t_ : nullptr; }

const data_list& data_value::items() const { return kind_ == kind::list ? *l_ : empty_list(); }

// Unlike the const overload, this turns a value of another kind into an empty list and loses its
// content. Code that only reads a value that may not be a list should go through a const
// reference.
data_list& data_value::items() {
    if (kind_ != kind::list) *this = make_list();
    return *l_;
}

void data_value::push_back(data_value v) { items().push_back(std::move(v)); }

// Counts from 0, and an index past the end gives nil.
const data_value& data_value::at(std::size_t index) const {
    if (kind_ != kind::list || index >= l_->size()) return nil_value();
    return (*l_)[index];
}

// Strings, numbers and the other plain kinds have size 0.
std::size_t data_value::size() const {
    if (kind_ == kind::list) return l_->size();
    if (kind_ == kind::table) return t_->size();
    return 0;
}

namespace {

// Entries holding nil count as absent when tables are compared.
template <class Map>
bool maps_equal(const Map& a, const Map& b) {
    // Walks both maps side by side, which works because they share one key order. Comparing {a =
    // nil, b = 1} with {b = 1} skips a on the left, matches b, and then finds both at their end.
    auto ia = a.begin(), ib = b.begin();
    for (;;) {
        while (ia != a.end() && ia->second.is_nil()) ++ia;
        while (ib != b.end() && ib->second.is_nil()) ++ib;
        if (ia == a.end() || ib == b.end()) return ia == a.end() && ib == b.end();
        if (!(ia->first == ib->first) || ia->second != ib->second) return false;
        ++ia;
        ++ib;
    }
}

}  // namespace

bool operator==(const data_value& a, const data_value& b) {
    // Kinds must match first, so an empty list does not equal an empty table.
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case data_value::kind::nil: return true;
        case data_value::kind::boolean: return a.b_ == b.b_;
        case data_value::kind::number:
            // Two integers are compared exactly, since as doubles 9007199254740992 and
            // 9007199254740993 would look equal. Otherwise doubles are compared, and a NaN is
            // unequal even to itself.
            if (a.whole_ && b.whole_) return a.i_ == b.i_;
            return a.as_number() == b.as_number();
        case data_value::kind::string: return *a.s_ == *b.s_;
        case data_value::kind::list: return *a.l_ == *b.l_;
        case data_value::kind::table:
            return maps_equal(a.t_->numbers, b.t_->numbers) && maps_equal(a.t_->names, b.t_->names);
    }
    return false;
}

// ---- JSON

namespace {

// The key text of a number key, and back. Only whole numbers written plainly read
// back as number keys, so ordinary names are never taken for numbers.
std::string number_key_text(double key) {
    char buf[64];
    // Key 3 gives "3" and key 0.5 gives "0.5". The second reads back as a name, because
    // whole_key_from_text takes digits and a leading minus only.
    if (std::floor(key) == key && fits_int64(key)) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(key));
    } else {
        std::snprintf(buf, sizeof buf, "%.17g", key);
    }
    return buf;
}

bool whole_key_from_text(const std::string& s, double& out) {
    // Eighteen characters hold a number below 10^18, which fits in 64 bits, so strtoll cannot
    // overflow. "12" and "-5" are taken, while "007", "-" and "1.5" remain names. out is written
    // only on success.
    if (s.empty() || s.size() > 18) return false;
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    if (s[i] == '0' && s.size() > i + 1) return false;  // no leading zeros
    if (s == "-0") return false;
    for (std::size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    out = static_cast<double>(std::strtoll(s.c_str(), nullptr, 10));
    return true;
}

}  // namespace

nlohmann::json data_to_json(const data_value& v) {
    using json = nlohmann::json;
    switch (v.type()) {
        case data_value::kind::nil: return json(nullptr);
        case data_value::kind::boolean: return json(v.as_bool());
        case data_value::kind::number:
            if (v.is_whole() && fits_int64(v.as_number())) return json(v.as_int());
            return json(v.as_number());
        case data_value::kind::string: return json(v.as_string());
        case data_value::kind::list: {
            json a = json::array();
            for (const auto& item : v.items()) a.push_back(data_to_json(item));
            return a;
        }
        case data_value::kind::table: {
            json o = json::object();
            // Names are written after numbers, so the name "1" replaces the entry of the number
            // key 1.
            for (const auto& [k, item] : v.table()->numbers)
                if (!item.is_nil()) o[number_key_text(k)] = data_to_json(item);
            for (const auto& [k, item] : v.table()->names)
                if (!item.is_nil()) o[k] = data_to_json(item);
            return o;
        }
    }
    return json(nullptr);
}

namespace {

data_value value_from_json(const nlohmann::json& j, int depth) {
    using json = nlohmann::json;
    switch (j.type()) {
        case json::value_t::null:
        case json::value_t::discarded: return data_value();
        case json::value_t::boolean: return data_value(j.get<bool>());
        case json::value_t::number_integer: return data_value(j.get<std::int64_t>());
        case json::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return data_value(static_cast<std::int64_t>(u));
            return data_value(static_cast<double>(u));
        }
        case json::value_t::number_float: return data_value(j.get<double>());
        case json::value_t::string: return data_value(j.get<std::string>());
        case json::value_t::binary: return data_value();
        case json::value_t::array: {
            if (depth >= max_json_depth) return data_value();
            data_list items;
            items.reserve(j.size());
            for (const auto& item : j) items.push_back(value_from_json(item, depth + 1));
            return data_value(std::move(items));
        }
        case json::value_t::object: {
            if (depth >= max_json_depth) return data_value();
            data_value t = data_value::make_table();
            for (auto it = j.begin(); it != j.end(); ++it) {
                double key;
                if (whole_key_from_text(it.key(), key)) {
                    t.set(key, value_from_json(it.value(), depth + 1));
                } else {
                    t.set(it.key(), value_from_json(it.value(), depth + 1));
                }
            }
            return t;
        }
    }
    return data_value();
}

}  // namespace

data_value data_from_json(const nlohmann::json& j) { return value_from_json(j, 0); }

bool json_depth_within(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// ---- Direct JSON text

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not valid.
std::size_t utf8_sequence(const std::string& s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 lie past
    // U+10FFFF, so they are refused at once. For the bytes C3 A9, cp starts as 3 and becomes 3 *
    // 64 + 0x29 = 0xE9.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is not valid. Testing this first keeps the loop
    // within bounds.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char d = byte(i + k);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms, surrogates and code points above U+10FFFF. E0 80 80, for example,
    // decodes to 0, which is below 0x800.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}

void append_json_string(std::string& out, const std::string& s) {
    out += '"';
    // run marks the start of plain bytes not yet copied, so they go out in one append. For a"b,
    // the quote at index 1 copies "a" and writes the escape, run becomes 2, and the last append
    // adds "b".
    std::size_t i = 0, run = 0;
    const std::size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(s, run, i - run);
        if (c >= 0x80) {
            std::size_t len = utf8_sequence(s, i);
            if (len == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
                // Just one byte is passed over, so decoding starts again at the next one. The
                // bytes E2 82 41 give two replacement characters and then 'A'.
                ++i;
            } else {
                out.append(s, i, len);
                i += len;
            }
        } else {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default: {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                }
            }
            ++i;
        }
        run = i;
    }
    out.append(s, run, n - run);
    out += '"';
}

void append_json_number(std::string& out, const data_value& v) {
    char buf[40];
    double d = v.as_number();
    if (v.is_whole() && fits_int64(d)) {
        auto r = std::to_chars(buf, buf + sizeof buf, v.as_int());
        out.append(buf, r.ptr);
    } else if (!std::isfinite(d)) {
        // JSON has no spelling for NaN or the infinities.
        out += "null";
    } else {
        // The shortest form that reads back to the same double.
        for (int precision = 15; precision <= 17; ++precision) {
            // 0.1 is settled at 15 digits, while 0.1 + 0.2 needs 17 and gives 0.30000000000000004.
            // Seventeen digits are enough for every double. snprintf and strtod use the same
            // locale, so the test has to come before the decimal comma is replaced below.
            std::snprintf(buf, sizeof buf, "%.*g", precision, d);
            if (std::strtod(buf, nullptr) == d) break;
        }
        // Keep it a JSON number of the float kind, as JSON readers expect.
        bool has_mark = false;
        for (char* p = buf; *p; ++p) {
            if (*p == ',') *p = '.';  // a decimal comma from the C locale
            if (*p == '.' || *p == 'e' || *p == 'E') has_mark = true;
        }
        out += buf;
        if (!has_mark) out += ".0";
    }
}

}  // namespace

void append_json_text(std::string& out, const data_value& v) {
    switch (v.type()) {
        case data_value::kind::nil: out += "null"; return;
        case data_value::kind::boolean: out += v.as_bool() ? "true" : "false"; return;
        case data_value::kind::number: append_json_number(out, v); return;
        case data_value::kind::string: append_json_string(out, v.as_string()); return;
        case data_value::kind::list: {
            out += '[';
            bool first = true;
            // A nil item is written as null, so the items after it keep their index.
            for (const auto& item : v.items()) {
                if (!first) out += ',';
                first = false;
                append_json_text(out, item);
            }
            out += ']';
            return;
        }
        case data_value::kind::table: {
            const keyed_table& t = *v.table();
            out += '{';
            bool first = true;
            // The comma is written only once an item is known to be present, so skipped nil
            // entries leave no stray commas: {a = nil, b = 1} gives {"b":1}.
            auto entry = [&](const std::string& key, const data_value& item) {
                if (item.is_nil()) return;
                if (!first) out += ',';
                first = false;
                append_json_string(out, key);
                out += ':';
                append_json_text(out, item);
            };
            if (t.numbers.empty()) {
                for (const auto& [k, item] : t.names) entry(k, item);
            } else {
                // Number keys become text, so every key is put in byte order together.
                std::vector<std::pair<std::string, const data_value*>> keys;
                keys.reserve(t.size());
                // Pointers to the items avoid copying whole subtrees, and the table does not
                // change while they are in use. As text, the key 10 sorts before 2.
                for (const auto& [k, item] : t.numbers) keys.emplace_back(number_key_text(k), &item);
                for (const auto& [k, item] : t.names) keys.emplace_back(k, &item);
                std::sort(keys.begin(), keys.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    if (i > 0 && keys[i].first == keys[i - 1].first) continue;  // "1" as a name and as a number
                    entry(keys[i].first, *keys[i].second);
                }
            }
            out += '}';
            return;
        }
    }
}

// Builds the text directly, without a JSON tree in between.
std::string data_to_json_text(const data_value& v) {
    std::string out;
    append_json_text(out, v);
    return out;
}

// The JSON library finds this pair by argument-dependent lookup when it converts to or from
// data_value, so both must stay in the namespace of that class.
void to_json(nlohmann::json& j, const data_value& v) { j = data_to_json(v); }
void from_json(const nlohmann::json& j, data_value& v) { v = data_from_json(j); }

}  // namespace vt
