// level_thumbs: renders every campaign level to level_thumbs/<name>.png (below the
// working folder), printing each name and then "TOTAL PUZZLES: <count>".
#include <cstdio>
#include <exception>

#include "game/levels.h"
#include "game/startup.h"
#include "platform/window.h"
#include "tools/thumbs/thumbgen.h"

int main(int argc, char**) {
    using namespace vt;
    if (argc > 1) {
        std::fprintf(stderr, "level_thumbs takes no arguments\n");
        return 2;
    }
    try {
        init_window_module();
        // Every platform's level grid finds its pictures in the one atlas: all 126.
        gen_all_thumbnails(campaign_levels(campaign_platform::desktop));
        win().close();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level_thumbs: %s\n", e.what());
        return 1;
    }
}
