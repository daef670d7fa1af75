// The game program's command line: --help and --version, nothing else.
#pragma once

#include <string>
#include <vector>

namespace vt {

struct command_line_result {
    bool run = true;     // false: print `text` and end with `status`
    int status = 0;      // 0 for --help and --version, 2 for a line that does not read
    std::string text;    // for standard output when `status` is 0, else for standard error
};

// Reads the arguments after the program's name.
command_line_result read_command_line(const std::vector<std::string>& args);

}  // namespace vt
