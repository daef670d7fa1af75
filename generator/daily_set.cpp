/*
 * Converts a daily set to and from JSON, tolerating damaged input instead of throwing on a wrong
 * type in the fields it checks itself. Reading offers each key to read_field; what that refuses,
 * unknown keys and known ones of the wrong type alike, goes to the set's extra table. Writing
 * starts from that table and lays the typed fields over it, so unrecognised data survives a load
 * and save. After reading, the atlas is checked against the puzzles and rectangles it needs.
 */
#include "generator/daily_set.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "board/board_io.h"

namespace vt {

namespace {

using json = nlohmann::json;

bool read_int(const json& v, int& out) {
    // Only whole numbers that fit an int are taken; anything else reads as absent.
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. The negated form also turns away NaN. 3.0 is taken as 3, 3.5 is refused.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::floor(d))
        return false;
    out = static_cast<int>(d);
    return true;
}

bool read_date(const json& v, std::optional<daily_date>& out) {
    if (!v.is_object()) return false;
    daily_date d{0, 0, 0, 0};
    for (auto [key, field] : {std::pair{"year", &d.year}, {"month", &d.month}, {"day", &d.day}, {"weekday", &d.weekday}})
        if (auto it = v.find(key); it != v.end()) read_int(*it, *field);
    out = d;
    return true;
}

bool read_sprite(const json& v, stored_sprite& s) {
    // Cleared before the type check, so even a refused value leaves the caller with a default
    // rectangle.
    s = stored_sprite{};
    if (!v.is_object()) return false;
    const std::pair<const char*, double*> fields[] = {{"x1", &s.x1}, {"y1", &s.y1}, {"x2", &s.x2},       {"y2", &s.y2},
                                                      {"s1", &s.s1}, {"t1", &s.t1}, {"s2", &s.s2},       {"t2", &s.t2},
                                                      {"width", &s.width},          {"height", &s.height}};
    for (const auto& [key, field] : fields)
        if (auto it = v.find(key); it != v.end() && it->is_number()) *field = it->get<double>();
    if (auto it = v.find("filename"); it != v.end() && it->is_string()) s.filename = it->get<std::string>();
    return true;
}

json sprite_json(const stored_sprite& s) {
    json j = {{"x1", s.x1}, {"y1", s.y1}, {"x2", s.x2}, {"y2", s.y2},         {"s1", s.s1},
              {"t1", s.t1}, {"s2", s.s2}, {"t2", s.t2}, {"width", s.width}, {"height", s.height}};
    if (s.filename) j["filename"] = *s.filename;
    return j;
}

// Whole numbers as integers, so a stored 166 reads back as 166.
json number_json(double d) {
    // The bound lies just under 2^53, up to which a double holds every whole number exactly, and
    // it keeps the cast in range. 166.0 becomes 166; 0.5 stays a double.
    if (std::fabs(d) < 9.0e15 && d == std::floor(d)) return json(static_cast<long long>(d));
    return json(d);
}

json sprite_json_tidy(const stored_sprite& s) {
    json j = sprite_json(s);
    for (auto& [k, v] : j.items())
        if (v.is_number_float()) v = number_json(v.get<double>());
    return j;
}

// False means "not taken" and sends the value to extra, so a new key needs a branch here and a
// matching line in daily_set_to_json.
bool read_field(daily_set& d, const std::string& k, const json& x) {
    if (k == "date") return read_date(x, d.date);
    if (k == "seed") {
        if (!x.is_number_integer()) return false;
        // Read as 64 bits, not through read_int, which would refuse seeds beyond int.
        d.seed = x.get<std::int64_t>();
        return true;
    }
    if (k == "version" || k == "num_puzzles") {
        int n = 0;
        if (!read_int(x, n)) return false;
        (k == "version" ? d.version : d.num_puzzles) = n;
        return true;
    }
    if (k == "completed") {
        if (!x.is_array()) return false;
        for (const auto& n : x) {
            int v = 0;
            // Unreadable entries are left out, since the values matter here and not their
            // positions.
            if (read_int(n, v)) d.completed.push_back(v);
        }
        return true;
    }
    if (k == "puzzles") {
        if (!x.is_array()) return false;
        d.puzzles.emplace();
        // A damaged entry becomes a default board instead of being skipped, so the puzzles after
        // it keep their index.
        for (const auto& b : x) d.puzzles->push_back(b.is_object() ? board_from_json(b) : board_state{});
        return true;
    }
    if (k == "atlas_base64") {
        if (!x.is_string()) return false;
        d.atlas_base64 = x.get<std::string>();
        return true;
    }
    if (k == "sprites") {
        if (!x.is_array()) return false;
        d.sprites.emplace();
        for (const auto& r : x) {
            stored_sprite s;
            read_sprite(r, s);  // a damaged entry stays in place as an empty rectangle
            d.sprites->push_back(std::move(s));
        }
        return true;
    }
    if (k == "complete_sprite") {
        stored_sprite s;
        if (!read_sprite(x, s)) return false;
        d.complete_sprite = std::move(s);
        return true;
    }
    return false;
}

}  // namespace

json daily_set_to_json(const daily_set& s) {
    // Extra goes in first so that a typed field wins when both hold the same key.
    json j = s.extra.is_table() ? data_to_json(s.extra) : json::object();
    if (s.date) j["date"] = {{"year", s.date->year}, {"month", s.date->month}, {"day", s.date->day}, {"weekday", s.date->weekday}};
    if (s.seed) j["seed"] = *s.seed;
    if (s.version) j["version"] = *s.version;
    // Written even when empty, unlike the optional fields.
    j["completed"] = s.completed;
    if (s.num_puzzles) j["num_puzzles"] = *s.num_puzzles;
    if (s.puzzles) {
        json list = json::array();
        for (const auto& b : *s.puzzles) list.push_back(board_to_json(b));
        j["puzzles"] = std::move(list);
    }
    if (s.atlas_base64) j["atlas_base64"] = *s.atlas_base64;
    if (s.sprites) {
        json list = json::array();
        for (const auto& r : *s.sprites) list.push_back(sprite_json_tidy(r));
        j["sprites"] = std::move(list);
    }
    if (s.complete_sprite) j["complete_sprite"] = sprite_json_tidy(*s.complete_sprite);
    return j;
}

daily_set daily_set_from_json(const json& j) {
    daily_set d;
    if (!j.is_object()) return d;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Skipped before read_field, so a null doesn't reach extra and is gone after the next
        // save.
        if (it.value().is_null()) continue;  // null is absent
        if (!read_field(d, it.key(), it.value())) d.extra.set(it.key(), data_from_json(it.value()));
    }
    // A set with an atlas is never generated again, so a damaged one whose puzzles or
    // rectangles fall short drops its atlas: the next opening regenerates what is
    // missing (the puzzles follow from the seed) instead of playing a missing board.
    if (d.atlas_base64) {
        const int n = d.num_puzzles_or_default();
        // A negative count becomes 0; cast directly, it would wrap to a huge size that no list
        // could meet.
        const auto need = static_cast<std::size_t>(n < 0 ? 0 : n);
        const bool whole = d.puzzles && d.puzzles->size() >= need && d.sprites && d.sprites->size() >= need && d.complete_sprite;
        if (!whole) {
            // The three drawing fields go together while the puzzles stay: with six puzzles needed
            // and five rectangles stored, the atlas, the rectangles and complete_sprite are
            // dropped.
            d.atlas_base64.reset();
            d.sprites.reset();
            d.complete_sprite.reset();
        }
    }
    return d;
}

// The JSON library finds this pair by argument-dependent lookup, which lets sets, and containers
// of sets, convert without naming these functions.
void to_json(json& j, const daily_set& s) { j = daily_set_to_json(s); }
void from_json(const json& j, daily_set& s) { s = daily_set_from_json(j); }

}  // namespace vt
