#include "platform/storage.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/data_file.h"
#include "platform/file_read.h"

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

bool write_synced(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// A temporary name beside `path` that no other write shares: hidden (so never an
// entry name), with this process's id and a count of its writes.
std::string temp_name_for(const std::string& path) {
    static std::atomic<unsigned long> count{0};
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + base + "." + std::to_string(static_cast<long>(::getpid())) + "-" +
           std::to_string(++count) + ".tmp";
}

std::string describe_errno(int e) { return std::strerror(e); }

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

// False when the files cannot outlive the program (a browser that keeps no storage
// for the page).
bool persist_to_browser_storage() {
#ifdef __EMSCRIPTEN__
    // The browser keeps files in memory until the page writes them to its database
    // (web/index.html: one write at a time, a later change queued behind it).
    return EM_ASM_INT(return Module.vtPersist ? Module.vtPersist() : 1;) != 0;
#else
    return true;
#endif
}

}  // namespace

bool write_file_atomic(const std::string& path, std::string_view bytes) {
    std::string folder = parent_folder(path);
    std::string tmp = temp_name_for(path);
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

record_store::~record_store() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

file_read record_store::read(std::string_view name) const {
    if (!is_valid_entry_name(name)) return {};
    return read_regular_file(path_of(name), max_record_bytes);
}

file_read record_store::read_previous(std::string_view name) const {
    if (!is_valid_entry_name(name)) return {};
    return read_regular_file(path_of(name) + ".prev", max_record_bytes);
}

std::optional<std::string> record_store::load(std::string_view name) const {
    file_read r = read(name);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

std::optional<std::string> record_store::load_previous(std::string_view name) const {
    file_read r = read_previous(name);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

bool record_store::is_protected(std::string_view name) const {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    return protected_.count(name) > 0;
}

bool record_store::writes_refused() const {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    return refused_;
}

std::string record_store::last_error() const {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    return last_error_;
}

bool record_store::fail(std::string why) {
    last_error_ = std::move(why);
    return false;
}

record_store::claim_result record_store::claim() {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    if (lock_fd_ >= 0) return claim_result::held;
#ifdef __EMSCRIPTEN__
    return claim_result::held;  // one page, one program: the browser has no second writer here
#else
    if (!ensure_folder()) return claim_result::unavailable;
    const std::string lock_path = folder_ + ".lock";
    int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return claim_result::unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            refused_ = true;
            return claim_result::held_elsewhere;
        }
        return claim_result::unavailable;  // a file system without locks: write without one
    }
    lock_fd_ = fd;
    // Temporary files left by a program that stopped in the middle of a write (not
    // one a tool writing beside the game has just made).
    if (DIR* d = ::opendir(folder_.c_str())) {
        const time_t stale = ::time(nullptr) - 60;
        while (struct dirent* e = ::readdir(d)) {
            std::string_view n = e->d_name;
            struct stat st;
            if (n.size() > 5 && n.front() == '.' && ends_with(n, ".tmp") &&
                ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                st.st_mtime < stale)
                ::unlinkat(::dirfd(d), e->d_name, 0);
        }
        ::closedir(d);
    }
    return claim_result::held;
#endif
}

bool record_store::exists(std::string_view name) const {
    return is_valid_entry_name(name) && file_exists(path_of(name));
}

bool record_store::save(std::string_view name, std::string_view bytes) {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    if (!is_valid_entry_name(name)) return fail("not a valid entry name");
    if (refused_) return fail("another copy of the game is using the save folder");
    if (is_protected(name)) return fail("an unreadable record is in the way and could not be set aside");
    if (!ensure_folder()) return fail("cannot make the save folder " + folder_ + ": " + describe_errno(errno));
    std::string path = path_of(name);
    std::string tmp = temp_name_for(path);
    std::string prev = path + ".prev";
    if (!write_synced(tmp, bytes)) return fail("cannot write " + tmp + ": " + describe_errno(errno));
    if (file_exists(path)) {
        // Keep what was there as the previous copy: a second name for the same file,
        // so the record itself is never missing, even for a moment.
        std::string prev_tmp = temp_name_for(prev);
        bool kept = ::link(path.c_str(), prev_tmp.c_str()) == 0;
        if (!kept) {
            file_read old = read_regular_file(path, max_record_bytes);
            kept = old.ok() && write_synced(prev_tmp, old.bytes);
        }
        if (kept && ::rename(prev_tmp.c_str(), prev.c_str()) != 0) ::unlink(prev_tmp.c_str());
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        return fail("cannot replace " + path + ": " + describe_errno(e));
    }
    fsync_folder(folder_);
    // The record is whole in memory, but would be gone with the page.
    if (!persist_to_browser_storage()) return fail("this browser keeps no storage for the page");
    last_error_.clear();
    return true;
}

bool record_store::remove(std::string_view name) {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    if (!is_valid_entry_name(name) || refused_ || is_protected(name)) return false;
    std::string path = path_of(name);
    if (!file_exists(path)) return true;
    // The removed record becomes the previous copy.
    bool ok = ::rename(path.c_str(), (path + ".prev").c_str()) == 0;
    fsync_folder(folder_);
    persist_to_browser_storage();
    return ok;
}

std::string record_store::set_aside(std::string_view name) {
    if (!is_valid_entry_name(name)) return {};
    return set_aside_path(path_of(name), std::string(name));
}

std::string record_store::set_aside_previous(std::string_view name) {
    if (!is_valid_entry_name(name)) return {};
    return set_aside_path(path_of(name) + ".prev", std::string(name));
}

std::string record_store::set_aside_path(const std::string& path, const std::string& name) {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    if (refused_) return {};  // the folder is another program's to tidy
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return {};  // nothing there
    const std::string series = path_of(name) + ".corrupt";
    for (int n = 1; n < 1000; ++n) {
        std::string target = series + (n == 1 ? std::string() : std::to_string(n));
        struct stat tst;
        if (::lstat(target.c_str(), &tst) == 0) continue;
        // link + unlink never replaces an existing file, unlike rename; folders and
        // other things that cannot be linked are renamed.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
        } else if (errno == EEXIST) {
            continue;
        } else if (::rename(path.c_str(), target.c_str()) != 0) {
            break;
        }
        fsync_folder(folder_);
        persist_to_browser_storage();
        return target;
    }
    // No copy could be kept: the record stays where it is, and nothing is written over it.
    protected_.insert(name);
    std::fprintf(stderr, "could not set aside %s: it stays in place, and %s is not saved this run\n", path.c_str(),
                 name.c_str());
    return {};
}

std::optional<data_value> record_store::load_data(std::string_view name, std::string* error) {
    file_read text = read(name);
    if (text.absent()) {
        if (error) *error = "no entry " + std::string(name);
        return std::nullopt;
    }
    data_file_result r;
    if (text.ok()) {
        r = parse_data_file(text.bytes);
        if (r.ok()) return std::move(r.value);
    }
    std::string message = path_of(name) + ": " + (text.ok() ? r.error->to_string() : text.reason);
    std::string aside = set_aside(name);
    if (!aside.empty()) std::fprintf(stderr, "unreadable record %s, kept as %s\n", message.c_str(), aside.c_str());
    if (error) *error = message;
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
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's database at /save before the game starts.
    return "/save/vantreller/";
#endif
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            if (struct passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
        }
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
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
