// The game operations that the menus start: start_game, start_puzzle_mode,
// start_inf_mode, continue_inf_mode, show_leaderboard, leaderboards_available.
// A filled slot of the table takes precedence (tests put fakes there); an empty
// one calls the game screen's own function when the program holds it, and
// otherwise does nothing (leaderboards_available then reads false).
#pragma once

#include <functional>
#include <string>

namespace vt {

struct menu_hooks_table {
    std::function<void()> start_game;
    std::function<void(const std::string& level_name)> start_puzzle_mode;
    std::function<void(bool relaxed_mode)> start_inf_mode;
    std::function<void()> continue_inf_mode;
    std::function<void()> show_leaderboard;
    std::function<bool()> leaderboards_available;
};

menu_hooks_table& menu_hooks();

// Calls through the table, doing nothing for an empty slot.
void call_start_game();
void call_start_puzzle_mode(const std::string& level_name);
void call_start_inf_mode(bool relaxed_mode);
void call_continue_inf_mode();
void call_show_leaderboard();
bool call_leaderboards_available();

}  // namespace vt
