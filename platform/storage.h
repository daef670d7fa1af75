// Named records kept between runs, one file per record in the save folder
// ($XDG_DATA_HOME/vantreller/, else ~/.local/share/vantreller/).
//
// Writes are crash-safe: the new bytes go to a temporary file in the same folder,
// are flushed to disk and renamed over the record, and the folder itself is flushed.
// The record written before stays beside it as "<name>.prev". A record that a reader
// finds unreadable is moved aside to "<name>.corrupt" (or ".corrupt2", ... when that
// exists) rather than overwritten, so nothing a player had is ever silently lost.
// When no copy can be kept, the record stays where it is and the store refuses to
// write over it for the rest of the run.
//
// Only regular files are read, up to a size limit and without ever blocking (a
// folder, a pipe or a device under a record's name reads as unreadable, not as
// absent). Every write goes through a temporary file of its own name.
//
// One program writes a save folder at a time: a store that claims the folder holds a
// lock on it for the rest of the run; a second program that claims it is refused,
// and from then on its store does not write.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/data_value.h"
#include "platform/file_read.h"

namespace vt {

// Entry names: letters, digits, '_', '.' and '-'; not starting with '.', and not
// ending in the store's own suffixes (".prev", ".tmp", ".corrupt...").
bool is_valid_entry_name(std::string_view name);

// The largest record file any reader takes.
inline constexpr std::size_t max_record_bytes = std::size_t(64) << 20;

class record_store {
public:
    // A store over `folder` (created on the first write).
    explicit record_store(std::string folder);

    const std::string& folder() const { return folder_; }

    // The bytes of a record; nothing when it is absent, unreadable or the name is not valid.
    std::optional<std::string> load(std::string_view name) const;
    // The copy kept from before the last write.
    std::optional<std::string> load_previous(std::string_view name) const;
    // The same, telling an absent record from one that is there but cannot be read.
    file_read read(std::string_view name) const;
    file_read read_previous(std::string_view name) const;
    bool exists(std::string_view name) const;

    // Replaces the record. False (and the old record untouched) when anything fails;
    // last_error() then says why.
    bool save(std::string_view name, std::string_view bytes);
    // Removes a record (its previous copy stays). True when it is gone afterwards.
    bool remove(std::string_view name);
    // Moves an unreadable record aside; returns the new path, or "" when there was
    // nothing there or no copy could be kept. In that case the record stays in place
    // and the store refuses to write that entry for the rest of its life.
    std::string set_aside(std::string_view name);
    // The same for the previous copy of a record (kept in the same ".corrupt" series).
    std::string set_aside_previous(std::string_view name);
    // Whether writes of the entry are refused because something unreadable could not
    // be moved out of the way.
    bool is_protected(std::string_view name) const;

    // Takes the save folder's lock for the life of the store (creating the folder).
    // Once a claim was refused because another program holds the lock, the store
    // writes nothing. A store that never claims writes without the lock.
    enum class claim_result { held, held_elsewhere, unavailable };
    claim_result claim();
    bool writes_refused() const;
    // Why the last write failed.
    std::string last_error() const;

    // Records in the data-file text form (the level editor's entries). Text that does
    // not read is set aside and the previous copy is tried; nothing when neither reads.
    std::optional<data_value> load_data(std::string_view name, std::string* error = nullptr);
    bool save_data(std::string_view name, const data_value& value);

    std::string path_of(std::string_view name) const;

    record_store(const record_store&) = delete;
    record_store& operator=(const record_store&) = delete;
    ~record_store();

private:
    bool ensure_folder() const;
    std::string set_aside_path(const std::string& path, const std::string& name);
    bool fail(std::string why);
    std::string folder_;
    std::set<std::string, std::less<>> protected_;
    int lock_fd_ = -1;
    bool refused_ = false;
    std::string last_error_;
    // The game's record is written from the save writer's thread while the frame thread
    // may write other entries (the editor's) through the same store.
    mutable std::recursive_mutex mutex_;
};

// The player's save folder, with a trailing '/'.
std::string save_folder();

// The store over the save folder.
record_store& default_store();

// Writes a whole file crash-safely (temporary file, flush, rename, flush of the folder).
// Used by the developer tools for the files they write, too. Each write has a
// temporary file of its own (".<name>.<process>-<count>.tmp"), so two writers never
// share one.
bool write_file_atomic(const std::string& path, std::string_view bytes);

}  // namespace vt
