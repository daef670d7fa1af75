/*
 * Stores named records as files in one folder, replacing them so that a reader finds either the
 * old content or the new. A write goes to a temporary file, is synced, and is then renamed over
 * the target; the folder is synced afterwards. record_store adds a ".prev" copy of the record
 * being replaced or removed, and load_data falls back on it when the current text does not parse,
 * after moving the bad file to a ".corrupt" name. Entry names are checked before they become
 * paths, which keeps them inside the folder and clear of those suffixes.
 */
#include "platform/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/data_file.h"

namespace vt {

namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// "a/b" gives "a", a bare "b" gives ".", and "/b" gives "/".
std::string parent_folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The result tells only whether the folder could be opened, not whether the sync worked.
bool fsync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    ::fsync(fd);  // some file systems refuse fsync on folders; the rename has happened anyway
    ::close(fd);
    return true;
}

// write() may take fewer bytes than asked, so the loop advances by what was accepted, and it
// retries when a signal interrupts the call.
bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Truncates whatever is at `path` and deletes it on failure, so pass a temporary name, never the
// record itself.
bool write_synced(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even after a failed write; its own
    // error also counts as failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// An empty file gives an empty string; nullopt means that opening or reading failed, and a partial
// read is discarded.
std::optional<std::string> read_whole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

// Only regular files count; a folder of that name gives false.
bool file_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool make_folders(const std::string& folder) {
    if (folder.empty()) return false;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" creates "/a", then "/a/b".
        pos = folder.find('/', pos + 1);
        partial = folder.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    // EEXIST was accepted above even if a plain file holds the name, so the final path is checked
    // to be a folder.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Does nothing outside Emscripten. There the sync is asynchronous, so this returns before the data
// has reached the database.
void persist_to_browser_storage() {
#ifdef __EMSCRIPTEN__
    // The browser keeps files in memory until they are synced to its database.
    EM_ASM(if (typeof FS !== 'undefined' && FS.syncfs) FS.syncfs(false, function(err) {}););
#endif
}

}  // namespace

// Unlike record_store::save, this neither creates the folder nor keeps a previous copy.
bool write_file_atomic(const std::string& path, std::string_view bytes) {
    std::string folder = parent_folder(path);
    // The temporary file sits beside its target because rename() works only within one file
    // system.
    std::string tmp = path + ".tmp";
    if (!write_synced(tmp, bytes)) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    fsync_folder(folder);
    persist_to_browser_storage();
    return true;
}

// Without '/' in the allowed set or a leading '.', a name can't point outside the folder. The
// endings refused below are the ones the store adds itself.
bool is_valid_entry_name(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    if (ends_with(name, ".prev") || ends_with(name, ".tmp")) return false;
    if (name.find(".corrupt") != std::string_view::npos) return false;
    return true;
}

record_store::record_store(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::string record_store::path_of(std::string_view name) const { return folder_ + std::string(name); }

// make_folders gets the path without the trailing slash that the constructor adds.
bool record_store::ensure_folder() const { return make_folders(folder_.substr(0, folder_.size() - 1)); }

std::optional<std::string> record_store::load(std::string_view name) const {
    if (!is_valid_entry_name(name)) return std::nullopt;
    return read_whole(path_of(name));
}

std::optional<std::string> record_store::load_previous(std::string_view name) const {
    if (!is_valid_entry_name(name)) return std::nullopt;
    return read_whole(path_of(name) + ".prev");
}

bool record_store::exists(std::string_view name) const {
    return is_valid_entry_name(name) && file_exists(path_of(name));
}

// With "a" holding v2 and "a.prev" holding v1, saving v3 writes "a.tmp", moves "a.prev" on to v2,
// then renames "a.tmp" over "a". The new bytes are on disk before either existing file is touched.
bool record_store::save(std::string_view name, std::string_view bytes) {
    if (!is_valid_entry_name(name) || !ensure_folder()) return false;
    std::string path = path_of(name);
    std::string tmp = path + ".tmp";
    std::string prev = path + ".prev";
    if (!write_synced(tmp, bytes)) return false;
    if (file_exists(path)) {
        // Keep what was there as the previous copy: a second name for the same file,
        // so the record itself is never missing, even for a moment.
        std::string prev_tmp = prev + ".tmp";
        ::unlink(prev_tmp.c_str());
        // link() refuses an existing target, hence the unlink before it. The later rename replaces
        // only the name `path`; the old content lives on under the other name.
        bool kept = ::link(path.c_str(), prev_tmp.c_str()) == 0;
        // Where hard links are refused, copy the bytes instead.
        if (!kept) {
            auto old = read_whole(path);
            kept = old && write_synced(prev_tmp, *old);
        }
        // Keeping the previous copy is best effort: a failure here doesn't stop the save.
        if (kept) ::rename(prev_tmp.c_str(), prev.c_str());
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    fsync_folder(folder_);
    persist_to_browser_storage();
    return true;
}

bool record_store::remove(std::string_view name) {
    if (!is_valid_entry_name(name)) return false;
    std::string path = path_of(name);
    // Removing an entry that isn't there counts as success and leaves its previous copy alone.
    if (!file_exists(path)) return true;
    // The removed record becomes the previous copy.
    bool ok = ::rename(path.c_str(), (path + ".prev").c_str()) == 0;
    fsync_folder(folder_);
    persist_to_browser_storage();
    return ok;
}

// Returns the path the file was moved to, or an empty string if there was nothing to move or the
// move failed.
std::string record_store::set_aside(std::string_view name) {
    if (!is_valid_entry_name(name)) return {};
    std::string path = path_of(name);
    if (!file_exists(path)) return {};
    for (int n = 1; n < 1000; ++n) {
        // The suffixes run ".corrupt", ".corrupt2", ".corrupt3" and so on up to ".corrupt999";
        // after that it gives up.
        std::string target = path + ".corrupt" + (n == 1 ? std::string() : std::to_string(n));
        if (file_exists(target)) continue;
        // link + unlink never replaces an existing file, unlike rename.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
        } else if (errno == EEXIST) {
            // The name was taken between the check and the link, so try the next number.
            continue;
        } else if (::rename(path.c_str(), target.c_str()) != 0) {
            return {};
        }
        fsync_folder(folder_);
        persist_to_browser_storage();
        return target;
    }
    return {};
}

std::optional<data_value> record_store::load_data(std::string_view name, std::string* error) {
    auto text = load(name);
    // Returns without trying the previous copy, so a removed record doesn't come back through
    // here.
    if (!text) {
        if (error) *error = "no entry " + std::string(name);
        return std::nullopt;
    }
    auto r = parse_data_file(*text);
    if (r.ok()) return std::move(r.value);
    std::string message = path_of(name) + ": " + r.error->to_string();
    std::string aside = set_aside(name);
    std::fprintf(stderr, "unreadable record %s, kept as %s\n", message.c_str(), aside.c_str());
    // Set even when the previous copy is returned below, so judge success by the result, not by
    // `error`.
    if (error) *error = message;
    // The previous copy is returned but not written back under the record's name; that takes a
    // save_data call.
    if (auto prev = load_previous(name)) {
        auto p = parse_data_file(*prev);
        if (p.ok()) return std::move(p.value);
    }
    return std::nullopt;
}

bool record_store::save_data(std::string_view name, const data_value& value) {
    return save(name, write_data_file(value));
}

std::string save_folder() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored. The order is then HOME, the user's passwd entry, and
    // last the current folder.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            if (struct passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
        }
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    // Dropping one trailing slash makes "/data/" and "/data" give the same result.
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/vantreller/";
}

// Built on the first call, which is when the environment is read; later changes to it have no
// effect. The folder itself is created by the first save.
record_store& default_store() {
    static record_store store(save_folder());
    return store;
}

}  // namespace vt
