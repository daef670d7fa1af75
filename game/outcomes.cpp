// The end of a move by mode: campaign, daily, play-test, adventure and the infinite game over.
#include "game/game_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "board/board_move.h"
#include "board/board_rules.h"
#include "board/palette.h"
#include "board/view/board_view.h"
#include "board/view/shadow_map.h"
#include "game/global_state.h"
#include "game/leaderboards.h"
#include "game/levels.h"
#include "game/maker_name.h"
#include "game/music.h"
#include "game/screens.h"
#include "generator/daily.h"
#include "game/sound.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "platform/sprite_button.h"
#include "platform/sprites.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/window.h"
#include "game/screen_nodes.h"

namespace vt {

using namespace screen_nodes;

// ---- Outcomes ---------------------------------------------------------------------------------------

const board_state* get_next_daily_puzzle(const board_state& state) {
    // Daily numbers count from 1 and the vector from 0, so the current number is also the index of
    // the next puzzle: after number 3 of 5, index 3 holds the fourth, and after 5 there is none.
    // The result points into global.saved_dailies.
    const daily_set* set = get_daily_set(global.saved_dailies, state);
    if (!set || !state.daily_num || !set->num_puzzles || !set->puzzles) return nullptr;
    const int n = *state.daily_num;
    // Both limits are checked, so a vector shorter than num_puzzles is not read past its end.
    if (n >= *set->num_puzzles || n >= static_cast<int>(set->puzzles->size()) || n < 0) return nullptr;
    return &(*set->puzzles)[static_cast<std::size_t>(n)];
}

namespace {

// A daily puzzle cleared: marked in its day's set, then the day's next puzzle or the menu.
void daily_puzzle_cleared(game_state& gs) {
    const board_state& s = *gs.view.state;
    daily_set* set = get_daily_set(global.saved_dailies, s);
    const int num = *s.daily_num;
    if (set && std::find(set->completed.begin(), set->completed.end(), num) == set->completed.end()) {
        set->completed.push_back(num);
        if (set->num_puzzles && static_cast<int>(set->completed.size()) == *set->num_puzzles &&
            set->seed == get_date_seed(daily_today()))
            unlock_complete_daily_achievement();
        save_state();
    }
    if (const board_state* next = get_next_daily_puzzle(s)) {
        const board_state copy = *next;
        start_daily_mode(copy);
    } else {
        global.current_daily_game = nullptr;
        save_state();
        to_main_menu();
    }
}

// A campaign level cleared: marked solved, then the next level after the title fade,
// or the credits after the last.
void campaign_level_cleared(game_state& gs) {
    const board_state& s = *gs.view.state;
    global.mark_puzzle_complete(s.name);
    const int count = global.puzzle_complete ? static_cast<int>(global.puzzle_complete->size()) : 0;
    if (count == 20) unlock_complete_20_achievement();
    if (count == static_cast<int>(puzzle_levels().size())) unlock_complete_all_achievement();
    if (std::optional<std::string> next = get_next_puzzle_mode_level_name(s.name)) {
        // The mark is stored now: a screen left during the fade keeps it.
        save_state();
        const std::string name = *next;
        fade_title(gs, [name] { start_puzzle_mode(name); });
    } else {
        global.current_puzzle_game = nullptr;
        save_state();
        to_credits();
    }
}

void puzzle_move_done(game_state& gs, const move_result& r) {
    const board_state& s = *gs.view.state;
    if (!r.is_clear) {
        fade_undo_button(gs, 1.0f, 0.2);
        save_state();
        return;
    }
    if (s.is_editor())
        end_play_test();
    else if (s.daily_num)
        daily_puzzle_cleared(gs);
    else
        campaign_level_cleared(gs);
    fadein_complete_music();
    fade_undo_button(gs, 0.0f, 0.2);
}

void adventure_move_done(game_state& gs) {
    // The rules marked the goals; their squares follow.
    update_adventure_goals(gs, nullptr);
    fade_undo_button(gs, 1.0f, 0.2);
    save_state();
    if (adventure_goals_achieved(gs)) {
        if (std::optional<std::string> next = get_next_adventure_mode_level_name(gs.view.state->name))
            start_adventure_mode(*next);
    }
}

void inf_move_done(game_state& gs, const move_result& r) {
    // The rules counted the move in the score.
    save_state();
    set_score_text(gs);
    if (r.is_gameover) end_inf_game(gs);
}

}  // namespace

void move_done(game_state& gs, const move_result& r) {
    auto hold = gs.self.lock();
    gs.view.disappear_t.reset();
    switch (gs.view.state->mode) {
    case board_mode::puzzle: puzzle_move_done(gs, r); break;
    case board_mode::adventure: adventure_move_done(gs); break;
    case board_mode::inf: inf_move_done(gs, r); break;
    case board_mode::none: break;
    }
}

void end_inf_game(game_state& gs, bool animate) {
    board_state& s = *gs.view.state;
    gs.is_gameover = true;
    const int score = s.score_value();
    if (s.is_relaxed()) {
        const int best = std::max(global.best_relaxed_inf_score_or_zero(), score);
        global.best_relaxed_inf_score = best;
        if (best <= score) fadein_complete_music();
    } else {
        const int best = std::max(global.best_inf_score_or_zero(), score);
        global.best_inf_score = best;
        if (best <= score) fadein_complete_music();
        submit_score(gs);
        if (score >= 100) unlock_inf_100_achievement();
    }
    global.current_inf_game = nullptr;
    save_state();
    present_inf_gameover(gs, animate);
}

void update_adventure_goals(game_state& gs, const std::vector<match_record>* matches) {
    board_state& s = *gs.view.state;
    if (!s.adventure_goals) return;
    std::vector<adventure_goal>& goals = *s.adventure_goals;
    if (matches) mark_adventure_goals(s, *matches);
    for (std::size_t i = 0; i < goals.size() && i < gs.goal_nodes.size(); ++i)
        if (gs.goal_nodes[i]) gs.goal_nodes[i]->hidden = goals[i].complete;
}

bool adventure_goals_achieved(const game_state& gs) {
    const board_state& s = *gs.view.state;
    if (!s.adventure_goals) return true;
    for (const adventure_goal& g : *s.adventure_goals)
        if (!g.complete) return false;
    return true;
}

namespace {

// The rows of the panel stand above the board and the reset button below it. The
// board, pushed 50 units back and down to y -20, is seen smaller; where it still
// reaches the rows' places (the taller desktop board) the rows rise and the button
// sinks just as far as it needs, so no digit or button ever covers a tile.
struct gameover_places {
    float lift = 0.0f;        // added to every row's height
    float reset_y = -275.0f;  // the reset button's centre
};

gameover_places place_inf_gameover(const game_state& gs, const sprite_record* reset) {
    gameover_places p;
    if (!gs.view.tables || gs.view.tables->camera_z >= 0.0f) return p;
    constexpr float gap = 20.0f, best_bottom = 140.0f;
    const float d = -gs.view.tables->camera_z;
    const float seen = d / (d + 50.0f);
    const float top = (static_cast<float>(gs.view.board_top) - 20.0f) * seen;
    const float bottom = (static_cast<float>(gs.view.board_bottom) - 20.0f) * seen;
    p.lift = std::max(0.0f, top + gap - best_bottom);
    const float reset_top = reset ? (reset->y2 - reset->height / 2.0f) * 0.5f : 0.0f;
    p.reset_y = std::min(p.reset_y, bottom - gap - reset_top);
    return p;
}

}  // namespace

void present_inf_gameover(game_state& gs, bool animate) {
    board_state& s = *gs.view.state;
    const gameover_places at = place_inf_gameover(gs, ui_sprite("ui_reset"));
    const float lift = at.lift, reset_y = at.reset_y;
    auto panel = make_group();
    panel->tag = "gameover";
    gs.gameover_node = panel;
    gs.main_group->append(panel);
    const vec4 clear = ui_black(0.0f);
    const vec4 on = animate ? clear : ui_black();

    auto line = make_rect(-120.0f, 192.5f + lift, 120.0f, 193.5f + lift, on);
    text_ptr score_label, best_label, best_value;
    panel->append(line);
    panel->append(text_at("title32", strings()["score"], -110, 231 + lift, 0.5f, on, halign::left, valign::middle,
                          &score_label));
    panel->append(text_at("title32", strings()["best"], -110, 163 + lift, 0.5f, on, halign::left, valign::middle,
                          &best_label));
    const int best = s.is_relaxed() ? global.best_relaxed_inf_score_or_zero() : global.best_inf_score_or_zero();
    panel->append(text_at("digits96", std::to_string(best), 115, 140 + lift, 0.5f, on, halign::right, valign::bottom,
                          &best_value));

    auto score_node = std::dynamic_pointer_cast<translate_node>(gs.score_node);
    text_ptr score_text = text_in(gs.score_node);
    const float score_x = score_text ? 115.0f - score_text->width() * 0.5f / 2.0f : 0.0f;

    std::weak_ptr<game_state> w = gs.self;
    auto add_reset = [w, animate, reset_y] {
        auto g = w.lock();
        if (!g || !g->gameover_node) return;
        g->running_closing_ani = false;
        const sprite_record* rec = ui_sprite("ui_reset");
        if (!rec) return;
        auto button = ui_sprite_button(*rec, 0.0f, reset_y, [w] {
            if (auto g2 = w.lock()) start_inf_mode(g2->view.state->is_relaxed());
        });
        button->tag = "reset_button";
        if (auto sp = find_as<sprite_node>(button, "sprite")) {
            if (animate) {
                sp->color = white(0.0f);
                sp->run("fade", fade_to(sp, white(1.0f), 1.0));
            }
        }
        g->gameover_node->append(button);
    };

    auto board_t = gs.view.board_translate;
    auto shadow_t = gs.view.tables ? gs.view.tables->shadow_translate : nullptr;
    if (!animate) {
        if (board_t) board_t->position.z -= 50.0f, board_t->position.y = -20.0f;
        if (shadow_t) shadow_t->position.z -= 50.0f, shadow_t->position.y = -20.0f;
        if (score_node) score_node->position = vec3(score_x, 210.0f + lift, score_node->position.z);
        add_reset();
        gs.view.rendered_shadow_map = false;
        return;
    }

    gs.running_closing_ani = true;
    std::vector<action_ptr> board_moves;
    if (board_t) {
        board_moves.push_back(move_to(board_t, 2, board_t->position.z - 50.0f, 1.0, ease::cubic_in_out));
        board_moves.push_back(move_to(board_t, 1, -20.0f, 1.0, ease::cubic_in_out));
    }
    if (shadow_t) {
        board_moves.push_back(move_to(shadow_t, 2, shadow_t->position.z - 50.0f, 1.0, ease::cubic_in_out));
        board_moves.push_back(move_to(shadow_t, 1, -20.0f, 1.0, ease::cubic_in_out));
    }
    if (!board_moves.empty()) panel->run("board", parallel(board_moves));
    if (score_node) panel->run("score_up", move_to(score_node, 1, 210.0f + lift, 0.5, ease::cubic_in_out));

    std::vector<action_ptr> fades = {fade_to(line, ui_black(), 1.0, ease::cubic_in_out),
                                     fade_to(score_label, ui_black(), 1.0, ease::cubic_in_out),
                                     fade_to(best_label, ui_black(), 1.0, ease::cubic_in_out),
                                     fade_to(best_value, ui_black(), 1.0, ease::cubic_in_out)};
    if (score_node) fades.push_back(move_to(score_node, 0, score_x, 1.0, ease::cubic_in_out));
    panel->run("reveal", series({delay(0.4), parallel(fades), call(add_reset)}));
}

}  // namespace vt
