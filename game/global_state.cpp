#include "game/global_state.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "board/board_io.h"
#include "platform/storage.h"

namespace vt {

using json = nlohmann::json;

global_state global;
bool is_mobile = false;

bool global_state::is_puzzle_complete(const std::string& level_name) const {
    if (!puzzle_complete) return false;
    auto it = puzzle_complete->find(level_name);
    return it != puzzle_complete->end() && it->second;
}

void global_state::mark_puzzle_complete(const std::string& level_name) {
    if (!puzzle_complete) puzzle_complete.emplace();
    (*puzzle_complete)[level_name] = true;
}

global_state new_global_state() {
    global_state g;
    g.fullscreen = true;
    return g;
}

namespace {

// ---- reading, one field at a time; false = wrong kind

bool read(const json& v, std::optional<bool>& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool read_int64(const json& v, std::int64_t& out) {
    if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
        return true;
    }
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        out = u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                  ? std::numeric_limits<std::int64_t>::max()
                  : static_cast<std::int64_t>(u);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) >= 9.2e18) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

bool read(const json& v, std::optional<int>& out) {
    std::int64_t i;
    if (!read_int64(v, i)) return false;
    if (i > std::numeric_limits<int>::max() || i < std::numeric_limits<int>::min()) return false;
    out = static_cast<int>(i);
    return true;
}

bool read(const json& v, std::optional<std::int64_t>& out) {
    std::int64_t i;
    if (!read_int64(v, i)) return false;
    out = i;
    return true;
}

bool read(const json& v, std::optional<std::string>& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool read_double(const json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}

bool read(const json& v, std::shared_ptr<board_state>& out) {
    if (!v.is_object()) return false;
    out = std::make_shared<board_state>(board_from_json(v));
    return true;
}

bool read(const json& v, std::optional<std::map<std::string, bool>>& out) {
    if (!v.is_object()) return false;
    std::map<std::string, bool> m;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // Any stored mark counts as solved; only an explicit false does not.
        m[it.key()] = !(it.value().is_boolean() && !it.value().get<bool>()) && !it.value().is_null();
    }
    out = std::move(m);
    return true;
}

bool read(const json& v, std::optional<daily_date>& out) {
    if (!v.is_object()) return false;
    daily_date d;
    std::optional<int> y, m, day, wd;
    if (v.contains("year")) read(v["year"], y);
    if (v.contains("month")) read(v["month"], m);
    if (v.contains("day")) read(v["day"], day);
    if (v.contains("weekday")) read(v["weekday"], wd);
    d.year = y.value_or(0);
    d.month = m.value_or(0);
    d.day = day.value_or(0);
    d.weekday = wd.value_or(0);
    out = d;
    return true;
}

bool read(const json& v, stored_sprite& out) {
    if (!v.is_object()) return false;
    stored_sprite s;
    struct {
        const char* key;
        double* field;
    } fields[] = {{"x1", &s.x1}, {"y1", &s.y1}, {"x2", &s.x2}, {"y2", &s.y2}, {"s1", &s.s1},
                  {"t1", &s.t1}, {"s2", &s.s2}, {"t2", &s.t2}, {"width", &s.width}, {"height", &s.height}};
    for (auto& f : fields)
        if (v.contains(f.key)) read_double(v[f.key], *f.field);
    if (v.contains("filename")) read(v["filename"], s.filename);
    out = std::move(s);
    return true;
}

bool read(const json& v, std::optional<stored_sprite>& out) {
    stored_sprite s;
    if (!read(v, s)) return false;
    out = std::move(s);
    return true;
}

bool read(const json& v, std::optional<std::vector<stored_sprite>>& out) {
    if (!v.is_array()) return false;
    std::vector<stored_sprite> list;
    for (const auto& item : v) {
        stored_sprite s;
        read(item, s);  // a damaged entry stays in place as an empty rectangle
        list.push_back(std::move(s));
    }
    out = std::move(list);
    return true;
}

bool read(const json& v, std::optional<std::vector<board_state>>& out) {
    if (!v.is_array()) return false;
    std::vector<board_state> list;
    for (const auto& item : v) list.push_back(item.is_object() ? board_from_json(item) : board_state{});
    out = std::move(list);
    return true;
}

bool read(const json& v, std::vector<int>& out) {
    if (!v.is_array()) return false;
    std::vector<int> list;
    for (const auto& item : v) {
        std::optional<int> i;
        if (read(item, i)) list.push_back(*i);
    }
    out = std::move(list);
    return true;
}

bool read(const json& v, daily_set& out);

bool read(const json& v, std::optional<std::vector<daily_set>>& out) {
    if (!v.is_array()) return false;
    std::vector<daily_set> list;
    for (const auto& item : v) {
        daily_set d;
        if (read(item, d)) list.push_back(std::move(d));
    }
    out = std::move(list);
    return true;
}

// Reads the object's keys into their fields; the rest goes to `extra`.
template <class Dispatch>
void read_object(const json& o, data_value& extra, Dispatch&& dispatch) {
    extra = data_value();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.value().is_null()) continue;  // null is absent
        if (!dispatch(it.key(), it.value())) extra.set(it.key(), data_from_json(it.value()));
    }
}

bool read(const json& v, daily_set& out) {
    if (!v.is_object()) return false;
    daily_set d;
    read_object(v, d.extra, [&](const std::string& k, const json& x) {
        if (k == "date") return read(x, d.date);
        if (k == "seed") return read(x, d.seed);
        if (k == "version") return read(x, d.version);
        if (k == "completed") return read(x, d.completed);
        if (k == "num_puzzles") return read(x, d.num_puzzles);
        if (k == "puzzles") return read(x, d.puzzles);
        if (k == "atlas_base64") return read(x, d.atlas_base64);
        if (k == "sprites") return read(x, d.sprites);
        if (k == "complete_sprite") return read(x, d.complete_sprite);
        return false;
    });
    out = std::move(d);
    return true;
}

// ---- writing: a value tree written straight to JSON text

data_value sprite_data(const stored_sprite& s) {
    data_value o = data_value::make_table();
    if (s.filename) o.set("filename", *s.filename);
    o.set("x1", s.x1).set("y1", s.y1).set("x2", s.x2).set("y2", s.y2);
    o.set("s1", s.s1).set("t1", s.t1).set("s2", s.s2).set("t2", s.t2);
    o.set("width", s.width).set("height", s.height);
    return o;
}

// Starts from the keys kept aside, so the typed fields win over them.
data_value base_table(const data_value& extra) {
    return extra.is_table() ? extra : data_value::make_table();
}

data_value daily_data(const daily_set& d) {
    data_value o = base_table(d.extra);
    if (d.date) {
        data_value date = data_value::make_table();
        date.set("year", d.date->year).set("month", d.date->month).set("day", d.date->day);
        date.set("weekday", d.date->weekday);
        o.set("date", std::move(date));
    }
    if (d.seed) o.set("seed", *d.seed);
    if (d.version) o.set("version", *d.version);
    data_value completed = data_value::make_list();
    for (int n : d.completed) completed.push_back(n);
    o.set("completed", std::move(completed));
    if (d.num_puzzles) o.set("num_puzzles", *d.num_puzzles);
    if (d.puzzles) {
        data_value a = data_value::make_list();
        for (const auto& p : *d.puzzles) a.push_back(board_to_data(p));
        o.set("puzzles", std::move(a));
    }
    if (d.atlas_base64) o.set("atlas_base64", *d.atlas_base64);
    if (d.sprites) {
        data_value a = data_value::make_list();
        for (const auto& sp : *d.sprites) a.push_back(sprite_data(sp));
        o.set("sprites", std::move(a));
    }
    if (d.complete_sprite) o.set("complete_sprite", sprite_data(*d.complete_sprite));
    return o;
}

data_value global_data(const global_state& g) {
    data_value o = base_table(g.extra);
    auto put_bool = [&](const char* k, const std::optional<bool>& v) {
        if (v) o.set(k, *v);
    };
    auto put_int = [&](const char* k, const std::optional<int>& v) {
        if (v) o.set(k, *v);
    };
    auto put_string = [&](const char* k, const std::optional<std::string>& v) {
        if (v) o.set(k, *v);
    };
    auto put_board = [&](const char* k, const std::shared_ptr<board_state>& b) {
        if (b) o.set(k, board_to_data(*b));
    };
    put_bool("fullscreen", g.fullscreen);
    put_string("current_game_mode", g.current_game_mode);
    put_board("current_puzzle_game", g.current_puzzle_game);
    put_board("current_inf_game", g.current_inf_game);
    put_board("current_daily_game", g.current_daily_game);
    put_board("current_adventure_game", g.current_adventure_game);
    if (g.puzzle_complete) {
        data_value m = data_value::make_table();
        for (const auto& [name, done] : *g.puzzle_complete) m.set(name, done);
        o.set("puzzle_complete", std::move(m));
    }
    put_int("best_inf_score", g.best_inf_score);
    put_int("best_relaxed_inf_score", g.best_relaxed_inf_score);
    put_bool("have_shown_inf_tutorial", g.have_shown_inf_tutorial);
    if (g.saved_dailies) {
        data_value a = data_value::make_list();
        for (const auto& d : *g.saved_dailies) a.push_back(daily_data(d));
        o.set("saved_dailies", std::move(a));
    }
    put_bool("music_muted", g.music_muted);
    put_bool("sfx_muted", g.sfx_muted);
    put_bool("colorblind_mode", g.colorblind_mode);
    put_bool("all_unlocked", g.all_unlocked);
    put_string("language", g.language);
    put_int("last_menu_sel", g.last_menu_sel);
    put_bool("show_debug_names", g.show_debug_names);
    return o;
}

}  // namespace

std::string encode_global_state(const global_state& g) {
    // Text that is not UTF-8 is repaired rather than failing the whole save.
    return data_to_json_text(global_data(g));
}

std::optional<global_state> decode_global_state(const std::string& text) {
    json o = json::parse(text, nullptr, false);
    if (o.is_discarded() || !o.is_object()) return std::nullopt;
    global_state g;
    read_object(o, g.extra, [&](const std::string& k, const json& x) {
        if (k == "fullscreen") return read(x, g.fullscreen);
        if (k == "current_game_mode") return read(x, g.current_game_mode);
        if (k == "current_puzzle_game") return read(x, g.current_puzzle_game);
        if (k == "current_inf_game") return read(x, g.current_inf_game);
        if (k == "current_daily_game") return read(x, g.current_daily_game);
        if (k == "current_adventure_game") return read(x, g.current_adventure_game);
        if (k == "puzzle_complete") return read(x, g.puzzle_complete);
        if (k == "best_inf_score") return read(x, g.best_inf_score);
        if (k == "best_relaxed_inf_score") return read(x, g.best_relaxed_inf_score);
        if (k == "have_shown_inf_tutorial") return read(x, g.have_shown_inf_tutorial);
        if (k == "saved_dailies") return read(x, g.saved_dailies);
        if (k == "music_muted") return read(x, g.music_muted);
        if (k == "sfx_muted") return read(x, g.sfx_muted);
        if (k == "colorblind_mode") return read(x, g.colorblind_mode);
        if (k == "all_unlocked") return read(x, g.all_unlocked);
        if (k == "language") return read(x, g.language);
        if (k == "last_menu_sel") return read(x, g.last_menu_sel);
        if (k == "show_debug_names") return read(x, g.show_debug_names);
        return false;
    });
    return g;
}

void load_state(record_store& store) {
    auto text = store.load(global_state_entry);
    if (!text) {
        global = new_global_state();
        return;
    }
    if (auto g = decode_global_state(*text)) {
        global = std::move(*g);
        return;
    }
    // An unreadable record never stops the game: keep it for inspection, fall back
    // to the copy from before the last save, else start afresh.
    std::string aside = store.set_aside(global_state_entry);
    std::fprintf(stderr, "saved record unreadable, kept as %s\n", aside.c_str());
    if (auto prev = store.load_previous(global_state_entry)) {
        if (auto g = decode_global_state(*prev)) {
            global = std::move(*g);
            return;
        }
    }
    global = new_global_state();
}

void load_state() { load_state(default_store()); }

bool save_state(record_store& store) {
    bool ok = store.save(global_state_entry, encode_global_state(global));
    if (!ok) std::fprintf(stderr, "could not save %s in %s\n", global_state_entry, store.folder().c_str());
    return ok;
}

bool save_state() { return save_state(default_store()); }

// ---- platform

namespace {
std::string detect_platform() {
    if (const char* env = std::getenv("VANTRELLER_PLATFORM"); env && *env) return env;
#if defined(__ANDROID__)
    return "android";
#elif defined(__EMSCRIPTEN__)
    return "html";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "ios";
#else
    return "macos";
#endif
#elif defined(_WIN32)
    return "windows";
#else
    return "linux";
#endif
}
}  // namespace

std::string platform_name() { return detect_platform(); }

void init_platform() {
    std::string name = platform_name();
    is_mobile = name == "ios" || name == "android";
}

}  // namespace vt
