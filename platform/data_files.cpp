#include "platform/data_files.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/data_file.h"
#include "platform/file_read.h"

namespace vt {

namespace {

// stat follows symbolic links, so a link to a file counts, while a folder of that name does not.
bool is_regular_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join(const std::string& root, const std::string& folder, std::string_view file) {
    std::string p = root;
    if (!p.empty() && p.back() != '/') p += '/';
    if (!folder.empty()) p += folder + '/';
    p += file;
    return p;
}

bool is_folder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

}  // namespace

std::string program_folder() {
    // Linux names the running program's file here; a browser build has no such
    // file and finds its data through VANTRELLER_DATA or its packaged folder.
    std::string path(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || std::size_t(n) >= path.size()) return {};
    path.resize(std::size_t(n));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string data_folder_beside(const std::string& program_folder) {
    if (program_folder.empty()) return {};
    for (const char* rel : {"../share/vantreller", "../data"}) {
        std::string p = join(program_folder, "", rel);
        if (is_folder(p)) return p;
    }
    return {};
}

std::vector<std::string> data_roots_of(const std::string& data_folder) {
    std::vector<std::string> roots;
    if (data_folder.empty()) return roots;
    roots.push_back(data_folder);
    if (auto link = read_file_text(join(data_folder, "", "source-root.txt"))) {
        std::string src = *link;
        while (!src.empty() && (src.back() == '\n' || src.back() == '\r')) src.pop_back();
        if (!src.empty() && is_folder(src)) roots.push_back(src);
    }
    return roots;
}

std::vector<std::string> data_roots() {
    const char* env = std::getenv("VANTRELLER_DATA");
    if (env && *env) return data_roots_of(env);
    // The program does not move while it runs.
    static const std::string beside = data_folder_beside(program_folder());
    return data_roots_of(beside);
}

std::string source_root() {
    std::vector<std::string> roots = data_roots();
    return roots.size() > 1 ? roots[1] : std::string();
}

const std::vector<std::string>& data_file_folders() {
    static const std::vector<std::string> folders = {
        "content", "assets", "localisation", "fonts", "images", "lang_images",
        "editor_images", "tiles", "level_thumbs", ""};
    return folders;
}

bool is_valid_data_name(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    for (char c : name)
        if (!name_char(c)) return false;
    return true;
}

std::string find_data_file(std::string_view name) {
    if (!is_valid_data_name(name)) return {};
    std::string file = std::string(name) + ".dat";
    for (const auto& root : data_roots())
        for (const auto& folder : data_file_folders()) {
            std::string p = join(root, folder, file);
            if (is_regular_file(p)) return p;
        }
    return {};
}

std::optional<std::string> read_file_text(const std::string& path) {
    file_read r = read_regular_file(path, max_data_file_bytes);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

std::optional<data_value> load_data_file(std::string_view name, std::string* error) {
    auto report = [&](const std::string& message) {
        if (error) *error = message;
    };
    // A bad name or an absent file is told only to the caller; read and parse failures further
    // down also go to standard error.
    if (!is_valid_data_name(name)) {
        report("not a valid data file name: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    std::string path = find_data_file(name);
    if (path.empty()) {
        report("no data file " + std::string(name) + ".dat");
        return std::nullopt;
    }
    auto text = read_file_text(path);
    if (!text) {
        report("cannot read " + path);
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    auto r = parse_data_file(*text);
    if (!r.ok()) {
        std::string message = path + ": " + r.error->to_string();
        report(message);
        std::fprintf(stderr, "%s\n", message.c_str());
        return std::nullopt;
    }
    // The move is spelled out because a member of a local object is not moved by itself on return.
    return std::move(r.value);
}

bool is_plain_relative_path(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.size() > 1000) return false;
    // Every component must be a plain name: no "", ".", "..".
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = relative.find('/', start);
        std::string_view part =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!name_char(c)) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string data_path(std::string_view relative) {
    if (!is_plain_relative_path(relative)) return {};
    for (const auto& root : data_roots()) {
        std::string p = join(root, "", relative);
        if (is_regular_file(p)) return p;
    }
    return {};
}

}  // namespace vt
