// The record of one game screen around its board: the board record itself, the
// generator's inputs, the drawn board's geometry and scene, the drag in progress,
// the running animation and the screen's own fields.
//
// One struct, one section per corner of the game. Add your fields to your section
// with small edits; keep the pure rules (board/, generator/) free of anything that
// needs a display: scene objects are only forward-declared here.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"

namespace vt {

class node;
class program;
class quad_buffer;
class random_source;
using node_ptr = std::shared_ptr<node>;
class program_node;
class translate_node;
struct board_view_data;

struct game_state {
    // ---- Rules -----------------------------------------------------------------
    // The board being played; for a stored game, the very record inside the
    // persistent record.
    std::shared_ptr<board_state> state;

    // ---- Start options -----------------------------------------------------------
    std::optional<bool> show_solution;   // a past day's daily puzzle: solution toggle
    std::optional<int> solution_step;    // position in `solution` the hand shows next

    // ---- Board view (written by the board's presentation) ------------------------
    // new_board leaves an empty group here until the view is built.
    node_ptr board_node;
    std::shared_ptr<translate_node> board_translate;  // (0, 0, camera distance)
    std::shared_ptr<program_node> board_prog;  // draws `quads`; callers swap its program
    node_ptr shadow_node;
    std::shared_ptr<quad_buffer> quads;  // board_vertex layout, 16 quads per ring
    // The view's own tables: quadlookup, baseverts, tile_uvs and its scene handles
    // (board/view/board_view.h).
    std::shared_ptr<board_view_data> view;
    node_ptr bg_node;  // a backdrop experiment (create_bg), in no scene
    double tile_r = 0, tile_d = 0;
    double board_w = 0, board_h = 0;
    double board_x = 0, board_y = 0;
    double board_left = 0, board_right = 0, board_top = 0, board_bottom = 0;
    std::map<int, int> colorblind_map;  // colour number 0..16 -> colour-blind palette index

    // ---- Animation -----------------------------------------------------------------
    // The running blocking animation: called with the elapsed seconds, returns true
    // while it goes on. Run it through step_animation(), which clears the field
    // when the step returns false (and lets a step install a follow-up animation).
    std::function<bool(double)> animation;
    bool is_clear = false;                 // a removal that empties the board runs, or ran
    std::optional<double> disappear_t;     // 0..1 progress of the removal's fly-away

    // ---- Drag ------------------------------------------------------------------------
    std::array<double, 2> start_pos{0, 0};
    int start_row = 0, start_col = 0;      // the pressed tile (0 = none)
    int end_row = 0, end_col = 0;          // the neighbour picked (0 = none)
    std::array<double, 2> move_dir{0, 0};
    std::optional<double> move_amt;        // -1..1, set from the pick until release
    std::optional<double> prev_move_amt;   // not set on the pick frame
    bool swappable = false;
    std::optional<std::vector<match_record>> pending_matches;

    // ---- Scene and flags read by the board ------------------------------------------
    node_ptr main_scene;     // the screen's scene: the board's actions and sounds run on it
    node_ptr undo_button;    // puzzle and adventure screens
    node_ptr hint_node;      // the first level's hand hint
    bool running_opening_ani = false;
    bool running_closing_ani = false;
    bool rendered_shadow_map = false;

    // ---- Game screen ------------------------------------------------------------------
    // (the game screen's nodes, flags and sound timers go here)
    std::weak_ptr<game_state> self;   // the screen's own handle (kept alive for a frame)
    node_ptr main_group;              // board, buttons, score, goals, game-over panel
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
    bool is_gameover = false;
    std::optional<int> last_inf_onboarding_step;
    // The end of a title fade, run early when the screen is left before it fires.
    std::function<void()> pending_fade_done;
    long built_frame = -1;            // frame on which the screen was built
    // Drag-sound pacing (game/sound.h), all 0 from init_game_audio.
    double audio_t = 0;                          // the screen's audio clock, seconds
    double audio_windup_timer = 0;               // forward drag since the last windup, in flips
    double audio_windup_next_play_allowed = 0;   // audio clock time before which no windup starts
    double audio_unwind_timer = 0;               // backward drag since the last unwind
    double audio_unwind_next_play_allowed = 0;

    // ---- Level editor -----------------------------------------------------------------
    // (the editor's tool fields go here)
};

// Runs one step of gs.animation (if any) and clears it when it has ended. The step
// may replace gs.animation with a follow-up; that one is kept.
inline void step_animation(game_state& gs, double dt) {
    if (!gs.animation) return;
    std::function<bool(double)> running = std::move(gs.animation);
    gs.animation = nullptr;
    const bool goes_on = running(dt);
    if (goes_on && !gs.animation) gs.animation = std::move(running);
}

// Runs gs.animation to its end (elapsed 100 per call until it clears).
inline void finish_animation(game_state& gs) {
    for (int guard = 0; gs.animation && guard < 10000; ++guard) step_animation(gs, 100);
    gs.animation = nullptr;
}

// Forgets the drag: no pressed tile, no neighbour picked, no turn.
inline void clear_drag(game_state& gs) {
    gs.start_pos = {0, 0};
    gs.start_row = gs.start_col = 0;
    gs.end_row = gs.end_col = 0;
    gs.move_dir = {0, 0};
    gs.move_amt.reset();
    gs.prev_move_amt.reset();
}

}  // namespace vt
