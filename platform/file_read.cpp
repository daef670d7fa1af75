#include "platform/file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

file_read read_regular_file(const std::string& path, std::size_t limit) {
    file_read r;
    auto unreadable = [&](std::string why) {
        r.state = file_read::status::unreadable;
        r.reason = std::move(why);
        r.bytes.clear();
        return r;
    };
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        struct stat lst;
        if ((e == ENOENT || e == ENOTDIR) && ::lstat(path.c_str(), &lst) != 0) return r;  // absent
        return unreadable(std::strerror(e));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return unreadable(std::strerror(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable("not a regular file");
    }
    const std::string too_large = "larger than " + std::to_string(limit) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return unreadable(too_large);
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return unreadable(std::strerror(e));
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > limit) {  // grew while being read
            ::close(fd);
            return unreadable(too_large);
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.state = file_read::status::ok;
    r.bytes = std::move(out);
    return r;
}

}  // namespace vt
