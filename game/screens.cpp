#include "game/screens.h"

#include <cstdio>

namespace vt {

screen_links& linked_screens() {
    static screen_links links;
    return links;
}

void to_main_menu(bool no_ani) {
    if (auto& f = linked_screens().main_menu) f(no_ani);
}

void to_credits() {
    if (auto& f = linked_screens().credits) f();
}

void to_leaderboard_table() {
    if (auto& f = linked_screens().leaderboard_table) f();
}

void end_play_test() {
    if (auto& f = linked_screens().continue_editing)
        f();
    else
        std::fprintf(stderr, "vantreller: no level editor in this program\n");
}

}  // namespace vt
