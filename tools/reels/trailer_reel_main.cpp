// trailer_reel REEL [LEVEL...]: shows reel 1 (a turning level), 2 (a carousel of
// levels), 3 (a falling column of levels) or 4 (the whole campaign as a montage) in
// the game's window until Escape.
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "board/view/board_view.h"
#include "game/global_state.h"
#include "game/levels.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "platform/sprites.h"
#include "platform/random.h"
#include "platform/window.h"
#include "tools/reels/reels.h"

int main(int argc, char** argv) {
    using namespace vt;
    if (argc < 2) {
        std::printf("missing arg\n");
        return 2;
    }
    const std::string reel = argv[1];
    std::vector<std::string> names(argv + 2, argv + argc);
    if (reel != "4" && !reels::reel_args_ok(reel, names)) return 2;
    try {
        seed_general_random(static_cast<std::uint64_t>(std::time(nullptr)));
        init_window_module();
        set_language(global.language);
        load_board_view();
        sprites();
        if (reel == "4") names = puzzle_levels();
        if (!reels::start_reel(reel, names, reels::data_file_loader())) return 1;
        return win().run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trailer_reel: %s\n", e.what());
        return 1;
    }
}
