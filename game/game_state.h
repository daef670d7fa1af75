// The record of one game screen: the drawn board (with the board record it draws),
// the drag in progress, the start options and the screen's own widgets, flags and
// sound timers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/view/board_drag.h"
#include "board/view/board_view.h"

namespace vt {

struct game_state {
    // The board and its view; the record itself is view.state.
    board_view view;
    board_drag drag;

    // ---- Start options -----------------------------------------------------------
    std::optional<bool> show_solution;   // a past day's daily puzzle: solution toggle
    std::optional<int> solution_step;    // position in `solution` the hand shows next

    // ---- Widgets ---------------------------------------------------------------------
    std::weak_ptr<game_state> self;   // the screen's own handle (kept alive for a frame)
    node_ptr main_group;              // board, buttons, score, goals, game-over panel
    node_ptr undo_button;             // puzzle and adventure screens
    node_ptr hint_node;               // the first level's hand hint
    node_ptr score_node;              // infinite score (a text node)
    node_ptr title_node, byline_node; // first campaign level
    node_ptr tutorial_node;           // second and third campaign levels
    node_ptr inf_tutorial_node;       // the infinite tutorial's text
    node_ptr match_highlight_rect;    // the tutorial's frame around the waiting group
    node_ptr solution_node;           // the solution hand
    node_ptr solution_toggle;         // "Show solution" / "Stop" on past days' puzzles
    node_ptr goals_group;             // adventure goal squares
    std::vector<node_ptr> goal_nodes;
    node_ptr gameover_node;           // the infinite game-over panel

    // ---- Flags -------------------------------------------------------------------------
    bool is_gameover = false;
    bool running_closing_ani = false;
    std::optional<int> last_inf_onboarding_step;
    // The end of a title fade, run early when the screen is left before it fires.
    std::function<void()> pending_fade_done;
    long built_frame = -1;            // frame on which the screen was built

    // ---- Drag-sound pacing (game/sound.h), all 0 from init_game_audio ------------------
    double audio_t = 0;                          // the screen's audio clock, seconds
    double audio_windup_timer = 0;               // forward drag since the last windup, in flips
    double audio_windup_next_play_allowed = 0;   // audio clock time before which no windup starts
    double audio_unwind_timer = 0;               // backward drag since the last unwind
    double audio_unwind_next_play_allowed = 0;
};

}  // namespace vt
