// The screens the game screen hands over to, which are built above the game: the
// main menu, the credits and the leaderboard table (menus/) and the level editor's
// return (tools/). The program that builds those screens links them here at start-up
// (the menus' link_menu_screens(), the editor's own); the game never names them.
//
// A screen that no program linked is skipped (the editor's return says so on
// standard error).
#pragma once

#include <functional>

namespace vt {

struct screen_links {
    // The main menu; with `no_ani` rebuilt in place, without its sound and slide-in.
    std::function<void(bool no_ani)> main_menu;
    // The credits.
    std::function<void()> credits;
    // The leaderboard table screen (storefront builds).
    std::function<void()> leaderboard_table;
    // Ends a play-test: the level editor reopens its last saved level.
    std::function<void()> continue_editing;
};

screen_links& linked_screens();

// Calls through the links.
void to_main_menu(bool no_ani = false);
void to_credits();
void to_leaderboard_table();
void end_play_test();

}  // namespace vt
