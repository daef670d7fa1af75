#include "tools/reels/reels.h"

#include <cmath>
#include <cstdio>

#include "board/board_io.h"
#include "board/palette.h"
#include "board/view/board_view.h"
#include "board/view/shadow_map.h"
#include "game/game_screen.h"
#include "localisation/localisation.h"
#include "platform/sprites.h"
#include "platform/actions.h"
#include "platform/atlas.h"
#include "platform/data_files.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/window.h"

namespace vt {
namespace reels {

namespace {

constexpr double pi = 3.14159265358979323846;
// The motion code keeps its angles in radians and states its limits in degrees: deg(90) is pi / 2,
// about 1.5708.
double deg(double d) { return d * pi / 180.0; }

// Escape closes the window whatever the reel shows.
void close_on_escape(const node_ptr& scene) {
    scene->run("escape", every_frame([](double) {
        if (key_pressed(keys::escape)) win().close();
    }));
}

std::vector<wrapped_board> load_all(const std::vector<std::string>& names, const level_loader& load, vec3 axis,
                                    float angle) {
    std::vector<wrapped_board> out;
    for (const std::string& n : names)
        if (auto view = load_reel_level(n, load)) out.push_back(wrap_board(view, axis, angle));
    return out;
}

vec4 with_alpha(const color3& c, float a) { return vec4(c[0], c[1], c[2], a); }

}  // namespace

// Each call of the returned function builds a new board_state, so two loads of one name share no
// record.
level_loader data_file_loader() {
    return [](const std::string& name) -> std::shared_ptr<board_state> {
        std::optional<data_value> v = load_data_file(name);
        if (!v) return nullptr;
        return std::make_shared<board_state>(board_from_data(*v));
    };
}

std::shared_ptr<board_view> load_reel_level(const std::string& name, const level_loader& load) {
    std::shared_ptr<board_state> s = load(name);
    if (!s) {
        std::fprintf(stderr, "trailer_reel: %s has no level data file; left out\n", name.c_str());
        return nullptr;
    }
    if (s->num_rows < 1 || s->num_cols < 1 || s->depth < 1 || s->cells.size() != s->cell_count()) {
        std::fprintf(stderr, "trailer_reel: %s: its size and cells disagree; left out\n", name.c_str());
        return nullptr;
    }
    auto view = std::make_shared<board_view>();
    view->state = s;
    view->main_scene = make_group();
    clear_shadow_map();
    init_board_graphics(*view, game_view_settings());
    set_all_rand(*view, 0.0f);
    return view;
}

wrapped_board wrap_board(std::shared_ptr<board_view> view, vec3 axis, float angle) {
    wrapped_board w;
    w.view = view;
    if (node_ptr bg = view->board_node->find("bg")) bg->hidden = true;
    if (view->board_translate) {
        w.z = view->board_translate->position.z;
        view->board_translate->position.z = 0.0f;
    }
    w.turn = make_rotate(angle, axis, view->board_node);
    w.move = make_translate(0.0f, 0.0f, w.z, w.turn);
    return w;
}

// ---- Motion -------------------------------------------------------------------------------

double carousel_bar_alpha(double angle) {
    // The bar fades over the last 3 degrees at either end: 88.5 degrees gives 1.5 / 3 = 0.5, 90
    // gives 1, and angles from -87 to 87 give 0.
    if (angle > deg(87)) return (angle - deg(87)) / deg(3);
    if (angle < -deg(87)) return (-angle - deg(87)) / deg(3);
    return 0.0;
}

bool carousel_motion::step(double dt, std::size_t n) {
    angle += 1.2 * dt;
    alpha = carousel_bar_alpha(angle);
    // A half turn at 1.2 radians a second takes about 2.6 s. The overshoot past 90 degrees is
    // dropped, so the next sweep starts exactly edge-on. alpha is set again because the value
    // computed above belongs to the old angle and exceeds 1 there.
    if (angle > deg(90)) {
        angle = -deg(90);
        current = n ? (current + 1) % n : 0;
        alpha = 1.0;
        return true;
    }
    return false;
}

double column_height(std::size_t n) { return 600.0 * static_cast<double>(n); }
// i is unsigned, so 0 would wrap round in i - 1. With n = 3 the height is 1800 and the boards
// start at 900, 300 and -300.
double column_start_y(std::size_t i, std::size_t n) {
    return column_height(n) / 2.0 - 600.0 * static_cast<double>(i - 1);
}
// Gives 0 at the bottom, 2 pi in the middle and 4 pi at the top. The ends differ by whole turns,
// so a board going from bottom to top shows no jump in its angle.
double column_angle(double y, double h) { return (y + h / 2.0) / h * 4.0 * pi; }
double column_fall(double y, double dt, double h) {
    // With h = 1800 and dt = 0.1, a board at -890 reaches -910 and goes on at 890. h is added
    // once, which is enough while a step is no longer than the column.
    y -= 200.0 * dt;
    // From the bottom back to the top; the part of the step beyond the bottom is kept,
    // so the boards keep their spacing for ever.
    if (y < -h / 2.0) y += h;
    return y;
}

std::vector<std::string> montage_order(std::vector<std::string> names) {
    // A local source, not the general one, keeps the order the same whatever else has drawn random
    // numbers.
    random_source r(1);
    shuffle(names, r);
    return names;
}

std::optional<double> card_before(std::size_t position) {
    if (position == 20) return 1.0;
    if (position == 40) return 1.0;
    if (position == 60) return 1.6;
    return std::nullopt;
}

// ---- The reels --------------------------------------------------------------------------------

reel ani1(const std::vector<std::string>& names, const level_loader& load) {
    reel r;
    r.scene = make_group();
    // Uses the first name only and needs at least one; start_reel has checked that through
    // reel_args_ok.
    r.boards = load_all({names.front()}, load, vec3(0, 1, 0), 0.0f);
    clear_shadow_map();
    if (!r.boards.empty()) {
        r.scene->append(r.boards.front().move);
        std::shared_ptr<rotate_node> turn = r.boards.front().turn;
        r.scene->run("turn", every_frame([turn](double dt) { turn->angle += static_cast<float>(0.4 * dt); }));
    }
    win().set_scene(r.scene);
    return r;
}

reel ani2(const std::vector<std::string>& names, const level_loader& load) {
    reel r;
    r.scene = make_group();
    r.boards = load_all(names, load, vec3(0, 1, 0), static_cast<float>(-deg(90)));
    // The loader clears the map before it builds a board, not after, so this call leaves it clear
    // for the scene.
    clear_shadow_map();
    r.carousel = std::make_shared<carousel_motion>();
    r.bar = make_rect(-30, -1000, 30, 1000, with_alpha(colors().bg_color, 0.0f));
    if (!r.boards.empty()) r.scene->append(r.boards.front().move);
    r.scene->append(make_no_depth_test(r.bar));
    // The action owns this copy of the list, so the boards waiting outside the scene, and their
    // game states, outlive the returned reel.
    auto boards = std::make_shared<std::vector<wrapped_board>>(r.boards);
    // The scene holds the action, so a strong pointer back to the scene would keep both alive for
    // ever.
    std::weak_ptr<node> weak_scene = r.scene;
    auto motion = r.carousel;
    auto bar = r.bar;
    r.scene->run("carousel", every_frame([boards, weak_scene, motion, bar](double dt) {
        node_ptr scene = weak_scene.lock();
        if (!scene || boards->empty()) return;
        const std::size_t before = motion->current;
        if (motion->step(dt, boards->size())) {
            scene->remove((*boards)[before].move);
            // Index 0 puts the new board ahead of the bar among the children, so the bar is still
            // drawn over it. With a single board the same node is taken out and put back.
            scene->insert(0, (*boards)[motion->current].move);
        }
        (*boards)[motion->current].turn->angle = static_cast<float>(motion->angle);
        bar->color.a = static_cast<float>(motion->alpha);
    }));
    win().set_scene(r.scene);
    return r;
}

reel ani3(const std::vector<std::string>& names, const level_loader& load) {
    reel r;
    r.scene = make_group();
    random_source& rnd = general_random();
    for (const std::string& n : names) {
        auto view = load_reel_level(n, load);
        if (!view) continue;
        vec3 axis(0.0f);
        while (glm::length(axis) < 1e-3f)
            axis = vec3(static_cast<float>(rnd() * 2 - 1), static_cast<float>(rnd() * 2 - 1),
                        static_cast<float>(rnd() * 2 - 1));
        r.boards.push_back(wrap_board(view, glm::normalize(axis), 0.0f));
    }
    clear_shadow_map();
    const std::size_t n = r.boards.size();
    const double h = column_height(n);
    r.column_y = std::make_shared<std::vector<double>>();
    node_ptr column = make_group();
    for (std::size_t i = 1; i <= n; ++i) {
        wrapped_board& b = r.boards[i - 1];
        r.column_y->push_back(column_start_y(i, n));
        b.move->position.y = static_cast<float>(r.column_y->back());
        column->append(b.move);
    }
    const window& w = win();
    r.scene->append(make_translate(-500, 0, -1000, make_scale(vec3(1, -1, 1), column)));
    r.scene->append(make_translate(500, 0, -1000, make_scale(vec3(1, -1, 1), column)));
    r.scene->append(make_no_depth_test(make_rect(w.left, w.bottom, w.right, w.top, vec4(1, 1, 1, 0.2f))));
    r.scene->append(column);
    auto boards = std::make_shared<std::vector<wrapped_board>>(r.boards);
    auto ys = r.column_y;
    r.scene->run("column", every_frame([boards, ys, h](double dt) {
        for (std::size_t i = 0; i < boards->size(); ++i) {
            double& y = (*ys)[i];
            y = column_fall(y, dt, h);
            (*boards)[i].move->position.y = static_cast<float>(y);
            (*boards)[i].turn->angle = static_cast<float>(column_angle(y, h));
        }
    }));
    win().set_scene(r.scene);
    return r;
}

namespace {

// A card of reel 4: its nodes, centred at (0, y) at scale 0.6, drawn without depth test.
node_ptr make_card(std::size_t position) {
    node_ptr content;
    float y = 25;
    if (position == 20) {
        y = 20;
        if (const sprite_record* t = sprites().find("title")) content = make_sprite(*t);
    } else {
        // The digits face holds no letters: the cards' words use the bold face.
        font_face_ptr face = font("bold96");
        const color4& ink = colors().ui_black;
        const std::string text = position == 40 ? "Inventive\npuzzles" : "24 June\n\nSteam\nApp Store\nGoogle Play";
        content = make_text(face, text, vec4(ink[0], ink[1], ink[2], ink[3]), halign::center, valign::middle);
    }
    // Without a title sprite the card is an empty group, and the montage still waits out the
    // card's time.
    if (!content) content = make_group();
    return make_no_depth_test(make_translate(0, y, 0, make_scale(0.6f, content)));
}

}  // namespace

reel ani4(const std::vector<std::string>& campaign, const level_loader& load) {
    reel r;
    r.scene = make_group();
    r.group = make_group();
    r.scene->append(r.group);
    clear_shadow_map();
    const std::vector<std::string> order = montage_order(campaign);
    node_ptr group = r.group;
    std::vector<action_ptr> steps;
    // The board shown holds its game state alive until the next one replaces it.
    auto shown = std::make_shared<std::shared_ptr<board_view>>();
    for (std::size_t p = 1; p <= order.size(); ++p) {
        steps.push_back(call([group] { group->remove_all_children(); }));
        if (std::optional<double> t = card_before(p)) {
            steps.push_back(call([group, p] { group->append(make_card(p)); }));
            steps.push_back(delay(*t));
            steps.push_back(call([group] { group->remove_all_children(); }));
        }
        const std::string name = order[p - 1];
        steps.push_back(call([group, name, load, shown] {
            std::shared_ptr<board_view> view = load_reel_level(name, load);
            *shown = view;
            if (!view) return;
            group->append(view->board_node);
            render_board_shadows(*view);
        }));
        steps.push_back(delay(0.1));
    }
    r.scene->run("montage", series(std::move(steps)));
    win().set_scene(r.scene);
    return r;
}

void set_reel_face_metrics() {
    font_face_ptr digits = font("digits96");
    if (!digits) return;
    // This alters the face object itself, not a copy, so start_reel does it before any reel is
    // built.
    digits->line_height = 130;
    for (auto& [code, g] : digits->chars) g.advance = 60;
}

bool reel_args_ok(const std::string& number, const std::vector<std::string>& names) {
    // The number is compared as text, so "01" is refused.
    if (number != "1" && number != "2" && number != "3" && number != "4") {
        std::printf("no reel %s: the reels are 1, 2, 3 and 4\n", number.c_str());
        return false;
    }
    if (number != "4" && names.empty()) {
        std::printf("missing arg\n");
        return false;
    }
    return true;
}

bool start_reel(const std::string& number, const std::vector<std::string>& names, const level_loader& load) {
    if (!reel_args_ok(number, names)) return false;
    set_reel_face_metrics();
    init_shadow_map(game_view_settings());
    reel r;
    if (number == "1") r = ani1(names, load);
    else if (number == "2") r = ani2(names, load);
    else if (number == "3") r = ani3(names, load);
    else r = ani4(names, load);
    close_on_escape(win().scene());
    return true;
}

}  // namespace reels
}  // namespace vt
