// The game screen: set-up, overlays, the per-frame update and the move.
#include "game/game_screen.h"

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
#include "menus/sprite_button.h"
#include "menus/sprites.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/window.h"

namespace vt {

namespace {

std::shared_ptr<game_state> shown_game;     // the screen built last
std::shared_ptr<game_state> previous_game;  // the one before, kept through its last frame
bool first_update_done = false;
std::function<bool()> resize_probe;

bool window_resized() {
    if (resize_probe) return resize_probe();
    return has_window() && win().resized();
}

// ---- Colours and nodes ---------------------------------------------------------------

vec4 ui_black(float alpha = 1.0f) {
    const color4& c = colors().ui_black;
    return vec4(c[0], c[1], c[2], alpha);
}
vec4 tile_color(int n) {
    const color3& c = colors().tile_colors[static_cast<std::size_t>(std::clamp(n, 0, 16))];
    return vec4(c[0], c[1], c[2], 1.0f);
}
vec4 white(float alpha) { return vec4(1.0f, 1.0f, 1.0f, alpha); }

float half_height() { return 355.0f; }
float win_right() { return has_window() ? win().right : 632.0f; }
float win_left() { return has_window() ? win().left : -632.0f; }
float win_bottom() { return has_window() ? win().bottom : -375.0f; }

// A colour fade of anything with a `color` field, from its colour when it starts.
template <class N>
action_ptr fade_to(const std::shared_ptr<N>& n, vec4 to, double seconds, ease e = ease::linear) {
    std::weak_ptr<N> w = n;
    auto from = std::make_shared<vec4>(n->color);
    return tween(
        seconds,
        [w, to, from](double u) {
            if (auto p = w.lock()) p->color = *from + (to - *from) * static_cast<float>(u);
        },
        e, [w, from] {
            if (auto p = w.lock()) *from = p->color;
        });
}

// A move of a translation node's x or y (axis 0 or 1) or z (2) to a value.
action_ptr move_to(const std::shared_ptr<translate_node>& n, int axis, float to, double seconds, ease e) {
    std::weak_ptr<translate_node> w = n;
    auto from = std::make_shared<float>(n->position[axis]);
    return tween(
        seconds,
        [w, axis, to, from](double u) {
            if (auto p = w.lock()) p->position[axis] = *from + (to - *from) * static_cast<float>(u);
        },
        e, [w, axis, from] {
            if (auto p = w.lock()) *from = p->position[axis];
        });
}

const sprite_record* ui_sprite(const char* name) { return sprites().find(name); }

// A sprite of the interface atlas at a scale, under a translation; an empty group
// when the atlas lacks it.
std::shared_ptr<translate_node> sprite_at(const char* name, float x, float y, float scale, vec4 color,
                                          std::shared_ptr<sprite_node>* out = nullptr) {
    auto t = make_translate(x, y, 0.0f);
    if (const sprite_record* rec = ui_sprite(name)) {
        auto sp = make_sprite(*rec);
        sp->tag = "sprite";
        sp->color = color;
        t->append(make_scale(scale, sp));
        if (out) *out = sp;
    }
    return t;
}

font_face_ptr face(const char* name) { return font(name); }

std::shared_ptr<translate_node> text_at(const char* face_name, const std::string& s, float x, float y, float scale,
                                        vec4 color, halign h, valign v, text_ptr* out = nullptr) {
    auto txt = make_text(face(face_name), s, color, h, v);
    if (out) *out = txt;
    return make_translate(x, y, 0.0f, make_scale(scale, txt));
}

template <class N>
std::shared_ptr<N> find_as(const node_ptr& n, const char* tag) {
    if (!n) return nullptr;
    return std::dynamic_pointer_cast<N>(n->find(tag));
}

std::shared_ptr<sprite_node> undo_sprite(game_state& gs) { return find_as<sprite_node>(gs.undo_button, "sprite"); }

// The text node inside a node built by text_at (tagged "text").
text_ptr text_in(const node_ptr& n) { return find_as<text_node>(n, "text"); }

bool has_drag(const game_state& gs) { return gs.start_row > 0; }

// ---- Screen elements --------------------------------------------------------------------

void add_debug_label(game_state& gs) {
    if (!global.show_debug_names.value_or(false)) return;
    const board_state& s = *gs.state;
    std::string label;
    if (s.daily_num)
        label = "D-" + std::to_string(*s.daily_num);
    else
        label = s.name.size() >= 4 ? s.name.substr(2, 2) : s.name;
    const halign h = s.mode == "adventure" ? halign::center : halign::right;
    gs.main_group->append(text_at("italic32", label, win_right() - 20, win_bottom() + 20, 0.5f, ui_black(), h,
                                  valign::middle));
}

void add_menu_button(game_state& gs) {
    if (gs.state->mode == "puzzle" && !global.puzzle_complete) return;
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
    if (sp && !gs.state->undo_stack.empty()) sp->run("undo", fade_to(sp, white(1.0f), 0.8));
}

void set_score_text(game_state& gs) {
    if (auto t = text_in(gs.score_node)) t->set_text(std::to_string(gs.state->score_value()));
}

void add_score_display(game_state& gs) {
    text_ptr t;
    auto n = text_at("digits96", std::to_string(gs.state->score_value()), 0, is_mobile ? 200.0f : 260.0f, 0.5f,
                     ui_black(), halign::center, valign::bottom, &t);
    t->tag = "text";
    gs.score_node = n;
    gs.main_group->append(n);
}

void add_goals_group(game_state& gs) {
    auto group = make_translate(0.0f, 264.0f, 0.0f);
    gs.goals_group = group;
    gs.goal_nodes.clear();
    const auto& goals = gs.state->adventure_goals ? *gs.state->adventure_goals : std::vector<adventure_goal>{};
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
    gs.main_scene->append(node);

    std::shared_ptr<sprite_node> hand;
    auto hint = sprite_at("hand", -30, 0, 0.5f, white(0.0f), &hand);
    gs.hint_node = hint;
    gs.main_scene->append(hint);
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
    gs.main_scene->append(n);
}

// ---- The move ------------------------------------------------------------------------------

void push_undo_entry(game_state& gs, const std::vector<match_record>& matches, int r1, int c1, int r2, int c2) {
    board_state& s = *gs.state;
    if (s.mode == "puzzle") {
        undo_entry e;
        e.matches = matches;
        e.cells = s.cells;
        e.swap = move{r1, c1, r2, c2, {}, {}};
        s.undo_stack.push_back(std::move(e));
    } else if (s.mode == "adventure") {
        undo_entry e;
        e.cells = s.cells;
        e.adventure_goals = s.adventure_goals.value_or(std::vector<adventure_goal>{});
        s.undo_stack.push_back(std::move(e));
        while (s.undo_stack.size() > 10) s.undo_stack.erase(s.undo_stack.begin());
    }
}

bool same_move(const move& m, int r1, int c1, int r2, int c2) {
    return (m.row1 == r1 && m.col1 == c1 && m.row2 == r2 && m.col2 == c2) ||
           (m.row1 == r2 && m.col1 == c2 && m.row2 == r1 && m.col2 == c1);
}

// A tutorial board moves on a step at each committed flip.
void advance_tutorial(game_state& gs) {
    board_state& s = *gs.state;
    if (!s.inf_onboarding_step) return;
    if (*s.inf_onboarding_step >= 4) {
        s.inf_onboarding_step.reset();
        if (gs.solution_node && gs.main_scene) gs.main_scene->remove(gs.solution_node);
        gs.solution_node = nullptr;
        global.have_shown_inf_tutorial = true;
    } else {
        s.inf_onboarding_step = *s.inf_onboarding_step + 1;
    }
}

void commit_move(game_state& gs) {
    const double amt = *gs.move_amt;
    double t = std::fabs(amt);
    if (t < 1.0) play_matched(gs);
    const double sgn = amt < 0 ? -1.0 : 1.0;
    const int r1 = gs.start_row, c1 = gs.start_col, r2 = gs.end_row, c2 = gs.end_col;
    const std::vector<match_record> matches = *gs.pending_matches;
    gs.disappear_t = 0.0;
    advance_tutorial(gs);
    game_state* g = &gs;
    gs.animation = [g, t, sgn, r1, c1, r2, c2, matches](double dt) mutable {
        game_state& gs = *g;
        if (t < 1.0) {
            t = std::min(1.0, t + 3.0 * dt);
            set_move_ani(gs, r1, c1, r2, c2, sgn * t);
            return true;
        }
        push_undo_entry(gs, matches, r1, c1, r2, c2);
        swap_tiles(gs, r1, c1, r2, c2);
        const board_state& s = *gs.state;
        if (s.solution && gs.solution_step) {
            const int step = *gs.solution_step;
            if (step >= 1 && step <= static_cast<int>(s.solution->size()) &&
                same_move((*s.solution)[static_cast<std::size_t>(step - 1)], r1, c1, r2, c2))
                gs.solution_step = step + 1;
            else
                gs.solution_step.reset();
        }
        std::weak_ptr<game_state> w = gs.self;
        resolve_matches(gs, [w, matches](bool is_clear) {
            if (auto held = w.lock()) move_done(*held, is_clear, matches);
        });
        return false;
    };
}

void turn_back(game_state& gs) {
    if (gs.swappable) {
        const double amt = gs.move_amt.value_or(0.0);
        double t = std::fabs(amt);
        const double sgn = amt < 0 ? -1.0 : 1.0;
        const int r1 = gs.start_row, c1 = gs.start_col, r2 = gs.end_row, c2 = gs.end_col;
        game_state* g = &gs;
        auto first = std::make_shared<bool>(true);
        gs.animation = [g, t, sgn, r1, c1, r2, c2, first](double dt) mutable {
            game_state& gs = *g;
            if (*first) {
                *first = false;
                if (t > 0) start_auto_unwind(gs);
            }
            t = std::max(0.0, t - 3.0 * dt);
            set_move_ani(gs, r1, c1, r2, c2, sgn * t);
            if (t > 0) return true;
            gs.rendered_shadow_map = false;
            stop_wind_audio(gs);
            return false;
        };
    } else {
        reset_tile(gs, gs.start_row, gs.start_col);
        reset_tile(gs, gs.end_row, gs.end_col);
        gs.rendered_shadow_map = false;
    }
}

void release(game_state& gs) {
    if (has_drag(gs) && gs.end_row > 0) {
        const bool commit = gs.move_amt && std::fabs(*gs.move_amt) >= 0.5 && gs.pending_matches &&
                            !gs.pending_matches->empty();
        if (commit)
            commit_move(gs);
        else
            turn_back(gs);
    }
    clear_drag(gs);
}

void drag(game_state& gs) {
    const vec2 p = pointer_position();
    const double dx = p.x - gs.start_pos[0], dy = p.y - gs.start_pos[1];
    board_state& s = *gs.state;
    if (gs.end_row == 0) {
        int row = gs.start_row, col = gs.start_col;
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
        if (!is_valid_inf_tutorial_move(gs, gs.start_row, gs.start_col, row, col)) return;
        gs.end_row = row;
        gs.end_col = col;
        gs.move_dir = dir;
        gs.move_amt = 0.0;
        gs.swappable = tiles_swappable(gs, gs.start_row, gs.start_col, row, col);
        if (gs.swappable)
            gs.pending_matches = detect_move_matches(s, gs.start_row, gs.start_col, row, col);
        else
            gs.pending_matches.reset();
        return;
    }
    const double x = std::clamp(dx / 70.0 * gs.move_dir[0], 0.0, 1.0);
    const double y = std::clamp(dy / 70.0 * gs.move_dir[1], 0.0, 1.0);
    const double amt = x * gs.move_dir[0] + y * gs.move_dir[1];
    gs.prev_move_amt = gs.move_amt;
    gs.move_amt = amt;
    if (gs.swappable) set_move_ani(gs, gs.start_row, gs.start_col, gs.end_row, gs.end_col, amt);
}

void press(game_state& gs) {
    if (gs.animation) {
        finish_animation(gs);
        gs.rendered_shadow_map = false;
        // The move's end may have shown another screen, or cleared the board: the
        // press is spent.
        if (!screen_is_shown(gs) || gs.is_clear || gs.is_gameover) return;
    }
    const vec2 p = pointer_position();
    if (p.y > -half_height() + 100) {
        auto [row, col] = get_rowcol(gs, p.x, p.y);
        if (row && col && !tile_is_empty(*gs.state, *row, *col) && is_valid_inf_tutorial_move(gs, *row, *col)) {
            clear_drag(gs);
            gs.start_pos = {p.x, p.y};
            gs.start_row = *row;
            gs.start_col = *col;
        }
    } else if (std::fabs(p.x) < 70) {
        maybe_do_undo(gs);
    }
}

void rebuild_after_resize(game_state& old) {
    auto gs = std::make_shared<game_state>();
    gs->state = old.state;
    gs->self = gs;
    set_show_solution(*gs);
    if (old.state->inf_onboarding_step) gs->solution_step = old.state->inf_onboarding_step;
    init_game(gs, true);
    if (old.is_gameover) {
        gs->is_gameover = true;
        present_inf_gameover(*gs, false);
    }
}

void refresh_shadow_map(game_state& gs) {
    if (gs.animation || gs.move_amt || !gs.rendered_shadow_map || gs.running_opening_ani || gs.running_closing_ani) {
        if (gs.shadow_node) render_shadowmap(gs.shadow_node);
        gs.rendered_shadow_map = true;
    }
}

}  // namespace

// ---- Screen life ------------------------------------------------------------------------------

std::shared_ptr<game_state> current_game() { return shown_game; }

bool screen_is_shown(const game_state& gs) {
    if (!root_scene || !gs.main_scene) return false;
    for (const node_ptr& c : root_scene->children())
        if (c == gs.main_scene) return true;
    return false;
}

void set_resize_probe(std::function<bool()> probe) { resize_probe = std::move(probe); }
void reset_first_update() { first_update_done = false; }

void init_game(const std::shared_ptr<game_state>& gs, bool no_ani) {
    if (gs->self.expired()) gs->self = gs;
    previous_game = shown_game;
    shown_game = gs;
    init_shadow_map();
    init_game_graphics(*gs, no_ani);
    init_game_audio(*gs);
    gs->rendered_shadow_map = false;
    gs->built_frame = frame_number();
    std::weak_ptr<game_state> w = gs;
    gs->main_scene->run_late("game_update", every_frame([w](double) {
                                 if (auto g = w.lock()) game_update(*g);
                             }));
}

void init_game_graphics(game_state& gs, bool no_ani) {
    board_state& s = *gs.state;
    init_board_graphics(gs);
    gs.main_group = make_group();
    gs.main_group->append(gs.board_node);
    gs.main_scene = make_no_depth_test(gs.main_group);

    if (s.mode == "puzzle") {
        add_debug_label(gs);
        add_menu_button(gs);
        add_undo_button(gs);
    } else if (s.mode == "adventure") {
        add_goals_group(gs);
        add_debug_label(gs);
        add_menu_button(gs);
        add_undo_button(gs);
    } else if (s.mode == "inf") {
        add_score_display(gs);
        add_menu_button(gs);
    }

    if (root_scene) root_scene->replace_children(gs.main_scene);

    if (no_ani)
        skip_opening(gs);
    else
        play_opening(gs);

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
    finish_animation(gs);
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
    if (target->state->is_editor())
        continue_editing();
    else
        show_main_menu(false);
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
    board_state& s = *gs.state;
    if (s.inf_onboarding_step) {
        if (s.solution && *s.inf_onboarding_step <= static_cast<int>(s.solution->size()))
            gs.solution_step = *s.inf_onboarding_step;
        else
            gs.solution_step.reset();
    }

    // 4. Input and animation: the first branch that applies.
    const bool accepting = !gs.is_clear && !gs.is_gameover;
    if (accepting && pointer_pressed()) {
        press(gs);
    } else if (accepting && (key_pressed('u') || key_pressed('z'))) {
        if (gs.animation) {
            finish_animation(gs);
            gs.rendered_shadow_map = false;
            if (!screen_is_shown(gs) || gs.is_clear || gs.is_gameover) return;
        }
        if (has_drag(gs)) {
            // The board changes under the open drag: it ends here.
            if (gs.end_row > 0) {
                reset_tile(gs, gs.start_row, gs.start_col);
                reset_tile(gs, gs.end_row, gs.end_col);
            }
            clear_drag(gs);
        }
        maybe_do_undo(gs);
    } else if (!gs.animation && (pointer_released() || (has_drag(gs) && !pointer_down()))) {
        // (A release that fell on a frame of another branch ends the drag here.)
        release(gs);
    } else if (has_drag(gs) && !gs.is_gameover && !gs.animation) {
        drag(gs);
    } else if (gs.animation) {
        step_animation(gs, frame_dt());
        gs.rendered_shadow_map = false;
    }
    if (!screen_is_shown(gs)) return;

    // 5. Shadow map.
    refresh_shadow_map(gs);

    // 6. Per-frame hooks.
    update_game_audio(gs);
    highlight_fixed(gs);
    highlight_matches(gs);
    update_inf_onboarding(gs);
}

// ---- Undo button and title fades ----------------------------------------------------------------

void fade_undo_button(game_state& gs, float alpha, double seconds) {
    if (auto sp = undo_sprite(gs)) sp->run("undo", fade_to(sp, white(alpha), seconds));
}

void fade_title(game_state& gs, std::function<void()> ondone) {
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
        gs.title_node->run("fade_out", series({parallel(fades), delay(0.5), done}));
    } else if (gs.tutorial_node) {
        std::vector<action_ptr> steps;
        if (auto t = text_in(gs.tutorial_node)) steps.push_back(fade_to(t, ui_black(0.0f), 0.5));
        steps.push_back(done);
        gs.tutorial_node->run("fade_out", series(steps));
    } else {
        done->update(0.0);
    }
}

// ---- Outcomes ---------------------------------------------------------------------------------------

const board_state* get_next_daily_puzzle(const board_state& state) {
    const daily_set* set = get_daily_set(global.saved_dailies, state);
    if (!set || !state.daily_num || !set->num_puzzles || !set->puzzles) return nullptr;
    const int n = *state.daily_num;
    if (n >= *set->num_puzzles || n >= static_cast<int>(set->puzzles->size()) || n < 0) return nullptr;
    return &(*set->puzzles)[static_cast<std::size_t>(n)];
}

void move_done(game_state& gs, bool is_clear, const std::vector<match_record>& matches) {
    auto hold = gs.self.lock();
    gs.disappear_t.reset();
    board_state& s = *gs.state;

    if (s.mode == "puzzle") {
        if (!is_clear) {
            fade_undo_button(gs, 1.0f, 0.2);
            save_state();
            return;
        }
        if (s.is_editor()) {
            continue_editing();
        } else if (s.daily_num) {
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
                show_main_menu(false);
            }
        } else {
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
                open_credits();
            }
        }
        fadein_complete_music();
        fade_undo_button(gs, 0.0f, 0.2);
        return;
    }

    if (s.mode == "adventure") {
        update_adventure_goals(gs, &matches);
        fade_undo_button(gs, 1.0f, 0.2);
        save_state();
        if (adventure_goals_achieved(gs)) {
            if (std::optional<std::string> next = get_next_adventure_mode_level_name(s.name)) start_adventure_mode(*next);
        }
        return;
    }

    if (s.mode == "inf") {
        s.score = s.score_value() + 1;
        save_state();
        set_score_text(gs);
        if (!are_feasible_moves(gs)) {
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
            present_inf_gameover(gs);
        }
    }
}

void update_adventure_goals(game_state& gs, const std::vector<match_record>* matches) {
    board_state& s = *gs.state;
    if (!s.adventure_goals) return;
    std::vector<adventure_goal>& goals = *s.adventure_goals;
    if (matches) {
        std::map<int, int> counts;
        for (const match_record& m : *matches) ++counts[m.l];
        for (std::size_t i = goals.size(); i-- > 0;) {
            adventure_goal& g = goals[i];
            if (g.complete || g.kind != "color") continue;
            auto it = counts.find(g.color);
            if (it != counts.end() && it->second > 0) {
                --it->second;
                g.complete = true;
            }
        }
    }
    for (std::size_t i = 0; i < goals.size() && i < gs.goal_nodes.size(); ++i)
        if (gs.goal_nodes[i]) gs.goal_nodes[i]->hidden = goals[i].complete;
}

bool adventure_goals_achieved(const game_state& gs) {
    const board_state& s = *gs.state;
    if (!s.adventure_goals) return true;
    for (const adventure_goal& g : *s.adventure_goals)
        if (!g.complete) return false;
    return true;
}

void present_inf_gameover(game_state& gs, bool animate) {
    board_state& s = *gs.state;
    auto panel = make_group();
    panel->tag = "gameover";
    gs.gameover_node = panel;
    gs.main_group->append(panel);
    const vec4 clear = ui_black(0.0f);
    const vec4 on = animate ? clear : ui_black();

    auto line = make_rect(-120.0f, 192.5f, 120.0f, 193.5f, on);
    text_ptr score_label, best_label, best_value;
    panel->append(line);
    panel->append(text_at("title32", strings()["score"], -110, 231, 0.5f, on, halign::left, valign::middle, &score_label));
    panel->append(text_at("title32", strings()["best"], -110, 163, 0.5f, on, halign::left, valign::middle, &best_label));
    const int best = s.is_relaxed() ? global.best_relaxed_inf_score_or_zero() : global.best_inf_score_or_zero();
    panel->append(text_at("digits96", std::to_string(best), 115, 140, 0.5f, on, halign::right, valign::bottom, &best_value));

    auto score_node = std::dynamic_pointer_cast<translate_node>(gs.score_node);
    text_ptr score_text = text_in(gs.score_node);
    const float score_x = score_text ? 115.0f - score_text->width() * 0.5f / 2.0f : 0.0f;

    std::weak_ptr<game_state> w = gs.self;
    auto add_reset = [w, animate] {
        auto g = w.lock();
        if (!g || !g->gameover_node) return;
        g->running_closing_ani = false;
        const sprite_record* rec = ui_sprite("ui_reset");
        if (!rec) return;
        auto button = ui_sprite_button(*rec, 0.0f, -275.0f, [w] {
            if (auto g2 = w.lock()) start_inf_mode(g2->state->is_relaxed());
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

    auto board_t = gs.board_translate;
    auto shadow_t = gs.view ? gs.view->shadow_translate : nullptr;
    if (!animate) {
        if (board_t) board_t->position.z -= 50.0f, board_t->position.y = -20.0f;
        if (shadow_t) shadow_t->position.z -= 50.0f, shadow_t->position.y = -20.0f;
        if (score_node) score_node->position = vec3(score_x, 210.0f, score_node->position.z);
        add_reset();
        gs.rendered_shadow_map = false;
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
    if (score_node) panel->run("score_up", move_to(score_node, 1, 210.0f, 0.5, ease::cubic_in_out));

    std::vector<action_ptr> fades = {fade_to(line, ui_black(), 1.0, ease::cubic_in_out),
                                     fade_to(score_label, ui_black(), 1.0, ease::cubic_in_out),
                                     fade_to(best_label, ui_black(), 1.0, ease::cubic_in_out),
                                     fade_to(best_value, ui_black(), 1.0, ease::cubic_in_out)};
    if (score_node) fades.push_back(move_to(score_node, 0, score_x, 1.0, ease::cubic_in_out));
    panel->run("reveal", series({delay(0.4), parallel(fades), call(add_reset)}));
}

// ---- Undo and the solution ---------------------------------------------------------------------------

void maybe_do_undo(game_state& gs) {
    board_state& s = *gs.state;
    if (!gs.undo_button || s.undo_stack.empty()) return;
    if (gs.solution_step && *gs.solution_step > 1) gs.solution_step = *gs.solution_step - 1;
    undo(gs);
    if (s.undo_stack.empty()) fade_undo_button(gs, 0.0f, 0.2);
    if (s.mode == "adventure") update_adventure_goals(gs, nullptr);
    save_state();
    gs.rendered_shadow_map = false;
}

void create_solution_display(game_state& gs) {
    std::shared_ptr<sprite_node> hand;
    auto node = sprite_at("hand", 0, 0, 0.5f, white(0.0f), &hand);
    node->tag = "solution_hand";
    gs.solution_node = node;
    gs.main_scene->append(node);
    if (!hand) return;

    struct pass_state {
        enum { look, fade_in, slide, fade_out, wait } phase = look;
        double t = 0;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool held_hidden = false;
    };
    auto st = std::make_shared<pass_state>();
    game_state* g = &gs;
    std::weak_ptr<translate_node> wn = node;
    std::weak_ptr<sprite_node> wh = hand;
    node->run("hand", every_frame([g, st, wn, wh](double dt) {
        auto n = wn.lock();
        auto h = wh.lock();
        if (!n || !h) return;
        game_state& gs = *g;
        const bool in_pass = st->phase == pass_state::fade_in || st->phase == pass_state::slide ||
                             st->phase == pass_state::fade_out;
        const bool busy = static_cast<bool>(gs.animation) || gs.move_amt.has_value() || gs.running_opening_ani;
        if (busy && in_pass) st->held_hidden = true;
        n->hidden = busy || st->held_hidden;

        st->t += dt;
        switch (st->phase) {
        case pass_state::look: {
            const board_state& s = *gs.state;
            if (s.solution && gs.solution_step && *gs.solution_step >= 1 &&
                *gs.solution_step <= static_cast<int>(s.solution->size())) {
                const move& m = (*s.solution)[static_cast<std::size_t>(*gs.solution_step - 1)];
                auto [x1, y1] = get_board_center(gs, m.row1, m.col1);
                auto [x2, y2] = get_board_center(gs, m.row2, m.col2);
                st->x1 = static_cast<float>(x1), st->y1 = static_cast<float>(y1);
                st->x2 = static_cast<float>(x2), st->y2 = static_cast<float>(y2);
                n->position = vec3(st->x1, st->y1, 0.0f);
                h->color = white(0.0f);
                st->phase = pass_state::fade_in;
            } else {
                st->phase = pass_state::wait;
            }
            st->t = 0;
            break;
        }
        case pass_state::fade_in:
            h->color = white(static_cast<float>(std::min(1.0, st->t / 0.2)));
            if (st->t >= 0.2) st->phase = pass_state::slide, st->t = 0;
            break;
        case pass_state::slide: {
            const float u = static_cast<float>(apply_ease(ease::cubic_out, std::min(1.0, st->t / 0.5)));
            n->position = vec3(st->x1 + (st->x2 - st->x1) * u, st->y1 + (st->y2 - st->y1) * u, 0.0f);
            if (st->t >= 0.5) st->phase = pass_state::fade_out, st->t = 0;
            break;
        }
        case pass_state::fade_out:
            h->color = white(static_cast<float>(1.0 - std::min(1.0, st->t / 0.2)));
            if (st->t >= 0.2) {
                st->phase = pass_state::wait, st->t = 0;
                st->held_hidden = false;
            }
            break;
        case pass_state::wait:
            if (st->t >= 0.5) st->phase = pass_state::look, st->t = 0;
            break;
        }
    }));
}

void create_solution_toggle(game_state& gs) {
    const float L = win_left();
    auto toggle = make_group();
    toggle->tag = "solution_toggle";
    std::shared_ptr<sprite_node> play_sp, stop_sp;
    auto play_icon = sprite_at("ui_play", L + 45, 292, 0.5f, tile_color(10), &play_sp);
    auto stop_icon = sprite_at("ui_stop", L + 45, 292, 0.5f, tile_color(7), &stop_sp);
    text_ptr label;
    auto label_node = text_at("title32", strings()["show_solution"], L + 65, 296, 0.5f, ui_black(), halign::left,
                              valign::middle, &label);
    label->tag = "text";
    stop_icon->hidden = true;
    toggle->append(play_icon);
    toggle->append(stop_icon);
    toggle->append(label_node);
    gs.solution_toggle = toggle;
    gs.main_scene->append(toggle);

    const std::string show_text = strings()["show_solution"];
    const std::string stop_text = strings()["end_solution"];
    auto stopped = std::make_shared<bool>(false);  // false: the play state
    game_state* g = &gs;
    std::weak_ptr<node> wp = play_icon, ws = stop_icon;
    std::weak_ptr<text_node> wl = label;
    auto set_state = [wp, ws, wl, stopped, show_text, stop_text](bool stop) {
        *stopped = stop;
        if (auto p = wp.lock()) p->hidden = stop;
        if (auto s = ws.lock()) s->hidden = !stop;
        if (auto l = wl.lock()) l->set_text(stop ? stop_text : show_text);
    };
    toggle->run("toggle", every_frame([g, L, stopped, set_state](double) {
        game_state& gs = *g;
        const vec2 p = pointer_position();
        const bool inside = p.x > L && p.x < L + 200 && p.y > 267 && p.y < 317;
        if (pointer_pressed() && inside) {
            // A running move ends first, so the board is never reset under a removal.
            if (gs.animation) {
                auto hold = gs.self.lock();
                finish_animation(gs);
                gs.rendered_shadow_map = false;
                if (!screen_is_shown(gs) || gs.is_clear) return;
            }
            if (!*stopped) {
                if (!gs.state->undo_stack.empty()) {
                    undo_all(gs);
                    fade_undo_button(gs, 0.0f, 0.2);
                    gs.rendered_shadow_map = false;
                }
                gs.solution_step = 1;
                set_state(true);
            } else {
                gs.solution_step.reset();
                set_state(false);
            }
            play_ui_pop();
        } else if (*stopped && !gs.solution_step) {
            set_state(false);
        }
    }));
}

// ---- The infinite tutorial ---------------------------------------------------------------------------

bool is_valid_inf_tutorial_move(const game_state& gs, int row1, int col1, int row2, int col2) {
    const board_state& s = *gs.state;
    if (s.mode != "inf" || !s.inf_onboarding_step) return true;
    const int step = *s.inf_onboarding_step;
    if (!s.solution || step < 1 || step > static_cast<int>(s.solution->size())) return true;
    const move& m = (*s.solution)[static_cast<std::size_t>(step - 1)];
    if (row2 == 0 && col2 == 0)
        return (row1 == m.row1 && col1 == m.col1) || (row1 == m.row2 && col1 == m.col2);
    return same_move(m, row1, col1, row2, col2);
}

std::string inf_tutorial_text(int step) {
    switch (step) {
    case 1: return strings()["inf_tutorial1"];
    case 2: return strings()["inf_tutorial2"];
    case 3: return strings()["inf_tutorial3"];
    case 4: return strings()["inf_tutorial4"];
    default: return "";
    }
}

void create_inf_onboarding(game_state& gs) {
    text_ptr t;
    auto n = text_at("title32", "", 0, is_mobile ? 165.0f : 228.0f, 0.4f, ui_black(0.0f), halign::center,
                     valign::middle, &t);
    t->tag = "text";
    gs.inf_tutorial_node = n;
    gs.main_scene->append(n);
}

void update_inf_onboarding(game_state& gs) {
    const board_state& s = *gs.state;
    if (!s.inf_onboarding_step && !gs.last_inf_onboarding_step) return;
    if (s.inf_onboarding_step == gs.last_inf_onboarding_step) return;
    if (!gs.inf_tutorial_node) return;
    const bool shown_before = gs.last_inf_onboarding_step.has_value();
    gs.last_inf_onboarding_step = s.inf_onboarding_step;

    text_ptr text = text_in(gs.inf_tutorial_node);
    if (!text) return;
    game_state* g = &gs;
    std::vector<action_ptr> steps;
    if (shown_before) steps.push_back(fade_to(text, ui_black(0.0f), 0.8));
    auto fade_in = std::make_shared<bool>(false);
    std::weak_ptr<text_node> wt = text;
    steps.push_back(call([g, wt, fade_in] {
        game_state& gs = *g;
        auto t = wt.lock();
        const std::optional<int> step = gs.state->inf_onboarding_step;
        if (step && *step == 2 && !gs.match_highlight_rect) {
            auto [x, y] = get_board_center(gs, 1, 1);
            std::shared_ptr<sprite_node> sp;
            auto rect = sprite_at("match_rect", static_cast<float>(x + gs.tile_r + 1.5), static_cast<float>(y - gs.tile_r),
                                  is_mobile ? 0.35f : 0.48f, ui_black(0.0f), &sp);
            rect->tag = "match_rect";
            gs.match_highlight_rect = rect;
            gs.main_scene->append(rect);
            if (sp) sp->run("rect", fade_to(sp, ui_black(), 0.8));
        } else if (step && *step == 3 && gs.match_highlight_rect) {
            node_ptr rect = gs.match_highlight_rect;
            if (auto sp = find_as<sprite_node>(rect, "sprite")) {
                std::weak_ptr<node> wr = rect;
                sp->run("rect", series({fade_to(sp, ui_black(0.0f), 0.8), call([g, wr] {
                                            if (auto r = wr.lock()) {
                                                if (g->main_scene) g->main_scene->remove(r);
                                            }
                                            if (g->match_highlight_rect == wr.lock()) g->match_highlight_rect = nullptr;
                                        })}));
            } else {
                gs.main_scene->remove(rect);
                gs.match_highlight_rect = nullptr;
            }
        }
        if (step && *step >= 1 && *step <= 4) {
            if (t) t->set_text(inf_tutorial_text(*step));
            *fade_in = true;
        } else {
            *fade_in = false;
            if (gs.inf_tutorial_node && gs.main_scene) gs.main_scene->remove(gs.inf_tutorial_node);
        }
    }));
    auto from = std::make_shared<vec4>();
    steps.push_back(tween(
        0.8,
        [wt, fade_in, from](double u) {
            auto t = wt.lock();
            if (!t || !*fade_in) return;
            const vec4 to = ui_black();
            t->color = *from + (to - *from) * static_cast<float>(u);
        },
        ease::linear, [wt, from] {
            if (auto t = wt.lock()) *from = t->color;
        }));
    text->run("tutorial", series(steps));
}

}  // namespace vt
