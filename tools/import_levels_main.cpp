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

#include "board/campaign.h"
#include "tools/import_levels.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s (no arguments; run it beside the folder levels/)\n", argv[0]);
        return 2;
    }
    // The whole campaign, the three desktop-only levels included, then the adventure.
    vt::import_summary s = vt::import_levels(vt::campaign_levels(vt::campaign_platform::desktop),
                                             vt::adventure_level_names(), "levels", "content");
    if (!s.failures.empty()) {
        std::fprintf(stderr, "import_levels: %d levels written, %zu not imported\n", s.written, s.failures.size());
        return 1;
    }
    return 0;
}
