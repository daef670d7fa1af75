// Finding the game's data: the record files ("<name>.dat") and the images, sounds and
// other files beside them.
//
// Data lives in two roots, searched in this order: the generated data of the build
// (`$VANTRELLER_DATA` when set, else the build's data folder) and the committed source
// tree. Within a root, record files are looked up in the data folders and then at the
// root itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_value.h"

namespace vt {

// The data roots in search order (generated first, then the source tree).
std::vector<std::string> data_roots();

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

// Whole-file helpers (binary-safe). read_file_text gives nothing when the file cannot be read.
std::optional<std::string> read_file_text(const std::string& path);

}  // namespace vt
