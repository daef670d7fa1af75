// The game screen: starting and continuing games in their modes, the screen's
// set-up with its opening and overlays, the per-frame update that turns pointer
// drags into flips, the outcome of each move by mode, undo, the solution hand and
// toggle, and the infinite tutorial.
//
// A game screen is one `game_state`, held by shared pointer. The screen shown last
// stays held as current_game() until the next one replaces it (and the one before
// until the frame after), so a callback that replaces the screen mid-frame never
// pulls its own screen out from under itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_move.h"
#include "game/game_state.h"
#include "board/view/view_settings.h"
#include "game/game_mode.h"
#include "localisation/label_fit.h"

namespace vt {

// ---- Starting and continuing ----------------------------------------------------------

// The first screen, by the mode recorded in the persistent record.
void start_game();
// A new infinite game (hard unless relaxed).
void start_inf_mode(bool relaxed_mode = false);
// The campaign level afresh from its data file (default: the first of the campaign).
void start_puzzle_mode(const std::string& level_name = "");
// A copy of a daily set's puzzle.
void start_daily_mode(const board_state& puzzle);
// An adventure level afresh (default: the first).
void start_adventure_mode(const std::string& level_name = "");
void continue_inf_mode();
void continue_puzzle_mode();
// The screen for a board held elsewhere (no copy); records the mode and saves.
std::shared_ptr<game_state> continue_game(const std::shared_ptr<board_state>& state);
// The level editor's play-test: records nothing, saves nothing.
std::shared_ptr<game_state> test_puzzle(const std::shared_ptr<board_state>& state);
// The game mode a board is recorded under: a puzzle board with a daily number is
// daily; nothing for a board without a mode.
std::optional<game_mode> get_save_game_mode(const board_state& state);
// Sets show_solution for a daily puzzle of a day other than today.
void set_show_solution(game_state& gs);
// A new infinite game's state: a random board, or the tutorial board until the
// tutorial has been played through once.
std::shared_ptr<game_state> init_inf_game_state(bool relaxed);
// A level data file read afresh; nothing when it is missing or does not read.
std::shared_ptr<board_state> load_level(const std::string& name);
// The level data file itself, whatever set_level_source installed.
std::shared_ptr<board_state> load_level_file(const std::string& name);

// ---- The screen -------------------------------------------------------------------------

// What the game's boards are built with: the platform's layout, the player's
// colour-blind option, the game's camera and shadow pass, the general random
// generator and the window as it is now.
view_settings game_view_settings();

// Builds the screen for gs and shows it in place of whatever the root scene showed.
void init_game(const std::shared_ptr<game_state>& gs, bool no_ani = false);
void init_game_graphics(game_state& gs, bool no_ani);
// The screen shown last (null before the first).
std::shared_ptr<game_state> current_game();
// Whether gs is still what the root scene shows.
bool screen_is_shown(const game_state& gs);

// The screen's per-frame function (installed by init_game).
void game_update(game_state& gs);
// How long the screen can go without a frame after one that left the drag where it
// was: 0 while it changes by itself (an animation, the opening or closing, a shadow
// map to draw), the time until a ratchet tooth the drag has earned may sound, else
// `rest_forever` (only input changes it; a held, still drag draws nothing new).
double game_frame_rest(const game_state& gs);
// Completes whatever the screen is in the middle of: the running animation with its
// end-of-move handling, and a title fade's next level. Leaving the screen (Escape, the
// menu button, a resize) does this first, so no solved board is left behind empty.
void settle_screen(game_state& gs);
// What the menu button and Escape do: the editor after a play-test, else the menu.
void leave_game_screen(game_state& gs);

// The end of a move the rules played, once its removal has been shown: what the
// move's outcome means in the board's mode.
void move_done(game_state& gs, const move_result& result);
void fade_title(game_state& gs, std::function<void()> ondone);
void fade_undo_button(game_state& gs, float alpha, double seconds);

// ---- Outcomes ------------------------------------------------------------------------------
void update_adventure_goals(game_state& gs, const std::vector<match_record>* matches);
bool adventure_goals_achieved(const game_state& gs);
// The infinite game over: the best score of the variant, the store's score, the
// stored game removed and saved, then the panel (animated or standing at once).
void end_inf_game(game_state& gs, bool animate = true);
// The infinite game-over panel; without `animate` it stands in its final place at once
// (the screen rebuilt after a resize).
void present_inf_gameover(game_state& gs, bool animate = true);
// Puzzle number daily_num + 1 of the board's stored set; null when none.
const board_state* get_next_daily_puzzle(const board_state& state);

// ---- Undo, the solution, the tutorial ----------------------------------------------------------
void maybe_do_undo(game_state& gs);
void create_solution_display(game_state& gs);
void create_solution_toggle(game_state& gs);
// The toggle reacts to presses over the 200 units from the window's left edge; its label
// starts 65 units in and must end inside that width.
inline constexpr float solution_toggle_width = 200.0f;
inline constexpr float solution_label_x = 65.0f;
inline constexpr label_fit solution_label_fit{"title32", 0.5f, solution_toggle_width - solution_label_x};
// row2/col2 of 0: the start tile alone.
bool is_valid_inf_tutorial_move(const game_state& gs, int row1, int col1, int row2 = 0, int col2 = 0);
void create_inf_onboarding(game_state& gs);
void update_inf_onboarding(game_state& gs);
// The tutorial's text for a step ("" for any other).
std::string inf_tutorial_text(int step);

// ---- For tests --------------------------------------------------------------------------------
// The resize test (default: the window's own flag).
void set_resize_probe(std::function<bool()> probe);
// Where load_level reads (default: the level data files).
void set_level_source(std::function<std::shared_ptr<board_state>(const std::string&)> source);
// Forgets that game_update has run before in this run.
void reset_first_update();

}  // namespace vt
