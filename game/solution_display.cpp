// Undo, the solution hand and toggle, and the infinite-mode tutorial.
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

// ---- Undo and the solution ---------------------------------------------------------------------------

void maybe_do_undo(game_state& gs) {
    board_state& s = *gs.view.state;
    if (!gs.undo_button || s.undo_stack.empty()) return;
    if (gs.solution_step && *gs.solution_step > 1) gs.solution_step = *gs.solution_step - 1;
    undo(gs.view);
    if (s.undo_stack.empty()) fade_undo_button(gs, 0.0f, 0.2);
    if (s.mode == board_mode::adventure) update_adventure_goals(gs, nullptr);
    save_state();
    gs.view.rendered_shadow_map = false;
}

namespace {
// The move the hand shows now, if any.
const move* shown_solution_move(const game_state& gs) {
    const board_state& s = *gs.view.state;
    if (!s.solution || !gs.solution_step || *gs.solution_step < 1 ||
        *gs.solution_step > static_cast<int>(s.solution->size()))
        return nullptr;
    return &(*s.solution)[static_cast<std::size_t>(*gs.solution_step - 1)];
}
}  // namespace

void create_solution_display(game_state& gs) {
    std::shared_ptr<sprite_node> hand;
    auto node = sprite_at("hand", 0, 0, 0.5f, white(0.0f), &hand);
    node->tag = "solution_hand";
    gs.solution_node = node;
    gs.view.main_scene->append(node);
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
    // The hand needs frames only while it fades or slides in sight; it waits out its pause
    // and, with no move to show, rests until something else changes the screen.
    auto step = [g, st, wn, wh](double dt) {
        auto n = wn.lock();
        auto h = wh.lock();
        if (!n || !h) return;
        game_state& gs = *g;
        const bool in_pass = st->phase == pass_state::fade_in || st->phase == pass_state::slide ||
                             st->phase == pass_state::fade_out;
        const bool busy = static_cast<bool>(gs.view.animation) || gs.drag.move_amt.has_value() || gs.view.running_opening_ani;
        if (busy && in_pass) st->held_hidden = true;
        n->hidden = busy || st->held_hidden;

        st->t += dt;
        switch (st->phase) {
        case pass_state::look: {
            if (const move* shown = shown_solution_move(gs)) {
                const move& m = *shown;
                auto [x1, y1] = get_board_center(gs.view, m.row1, m.col1);
                auto [x2, y2] = get_board_center(gs.view, m.row2, m.col2);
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
    };
    auto rest = [g, st, wn]() -> double {
        if (!wn.lock()) return rest_forever;
        const game_state& gs = *g;
        if (gs.view.animation || gs.drag.move_amt.has_value() || gs.view.running_opening_ani) return 0;
        const double left = [&] {
            switch (st->phase) {
            case pass_state::fade_in:
            case pass_state::fade_out: return 0.2 - st->t;
            case pass_state::slide: return 0.5 - st->t;
            case pass_state::wait: return shown_solution_move(gs) ? 0.5 - st->t : rest_forever;
            case pass_state::look: return shown_solution_move(gs) ? 0.0 : rest_forever;
            }
            return 0.0;
        }();
        // A pass held hidden runs out its time unseen; one in sight moves on every frame.
        // Between passes nothing shows: a look that finds no move changes nothing either.
        const bool unseen = st->phase == pass_state::wait || st->phase == pass_state::look || st->held_hidden;
        return unseen ? std::max(0.0, left) : 0.0;
    };
    node->run("hand", paced(step, rest));
}

void create_solution_toggle(game_state& gs) {
    const float L = win_left();
    auto toggle = make_group();
    toggle->tag = "solution_toggle";
    std::shared_ptr<sprite_node> play_sp, stop_sp;
    auto play_icon = sprite_at("ui_play", L + 45, 292, 0.5f, tile_color(10), &play_sp);
    auto stop_icon = sprite_at("ui_stop", L + 45, 292, 0.5f, tile_color(7), &stop_sp);
    text_ptr label;
    auto label_node = text_at(solution_label_fit.face, strings()["show_solution"], L + solution_label_x, 296,
                              solution_label_fit.scale, ui_black(), halign::left, valign::middle, &label);
    label->tag = "text";
    stop_icon->hidden = true;
    toggle->append(play_icon);
    toggle->append(stop_icon);
    toggle->append(label_node);
    gs.solution_toggle = toggle;
    gs.view.main_scene->append(toggle);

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
    toggle->run("toggle", on_input([g, L, stopped, set_state](double) {
        game_state& gs = *g;
        const vec2 p = pointer_position();
        const bool inside = p.x > L && p.x < L + solution_toggle_width && p.y > 267 && p.y < 317;
        if (pointer_pressed() && inside) {
            // A running move ends first, so the board is never reset under a removal.
            if (gs.view.animation) {
                auto hold = gs.self.lock();
                finish_animation(gs.view);
                gs.view.rendered_shadow_map = false;
                if (!screen_is_shown(gs) || gs.view.is_clear) return;
            }
            if (!*stopped) {
                if (!gs.view.state->undo_stack.empty()) {
                    undo_all(gs.view);
                    fade_undo_button(gs, 0.0f, 0.2);
                    gs.view.rendered_shadow_map = false;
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
    const board_state& s = *gs.view.state;
    if (s.mode != board_mode::inf || !s.inf_onboarding_step) return true;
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
    gs.view.main_scene->append(n);
}

void update_inf_onboarding(game_state& gs) {
    const board_state& s = *gs.view.state;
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
        const std::optional<int> step = gs.view.state->inf_onboarding_step;
        if (step && *step == 2 && !gs.match_highlight_rect) {
            auto [x, y] = get_board_center(gs.view, 1, 1);
            std::shared_ptr<sprite_node> sp;
            auto rect = sprite_at("match_rect", static_cast<float>(x + gs.view.tile_r + 1.5), static_cast<float>(y - gs.view.tile_r),
                                  is_mobile ? 0.35f : 0.48f, ui_black(0.0f), &sp);
            rect->tag = "match_rect";
            gs.match_highlight_rect = rect;
            gs.view.main_scene->append(rect);
            if (sp) sp->run("rect", fade_to(sp, ui_black(), 0.8));
        } else if (step && *step == 3 && gs.match_highlight_rect) {
            node_ptr rect = gs.match_highlight_rect;
            if (auto sp = find_as<sprite_node>(rect, "sprite")) {
                std::weak_ptr<node> wr = rect;
                sp->run("rect", series({fade_to(sp, ui_black(0.0f), 0.8), call([g, wr] {
                                            if (auto r = wr.lock()) {
                                                if (g->view.main_scene) g->view.main_scene->remove(r);
                                            }
                                            if (g->match_highlight_rect == wr.lock()) g->match_highlight_rect = nullptr;
                                        })}));
            } else {
                gs.view.main_scene->remove(rect);
                gs.match_highlight_rect = nullptr;
            }
        }
        if (step && *step >= 1 && *step <= 4) {
            if (t) t->set_text(inf_tutorial_text(*step));
            *fade_in = true;
        } else {
            *fade_in = false;
            if (gs.inf_tutorial_node && gs.view.main_scene) gs.view.main_scene->remove(gs.inf_tutorial_node);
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
