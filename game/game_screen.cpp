// The game screen: set-up, overlays, the per-frame update and the move.
#include "game/game_screen.h"
#include "game/screen_nodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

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
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/window.h"

namespace vt {

namespace {

std::shared_ptr<game_state> shown_game;     // the screen built last
std::shared_ptr<game_state> previous_game;  // the one before, kept through its last frame
// Stays false until game_update has run once, so a resize flag already raised when the first
// screen appears does not cause a rebuild.
bool first_update_done = false;
std::function<bool()> resize_probe;

bool window_resized() {
    // An installed probe replaces the window's own flag completely. Without a probe, a run that
    // has no window reports no resize.
    if (resize_probe) return resize_probe();
    return has_window() && win().resized();
}

}  // namespace

using namespace screen_nodes;

namespace {


// ---- Screen elements --------------------------------------------------------------------

void add_debug_label(game_state& gs) {
    if (!global.show_debug_names.value_or(false)) return;
    const board_state& s = *gs.view.state;
    std::string label;
    if (s.daily_num)
        label = "D-" + std::to_string(*s.daily_num);
    else
        label = s.name.size() >= 4 ? s.name.substr(2, 2) : s.name;
    const halign h = s.mode == board_mode::adventure ? halign::center : halign::right;
    gs.main_group->append(text_at("italic32", label, win_right() - 20, win_bottom() + 20, 0.5f, ui_black(), h,
                                  valign::middle));
}

void add_menu_button(game_state& gs) {
    if (gs.view.state->mode == board_mode::puzzle && !global.puzzle_complete) return;
    const sprite_record* rec = ui_sprite("ui_menu");
    if (!rec) return;
    std::weak_ptr<game_state> w = gs.self;
    auto button = ui_sprite_button(*rec, win_right() - 50, half_height() - 60, [w] {
        if (auto g = w.lock()) {
            if (screen_is_shown(*g)) leave_game_screen(*g);
        }
    });
    button->tag = "menu_button";
    gs.main_group->append(button);
}

void add_undo_button(game_state& gs) {
    std::shared_ptr<sprite_node> sp;
    auto b = sprite_at("ui_undo", 0, is_mobile ? -295.0f : -307.0f, 0.5f, white(0.0f), &sp);
    gs.undo_button = b;
    gs.main_group->append(b);
    if (sp && !gs.view.state->undo_stack.empty()) sp->run("undo", fade_to(sp, white(1.0f), 0.8));
}


void add_score_display(game_state& gs) {
    text_ptr t;
    auto n = text_at("digits96", std::to_string(gs.view.state->score_value()), 0, is_mobile ? 200.0f : 260.0f, 0.5f,
                     ui_black(), halign::center, valign::bottom, &t);
    t->tag = "text";
    gs.score_node = n;
    gs.main_group->append(n);
}

void add_goals_group(game_state& gs) {
    auto group = make_translate(0.0f, 264.0f, 0.0f);
    gs.goals_group = group;
    gs.goal_nodes.clear();
    const board_state& s = *gs.view.state;
    const auto& goals = s.adventure_goals ? *s.adventure_goals : std::vector<adventure_goal>{};
    const int n = static_cast<int>(goals.size());
    const float w = 30.0f * static_cast<float>(std::min(10, n) - 1);
    float x = -w / 2, y = 0;
    for (const adventure_goal& g : goals) {
        if (x > w / 2 + 0.01f) {
            x = -w / 2;
            y -= 30.0f;
        }
        auto sq = make_rect(x - 10, y - 10, x + 10, y + 10, tile_color(g.color));
        sq->hidden = g.complete;
        group->append(sq);
        gs.goal_nodes.push_back(sq);
        x += 30.0f;
    }
    gs.main_group->append(group);
}

// Title, by-line and hand hint over the first campaign level.
void add_title(game_state& gs) {
    const bool m = is_mobile;
    std::shared_ptr<sprite_node> title;
    auto node = sprite_at("title", 0, m ? 80.0f : 130.0f, m ? 0.4f : 0.62f, white(0.0f), &title);
    if (title) title->run("fade", fade_to(title, white(1.0f), 0.8));
    text_ptr by;
    auto by_node = text_at("title32", std::string("by ") + maker_name(), 0, m ? -160.0f : -255.0f, 0.5f,
                           ui_black(0.0f), halign::center, valign::middle, &by);
    by->tag = "text";
    by->run("fade", series({delay(0.5), fade_to(by, ui_black(), 0.8)}));
    node->append(by_node);
    gs.title_node = node;
    gs.byline_node = by_node;
    gs.view.main_scene->append(node);

    std::shared_ptr<sprite_node> hand;
    auto hint = sprite_at("hand", -30, 0, 0.5f, white(0.0f), &hand);
    gs.hint_node = hint;
    gs.view.main_scene->append(hint);
    if (hand) {
        auto loop = forever(series({fade_to(hand, white(1.0f), 0.3), move_to(hint, 0, 30.0f, 0.8, ease::cubic_out),
                                    fade_to(hand, white(0.0f), 0.3), delay(2.0),
                                    call([w = std::weak_ptr<translate_node>(hint)] {
                                        if (auto h = w.lock()) h->position.x = -30.0f;
                                    })}));
        hint->run("hint", series({delay(3.0), loop}));
    }
}

void add_tutorial_text(game_state& gs, const char* key) {
    text_ptr t;
    auto n = text_at("title32", strings()[key], 0, is_mobile ? 200.0f : 240.0f, 0.45f, ui_black(0.0f), halign::center,
                     valign::middle, &t);
    t->tag = "text";
    t->run("fade", series({delay(0.5), fade_to(t, ui_black(), 0.8)}));
    gs.tutorial_node = n;
    gs.view.main_scene->append(n);
}

// ---- The move ------------------------------------------------------------------------------

// A tutorial board moves on a step at each committed flip.
void advance_tutorial(game_state& gs) {
    board_state& s = *gs.view.state;
    if (!s.inf_onboarding_step) return;
    if (*s.inf_onboarding_step >= 4) {
        s.inf_onboarding_step.reset();
        if (gs.solution_node && gs.view.main_scene) gs.view.main_scene->remove(gs.solution_node);
        gs.solution_node = nullptr;
        global.have_shown_inf_tutorial = true;
    } else {
        s.inf_onboarding_step = *s.inf_onboarding_step + 1;
    }
}

void commit_move(game_state& gs) {
    const double amt = *gs.drag.move_amt;
    double t = std::fabs(amt);
    if (t < 1.0) play_matched(gs);
    const double sgn = amt < 0 ? -1.0 : 1.0;
    const int r1 = gs.drag.start_row, c1 = gs.drag.start_col, r2 = gs.drag.end_row, c2 = gs.drag.end_col;
    gs.view.disappear_t = 0.0;
    advance_tutorial(gs);
    game_state* g = &gs;
    gs.view.animation = [g, t, sgn, r1, c1, r2, c2](double dt) mutable {
        game_state& gs = *g;
        if (t < 1.0) {
            t = std::min(1.0, t + 3.0 * dt);
            set_move_ani(gs.view, gs.drag, r1, c1, r2, c2, sgn * t);
            return true;
        }
        // The rules play the move; the view shows what it did.
        auto result = std::make_shared<const move_result>(
            play_move(*gs.view.state, move{r1, c1, r2, c2, {}, {}}, undo_record::keep));
        if (!result->played()) {
            // Nothing formed after all (the board changed under the drag): the tiles
            // go back to rest where they stand.
            reset_tile(gs.view, r1, c1);
            reset_tile(gs.view, r2, c2);
            return false;
        }
        const board_state& s = *gs.view.state;
        if (s.solution && gs.solution_step) {
            const int step = *gs.solution_step;
            if (step >= 1 && step <= static_cast<int>(s.solution->size()) &&
                same_move((*s.solution)[static_cast<std::size_t>(step - 1)], r1, c1, r2, c2))
                gs.solution_step = step + 1;
            else
                gs.solution_step.reset();
        }
        std::weak_ptr<game_state> w = gs.self;
        remove_matches(gs.view, *result, [w, result](bool) {
            if (auto held = w.lock()) move_done(*held, *result);
        });
        return false;
    };
}

void turn_back(game_state& gs) {
    if (gs.drag.swappable) {
        const double amt = gs.drag.move_amt.value_or(0.0);
        double t = std::fabs(amt);
        const double sgn = amt < 0 ? -1.0 : 1.0;
        const int r1 = gs.drag.start_row, c1 = gs.drag.start_col, r2 = gs.drag.end_row, c2 = gs.drag.end_col;
        game_state* g = &gs;
        auto first = std::make_shared<bool>(true);
        gs.view.animation = [g, t, sgn, r1, c1, r2, c2, first](double dt) mutable {
            game_state& gs = *g;
            if (*first) {
                *first = false;
                if (t > 0) start_auto_unwind(gs);
            }
            t = std::max(0.0, t - 3.0 * dt);
            set_move_ani(gs.view, gs.drag, r1, c1, r2, c2, sgn * t);
            if (t > 0) return true;
            gs.view.rendered_shadow_map = false;
            stop_wind_audio(gs);
            return false;
        };
    } else {
        reset_tile(gs.view, gs.drag.start_row, gs.drag.start_col);
        reset_tile(gs.view, gs.drag.end_row, gs.drag.end_col);
        gs.view.rendered_shadow_map = false;
    }
}

void release(game_state& gs) {
    if (has_drag(gs) && gs.drag.end_row > 0) {
        const bool commit = gs.drag.move_amt && std::fabs(*gs.drag.move_amt) >= 0.5 && gs.drag.pending_matches &&
                            !gs.drag.pending_matches->empty();
        if (commit)
            commit_move(gs);
        else
            turn_back(gs);
    }
    gs.drag.clear();
}

void drag(game_state& gs) {
    const vec2 p = pointer_position();
    const double dx = p.x - gs.drag.start_pos[0], dy = p.y - gs.drag.start_pos[1];
    board_state& s = *gs.view.state;
    if (gs.drag.end_row == 0) {
        int row = gs.drag.start_row, col = gs.drag.start_col;
        std::array<double, 2> dir{0, 0};
        if (std::fabs(dx) > std::fabs(dy) && std::fabs(dx) > 7) {
            col += dx > 0 ? 1 : -1;
            dir = {dx > 0 ? 1.0 : -1.0, 0.0};
        } else if (std::fabs(dy) > std::fabs(dx) && std::fabs(dy) > 7) {
            row += dy > 0 ? -1 : 1;
            dir = {0.0, dy > 0 ? 1.0 : -1.0};
        } else {
            return;
        }
        if (row < 1 || row > s.num_rows || col < 1 || col > s.num_cols) return;
        if (tile_is_empty(s, row, col)) return;
        if (!is_valid_inf_tutorial_move(gs, gs.drag.start_row, gs.drag.start_col, row, col)) return;
        gs.drag.end_row = row;
        gs.drag.end_col = col;
        gs.drag.move_dir = dir;
        gs.drag.move_amt = 0.0;
        gs.drag.swappable = tiles_swappable(gs.view, gs.drag.start_row, gs.drag.start_col, row, col);
        if (gs.drag.swappable)
            gs.drag.pending_matches = detect_move_matches(s, gs.drag.start_row, gs.drag.start_col, row, col);
        else
            gs.drag.pending_matches.reset();
        return;
    }
    const double x = std::clamp(dx / 70.0 * gs.drag.move_dir[0], 0.0, 1.0);
    const double y = std::clamp(dy / 70.0 * gs.drag.move_dir[1], 0.0, 1.0);
    const double amt = x * gs.drag.move_dir[0] + y * gs.drag.move_dir[1];
    gs.drag.prev_move_amt = gs.drag.move_amt;
    gs.drag.move_amt = amt;
    const board_drag& d = gs.drag;
    if (d.swappable) set_move_ani(gs.view, d, d.start_row, d.start_col, d.end_row, d.end_col, amt);
}

void press(game_state& gs) {
    if (gs.view.animation) {
        finish_animation(gs.view);
        gs.view.rendered_shadow_map = false;
        // The move's end may have shown another screen, or cleared the board: the
        // press is spent.
        if (!screen_is_shown(gs) || gs.view.is_clear || gs.is_gameover) return;
    }
    const vec2 p = pointer_position();
    if (p.y > -half_height() + 100) {
        auto [row, col] = get_rowcol(gs.view, p.x, p.y);
        if (row && col && !tile_is_empty(*gs.view.state, *row, *col) && is_valid_inf_tutorial_move(gs, *row, *col)) {
            gs.drag.clear();
            gs.drag.start_pos = {p.x, p.y};
            gs.drag.start_row = *row;
            gs.drag.start_col = *col;
        }
    } else if (std::fabs(p.x) < 70) {
        maybe_do_undo(gs);
    }
}

void rebuild_after_resize(game_state& old) {
    auto gs = std::make_shared<game_state>();
    gs->view.state = old.view.state;
    gs->self = gs;
    set_show_solution(*gs);
    if (old.view.state->inf_onboarding_step) gs->solution_step = old.view.state->inf_onboarding_step;
    init_game(gs, true);
    if (old.is_gameover) {
        gs->is_gameover = true;
        present_inf_gameover(*gs, false);
    }
}

// The board's own animations run, or its shadow map is still to draw.
bool board_animates(const game_state& gs) {
    const board_view& v = gs.view;
    return v.animation || !v.rendered_shadow_map || v.running_opening_ani || gs.running_closing_ani;
}

void refresh_shadow_map(game_state& gs) {
    if (board_animates(gs) || gs.drag.move_amt) {
        render_board_shadows(gs.view);
        gs.view.rendered_shadow_map = true;
    }
}

// What a frame's input can change of the drag: pressed, picked, turned or let go.
struct drag_pose {
    int start_row, start_col, end_row, end_col;
    std::optional<double> move_amt;
    bool operator==(const drag_pose&) const = default;
};
drag_pose pose_of(const board_drag& d) { return {d.start_row, d.start_col, d.end_row, d.end_col, d.move_amt}; }

}  // namespace

// ---- Screen life ------------------------------------------------------------------------------

std::shared_ptr<game_state> current_game() { return shown_game; }

bool screen_is_shown(const game_state& gs) {
    if (!root_scene || !gs.view.main_scene) return false;
    for (const node_ptr& c : root_scene->children())
        if (c == gs.view.main_scene) return true;
    return false;
}

void set_resize_probe(std::function<bool()> probe) { resize_probe = std::move(probe); }
void reset_first_update() { first_update_done = false; }

view_settings game_view_settings() {
    view_settings vs;
    vs.phone_layout = is_mobile;
    vs.colorblind = global.is_colorblind();
    vs.random = &general_random();
    vs.window = view_window_of(win());
    return vs;
}

void init_game(const std::shared_ptr<game_state>& gs, bool no_ani) {
    if (gs->self.expired()) gs->self = gs;
    previous_game = shown_game;
    shown_game = gs;
    init_shadow_map(game_view_settings());
    init_game_graphics(*gs, no_ani);
    init_game_audio(*gs);
    gs->view.rendered_shadow_map = false;
    gs->built_frame = frame_number();
    std::weak_ptr<game_state> w = gs;
    // A frame whose input moved the drag asks for one more: the flip follows the pointer
    // from the frame after a press or a pick.
    auto moved = std::make_shared<bool>(true);
    gs->view.main_scene->run_late("game_update", paced(
                                 [w, moved](double) {
                                     auto g = w.lock();
                                     if (!g) return;
                                     const drag_pose before = pose_of(g->drag);
                                     game_update(*g);
                                     *moved = !(pose_of(g->drag) == before);
                                 },
                                 [w, moved] {
                                     auto g = w.lock();
                                     if (!g) return rest_forever;
                                     return *moved ? 0.0 : game_frame_rest(*g);
                                 }));
}

void init_game_graphics(game_state& gs, bool no_ani) {
    board_state& s = *gs.view.state;
    init_board_graphics(gs.view, game_view_settings());
    gs.main_group = make_group();
    gs.main_group->append(gs.view.board_node);
    gs.view.main_scene = make_no_depth_test(gs.main_group);
    // A removal that empties the board takes the undo button and the hand hint away.
    game_state* g = &gs;
    gs.view.on_clearing = [g] {
        fade_undo_button(*g, 0.0f, 0.2);
        if (g->hint_node) g->hint_node->hidden = true;
    };

    if (s.mode == board_mode::puzzle) {
        add_debug_label(gs);
        add_menu_button(gs);
        add_undo_button(gs);
    } else if (s.mode == board_mode::adventure) {
        add_goals_group(gs);
        add_debug_label(gs);
        add_menu_button(gs);
        add_undo_button(gs);
    } else if (s.mode == board_mode::inf) {
        add_score_display(gs);
        add_menu_button(gs);
    }

    if (root_scene) root_scene->replace_children(gs.view.main_scene);

    if (no_ani)
        skip_opening(gs.view);
    else
        play_opening(gs.view);

    const auto& levels = puzzle_levels();
    if (!levels.empty() && s.name == levels[0])
        add_title(gs);
    else if (levels.size() > 1 && s.name == levels[1])
        add_tutorial_text(gs, "puzzle_tutorial1");
    else if (levels.size() > 2 && s.name == levels[2])
        add_tutorial_text(gs, "puzzle_tutorial2");

    if (gs.show_solution.value_or(false)) {
        create_solution_display(gs);
        create_solution_toggle(gs);
    } else if (s.inf_onboarding_step) {
        create_solution_display(gs);
        create_inf_onboarding(gs);
    }
}

void settle_screen(game_state& gs) {
    auto hold = gs.self.lock();
    finish_animation(gs.view);
    if (gs.pending_fade_done) {
        std::function<void()> f = std::move(gs.pending_fade_done);
        gs.pending_fade_done = nullptr;
        f();
    }
}

void leave_game_screen(game_state& gs) {
    auto hold = gs.self.lock();
    settle_screen(gs);
    game_state* target = &gs;
    if (!screen_is_shown(gs)) {
        // The move's end opened another screen. A new game screen is left the same way;
        // the credits or the editor stay.
        auto now = current_game();
        if (!now || !screen_is_shown(*now)) return;
        target = now.get();
    }
    if (target->view.state->is_editor())
        end_play_test();
    else
        to_main_menu();
}

double game_frame_rest(const game_state& gs) {
    if (board_animates(gs)) return 0;
    // A held drag that the pointer does not move draws the same picture again: it
    // waits for input, or for the ratchet's tooth it has earned.
    return game_audio_rest(gs);
}

void game_update(game_state& gs_in) {
    // Callbacks below may replace this screen: keep it alive to the end of the frame.
    std::shared_ptr<game_state> hold = gs_in.self.lock();
    game_state& gs = gs_in;

    // 1. Resize.
    if (first_update_done && window_resized() && gs.built_frame != frame_number()) {
        settle_screen(gs);
        if (screen_is_shown(gs)) rebuild_after_resize(gs);
        return;
    }
    first_update_done = true;

    // 2. Escape.
    if (key_pressed(keys::escape)) {
        leave_game_screen(gs);
        return;
    }

    // 3. The tutorial's step points the hand.
    board_state& s = *gs.view.state;
    if (s.inf_onboarding_step) {
        if (s.solution && *s.inf_onboarding_step <= static_cast<int>(s.solution->size()))
            gs.solution_step = *s.inf_onboarding_step;
        else
            gs.solution_step.reset();
    }

    // 4. Input and animation: the first branch that applies.
    const bool accepting = !gs.view.is_clear && !gs.is_gameover;
    if (accepting && pointer_pressed()) {
        press(gs);
    } else if (accepting && (key_pressed('u') || key_pressed('z'))) {
        if (gs.view.animation) {
            finish_animation(gs.view);
            gs.view.rendered_shadow_map = false;
            if (!screen_is_shown(gs) || gs.view.is_clear || gs.is_gameover) return;
        }
        if (has_drag(gs)) {
            // The board changes under the open drag: it ends here.
            if (gs.drag.end_row > 0) {
                reset_tile(gs.view, gs.drag.start_row, gs.drag.start_col);
                reset_tile(gs.view, gs.drag.end_row, gs.drag.end_col);
            }
            gs.drag.clear();
        }
        maybe_do_undo(gs);
    } else if (!gs.view.animation && (pointer_released() || (has_drag(gs) && !pointer_down()))) {
        // (A release that fell on a frame of another branch ends the drag here.)
        release(gs);
    } else if (has_drag(gs) && !gs.is_gameover && !gs.view.animation) {
        drag(gs);
    } else if (gs.view.animation) {
        step_animation(gs.view, frame_dt());
        gs.view.rendered_shadow_map = false;
    }
    if (!screen_is_shown(gs)) return;

    // 5. Shadow map.
    refresh_shadow_map(gs);

    // 6. Per-frame hooks.
    update_game_audio(gs);
    highlight_fixed(gs.view, gs.drag);
    highlight_matches(gs.view, gs.drag);
    update_inf_onboarding(gs);
}

// ---- Undo button and title fades ----------------------------------------------------------------

void fade_undo_button(game_state& gs, float alpha, double seconds) {
    // Infinite games have no undo button, so the sprite may be missing.
    if (auto sp = undo_sprite(gs)) sp->run("undo", fade_to(sp, white(alpha), seconds));
}

void fade_title(game_state& gs, std::function<void()> ondone) {
    // The callback is kept on the screen rather than inside the action, so that settle_screen can
    // run it early. Whichever comes first takes it and clears the field, and the other finds
    // nothing to do.
    gs.pending_fade_done = std::move(ondone);
    std::weak_ptr<game_state> w = gs.self;
    auto done = call([w] {
        auto g = w.lock();
        if (!g || !g->pending_fade_done) return;
        std::function<void()> f = std::move(g->pending_fade_done);
        g->pending_fade_done = nullptr;
        f();
    });
    if (gs.title_node) {
        if (gs.hint_node) gs.hint_node->hidden = true;
        auto title = find_as<sprite_node>(gs.title_node, "sprite");
        auto by = text_in(gs.byline_node);
        std::vector<action_ptr> fades;
        if (title) fades.push_back(fade_to(title, white(0.0f), 0.5));
        if (by) fades.push_back(fade_to(by, ui_black(0.0f), 0.5));
        // The callback comes one second after the start here, half for the fade and half for the
        // pause; tutorial text takes half a second.
        gs.title_node->run("fade_out", series({parallel(fades), delay(0.5), done}));
    } else if (gs.tutorial_node) {
        std::vector<action_ptr> steps;
        if (auto t = text_in(gs.tutorial_node)) steps.push_back(fade_to(t, ui_black(0.0f), 0.5));
        steps.push_back(done);
        gs.tutorial_node->run("fade_out", series(steps));
    } else {
        // With nothing to fade, the action is stepped by hand so that the callback runs at once.
        done->update(0.0);
    }
}

}  // namespace vt
