// The game program: start-up in its fixed order, then the frame loop.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "game/command_line.h"

#include "game/game_modules.h"
#include "game/game_screen.h"
#include "game/global_state.h"
#include "game/leaderboards.h"
#include "game/startup.h"
#include "menus/main_menu.h"
#include "platform/actions.h"
#include "platform/audio.h"
#include "platform/data_files.h"
#include "platform/quit_signals.h"
#include "platform/random.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    using namespace vt;
    const command_line_result cl = read_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.run) {
        std::fputs(cl.text.c_str(), cl.status == 0 ? stdout : stderr);
        return cl.status;
    }
    if (data_roots().empty()) {
        std::fprintf(stderr,
                     "vantreller: no game data beside %s (looked for ../share/vantreller/ and ../data/); "
                     "VANTRELLER_DATA names another data folder\n",
                     program_folder().c_str());
        return 1;
    }
    // SIGTERM and SIGINT end the frame loop like a close of the window.
    catch_quit_signals();
    try {
        // 1. The general random generator, from the clock in whole seconds.
        seed_general_random(static_cast<std::uint64_t>(std::time(nullptr)));

        // 2. The window module: platform flag, record, palette, window, root node.
        //    The first screen's pictures are decoded meanwhile, while the window opens.
        init_window_module(prefetch_first_pictures);

        // 3. The game module and every module it loads (board, shaders, shadow map,
        //    menus, sound and music, daily sets, localisation, level lists, sprites,
        //    transitions). Loading picks the language, builds the shader programs
        //    and the shadow map and starts the music.
        load_game_modules();
        // The screens the game hands over to.
        link_menu_screens();

        // 4. The leaderboard module.  6. init_leaderboards().
        init_leaderboards();

        // 7. The first screen. On Android the call waits 2 s, so that the window
        //    reports its final size first; elsewhere it comes at once.
        auto enter_first_screen = [] {
            start_game();
        };
        if (platform_name() == "android")
            root_scene->run("start_delay", series({delay(2.0), call(enter_first_screen)}));
        else
            enter_first_screen();

        const int status = win().run();
        // However the window was closed, the record is saved, the sound stopped and
        // the last save on disk before the program ends.
        save_state();
        silence_audio();
        if (!wait_for_saves()) std::fprintf(stderr, "vantreller: the last save could not be written\n");
        // Everything kept is on disk: the rest (the audio device, GL objects, the
        // window, the caches) goes with the process instead of being taken down piece
        // by piece (closing the audio device alone waits about 10 ms for its mixer).
        std::fflush(nullptr);
        std::_Exit(status);
    } catch (const std::exception& e) {
        shutdown_audio();
        wait_for_saves();
        std::fprintf(stderr, "vantreller: %s\n", e.what());
        return 1;
    }
}
