#include "tools/import_levels.h"

#include <cstdio>
#include <exception>
#include <sys/stat.h>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "platform/data_file.h"
#include "platform/data_files.h"
#include "platform/storage.h"
#include "tools/convert_level.h"

namespace vt {

namespace {

void set_error(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// A board size: a whole number from 1 to 100.
bool read_size(const data_value& state, const char* key, std::string* error) {
    const data_value& v = state[key];
    if (!v.is_number() || !v.is_whole() || v.as_int() < 1 || v.as_int() > 100) {
        set_error(error, std::string("`") + key + "` is not a whole number from 1 to 100");
        return false;
    }
    return true;
}

}  // namespace

bool process_level(data_value& state, std::string* error) {
    if (!state.is_table()) {
        set_error(error, "the file does not hold a level record");
        return false;
    }
    convert_level(state);
    for (const char* key : {"editor_mode", "editor_undo", "puzzle_mode", "bg_color1", "bg_color2", "color_map"})
        state.erase(key);

    if (!read_size(state, "num_rows", error) || !read_size(state, "num_cols", error) ||
        !read_size(state, "depth", error))
        return false;
    const data_value& cells = state["cells"];
    std::size_t expected = static_cast<std::size_t>(state["num_rows"].as_int() * state["num_cols"].as_int() *
                                                    state["depth"].as_int() * 4);
    if (!cells.is_list() || cells.size() != expected) {
        set_error(error, "`cells` holds " + std::to_string(cells.size()) + " values where the board needs " +
                             std::to_string(expected));
        return false;
    }
    for (const data_value& c : cells.items())
        if (!c.is_number() || !c.is_whole() || c.as_int() < 0 || c.as_int() > 1999) {
            set_error(error, "`cells` holds a value that is not an edge code");
            return false;
        }

    board_state board;
    try {
        board = board_from_data(state);
    } catch (const std::exception& e) {
        set_error(error, std::string("the record does not read as a board: ") + e.what());
        return false;
    }
    trim_level(board);

    // Only what the crop changed goes back; the rest of the record stays as it was.
    state.set("num_rows", board.num_rows);
    state.set("num_cols", board.num_cols);
    state.set("depth", board.depth);
    data_list new_cells;
    new_cells.reserve(board.cells.size());
    for (edge_value v : board.cells) new_cells.emplace_back(v);
    state.set("cells", data_value(std::move(new_cells)));
    if (state.has("solution") && board.solution) {
        data_list moves;
        for (const move& m : *board.solution) moves.push_back(move_to_data(m));
        state.set("solution", data_value(std::move(moves)));
    }
    // What is written must be a level the game takes: the same check its level loader makes.
    if (std::string fault = board_fault(board_from_data(state)); !fault.empty()) {
        set_error(error, "the game would refuse the level: " + fault);
        return false;
    }
    return true;
}

bool import_level(const std::string& name, board_mode mode, const std::string& levels_dir,
                  const std::string& out_dir, std::string* error) {
    std::string path = levels_dir + "/" + name + ".sav";
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
    if (!is_valid_data_name(name)) {
        set_error(error, path + ": not a valid level name");
        return false;
    }
    auto text = read_file_text(path);
    if (!text) {
        set_error(error, path + ": cannot read the file");
        return false;
    }
    data_file_result r = parse_data_file(*text);
    if (!r.ok()) {
        set_error(error, path + ": " + r.error->to_string());
        return false;
    }
    data_value state = std::move(r.value);
    if (!state.is_table()) {
        set_error(error, path + ": the file does not hold a level record");
        return false;
    }
    state.set("mode", board_mode_name(mode));
    std::string reason;
    if (!process_level(state, &reason)) {
        set_error(error, path + ": " + reason);
        return false;
    }
    ::mkdir(out_dir.c_str(), 0755);
    std::string out = out_dir + "/" + name + ".dat";
    if (!write_file_atomic(out, write_data_file(state))) {
        set_error(error, out + ": cannot write the file");
        return false;
    }
    return true;
}

import_summary import_levels(const std::vector<std::string>& puzzle_names,
                             const std::vector<std::string>& adventure_names, const std::string& levels_dir,
                             const std::string& out_dir) {
    import_summary summary;
    auto one = [&](const std::string& name, board_mode mode) {
        std::string error;
        if (import_level(name, mode, levels_dir, out_dir, &error)) {
            ++summary.written;
        } else {
            std::fprintf(stderr, "import_levels: %s\n", error.c_str());
            summary.failures.push_back(error);
        }
    };
    for (const auto& name : puzzle_names) one(name, board_mode::puzzle);
    for (const auto& name : adventure_names) one(name, board_mode::adventure);
    return summary;
}

}  // namespace vt
