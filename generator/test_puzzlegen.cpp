// Generates a large board, shows it in the game screen, and lets the developer make
// the next one (R) or save the shown one into the level editor's store (S), where the
// editor can open and change it. Every line printed names the seed of its board.
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <memory>

#include "game/game_state.h"
#include "game/game_modules.h"
#include "game/game_screen.h"
#include "game/startup.h"
#include "generator/puzzlegen_runs.h"
#include "menus/main_menu.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/storage.h"
#include "platform/window.h"

namespace {

using namespace vt;

std::unique_ptr<puzzlegen_session> session;

void show_next_board() {
    session->generate();
    std::shared_ptr<game_state> screen = continue_game(session->shown()->state);
    if (!screen || !screen->view.main_scene) return;
    std::weak_ptr<game_state> weak = screen;
    screen->view.main_scene->run("puzzlegen_keys", step_action([weak](double) {
        // The check runs until it returns true.
        auto gs = weak.lock();
        if (!gs) return true;
        if (key_pressed('r')) {
            show_next_board();  // a new screen takes over; this check ends with the old one
            return true;
        }
        if (key_pressed('s')) {
            try {
                session->save();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                std::exit(1);
            }
        }
        return false;
    }));
}

}  // namespace

int main() {
    try {
        init_window_module();
        load_game_modules();
        link_menu_screens();
        seed_general_random(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        session = std::make_unique<puzzlegen_session>(default_store(), draw_first_seed(general_random()), stdout);
        show_next_board();
        return win().run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "test_puzzlegen: %s\n", e.what());
        return 1;
    }
}
