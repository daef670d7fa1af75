#include "game/command_line.h"

#include "game/version.h"

namespace vt {

namespace {

std::string usage() {
    return "Usage: vantreller [OPTION]\n"
           "Flip tiles of coloured rings into matching groups: a campaign of hand-made\n"
           "levels, a new set of puzzles every day and an endless mode.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "The game keeps its progress in $XDG_DATA_HOME/vantreller/\n"
           "(~/.local/share/vantreller/ when XDG_DATA_HOME is not set).\n"
           "VANTRELLER_DATA names another folder to read the game's data from.\n";
}

command_line_result refuse(const std::string& why) {
    return {false, 2, "vantreller: " + why + "\nTry 'vantreller --help' for more information.\n"};
}

}  // namespace

command_line_result read_command_line(const std::vector<std::string>& args) {
    if (args.empty()) return {};
    const std::string& a = args.front();
    command_line_result r;
    if (a == "-h" || a == "--help")
        r = {false, 0, usage()};
    else if (a == "-v" || a == "--version")
        r = {false, 0, std::string("vantreller ") + game_version() + "\n"};
    else if (!a.empty() && a[0] == '-')
        return refuse("unknown option '" + a + "'");
    else
        return refuse("unexpected argument '" + a + "'");
    if (args.size() > 1) return refuse("unexpected argument '" + args[1] + "'");
    return r;
}

}  // namespace vt
