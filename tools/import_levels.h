// The level import: turns the level editor's saved entries ("levels/<name>.sav") into
// the level data files the game loads.
#pragma once

#include <string>
#include <vector>

#include "board/board_state.h"
#include "platform/data_value.h"

namespace vt {

// One level's steps after reading: upgrade the record, drop the editor's keys and
// crop blank outer rows, columns and rings. Every other key passes through as it was.
// False (with the reason in `error`) when the record is not a board the crop can
// work on: a size that is not a positive whole number, or `cells` of the wrong length.
bool process_level(data_value& state, std::string* error = nullptr);

// Reads `<levels_dir>/<name>.sav`, sets its `mode`, processes it and writes the
// level data file `<out_dir>/<name>.dat` (crash-safe, replacing any older file).
// Prints the path it reads (as "levels/<name>.sav" when levels_dir is "levels")
// before reading. False, with the reason in `error`, when the level was not written.
bool import_level(const std::string& name, board_mode mode, const std::string& levels_dir,
                  const std::string& out_dir, std::string* error = nullptr);

struct import_summary {
    int written = 0;
    std::vector<std::string> failures;  // one line per level that was not written
};

// Imports every campaign name with mode "puzzle", then every adventure name with mode
// "adventure", going on past a level that fails.
import_summary import_levels(const std::vector<std::string>& puzzle_names,
                             const std::vector<std::string>& adventure_names, const std::string& levels_dir,
                             const std::string& out_dir);

}  // namespace vt
