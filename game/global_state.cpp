#include "game/global_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "board/board_io.h"
#include "board/board_rules.h"
#include "generator/daily_set.h"
#include "platform/save_writer.h"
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

void global_state::set_game_mode(std::optional<game_mode> mode) {
    current_game_mode = mode;
    if (extra.get("current_game_mode").is_string()) extra.erase("current_game_mode");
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

// A best score is a whole number from 0 up; anything else is not a score the game
// could have made and is dropped (noted), not kept aside to come back.
bool read_score(const json& v, std::optional<int>& out, const std::string& key, std::vector<std::string>* dropped) {
    std::optional<int> i;
    if (!v.is_number() || !read(v, i) || *i < 0) {
        if (!v.is_number()) return false;
        if (dropped) dropped->push_back(key);
        return true;
    }
    out = i;
    return true;
}

// A mode name this build does not know is not read: it is kept aside as it stood.
bool read(const json& v, std::optional<game_mode>& out) {
    if (!v.is_string()) return false;
    out = game_mode_from_name(v.get<std::string>());
    return out.has_value();
}

bool read(const json& v, std::optional<std::string>& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// What the record keeps of values this build does not use is bounded: an entry whose
// JSON text is longer than this is dropped (noted) rather than carried in every save.
constexpr std::size_t max_kept_entry_bytes = std::size_t(1) << 20;

void keep_aside(data_value& extra, const std::string& key, data_value v, std::vector<std::string>* dropped) {
    if (data_to_json_text(v).size() > max_kept_entry_bytes) {
        std::fprintf(stderr, "saved record: %s is too large to keep and is dropped\n", key.c_str());
        if (dropped) dropped->push_back(key);
        return;
    }
    extra.set(std::string_view(key), std::move(v));
}

// A stored game that cannot be played (a size out of range, cells that do not fit it)
// is not taken: it is kept aside in `extra` as "<key>_unplayable", written back as it
// was, and the mode starts as if there were no game. Undo entries that do not fit
// are dropped.
bool read(const json& v, std::shared_ptr<board_state>& out, const std::string& key, data_value& extra) {
    if (!v.is_object()) return false;
    auto b = std::make_shared<board_state>(board_from_json(v));
    std::string fault = board_fault(*b);
    // The supply is checked like the board, before play: the rules say by the board's
    // mode whether it is kept, replaced or stops the game.
    if (fault.empty()) {
        const restored_supply supply = check_restored_supply(*b);
        if (supply.verdict == supply_verdict::set_aside) fault = supply.why;
        if (supply.verdict == supply_verdict::renew) {
            init_color_picker(*b);
            std::fprintf(stderr, "saved %s had %s: given a new one\n", key.c_str(), supply.why.c_str());
        }
    }
    if (!fault.empty()) {
        const std::string aside = key + "_unplayable";
        std::fprintf(stderr, "saved %s cannot be played (%s): kept aside as %s\n", key.c_str(), fault.c_str(),
                     aside.c_str());
        keep_aside(extra, aside, data_from_json(v), nullptr);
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
void read_object(const json& o, data_value& extra, std::vector<std::string>* dropped, Dispatch&& dispatch) {
    extra = data_value();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.value().is_null()) continue;  // null is absent
        // A game just set aside under its "_unplayable" key wins over an older one.
        if (!dispatch(it.key(), it.value()) && extra.get(std::string_view(it.key())).is_nil())
            keep_aside(extra, it.key(), data_from_json(it.value()), dropped);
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
    if (g.current_game_mode) o.set("current_game_mode", game_mode_name(*g.current_game_mode));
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
        o.set("saved_dailies", data_value::make_list());  // written by encode_global_state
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

namespace {

// The daily sets rarely change between saves while their thumbnail atlases make most
// of the record, so each set's text is kept with the set it was written from and
// reused while the set stays equal.
struct daily_text_cache {
    std::mutex lock;
    std::vector<std::pair<daily_set, std::string>> entries;
};

daily_text_cache& daily_texts() {
    static daily_text_cache c;
    return c;
}

// The JSON list of the sets, as data_to_json_text writes it.
std::string dailies_text(const std::vector<daily_set>& sets) {
    daily_text_cache& c = daily_texts();
    std::lock_guard<std::mutex> hold(c.lock);
    std::vector<std::pair<daily_set, std::string>> kept;
    std::string out = "[";
    for (const daily_set& d : sets) {
        auto it = std::find_if(c.entries.begin(), c.entries.end(), [&](const auto& e) { return e.first == d; });
        if (it == c.entries.end()) {
            kept.emplace_back(d, data_to_json_text(data_from_json(daily_set_to_json(d))));
        } else {
            kept.push_back(std::move(*it));
            c.entries.erase(it);
        }
        if (out.size() > 1) out += ',';
        out += kept.back().second;
    }
    out += ']';
    c.entries = std::move(kept);
    return out;
}

}  // namespace

std::string encode_global_state(const global_state& g) {
    // Text that is not UTF-8 is repaired rather than failing the whole save.
    data_value o = global_data(g);
    if (!g.saved_dailies) return data_to_json_text(o);
    // The record's keys are written in byte order: those before "saved_dailies" (every
    // number key's text starts with a digit, a sign or a letter before 's'), the sets,
    // then the rest.
    constexpr std::string_view key = "saved_dailies";
    data_value before = data_value::make_table(), after = data_value::make_table();
    keyed_table& t = *o.table();
    before.table()->numbers = std::move(t.numbers);
    for (auto& [k, v] : t.names) {
        if (k == key) continue;
        (k < key ? before : after).table()->names.emplace(k, std::move(v));
    }
    std::string text = data_to_json_text(before);
    text.pop_back();  // '}'
    if (!before.empty()) text += ',';
    text += "\"saved_dailies\":";
    text += dailies_text(*g.saved_dailies);
    const std::string rest = data_to_json_text(after);
    if (!after.empty()) text += ',';
    text.append(rest, 1, std::string::npos);
    return text;
}

namespace {

json parse_record_text(std::string_view text) {
    if (text.size() > max_record_bytes || !json_depth_within(text)) return json(json::value_t::discarded);
    return json::parse(text, nullptr, false);
}

global_state decode_object(const json& o, std::vector<std::string>* dropped) {
    global_state g;
    read_object(o, g.extra, dropped, [&](const std::string& k, const json& x) {
        if (k == "fullscreen") return read(x, g.fullscreen);
        if (k == "current_game_mode") return read(x, g.current_game_mode);
        if (k == "current_puzzle_game") return read(x, g.current_puzzle_game, k, g.extra);
        if (k == "current_inf_game") return read(x, g.current_inf_game, k, g.extra);
        if (k == "current_daily_game") return read(x, g.current_daily_game, k, g.extra);
        if (k == "current_adventure_game") return read(x, g.current_adventure_game, k, g.extra);
        if (k == "puzzle_complete") return read(x, g.puzzle_complete);
        if (k == "best_inf_score") return read_score(x, g.best_inf_score, k, dropped);
        if (k == "best_relaxed_inf_score") return read_score(x, g.best_relaxed_inf_score, k, dropped);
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

// The entries of a record's top-level object that read on their own, for text that
// does not read whole (a byte that is not UTF-8, a number out of range, a cut-off
// end, text after the record). Each entry that does not read is named in `dropped`.
// Nothing when the text does not open an object. `cut` tells that the object's end
// was never reached, so entries after the last one read may be missing.
std::optional<json> salvage_object(std::string_view text, std::vector<std::string>& dropped, bool& cut,
                                   std::map<std::string, std::string_view>* dropped_text = nullptr) {
    cut = true;
    const std::size_t n = text.size();
    std::size_t p = 0;
    auto skip_space = [&] {
        while (p < n && (text[p] == ' ' || text[p] == '\t' || text[p] == '\n' || text[p] == '\r')) ++p;
    };
    // From an opening quote to just past the closing one; false at the end of the text.
    auto skip_string = [&] {
        for (++p; p < n; ++p) {
            if (text[p] == '\\') ++p;
            else if (text[p] == '"') return ++p, true;
        }
        return false;
    };
    skip_space();
    if (p >= n || text[p] != '{') return std::nullopt;
    ++p;
    json out = json::object();
    for (;;) {
        skip_space();
        if (p >= n) {
            dropped.push_back("(the end of the record)");
            break;
        }
        if (text[p] == '}') {
            ++p;
            cut = false;
            skip_space();
            if (p < n) dropped.push_back("(text after the record)");
            break;
        }
        const std::size_t key_start = p;
        if (text[p] != '"' || !skip_string()) {
            dropped.push_back("(the rest of the record)");
            break;
        }
        json key = json::parse(text.substr(key_start, p - key_start), nullptr, false);
        skip_space();
        if (p >= n || text[p] != ':') {
            dropped.push_back("(the rest of the record)");
            break;
        }
        const std::size_t value_start = ++p;
        int depth = 0;
        while (p < n) {
            const char c = text[p];
            if (c == '"') {
                skip_string();
                continue;
            }
            if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (depth == 0) break;
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
            ++p;
        }
        const std::string name = key.is_string() ? key.get<std::string>() : "(a name that does not read)";
        if (p >= n) {  // cut off: the value may have lost its end
            dropped.push_back(name);
            break;
        }
        json value = parse_record_text(text.substr(value_start, p - value_start));
        if (!key.is_string() || value.is_discarded()) {
            dropped.push_back(name);
            if (dropped_text && key.is_string()) (*dropped_text)[name] = text.substr(value_start, p - value_start);
        } else {
            out[name] = std::move(value);
        }
        if (text[p] == ',') {
            ++p;
            continue;
        }
        if (text[p] == '}') continue;  // closed at the top of the loop
        dropped.push_back("(the rest of the record)");  // a stray closing bracket
        break;
    }
    return out;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// Told from the frame thread and from the save writer's (a save that failed).
std::mutex notices_mutex;
std::vector<record_notice> pending_notices;
// A failing save is told once, until a save succeeds again.
bool save_failure_told = false;

void tell(record_notice_kind kind, std::string detail = {}) {
    std::lock_guard<std::mutex> lock(notices_mutex);
    pending_notices.push_back({kind, std::move(detail)});
}

}  // namespace

std::optional<global_state> decode_global_state(const std::string& text, std::vector<std::string>* dropped) {
    json o = parse_record_text(text);
    if (o.is_discarded() || !o.is_object()) return std::nullopt;
    return decode_object(o, dropped);
}

std::vector<record_notice> take_record_notices() {
    std::vector<record_notice> out;
    std::lock_guard<std::mutex> lock(notices_mutex);
    out.swap(pending_notices);
    return out;
}

namespace {

// The record's text in the save folder as last read or handed to the writer: a save
// that would write the same text again writes nothing.
std::optional<std::string> stored_text;

bool write_state(record_store& store, const std::string& text);

// The save folder's writer: while the game plays, its thread is the only one that
// writes the record (and reads what the store says of a failure).
save_writer& record_writer() {
    // The store first, so it outlives the writer's last writes at exit.
    static record_store& store = default_store();
    static save_writer w([](const std::string&, const std::string& text) { return write_state(store, text); });
    return w;
}

void read_state(record_store& store, std::optional<std::string>* stored) {
    {
        std::lock_guard<std::mutex> lock(notices_mutex);
        pending_notices.clear();
    }
    save_failure_told = false;
    const char* entry = global_state_entry;
    if (store.claim() == record_store::claim_result::held_elsewhere) {
        std::fprintf(stderr, "another copy of the game holds %s: this one does not save\n", store.folder().c_str());
        tell(record_notice_kind::other_copy);
    }
    file_read newest = store.read(entry);
    if (newest.ok()) {
        std::vector<std::string> dropped;
        if (auto g = decode_global_state(newest.bytes, &dropped)) {
            global = std::move(*g);
            if (dropped.empty() && stored) *stored = std::move(newest.bytes);
            if (!dropped.empty()) {
                std::fprintf(stderr, "saved record: left out %s\n", joined(dropped).c_str());
                tell(record_notice_kind::part_lost, joined(dropped));
            }
            return;
        }
    }
    file_read previous = store.read_previous(entry);
    if (newest.absent() && previous.absent()) {
        global = new_global_state();
        return;
    }

    // The newest record is there but does not read (or is missing beside an older
    // copy): keep it for inspection and never write over it; play from the newest
    // copy that reads, taking from it every entry that reads on its own.
    std::vector<std::string> dropped;
    std::optional<json> salvaged;
    bool cut = false;
    std::map<std::string, std::string_view> dropped_text;
    if (!newest.absent()) {
        if (newest.ok()) salvaged = salvage_object(newest.bytes, dropped, cut, &dropped_text);
        const std::string why = newest.ok() ? "does not read as a record" : newest.reason;
        const std::string aside = store.writes_refused() ? std::string() : store.set_aside(entry);
        if (store.writes_refused())
            std::fprintf(stderr, "saved record %s %s: left to the copy of the game that holds the folder\n",
                         store.path_of(entry).c_str(), why.c_str());
        else if (!aside.empty())
            std::fprintf(stderr, "saved record %s %s: kept as %s\n", store.path_of(entry).c_str(), why.c_str(),
                         aside.c_str());
        else
            std::fprintf(stderr, "saved record %s %s and could not be kept aside: it stays, and is not saved over\n",
                         store.path_of(entry).c_str(), why.c_str());
    }
    json before(json::value_t::discarded);
    if (previous.ok()) before = parse_record_text(previous.bytes);
    if (!previous.absent() && (before.is_discarded() || !before.is_object())) {
        before = json(json::value_t::discarded);
        const std::string aside = store.writes_refused() ? std::string() : store.set_aside_previous(entry);
        std::fprintf(stderr, "the copy saved before %s does not read either%s%s\n", store.path_of(entry).c_str(),
                     aside.empty() ? "" : ": kept as ", aside.c_str());
    }

    if (salvaged && !salvaged->empty()) {
        std::vector<std::string> lost;
        for (const std::string& name : dropped) {
            if (before.is_object() && before.contains(name)) (*salvaged)[name] = before[name];
            else if (name.front() != '(') lost.push_back(name);
        }
        // The solved levels are marks that only ever add up: those of the damaged
        // entry that read on their own join the ones the copy before had.
        if (auto it = dropped_text.find("puzzle_complete"); it != dropped_text.end()) {
            std::vector<std::string> unread;
            bool inner_cut = false;
            if (auto marks = salvage_object(it->second, unread, inner_cut)) {
                json& merged = (*salvaged)["puzzle_complete"];
                if (!merged.is_object()) merged = json::object();
                for (auto m = marks->begin(); m != marks->end(); ++m) merged[m.key()] = m.value();
                lost.erase(std::remove(lost.begin(), lost.end(), "puzzle_complete"), lost.end());
            }
        }
        // A record cut short may have held more: what the copy before had of the rest.
        if (cut && before.is_object())
            for (auto it = before.begin(); it != before.end(); ++it)
                if (!salvaged->contains(it.key())) (*salvaged)[it.key()] = it.value();
        std::vector<std::string> refused;
        global = decode_object(*salvaged, &refused);
        lost.insert(lost.end(), refused.begin(), refused.end());
        dropped.insert(dropped.end(), refused.begin(), refused.end());
        std::fprintf(stderr, "saved record: read in part; did not read: %s; left out: %s\n", joined(dropped).c_str(),
                     lost.empty() ? "nothing" : joined(lost).c_str());
        tell(record_notice_kind::part_lost, joined(dropped));
    } else if (before.is_object()) {
        global = decode_object(before, nullptr);
        std::fprintf(stderr, "saved record: playing from the copy saved before\n");
        tell(record_notice_kind::from_previous);
    } else {
        global = new_global_state();
        std::fprintf(stderr, "saved record: no copy reads, starting a new record\n");
        tell(record_notice_kind::new_record);
    }
    if (store.is_protected(entry)) tell(record_notice_kind::cannot_save);
}

// Writes the record's text over the stored entry; a failure is told once, until a
// save succeeds again.
bool write_state(record_store& store, const std::string& text) {
    bool ok = store.save(global_state_entry, text);
    if (ok) {
        save_failure_told = false;
        return true;
    }
    std::fprintf(stderr, "could not save %s in %s: %s\n", global_state_entry, store.folder().c_str(),
                 store.last_error().c_str());
    // A copy that was told at start that it does not save is not told again at every move.
    if (!save_failure_told && !store.writes_refused() && !store.is_protected(global_state_entry))
        tell(record_notice_kind::save_failed, store.last_error());
    save_failure_told = true;
    return false;
}

}  // namespace

void load_state(record_store& store) { read_state(store, nullptr); }

void load_state() {
    // A read sees every save handed over before it.
    record_writer().wait();
    stored_text.reset();
    read_state(default_store(), &stored_text);
}

bool save_state(record_store& store) { return write_state(store, encode_global_state(global)); }

bool save_state() {
    std::string text = encode_global_state(global);
    if (stored_text && *stored_text == text) return false;
    stored_text = text;
    record_writer().save(global_state_entry, std::move(text));
    return true;
}

bool wait_for_saves() { return record_writer().wait(); }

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
