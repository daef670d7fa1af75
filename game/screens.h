// The screens the game screen hands over to, built in other corners of the game:
// the main menu and the credits (menus/), the leaderboard table (storefront builds)
// and the level editor's return (tools/).
//
// Only the editor's return has a stand-in in vt_game (a weak one that logs a line):
// the level editor's program links the real one.
#pragma once

namespace vt {

// The main menu (menus/main_menu.h); with `no_ani` rebuilt in place, without its
// sound and slide-in. Declared here without the default argument, so that this
// header and the menu's may meet in one file.
void show_main_menu(bool no_ani);
// The leaderboard table screen (storefront builds).
void display_leaderboard();
// Ends a play-test: the level editor reopens its last saved level.
void continue_editing();
// The credits screen (menus/credits.h).
void open_credits();

}  // namespace vt
