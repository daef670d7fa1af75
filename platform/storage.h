// Named records kept between runs, one file per record in the save folder
// ($XDG_DATA_HOME/vantreller/, else ~/.local/share/vantreller/).
//
// Writes are crash-safe: the new bytes go to a temporary file in the same folder,
// are flushed to disk and renamed over the record, and the folder itself is flushed.
// The record written before stays beside it as "<name>.prev". A record that a reader
// finds unreadable is moved aside to "<name>.corrupt" (or ".corrupt2", ... when that
// exists) rather than overwritten, so nothing a player had is ever silently lost.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data_value.h"

namespace vt {

// Entry names: letters, digits, '_', '.' and '-'; not starting with '.', and not
// ending in the store's own suffixes (".prev", ".tmp", ".corrupt...").
bool is_valid_entry_name(std::string_view name);

class record_store {
public:
    // A store over `folder` (created on the first write).
    explicit record_store(std::string folder);

    const std::string& folder() const { return folder_; }

    // The bytes of a record; nothing when it is absent or the name is not valid.
    std::optional<std::string> load(std::string_view name) const;
    // The copy kept from before the last write.
    std::optional<std::string> load_previous(std::string_view name) const;
    bool exists(std::string_view name) const;

    // Replaces the record. False (and the old record untouched) when anything fails.
    bool save(std::string_view name, std::string_view bytes);
    // Removes a record (its previous copy stays). True when it is gone afterwards.
    bool remove(std::string_view name);
    // Moves an unreadable record aside; returns the new path, or "" when there was none.
    std::string set_aside(std::string_view name);

    // Records in the data-file text form (the level editor's entries). Text that does
    // not read is set aside and the previous copy is tried; nothing when neither reads.
    std::optional<data_value> load_data(std::string_view name, std::string* error = nullptr);
    bool save_data(std::string_view name, const data_value& value);

    std::string path_of(std::string_view name) const;

private:
    bool ensure_folder() const;
    std::string folder_;
};

// The player's save folder, with a trailing '/'.
std::string save_folder();

// The store over the save folder.
record_store& default_store();

// Writes a whole file crash-safely (temporary file, flush, rename, flush of the folder).
// Used by the developer tools for the files they write, too.
bool write_file_atomic(const std::string& path, std::string_view bytes);

}  // namespace vt
