#include "platform/data_file.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vt {

// ---------------------------------------------------------------- writing

namespace {

// printf and strtod follow the C locale's decimal point; the form always uses '.'.
char locale_point() {
    // Asked afresh at each call, so a setlocale made later in the program is followed. A missing
    // or empty entry falls back to '.'.
    const char* p = std::localeconv()->decimal_point;
    return (p && p[0]) ? p[0] : '.';
}

void append_number(std::string& out, const data_value& v) {
    // The digits come from as_int because a double would round them: 9007199254740993 would turn
    // into 9007199254740992. A whole number outside the 64-bit range, such as 1e19, goes to
    // format_data_number instead, since as_int would clamp it.
    if (v.is_whole() && v.as_number() >= -9223372036854775808.0 && v.as_number() < 9223372036854775808.0) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v.as_int());
        out.append(buf, r.ptr);
    } else {
        out += format_data_number(v.as_number());
    }
}

void append_string(std::string& out, const std::string& s) {
    out += '"';
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, pass through unchanged. As
    // negative chars they would fall below 0x20 and be escaped.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    // Three digits are always written because the reader takes up to three. Byte 1
                    // followed by the character '2' becomes \0012 and reads back as those two,
                    // while \12 would read as the single byte 12.
                    std::snprintf(buf, sizeof buf, "\\%03u", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void append_indent(std::string& out, int n) { out.append(static_cast<std::size_t>(n), ' '); }

}  // namespace

std::string format_data_number(double d) {
    if (std::isnan(d)) return "0/0";
    if (std::isinf(d)) return d > 0 ? "1e999" : "-1e999";
    char buf[400];  // a whole double in plain digits takes up to 309
    if (std::floor(d) == d) {
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(d));
        } else {
            std::snprintf(buf, sizeof buf, "%.0f", d);
        }
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.14g", d);
    // Past 10^14 (or just below a power of ten) 14 digits can round the fraction
    // away, and the number would read back whole and be written differently the
    // next time: such numbers get the digits that read back to the same double.
    char point = locale_point();
    auto reads_whole = [&] {
        std::string t = buf;
        if (point != '.')
            for (char& ch : t)
                if (ch == '.') ch = point;
        const double back = std::strtod(t.c_str(), nullptr);
        return std::floor(back) == back;
    };
    if (reads_whole()) {
        for (int precision = 15; precision <= 17; ++precision) {
            std::snprintf(buf, sizeof buf, "%.*g", precision, d);
            std::string t = buf;
            if (std::strtod(t.c_str(), nullptr) == d) break;
        }
    }
    if (point != '.')
        for (char* p = buf; *p; ++p)
            if (*p == point) *p = '.';
    return buf;
}

// write_data_value asks this to choose between a bare key and a quoted one in brackets. level_1
// passes, 1st fails on its first character, and end fails on the reserved list.
bool is_plain_name(std::string_view s) {
    if (s.empty()) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(s[0])) return false;
    for (char c : s)
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    static const char* const reserved[] = {"and",   "break", "do",  "else", "elseif", "end",
                                           "false", "for",   "function", "goto", "if", "in",
                                           "local", "nil",   "not", "or",   "repeat", "return",
                                           "then",  "true",  "until", "while"};
    for (const char* r : reserved)
        if (s == r) return false;
    return true;
}

// The caller has already written whatever stands before the value, so indent applies only to the
// lines inside the braces and to the closing brace. At indent 0, a list holding 7 gives "{", then
// four spaces and "7,", then "}". An empty list and an empty table come out alike, and the reader
// takes that form as an empty list.
void write_data_value(std::string& out, const data_value& v, int indent) {
    switch (v.type()) {
        case data_value::kind::nil: out += "nil"; return;
        case data_value::kind::boolean: out += v.as_bool() ? "true" : "false"; return;
        case data_value::kind::number: append_number(out, v); return;
        case data_value::kind::string: append_string(out, v.as_string()); return;
        case data_value::kind::list:
            out += "{\n";
            // A nil item is written out as nil, because leaving it out would shift the items after
            // it.
            for (const auto& item : v.items()) {
                append_indent(out, indent + 4);
                write_data_value(out, item, indent + 4);
                out += ",\n";
            }
            append_indent(out, indent);
            out += '}';
            return;
        case data_value::kind::table: {
            out += "{\n";
            const keyed_table& t = *v.table();
            for (const auto& [key, item] : t.numbers) {
                // In a table a nil entry stands for an absent key, so it is left out, here and
                // among the names below.
                if (item.is_nil()) continue;
                append_indent(out, indent + 4);
                out += '[';
                out += format_data_number(key);
                out += "] = ";
                write_data_value(out, item, indent + 4);
                out += ",\n";
            }
            for (const auto& [key, item] : t.names) {
                if (item.is_nil()) continue;
                append_indent(out, indent + 4);
                if (is_plain_name(key)) {
                    out += key;
                } else {
                    out += '[';
                    append_string(out, key);
                    out += ']';
                }
                out += " = ";
                write_data_value(out, item, indent + 4);
                out += ",\n";
            }
            append_indent(out, indent);
            out += '}';
            return;
        }
    }
}

std::string write_data_file(const data_value& value) {
    std::string out = "return ";
    write_data_value(out, value, 0);
    return out;
}

// ---------------------------------------------------------------- reading

std::string data_file_error::to_string() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

namespace {

constexpr int max_depth = max_data_depth;

// Thrown by the parser and caught in parse_data_file. The offset counts bytes from the start of
// the whole text.
struct parse_failure {
    std::size_t offset;
    std::string message;
};

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_alpha(c) || is_digit(c); }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Works on a view, so the text must outlive the parser. The cursor p_ is shared by all methods:
// one that reads a construct leaves it just after the last character, and the caller skips the
// space that follows. Errors are thrown, so no method has to hand back a half-read value.
class parser {
public:
    explicit parser(std::string_view text) : s_(text) {}

    data_value parse_file() {
        // A UTF-8 byte order mark is stepped over rather than cut off, so error offsets still fit
        // the original text.
        if (s_.size() >= 3 && s_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
        skip_space();
        if (p_ >= s_.size()) fail("the file holds no record");
        // Whole words are compared, so "returned" is not taken for the keyword, while "return{"
        // without a space is.
        if (peek_word() == "return") {
            p_ += 6;
            skip_space();
            if (p_ >= s_.size()) fail("expected a value after 'return'");
        }
        data_value v = parse_value(0);
        skip_space();
        if (p_ < s_.size()) fail("unexpected text after the record");
        return v;
    }

private:
    [[noreturn]] void fail(std::string message) { fail_at(p_, std::move(message)); }
    [[noreturn]] void fail_at(std::size_t offset, std::string message) {
        throw parse_failure{offset, std::move(message)};
    }

    // Gives '\0' past the end, so looking ahead needs no bounds check by the caller. A NUL byte in
    // the text looks the same, so tests for the end compare p_ with the size.
    char peek(std::size_t ahead = 0) const { return p_ + ahead < s_.size() ? s_[p_ + ahead] : '\0'; }

    std::string_view peek_word() const {
        if (p_ >= s_.size() || !is_alpha(s_[p_])) return {};
        std::size_t e = p_;
        while (e < s_.size() && is_alnum(s_[e])) ++e;
        return s_.substr(p_, e - p_);
    }

    // The level of a long bracket "[[" or "[==[" at the cursor, or -1.
    int long_bracket_level() const {
        // "[[" gives 0 and "[==[" gives 2, while "[x" and "[=x" give -1. The cursor does not move.
        if (peek() != '[') return -1;
        std::size_t q = p_ + 1;
        int level = 0;
        while (q < s_.size() && s_[q] == '=') ++level, ++q;
        return (q < s_.size() && s_[q] == '[') ? level : -1;
    }

    // Reads a long bracket's contents (cursor on its first '['); a first line break is dropped.
    std::string read_long_bracket(int level, const char* what) {
        std::size_t start = p_;
        // At level 2 the opening "[==[" is 4 characters long, and so is the closing mark, built
        // below as four '=' with both ends replaced by ']'. A "]]" inside the body does not end
        // it, and escapes in the body are left as they stand.
        p_ += static_cast<std::size_t>(level) + 2;
        if (peek() == '\r') ++p_;
        if (peek() == '\n') ++p_;
        std::string close(static_cast<std::size_t>(level) + 2, '=');
        close.front() = ']';
        close.back() = ']';
        std::size_t end = s_.find(close, p_);
        if (end == std::string_view::npos) fail_at(start, std::string("unfinished ") + what);
        std::string body(s_.substr(p_, end - p_));
        p_ = end + close.size();
        return body;
    }

    // Loops because blanks and comments can alternate. After "--", a long bracket opens a block
    // comment; otherwise the comment runs to the end of the line, and the line break is eaten in
    // the next round.
    void skip_space() {
        for (;;) {
            char c = peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++p_;
            } else if (c == '-' && peek(1) == '-') {
                p_ += 2;
                int level = long_bracket_level();
                if (level >= 0) {
                    read_long_bracket(level, "comment");
                } else {
                    while (p_ < s_.size() && s_[p_] != '\n') ++p_;
                }
            } else {
                return;
            }
        }
    }

    // The first character decides which reader takes over. depth is the number of tables already
    // open around this value, so it grows only on the way into another table.
    data_value parse_value(int depth) {
        skip_space();
        char c = peek();
        if (c == '\0' && p_ >= s_.size()) fail("unexpected end of the file, expected a value");
        if (c == '{') return parse_table(depth + 1);
        if (c == '"' || c == '\'') return data_value(parse_quoted());
        if (c == '[') {
            int level = long_bracket_level();
            if (level >= 0) return data_value(read_long_bracket(level, "string"));
            fail("expected a value");
        }
        if (c == '-' || c == '.' || is_digit(c)) return parse_number();
        std::string_view w = peek_word();
        // The comma operator moves the cursor past the word before the value is returned.
        if (w == "true") return p_ += 4, data_value(true);
        if (w == "false") return p_ += 5, data_value(false);
        if (w == "nil") return p_ += 3, data_value();
        if (!w.empty()) fail("unexpected name '" + std::string(w) + "', expected a value");
        fail(std::string("unexpected character '") + c + "', expected a value");
    }

    data_value parse_number() {
        std::size_t start = p_;
        bool negative = false;
        if (peek() == '-') {
            negative = true;
            ++p_;
            // Blanks and even comments may stand between the minus and the digits. num_start
            // therefore marks the digits, while start keeps the sign for error positions.
            skip_space();
        }
        std::size_t num_start = p_;
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            p_ += 2;
            std::size_t digits = p_;
            std::uint64_t u = 0;
            bool overflow = false;
            while (is_hex(peek())) {
                char h = peek();
                // OR with 0x20 makes a letter lower case, so F and f both give 15. For 0x1F, u
                // goes from 0 to 1 and then to 1 * 16 + 15 = 31.
                int d = is_digit(h) ? h - '0' : (h | 0x20) - 'a' + 10;
                if (u >> 60) overflow = true;
                u = (u << 4) | static_cast<std::uint64_t>(d);
                ++p_;
            }
            if (p_ == digits || is_alnum(peek()) || peek() == '.') fail_at(start, "malformed number");
            if (overflow || u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                double d = static_cast<double>(u);
                return data_value(negative ? -d : d);
            }
            auto i = static_cast<std::int64_t>(u);
            return data_value(negative ? -i : i);
        }
        bool is_integer = true;
        std::size_t int_digits = 0, frac_digits = 0;
        while (is_digit(peek())) ++p_, ++int_digits;
        if (peek() == '.') {
            is_integer = false;
            ++p_;
            while (is_digit(peek())) ++p_, ++frac_digits;
        }
        if (int_digits + frac_digits == 0) fail_at(start, "malformed number");
        if (peek() == 'e' || peek() == 'E') {
            is_integer = false;
            ++p_;
            if (peek() == '+' || peek() == '-') ++p_;
            if (!is_digit(peek())) fail_at(start, "malformed number");
            while (is_digit(peek())) ++p_;
        }
        // Text stuck to a number, as in 12abc or 1.2.3, is an error rather than the start of
        // another value.
        if (is_alnum(peek()) || peek() == '.') fail_at(start, "malformed number");
        std::string token(s_.substr(num_start, p_ - num_start));
        // 0/0 is how the writer spells NaN.
        if (token == "0" && peek() == '/' && peek(1) == '0' && !is_alnum(peek(2)) && peek(2) != '.') {
            p_ += 2;
            return data_value(std::numeric_limits<double>::quiet_NaN());
        }
        if (is_integer) {
            // The sign is joined on before conversion because -9223372036854775808 fits in 64 bits
            // while its digits alone do not. An integer out of range falls through to strtod:
            // 10000000000000000000 becomes the double 1e19.
            std::string signed_token = negative ? "-" + token : token;
            errno = 0;
            char* end = nullptr;
            long long i = std::strtoll(signed_token.c_str(), &end, 10);
            if (errno != ERANGE) return data_value(static_cast<std::int64_t>(i));
        }
        // strtod expects the locale's decimal point, so it is put into the token, which is a copy;
        // the text itself is not touched.
        char point = locale_point();
        if (point != '.')
            for (char& ch : token)
                if (ch == '.') ch = point;
        // A value too large for a double becomes infinity, which is how 1e999 reads back. A whole
        // result such as 1e3 is stored by data_value as the integer 1000.
        double d = std::strtod(token.c_str(), nullptr);
        return data_value(negative ? -d : d);
    }

    // Starts on the opening quote and ends at the next unescaped quote of the same kind, so the
    // other kind may stand inside freely. An unfinished string is reported at its opening quote, a
    // bad escape at its backslash.
    std::string parse_quoted() {
        std::size_t start = p_;
        char quote = s_[p_++];
        std::string out;
        for (;;) {
            if (p_ >= s_.size()) fail_at(start, "unfinished string");
            char c = s_[p_];
            if (c == quote) {
                ++p_;
                return out;
            }
            if (c == '\n' || c == '\r') fail_at(start, "unfinished string (line break inside quotes)");
            if (c != '\\') {
                out += c;
                ++p_;
                continue;
            }
            std::size_t esc = p_;
            ++p_;
            if (p_ >= s_.size()) fail_at(start, "unfinished string");
            char e = s_[p_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'v': out += '\v'; break;
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                case '\'': out += '\''; break;
                // A backslash right before a line break puts that break into the string, where a
                // bare one is an error.
                case '\n': out += '\n'; break;
                case 'x': {
                    if (!is_hex(peek()) || !is_hex(peek(1))) fail_at(esc, "bad \\x escape in string");
                    out += static_cast<char>(std::strtol(std::string(s_.substr(p_, 2)).c_str(), nullptr, 16));
                    p_ += 2;
                    break;
                }
                default:
                    if (is_digit(e)) {
                        int value = e - '0';
                        // At most two more digits are taken after the first, so \0655 is byte 65,
                        // 'A', followed by the character '5'. \256 is refused, as a byte ends at
                        // 255.
                        for (int k = 0; k < 2 && is_digit(peek()); ++k) value = value * 10 + (s_[p_++] - '0');
                        if (value > 255) fail_at(esc, "escape out of range in string");
                        out += static_cast<char>(value);
                    } else {
                        fail_at(esc, std::string("unknown escape '\\") + e + "' in string");
                    }
            }
        }
    }

    // Bare items and keyed entries are gathered apart, because whether this is a list is known
    // only at the closing brace.
    data_value parse_table(int depth) {
        if (depth > max_depth) fail("tables nested too deeply");
        std::size_t open = p_;
        ++p_;  // '{'
        data_list positional;
        keyed_table keyed;
        bool any_keyed = false;
        for (;;) {
            skip_space();
            if (p_ >= s_.size()) fail_at(open, "unclosed '{'");
            if (peek() == '}') {
                ++p_;
                break;
            }
            std::size_t entry = p_;
            // "[[text]]" is a long string and so a bare item; a '[' that opens no long bracket
            // starts a key.
            if (peek() == '[' && long_bracket_level() < 0) {
                ++p_;
                data_value key = parse_value(depth);
                skip_space();
                if (peek() != ']') fail("expected ']' after the key");
                ++p_;
                expect_equals();
                data_value v = parse_value(depth);
                any_keyed = true;
                if (key.is_number()) {
                    double k = key.as_number();
                    if (std::isnan(k)) fail_at(entry, "a key cannot be NaN");
                    if (keyed.numbers.count(k)) fail_at(entry, "duplicate key [" + format_data_number(k) + "]");
                    // A nil value is read but not stored, so it does not claim its key: {[5] =
                    // nil, [5] = 1} is read without a duplicate error. Names work the same way.
                    if (!v.is_nil()) keyed.numbers.emplace(k, std::move(v));
                } else if (key.is_string()) {
                    if (keyed.names.count(key.as_string()))
                        fail_at(entry, "duplicate key '" + key.as_string() + "'");
                    if (!v.is_nil()) keyed.names.emplace(key.as_string(), std::move(v));
                } else {
                    fail_at(entry, "a key must be a number or a string");
                }
            } else if (is_alpha(peek()) && next_is_assignment()) {
                std::string name(peek_word());
                p_ += name.size();
                expect_equals();
                data_value v = parse_value(depth);
                any_keyed = true;
                if (keyed.names.count(name)) fail_at(entry, "duplicate key '" + name + "'");
                if (!v.is_nil()) keyed.names.emplace(std::move(name), std::move(v));
            } else {
                positional.push_back(parse_value(depth));
            }
            skip_space();
            if (peek() == ',' || peek() == ';') {
                ++p_;
            } else if (peek() == '}') {
                ++p_;
                break;
            } else if (p_ >= s_.size()) {
                fail_at(open, "unclosed '{'");
            } else {
                fail("expected ',' or '}'");
            }
        }
        // "{}" ends here and gives an empty list. One keyed entry, even with a nil value, is
        // enough to make the result a keyed table.
        if (!any_keyed) return data_value(std::move(positional));
        // Each bare item takes the number of its place, and a nil one uses up its number without
        // being stored: {"a", nil, "c", x = 2} holds the keys 1, 3 and x. An explicit [1] beside a
        // bare first item is a duplicate.
        for (std::size_t i = 0; i < positional.size(); ++i) {
            double k = static_cast<double>(i + 1);
            if (keyed.numbers.count(k)) fail_at(open, "duplicate key [" + format_data_number(k) + "]");
            if (!positional[i].is_nil()) keyed.numbers.emplace(k, std::move(positional[i]));
        }
        return data_value(std::move(keyed));
    }

    // A bare name followed by '=' (but not '==') starts a keyed entry.
    bool next_is_assignment() {
        std::string_view w = peek_word();
        // The cursor is put back after the look ahead, since the caller reads the word again
        // either as a key or as a value.
        std::size_t save = p_;
        p_ += w.size();
        skip_space();
        bool yes = peek() == '=' && peek(1) != '=';
        p_ = save;
        return yes;
    }

    void expect_equals() {
        skip_space();
        if (peek() != '=') fail("expected '=' after the key");
        ++p_;
    }

    std::string_view s_;
    std::size_t p_ = 0;
};

data_file_error error_at(std::string_view text, std::size_t offset, std::string message) {
    data_file_error e;
    e.line = 1;
    e.column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++e.line;
            e.column = 1;
        } else {
            ++e.column;
        }
    }
    e.message = std::move(message);
    return e;
}

}  // namespace

data_file_result parse_data_file(std::string_view text) {
    data_file_result r;
    if (text.size() > max_data_text_bytes) {
        r.error = data_file_error{1, 1, "the text is larger than " + std::to_string(max_data_text_bytes) + " bytes"};
        return r;
    }
    try {
        parser p(text);
        r.value = p.parse_file();
    } catch (const parse_failure& f) {
        r.value = data_value();
        r.error = error_at(text, f.offset, f.message);
    }
    return r;
}

}  // namespace vt
