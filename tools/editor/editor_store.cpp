// The editor store, level names and the level life cycle: start, New, opening, saving,
// the play-test and the way back.
#include <cstdio>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "game/game_screen.h"
#include "game/screens.h"
#include "platform/data_files.h"
#include "platform/storage.h"
#include "tools/convert_level.h"
#include "tools/editor/level_editor.h"

namespace vt {
namespace editor {

namespace {

// A new level record: 10 rows of 20 tiles, 3 rings, no cells yet.
board_state new_level_record(const std::string& name) {
    board_state s;
    s.name = name;
    s.editor_mode = true;
    s.mode = board_mode::puzzle;
    s.depth = 3;
    s.num_cols = 20;
    s.num_rows = 10;
    s.match_sz = 3;
    s.editor_undo = data_value::make_list();
    s.version = 2;
    return s;
}

// A record fit for the editing screen: its size and cells agree.
bool record_is_sound(const board_state& s) {
    return s.num_rows >= 1 && s.num_cols >= 1 && s.depth >= 1 && s.num_rows <= 64 && s.num_cols <= 64 &&
           s.depth <= 16 && s.cells.size() == s.cell_count();
}

}  // namespace

editor_context& context() {
    static editor_context c;
    return c;
}

bool is_level_name(const std::string& name) {
    if (name.size() != 4) return false;
    for (char ch : name)
        if (ch < 'A' || ch > 'Z') return false;
    return true;
}

std::optional<std::string> following_name(const std::string& name) {
    if (!is_level_name(name)) return std::nullopt;
    std::string next = name;
    for (int i = 3; i >= 0; --i) {
        char& ch = next[static_cast<std::size_t>(i)];
        if (ch < 'Z') {
            ++ch;
            return next;
        }
        if (i == 0) return std::nullopt;  // the carry would pass the first letter
        ch = 'A';
    }
    return std::nullopt;
}

std::string next_name() {
    editor_context& c = context();
    const std::string current = c.save_index.get("next_name").as_string("AAAA");
    const std::optional<std::string> advanced = following_name(current);
    if (!advanced) throw editor_error("reached name limit");
    c.save_index.set("next_name", *advanced);
    return current;
}

void start(record_store& store, const std::optional<std::string>& level_name) {
    editor_context& c = context();
    c.store = &store;
    c.screen.reset();
    c.previous.reset();
    c.test.reset();
    c.opened.clear();
    std::optional<data_value> index = store.load_data("save_index");
    if (index && index->is_table() && is_level_name(index->get("next_name").as_string()))
        c.save_index = *index;
    else {
        if (index) std::fprintf(stderr, "level_editor: save_index holds no next name; counting from AAAA\n");
        c.save_index = data_value::make_table();
        c.save_index.set("next_name", "AAAA");
    }
    if (level_name) {
        std::string why;
        if (!load_puzzle(*level_name, &why)) throw editor_error(why);
        return;
    }
    const data_value& last = c.save_index.get("last_open");
    if (last.is_string() && load_puzzle(last.as_string())) return;
    new_puzzle();
}

bool name_taken(const std::string& name) {
    editor_context& c = context();
    return (c.store && c.store->exists(name)) || !find_data_file(name).empty();
}

void new_puzzle() {
    // A committed flip still turning on the screen being left is carried out first.
    if (context().screen) finish_flip(*context().screen);
    // A name that already holds a level (a store whose index was lost, or a campaign
    // level's file) is passed over: a new level never replaces one.
    std::string name = next_name();
    while (name_taken(name)) {
        std::fprintf(stderr, "level_editor: %s already holds a level; passed over\n", name.c_str());
        name = next_name();
    }
    auto gs = std::make_shared<game_state>();
    gs->view.state = std::make_shared<board_state>(new_level_record(name));
    new_board(*gs->view.state);
    auto es = std::make_shared<editor_screen>();
    es->gs = gs;
    save(*es);
    context().opened = gs->view.state->name;
    init_puzzle(gs);
}

std::optional<board_state> read_level(const std::string& name) {
    if (!is_valid_entry_name(name)) return std::nullopt;
    editor_context& c = context();
    std::optional<board_state> rec;
    std::optional<data_value> stored = c.store ? c.store->load_data(name) : std::nullopt;
    if (stored && stored->is_table()) {
        convert_level(*stored);
        rec = board_from_data(*stored);
    } else {
        std::optional<data_value> file = load_data_file(name);
        if (!file || !file->is_table()) return std::nullopt;
        rec = board_from_data(*file);
        rec->editor_undo = data_value::make_list();
    }
    if (!rec->editor_undo || !rec->editor_undo->is_list()) {
        // An empty table reads back as a keyed table; anything else is no undo list.
        if (rec->editor_undo && !rec->editor_undo->empty() && !rec->editor_undo->is_list())
            std::fprintf(stderr, "level_editor: %s: its undo list does not read; starting a new one\n", name.c_str());
        rec->editor_undo = data_value::make_list();
    }
    rec->editor_mode = true;
    if (rec->extra.get("puzzle_mode").as_bool(false) || rec->extra.get("puzzle_mode").as_int(0) != 0)
        rec->mode = board_mode::puzzle;
    if (rec->name.empty()) rec->name = name;
    return rec;
}

bool load_puzzle(const std::string& name, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why)
            *why = reason;
        else
            std::fprintf(stderr, "level_editor: %s\n", reason.c_str());
        return false;
    };
    std::optional<board_state> rec = read_level(name);
    if (!rec) return refuse("no level named " + name + " in the store or the data files");
    if (!record_is_sound(*rec)) return refuse(name + ": its size and cells disagree; not opened");
    auto gs = std::make_shared<game_state>();
    gs->view.state = std::make_shared<board_state>(std::move(*rec));
    context().opened = name;
    init_puzzle(gs);
    return true;
}

void save(editor_screen& es) {
    editor_context& c = context();
    if (!c.store || !es.gs || !es.gs->view.state) return;
    const board_state& s = *es.gs->view.state;
    c.save_index.set("last_open", s.name);
    if (!c.store->save_data("save_index", c.save_index))
        std::fprintf(stderr, "level_editor: could not write save_index\n");
    if (!c.store->save_data(s.name, board_to_data(s)))
        std::fprintf(stderr, "level_editor: could not write the level %s\n", s.name.c_str());
}

bool play(editor_screen& es) {
    editor_context& c = context();
    finish_flip(es);
    std::shared_ptr<board_state> s = es.gs->view.state;
    trim_level(*s);
    // The game screen plays the record as a puzzle: an adventure record carries no
    // goals of its own.
    if (s->mode != board_mode::puzzle) s->mode = board_mode::puzzle;
    c.opened = s->name;
    c.previous = c.screen;
    c.screen.reset();
    // The game screen hands the play-test back here.
    linked_screens().continue_editing = [] { continue_editing(); };
    c.test = test_puzzle(s);
    return true;
}

}  // namespace editor

void continue_editing() {
    using namespace editor;
    editor_context& c = context();
    c.test.reset();
    const data_value& last = c.save_index.get("last_open");
    if (last.is_string() && load_puzzle(last.as_string())) return;
    // Nothing saved yet in this store: the level that was tested, as it was opened.
    if (!c.opened.empty() && load_puzzle(c.opened)) return;
    new_puzzle();
}

}  // namespace vt
