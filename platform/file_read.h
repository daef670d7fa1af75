// Reading a whole file that came from outside the program (a saved record, a data
// file, an image) without trusting what stands under its name.
#pragma once

#include <cstddef>
#include <string>

namespace vt {

// What reading a file found.
struct file_read {
    enum class status { ok, absent, unreadable };
    status state = status::absent;
    std::string bytes;   // when ok
    std::string reason;  // when unreadable: "not a regular file", "larger than ...", the system's error

    bool ok() const { return state == status::ok; }
    bool absent() const { return state == status::absent; }
    bool unreadable() const { return state == status::unreadable; }
};

// Reads a whole regular file of at most `limit` bytes, never blocking: a missing file
// is absent; anything else that does not give its bytes (a folder, a pipe, a device,
// a read error, a file over the limit) is unreadable.
file_read read_regular_file(const std::string& path, std::size_t limit);

}  // namespace vt
