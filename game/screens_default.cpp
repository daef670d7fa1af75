// Stand-ins for the screens built elsewhere (see game/screens.h).
#include <cstdio>

#include "game/screens.h"

#if __has_include("menus/credits.h")
#include "menus/credits.h"
#define VT_HAVE_CREDITS 1
#endif

namespace vt {

#if !__has_include("menus/main_menu.h")
__attribute__((weak)) void show_main_menu(bool no_ani) {
    std::fprintf(stderr, "vantreller: no main menu in this build (show_main_menu(%s))\n", no_ani ? "true" : "false");
}
#endif

#if !__has_include("menus/leaderboard_table.h")
__attribute__((weak)) void display_leaderboard() {
    std::fprintf(stderr, "vantreller: no leaderboard table in this build\n");
}
#endif

__attribute__((weak)) void continue_editing() {
    std::fprintf(stderr, "vantreller: no level editor in this program\n");
}

void open_credits() {
#ifdef VT_HAVE_CREDITS
    show_credits();
#else
    std::fprintf(stderr, "vantreller: no credits screen in this build\n");
#endif
}

}  // namespace vt
