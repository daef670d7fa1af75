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
#include "board/board_rules.h"
#include "generator/daily_set.h"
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

bool read(const json& v, std::optional<std::string>& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// A stored game that cannot be played (a size out of range, cells that do not fit it)
// is not taken: it is kept aside in `extra` as "<key>_unplayable", written back as it
// was, and the mode starts as if there were no game. Undo entries that do not fit
// are dropped.
bool read(const json& v, std::shared_ptr<board_state>& out, const std::string& key, data_value& extra) {
    if (!v.is_object()) return false;
    auto b = std::make_shared<board_state>(board_from_json(v));
    // An infinite or adventure board refills its rings from its colour supply; without
    // one the refilled rings keep their colour and a group could match for ever.
    const bool supplied = b->color_picker && (!b->color_picker->counters.empty() || !b->color_picker->bag.empty());
    std::string fault = board_fault(*b);
    if (fault.empty() && !supplied && b->mode == "adventure") fault = "no colour supply";
    if (fault.empty() && !supplied && b->mode == "inf") {
        init_color_picker(*b);  // the infinite rule is the same for every game: a new supply
        std::fprintf(stderr, "saved %s had no colour supply: given a new one\n", key.c_str());
    }
    if (!fault.empty()) {
        const std::string aside = key + "_unplayable";
        std::fprintf(stderr, "saved %s cannot be played (%s): kept aside as %s\n", key.c_str(), fault.c_str(),
                     aside.c_str());
        extra.set(std::string_view(aside), data_from_json(v));
        return true;
    }
    if (int n = drop_unfit_undo_entries(*b))
        std::fprintf(stderr, "saved %s: %d undo entr%s that do not fit the board dropped\n", key.c_str(), n,
                     n == 1 ? "y" : "ies");
    out = std::move(b);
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

bool read(const json& v, std::optional<std::vector<daily_set>>& out) {
    if (!v.is_array()) return false;
    std::vector<daily_set> list;
    for (const auto& item : v) {
        if (!item.is_object()) continue;
        daily_set d = daily_set_from_json(item);
        // The puzzles follow from the seed: from the first board that cannot be played
        // on, the set is generated again (and with it the thumbnail atlas).
        if (d.puzzles) {
            for (std::size_t i = 0; i < d.puzzles->size(); ++i) {
                std::string fault = board_fault((*d.puzzles)[i]);
                if (fault.empty()) continue;
                std::fprintf(stderr, "saved daily set %lld: puzzle %zu left out (%s), made again from the seed\n",
                             static_cast<long long>(d.seed.value_or(0)), i + 1, fault.c_str());
                d.puzzles->resize(i);
                d.atlas_base64.reset();
                d.sprites.reset();
                d.complete_sprite.reset();
                break;
            }
        }
        list.push_back(std::move(d));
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
        // A game just set aside under its "_unplayable" key wins over an older one.
        if (!dispatch(it.key(), it.value()) && extra.get(std::string_view(it.key())).is_nil())
            extra.set(it.key(), data_from_json(it.value()));
    }
}

// ---- writing: a value tree written straight to JSON text

// Starts from the keys kept aside, so the typed fields win over them.
data_value base_table(const data_value& extra) {
    return extra.is_table() ? extra : data_value::make_table();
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
        for (const auto& d : *g.saved_dailies) a.push_back(data_from_json(daily_set_to_json(d)));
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
        if (k == "current_puzzle_game") return read(x, g.current_puzzle_game, k, g.extra);
        if (k == "current_inf_game") return read(x, g.current_inf_game, k, g.extra);
        if (k == "current_daily_game") return read(x, g.current_daily_game, k, g.extra);
        if (k == "current_adventure_game") return read(x, g.current_adventure_game, k, g.extra);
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
