#include "board/board_io.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/data_file.h"

namespace vt {

namespace {

// ---- reading helpers: a value of the wrong kind reads as absent

// A whole number that an int holds (a larger one would wrap into a wrong value).
bool is_int(const data_value& v) {
    // The range is compared as a double, which holds both int limits exactly: 2147483647 passes,
    // 2147483648 reads as not an int.
    if (!v.is_number() || !v.is_whole()) return false;
    const double d = v.as_number();
    return d >= -2147483648.0 && d <= 2147483647.0;
}
// Used for `seed`, which is kept wider than an int; no range is tested here.
bool is_int64(const data_value& v) { return v.is_number() && v.is_whole(); }

// A list, or the empty table `{}` (which a hand-written file may hold).
const data_list* list_items(const data_value& v) {
    // Callers tell "present but empty" (a pointer to no items) from "not a list" (null), so an
    // optional field can be set to an empty list.
    if (v.is_list()) return &v.items();
    if (v.is_table() && v.empty()) return &v.items();  // empty
    return nullptr;
}

// All or nothing: one element that is not an int fails the whole list, and the board and picker
// readers then keep the value in `extra` instead of reading part of it. An empty list passes.
bool is_int_list(const data_value& v) {
    const data_list* items = list_items(v);
    if (!items) return false;
    for (const auto& x : *items)
        if (!is_int(x)) return false;
    return true;
}

// Gives an empty list for anything that is not a list. The elements are cast without a test here,
// which is why the board and picker readers ask is_int_list first.
std::vector<int> read_int_list(const data_value& v) {
    std::vector<int> out;
    if (const data_list* items = list_items(v)) {
        out.reserve(items->size());
        for (const auto& x : *items) out.push_back(static_cast<int>(x.as_int()));
    }
    return out;
}

int read_int(const data_value& v, int def = 0) { return is_int(v) ? static_cast<int>(v.as_int()) : def; }

// Keeps an absent field apart from a stored 0, so that writing the record does not add a key that
// was never there.
std::optional<int> read_opt_int(const data_value& v) {
    if (!is_int(v)) return std::nullopt;
    return static_cast<int>(v.as_int());
}

data_value int_list(const std::vector<int>& xs) {
    data_list items;
    items.reserve(xs.size());
    for (int x : xs) items.emplace_back(x);
    return data_value(std::move(items));
}

// Keys other than these three are not carried along: unlike the board and the picker, a goal has
// no `extra`.
adventure_goal goal_from_data(const data_value& v) {
    adventure_goal g;
    if (v["kind"].is_string()) g.kind = v["kind"].as_string();
    g.color = read_int(v["color"]);
    g.complete = v["complete"].as_bool();
    return g;
}

data_value goal_to_data(const adventure_goal& g) {
    data_value v = data_value::make_table();
    v.set("kind", g.kind);
    v.set("color", g.color);
    v.set("complete", g.complete);
    return v;
}

std::vector<adventure_goal> goals_from_data(const data_value& v) {
    std::vector<adventure_goal> out;
    if (const data_list* items = list_items(v))
        for (const auto& x : *items) out.push_back(goal_from_data(x));
    return out;
}

data_value goals_to_data(const std::vector<adventure_goal>& goals) {
    data_value v = data_value::make_list();
    for (const auto& g : goals) v.push_back(goal_to_data(g));
    return v;
}

std::vector<move> moves_from_data(const data_value& v) {
    std::vector<move> out;
    if (const data_list* items = list_items(v))
        for (const auto& x : *items) out.push_back(move_from_data(x));
    return out;
}

data_value moves_to_data(const std::vector<move>& moves) {
    data_value v = data_value::make_list();
    for (const auto& m : moves) v.push_back(move_to_data(m));
    return v;
}

undo_entry undo_from_data(const data_value& v) {
    undo_entry u;
    // `matches` is set before the loop so that a stored empty list stays present and is written
    // back as an empty list.
    if (const data_list* items = list_items(v["matches"])) {
        u.matches.emplace();
        for (const auto& x : *items) u.matches->push_back(match_from_data(x));
    }
    u.cells = read_int_list(v["cells"]);
    // The flip and the goals stay absent unless the stored value has the right kind; undo_to_data
    // then leaves their keys out.
    if (v["swap"].is_table()) u.swap = move_from_data(v["swap"]);
    if (list_items(v["adventure_goals"])) u.adventure_goals = goals_from_data(v["adventure_goals"]);
    return u;
}

data_value undo_to_data(const undo_entry& u) {
    data_value v = data_value::make_table();
    if (u.matches) {
        data_value m = data_value::make_list();
        for (const auto& r : *u.matches) m.push_back(match_to_data(r));
        v.set("matches", std::move(m));
    }
    // Written even when empty, unlike the three optional fields around it.
    v.set("cells", int_list(u.cells));
    if (u.swap) v.set("swap", move_to_data(*u.swap));
    if (u.adventure_goals) v.set("adventure_goals", goals_to_data(*u.adventure_goals));
    return v;
}

// Copies every entry of `from` (a keyed table) into `to` that is not already there.
void merge_extra(data_value& to, const data_value& from) {
    // A typed field wins over a leftover of the same name. If `score` was stored as text it sits
    // in `extra`; once the game sets a score of 40, the 40 is written and the old text is not.
    // Does nothing when `from` is not a table.
    const keyed_table* t = from.table();
    if (!t) return;
    for (const auto& [k, x] : t->numbers)
        if (to.get(k).is_nil()) to.set(k, x);
    for (const auto& [k, x] : t->names)
        if (to.get(std::string_view(k)).is_nil()) to.set(std::string_view(k), x);
}

color_picker picker_from_data(const data_value& v) {
    color_picker cp;
    const keyed_table* t = v.table();
    // Anything but a table gives a default picker.
    if (!t) return cp;
    for (const auto& [k, x] : t->numbers) cp.extra.set(k, x);
    // Each test joins the key with the kind of its value, so a known key with a wrong kind falls
    // to the last branch and is kept in `extra`.
    for (const auto& [k, x] : t->names) {
        if (k == "bag" && is_int_list(x)) {
            cp.bag = read_int_list(x);
        } else if (k == "counters" && list_items(x)) {
            // A counter without a usable `color` or `count` gets 0 for it, while `freq` stays
            // absent. Other keys inside a counter are dropped.
            for (const auto& c : *list_items(x))
                cp.counters.push_back({read_int(c["color"]), read_int(c["count"]), read_opt_int(c["freq"])});
        } else if (k == "pallet" && is_int_list(x)) {
            cp.pallet = read_int_list(x);
        } else if (k == "dot_phase" && is_int(x)) {
            cp.dot_phase = read_int(x);
        } else {
            cp.extra.set(std::string_view(k), x);
        }
    }
    return cp;
}

data_value picker_to_data(const color_picker& cp) {
    data_value v = data_value::make_table();
    // `bag` and `counters` are written even when empty; `pallet` and `dot_phase` only when set,
    // and the leftovers go last so that they cannot replace any of these.
    v.set("bag", int_list(cp.bag));
    data_value counters = data_value::make_list();
    for (const auto& c : cp.counters) {
        data_value e = data_value::make_table();
        e.set("color", c.color);
        e.set("count", c.count);
        if (c.freq) e.set("freq", *c.freq);
        counters.push_back(std::move(e));
    }
    v.set("counters", std::move(counters));
    if (cp.pallet) v.set("pallet", int_list(*cp.pallet));
    if (cp.dot_phase) v.set("dot_phase", *cp.dot_phase);
    merge_extra(v, cp.extra);
    return v;
}

}  // namespace

// ---------------------------------------------------------------- small records

data_value move_to_data(const move& m) {
    data_value v = data_value::make_table();
    v.set("row1", m.row1);
    v.set("col1", m.col1);
    v.set("row2", m.row2);
    v.set("col2", m.col2);
    // The two optional values are left out when unset, so a move read without them is written
    // without them.
    if (m.d1) v.set("d1", *m.d1);
    if (m.d2) v.set("d2", *m.d2);
    return v;
}

move move_from_data(const data_value& v) {
    // A missing coordinate reads as 0, which is off the board because rows and columns count from
    // 1. undo_entry_fits therefore refuses an undo entry whose flip lacks one.
    move m;
    m.row1 = read_int(v["row1"]);
    m.col1 = read_int(v["col1"]);
    m.row2 = read_int(v["row2"]);
    m.col2 = read_int(v["col2"]);
    m.d1 = read_opt_int(v["d1"]);
    m.d2 = read_opt_int(v["d2"]);
    return m;
}

data_value match_to_data(const match_record& m) {
    data_value v = data_value::make_table();
    v.set("row", m.row);
    v.set("col", m.col);
    v.set("count", m.count);
    v.set("l", m.l);
    v.set("t", m.t);
    v.set("r", m.r);
    v.set("b", m.b);
    return v;
}

match_record match_from_data(const data_value& v) {
    // As with a move, a missing `row` or `col` becomes 0 and fails the on-board test of
    // undo_entry_fits.
    match_record m;
    m.row = read_int(v["row"]);
    m.col = read_int(v["col"]);
    m.count = read_int(v["count"]);
    m.l = read_int(v["l"]);
    m.t = read_int(v["t"]);
    m.r = read_int(v["r"]);
    m.b = read_int(v["b"]);
    return m;
}

// ---------------------------------------------------------------- the board record

board_state board_from_data(const data_value& v) {
    board_state s;
    const keyed_table* t = v.table();
    if (!t) return s;
    for (const auto& [k, x] : t->numbers) s.extra.set(k, x);
    for (const auto& [k, x] : t->names) {
        bool known = true;
        if (k == "name" && x.is_string()) s.name = x.as_string();
        else if (k == "mode" && x.is_string() && board_mode_from_name(x.as_string())) s.mode = *board_mode_from_name(x.as_string());
        else if (k == "version" && is_int(x)) s.version = read_int(x);
        else if (k == "num_rows" && is_int(x)) s.num_rows = read_int(x);
        else if (k == "num_cols" && is_int(x)) s.num_cols = read_int(x);
        else if (k == "depth" && is_int(x)) s.depth = read_int(x);
        else if (k == "match_sz" && is_int(x)) s.match_sz = read_int(x);
        else if (k == "cells" && is_int_list(x)) s.cells = read_int_list(x);
        else if (k == "undo_stack" && list_items(x)) {
            for (const auto& u : *list_items(x)) s.undo_stack.push_back(undo_from_data(u));
        } else if (k == "color_picker" && x.is_table()) s.color_picker = picker_from_data(x);
        else if (k == "color_picker" && list_items(x) && x.empty()) s.color_picker = color_picker{};
        else if (k == "solution" && list_items(x)) s.solution = moves_from_data(x);
        else if (k == "score" && is_int(x)) s.score = read_int(x);
        else if (k == "relaxed_mode" && x.is_bool()) s.relaxed_mode = x.as_bool();
        else if (k == "last_full_color_tile_score" && is_int(x)) s.last_full_color_tile_score = read_int(x);
        else if (k == "inf_onboarding_step" && is_int(x)) s.inf_onboarding_step = read_int(x);
        else if (k == "daily_num" && is_int(x)) s.daily_num = read_int(x);
        else if (k == "seed" && is_int64(x)) s.seed = x.as_int();
        else if (k == "adventure_goals" && list_items(x)) s.adventure_goals = goals_from_data(x);
        else if (k == "editor_mode" && x.is_bool()) s.editor_mode = x.as_bool();
        else if (k == "editor_undo") s.editor_undo = x;
        else known = false;
        if (!known) s.extra.set(std::string_view(k), x);
    }
    return s;
}

data_value board_to_data(const board_state& s) {
    data_value v = data_value::make_table();
    v.set("name", s.name);
    // A name the game does not know rides along in `extra`, written back as it stood.
    if (s.mode != board_mode::none || !s.extra.get("mode").is_string()) v.set("mode", board_mode_name(s.mode));
    if (s.version) v.set("version", *s.version);
    v.set("num_rows", s.num_rows);
    v.set("num_cols", s.num_cols);
    v.set("depth", s.depth);
    v.set("match_sz", s.match_sz);
    v.set("cells", int_list(s.cells));
    data_value undo = data_value::make_list();
    for (const auto& u : s.undo_stack) undo.push_back(undo_to_data(u));
    v.set("undo_stack", std::move(undo));
    if (s.color_picker) v.set("color_picker", picker_to_data(*s.color_picker));
    if (s.solution) v.set("solution", moves_to_data(*s.solution));
    if (s.score) v.set("score", *s.score);
    if (s.relaxed_mode) v.set("relaxed_mode", *s.relaxed_mode);
    if (s.last_full_color_tile_score) v.set("last_full_color_tile_score", *s.last_full_color_tile_score);
    if (s.inf_onboarding_step) v.set("inf_onboarding_step", *s.inf_onboarding_step);
    if (s.daily_num) v.set("daily_num", *s.daily_num);
    if (s.seed) v.set("seed", *s.seed);
    if (s.adventure_goals) v.set("adventure_goals", goals_to_data(*s.adventure_goals));
    if (s.editor_mode) v.set("editor_mode", *s.editor_mode);
    if (s.editor_undo && !s.editor_undo->is_nil()) v.set("editor_undo", *s.editor_undo);
    merge_extra(v, s.extra);
    return v;
}

nlohmann::json board_to_json(const board_state& s) { return data_to_json(board_to_data(s)); }

board_state board_from_json(const nlohmann::json& j) {
    // Keeps the promise never to throw. The failure is not reported: the caller gets a default
    // record, the same as for JSON that is not a table.
    try {
        return board_from_data(data_from_json(j));
    } catch (const std::exception&) {
        return board_state{};
    }
}

// The JSON library finds these two by argument-dependent lookup, so they must stay in the
// namespace of board_state. They let a record be assigned to a json value or fetched with get.
void to_json(nlohmann::json& j, const board_state& s) { j = board_to_json(s); }
void from_json(const nlohmann::json& j, board_state& s) { s = board_from_json(j); }

std::optional<board_state> parse_level_file(std::string_view text, std::string* error) {
    // Fails for text that does not parse and for a value that is not a table. `error` is written
    // only on failure, so a caller that reuses the string must clear it. Success says nothing
    // about size or cells; that is the work of board_fault.
    data_file_result r = parse_data_file(text);
    if (!r.ok()) {
        if (error) *error = r.error->to_string();
        return std::nullopt;
    }
    // Without this test board_from_data would turn a lone number or string into a default record,
    // and the caller would see a success.
    if (!r.value.is_table()) {
        if (error) *error = "the file does not hold a board record";
        return std::nullopt;
    }
    return board_from_data(r.value);
}

std::string write_level_file(const board_state& s) { return write_data_file(board_to_data(s)); }

// ---------------------------------------------------------------- checking a record

bool is_edge_value(long long v) { return (v >= 0 && v < 400) || (v >= 1600 && v < 2000); }

namespace {

bool cells_fit(const board_state& s, const std::vector<edge_value>& cells) {
    // The length comes first, so an entry saved at another board size is refused before its values
    // are looked at.
    if (cells.size() != s.cell_count()) return false;
    for (edge_value v : cells)
        if (!is_edge_value(v)) return false;
    return true;
}

bool on_board(const board_state& s, int row, int col) {
    return row >= 1 && row <= s.num_rows && col >= 1 && col <= s.num_cols;
}

}  // namespace

std::string board_fault(const board_state& s) {
    char buf[160];
    if (s.num_rows < 1 || s.num_rows > max_board_rows || s.num_cols < 1 || s.num_cols > max_board_cols ||
        s.depth < 1 || s.depth > max_board_depth) {
        std::snprintf(buf, sizeof buf, "size %d x %d x %d out of range", s.num_rows, s.num_cols, s.depth);
        return buf;
    }
    if (s.match_sz < 2) {
        std::snprintf(buf, sizeof buf, "match_sz %d below 2", s.match_sz);
        return buf;
    }
    if (s.match_sz > max_board_rows * max_board_cols) {
        std::snprintf(buf, sizeof buf, "match_sz %d above the %d tiles of the largest board", s.match_sz,
                      max_board_rows * max_board_cols);
        return buf;
    }
    if (s.cells.size() != s.cell_count()) {
        std::snprintf(buf, sizeof buf, "%zu cells where the size needs %zu", s.cells.size(), s.cell_count());
        return buf;
    }
    for (std::size_t p = 0; p < s.cells.size(); ++p) {
        if (!is_edge_value(s.cells[p])) {
            std::snprintf(buf, sizeof buf, "cell %zu holds %d, not an edge value", p + 1, s.cells[p]);
            return buf;
        }
    }
    return {};
}

namespace {

bool is_supply_entry(int c) { return (c >= 1 && c <= 16) || c == FIXED || c == DOT; }

}  // namespace

std::string supply_fault(const color_picker& cp) {
    char buf[160];
    if (cp.bag.size() > max_supply_bag) {
        std::snprintf(buf, sizeof buf, "a bag of %zu entries", cp.bag.size());
        return buf;
    }
    for (std::size_t i = 0; i < cp.bag.size(); ++i)
        if (!is_supply_entry(cp.bag[i])) {
            std::snprintf(buf, sizeof buf, "bag entry %zu holds %d, not a colour", i + 1, cp.bag[i]);
            return buf;
        }
    if (cp.counters.size() > max_supply_rows) {
        std::snprintf(buf, sizeof buf, "%zu supply rows", cp.counters.size());
        return buf;
    }
    for (std::size_t i = 0; i < cp.counters.size(); ++i) {
        const picker_counter& c = cp.counters[i];
        if (!is_supply_entry(c.color) || c.count < -max_supply_count || c.count > max_supply_count ||
            (c.freq && (*c.freq < 1 || *c.freq > max_supply_count))) {
            std::snprintf(buf, sizeof buf, "supply row %zu (colour %d, count %d, freq %d) out of range", i + 1,
                          c.color, c.count, c.freq.value_or(1));
            return buf;
        }
    }
    if (cp.pallet) {
        if (cp.pallet->size() > 16) return "a palette of more than 16 colours";
        for (int c : *cp.pallet)
            if (c < 1 || c > 16) {
                std::snprintf(buf, sizeof buf, "palette colour %d out of range", c);
                return buf;
            }
    }
    if (cp.dot_phase && (*cp.dot_phase < 1 || *cp.dot_phase > 4)) {
        std::snprintf(buf, sizeof buf, "dot phase %d out of range", *cp.dot_phase);
        return buf;
    }
    return {};
}

bool undo_entry_fits(const board_state& s, const undo_entry& u) {
    if (!cells_fit(s, u.cells)) return false;
    // A match may cover 0 to `depth` rings. Its edge colours are not tested, nor are the goals of
    // the entry.
    if (u.matches)
        for (const match_record& m : *u.matches)
            if (!on_board(s, m.row, m.col) || m.count < 0 || m.count > s.depth) return false;
    if (u.swap && (!on_board(s, u.swap->row1, u.swap->col1) || !on_board(s, u.swap->row2, u.swap->col2)))
        return false;
    return true;
}

int drop_unfit_undo_entries(board_state& s) {
    const std::size_t before = s.undo_stack.size();
    // The entries that remain keep their order. The test reads only the board's size, never the
    // stack, so it can run while the stack is being compacted.
    s.undo_stack.erase(std::remove_if(s.undo_stack.begin(), s.undo_stack.end(),
                                      [&](const undo_entry& u) { return !undo_entry_fits(s, u); }),
                       s.undo_stack.end());
    return static_cast<int>(before - s.undo_stack.size());
}

}  // namespace vt
