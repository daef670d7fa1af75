// A save folder of this test process alone: XDG_DATA_HOME is pointed at
// <XDG_DATA_HOME or /tmp>/<name>-<pid>, removed when the process ends. The cases
// of a suite run in parallel processes, and the screens save the record.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vt::test {

inline void use_own_save_folder(const char* name) {
    static const std::string home = [name] {
        const char* base = std::getenv("XDG_DATA_HOME");
        std::string h = std::string(base && *base ? base : "/tmp") + "/" + name + "-" + std::to_string(::getpid());
        ::setenv("XDG_DATA_HOME", h.c_str(), 1);
        return h;
    }();
    static const struct remover {
        ~remover() {
            std::error_code ec;
            std::filesystem::remove_all(home, ec);
        }
    } remove_at_exit;
}

}  // namespace vt::test
