// import_levels: converts the level editor's saved entries of the campaign and the
// adventure levels into the level data files the game loads.
//
// Run it from the folder that holds `levels/`: it reads levels/<name>.sav for every
// campaign level in campaign order, then for the adventure levels, and writes
// content/<name>.dat. It prints each path it reads; a level that cannot be read or
// converted is reported and skipped, and the run ends with status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "game/levels.h"
#include "tools/import_levels.h"

namespace {

// The campaign in order, then the adventure levels. The phone flag is never set here,
// so the campaign includes the three levels that only desktops show.
std::vector<std::string> adventure_names() {
    std::vector<std::string> names;
    for (const vt::adventure_level& a : vt::adventure_levels()) names.push_back(a.name);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s (no arguments; run it beside the folder levels/)\n", argv[0]);
        return 2;
    }
    vt::import_summary s = vt::import_levels(vt::puzzle_levels(), adventure_names(), "levels", "content");
    if (!s.failures.empty()) {
        std::fprintf(stderr, "import_levels: %d levels written, %zu not imported\n", s.written, s.failures.size());
        return 1;
    }
    return 0;
}
