// The main menu: the hub between games. One accordion at the window's right edge
// inside a screen node that slides in from the right (0.2 s) and out again before
// a game starts. It replaces every child of the root scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localisation/label_fit.h"
#include "menus/accordion.h"
#include "platform/scene.h"

namespace vt {

// The menu's screen node: x offset 0 in place, 400 out of view.
class main_menu_node : public translate_node {
public:
    // Slides out (replacing a slide still running) and then calls `after` once.
    void exit(std::function<void()> after);
    std::shared_ptr<accordion_node> accordion;
};

// Builds and shows the menu. Without `no_ani`: a pop sound and the slide-in; with
// it the menu stands in place at once (the menu's own rebuilds).
void show_main_menu(bool no_ani = false);
// The menu on show now (nullptr when another screen is up).
std::shared_ptr<main_menu_node> current_main_menu();

// Unlocked campaign positions: index p (from 1) true when open; index 0 unused.
std::vector<bool> compute_unlocked();
// The same rule over a list of level names and the set of solved ones.
std::vector<bool> compute_unlocked(const std::vector<std::string>& levels, const std::vector<bool>& solved);
// The level grid's first entry: the stored campaign game's position, else 1.
int main_menu_focus_entry();

// What the menu's entries start: the game's own operations, replaceable (tests put
// fakes here; assigning {} brings the game's back).
struct main_menu_actions {
    std::function<void()> start_game;
    std::function<void(const std::string& level_name)> start_puzzle_mode;
    std::function<void(bool relaxed_mode)> start_inf_mode;
    std::function<void()> continue_inf_mode;
    std::function<void()> show_leaderboard;
    std::function<bool()> leaderboards_available;
    main_menu_actions();
};
main_menu_actions& menu_actions();

// Links the menus' screens (main menu, credits, leaderboard table) into the game's
// hand-overs; the program that shows the menus calls it once at start-up.
void link_menu_screens();

// The Infinite panel's entry that continues the stored game: "Continue (relaxed: 12)".
std::string inf_continue_text(bool relaxed, int score);

// The labels of the best scores beside their digits.
inline constexpr label_fit inf_best_label_fit{"italic32", 0.6f, 180.0f};

// The best-score block of the Infinite panel for its content rectangle.
node_ptr create_inf_score_display(float x1, float y1, float x2, float y2);

}  // namespace vt
