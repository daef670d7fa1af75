/*
 * Runs the game operations behind the menus by trying two sources in order, first the table's slot
 * and then the weakly linked function.
 */
#include "menus/menu_hooks.h"

// The game screen's operations, when the program holds them: referenced weakly,
// so the menus link (and their tests run) without the game screen.
namespace vt {
// An undefined weak function has a null address, which the wrappers test before calling. Parameter
// types must match the definition, or the reference names another symbol and silently stays null.
__attribute__((weak)) void start_game();
__attribute__((weak)) void start_puzzle_mode(const std::string& level_name);
__attribute__((weak)) void start_inf_mode(bool relaxed_mode);
__attribute__((weak)) void continue_inf_mode();
__attribute__((weak)) void show_leaderboard();
__attribute__((weak)) bool leaderboards_available();
}  // namespace vt

namespace vt {

void call_start_game() {
    // The slot is copied into f, so the function stays alive while it runs even if it clears or
    // refills its own slot.
    if (auto f = menu_hooks().start_game)
        f();
    else if (&start_game)
        start_game();
}
void call_start_puzzle_mode(const std::string& level_name) {
    if (auto f = menu_hooks().start_puzzle_mode)
        f(level_name);
    else if (&start_puzzle_mode)
        start_puzzle_mode(level_name);
}
void call_start_inf_mode(bool relaxed_mode) {
    if (auto f = menu_hooks().start_inf_mode)
        f(relaxed_mode);
    else if (&start_inf_mode)
        start_inf_mode(relaxed_mode);
}
void call_continue_inf_mode() {
    if (auto f = menu_hooks().continue_inf_mode)
        f();
    else if (&continue_inf_mode)
        continue_inf_mode();
}
void call_show_leaderboard() {
    if (auto f = menu_hooks().show_leaderboard)
        f();
    else if (&show_leaderboard)
        show_leaderboard();
}
bool call_leaderboards_available() {
    if (auto f = menu_hooks().leaderboards_available) return f();
    return &leaderboards_available ? leaderboards_available() : false;
}

}  // namespace vt
