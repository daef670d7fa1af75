// Finding the game's data: the record files ("<name>.dat") and the images, sounds and
// other files beside them.
//
// The data folder is found beside the running program, never through a path built
// into it: `<prefix>/share/vantreller/` for a program installed in `<prefix>/bin/`,
// `<build>/data/` for one run from a build's `bin/`, `tests/` or `bench/` folder.
// `$VANTRELLER_DATA`, when set, names the data folder instead. A build's data folder
// holds the generated data and names the committed source tree in its file
// "source-root.txt"; that tree is then searched second. An installed data folder holds
// everything itself. Within a root, record files are looked up in the data folders and
// then at the root itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_value.h"

namespace vt {

// The data roots in search order (the data folder, then the source tree it names).
std::vector<std::string> data_roots();

// The roots of one data folder: the folder itself, then the source tree named by its
// "source-root.txt" when it has one.
std::vector<std::string> data_roots_of(const std::string& data_folder);

// The data folder for a program in `program_folder`: "../share/vantreller" when that
// is a folder, else "../data" when that is one, else "".
std::string data_folder_beside(const std::string& program_folder);

// The folder that holds the running program ("" when it cannot be told).
std::string program_folder();

// The committed source tree that the build's data folder names, "" for an installed
// game (the level tools write there).
std::string source_root();

// The folders searched for "<name>.dat" inside each root, in order ("" is the root).
const std::vector<std::string>& data_file_folders();

// A record name may hold only letters, digits, '_', '.' and '-', so it never
// reaches outside the data folders.
bool is_valid_data_name(std::string_view name);

// Full path of "<name>.dat", or "" when it is in no root or the name is not valid.
std::string find_data_file(std::string_view name);

// The record held by "<name>.dat"; nothing when the file is absent, the name is not
// valid, or its text does not read (the reason then goes to `error` when given, and
// to standard error).
std::optional<data_value> load_data_file(std::string_view name, std::string* error = nullptr);

// Full path of a data file given relative to a root ("images/bg.png"), or "" when no
// root holds it. Only plain relative paths are taken: no "..", no leading '/'.
std::string data_path(std::string_view relative);
// The check data_path makes of a relative path: every component a plain name.
bool is_plain_relative_path(std::string_view relative);

// The largest file read_file_text takes.
inline constexpr std::size_t max_data_file_bytes = std::size_t(256) << 20;

// Whole-file helpers (binary-safe). read_file_text gives nothing when the file cannot
// be read, is not a regular file or is larger than the limit.
std::optional<std::string> read_file_text(const std::string& path);

}  // namespace vt
