#include "generator/daily_set.h"

#include <nlohmann/json.hpp>

#include "board/board_io.h"

namespace vt {

namespace {

using json = nlohmann::json;

template <class T>
T read_number(const json& j, const char* key, T def) {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return def;
    return it->get<T>();
}

}  // namespace

void to_json(json& j, const date_record& d) {
    j = json{{"year", d.year}, {"month", d.month}, {"day", d.day}, {"weekday", d.weekday}};
}

void from_json(const json& j, date_record& d) {
    d.year = read_number<int>(j, "year", 0);
    d.month = read_number<int>(j, "month", 0);
    d.day = read_number<int>(j, "day", 0);
    d.weekday = read_number<int>(j, "weekday", 0);
}

void to_json(json& j, const daily_sprite& s) {
    j = json{{"x1", s.x1}, {"y1", s.y1}, {"x2", s.x2}, {"y2", s.y2}, {"s1", s.s1},       {"t1", s.t1},
             {"s2", s.s2}, {"t2", s.t2}, {"width", s.width}, {"height", s.height}};
}

void from_json(const json& j, daily_sprite& s) {
    s.x1 = read_number<double>(j, "x1", 0);
    s.y1 = read_number<double>(j, "y1", 0);
    s.x2 = read_number<double>(j, "x2", 0);
    s.y2 = read_number<double>(j, "y2", 0);
    s.s1 = read_number<double>(j, "s1", 0);
    s.t1 = read_number<double>(j, "t1", 0);
    s.s2 = read_number<double>(j, "s2", 0);
    s.t2 = read_number<double>(j, "t2", 0);
    s.width = read_number<double>(j, "width", 0);
    s.height = read_number<double>(j, "height", 0);
}

void to_json(json& j, const daily_set& s) {
    j = json::object();
    j["date"] = s.date;
    j["seed"] = s.seed;
    j["version"] = s.version;
    j["completed"] = s.completed;
    j["num_puzzles"] = s.num_puzzles;
    if (s.puzzles) {
        json list = json::array();
        for (const auto& b : *s.puzzles) list.push_back(board_to_json(b));
        j["puzzles"] = std::move(list);
    }
    if (s.atlas_base64) j["atlas_base64"] = *s.atlas_base64;
    if (s.sprites) j["sprites"] = *s.sprites;
    if (s.complete_sprite) j["complete_sprite"] = *s.complete_sprite;
}

void from_json(const json& j, daily_set& s) {
    s = daily_set{};
    if (!j.is_object()) return;
    if (auto it = j.find("date"); it != j.end()) s.date = it->get<date_record>();
    s.seed = read_number<std::int64_t>(j, "seed", 0);
    s.version = read_number<int>(j, "version", 1);
    s.num_puzzles = read_number<int>(j, "num_puzzles", 6);
    if (auto it = j.find("completed"); it != j.end() && it->is_array())
        for (const auto& n : *it)
            if (n.is_number_integer()) s.completed.push_back(n.get<int>());
    if (auto it = j.find("puzzles"); it != j.end() && it->is_array()) {
        s.puzzles.emplace();
        for (const auto& b : *it) s.puzzles->push_back(board_from_json(b));
    }
    if (auto it = j.find("atlas_base64"); it != j.end() && it->is_string()) s.atlas_base64 = it->get<std::string>();
    if (auto it = j.find("sprites"); it != j.end() && it->is_array()) {
        s.sprites.emplace();
        for (const auto& r : *it) s.sprites->push_back(r.get<daily_sprite>());
    }
    if (auto it = j.find("complete_sprite"); it != j.end() && it->is_object()) s.complete_sprite = it->get<daily_sprite>();
    // A set with an atlas is never generated again, so a damaged one whose puzzles or
    // rectangles fall short drops its atlas: the next opening regenerates what is
    // missing (the puzzles follow from the seed) instead of playing a missing board.
    if (s.atlas_base64) {
        const auto n = static_cast<std::size_t>(s.num_puzzles < 0 ? 0 : s.num_puzzles);
        const bool whole = s.puzzles && s.puzzles->size() >= n && s.sprites && s.sprites->size() >= n && s.complete_sprite;
        if (!whole) {
            s.atlas_base64.reset();
            s.sprites.reset();
            s.complete_sprite.reset();
        }
    }
}

}  // namespace vt
