// Openings: every tile of a new board swings into place about a hinge of its own while
// the board fades in from the background colour.
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "board/view/board_view.h"
#include "board/view/shaders.h"
#include "board/view/shadow_map.h"
#include "board/view/view_internal.h"
#include "platform/actions.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace vt {

namespace {

using factory = std::function<transition_fn(board_view&)>;

// 135 degrees, the angle at t = 1 for the transitions that use it.
const float turn = static_cast<float>(0.75 * pi);

// A transition that poses each tile (r, c) through apply_rot_edge with the hinge,
// angle and shift given by `pose`.
transition_fn per_tile(std::function<void(board_view&, int r, int c, double t, int& e, double& angle, vec3& os)> pose) {
    return [pose](board_view& bv, double t) {
        const board_state& s = *bv.state;
        for (int r = 1; r <= s.num_rows; ++r)
            for (int c = 1; c <= s.num_cols; ++c) {
                int e = 0;
                double angle = 0.0;
                vec3 os(0.0f);
                pose(bv, r, c, t, e, angle, os);
                apply_rot_edge(bv, r, c, e, angle, os);
            }
    };
}

// Pushes a tile away from the viewer: -80 at t = 1, -20 at t = 0.5 and 0 at rest.
float back(double t) { return static_cast<float>(-80.0 * t * t); }

const std::map<std::string, factory>& factories() {
    static const std::map<std::string, factory> table = {
        {"rot1",
         [](board_view&) {
             return per_tile([](board_view&, int r, int c, double t, int& e, double& a, vec3& os) {
                 e = (r + c) % 4;
                 a = turn * t;
                 os = vec3(0, 0, back(t));
             });
         }},
        {"checkerboard",
         [](board_view&) {
             return per_tile([](board_view&, int r, int c, double t, int& e, double& a, vec3& os) {
                 e = (r + c) % 2 + 4;
                 a = turn * t;
                 os = vec3(0, 0, back(t));
             });
         }},
        {"fastspin",
         [](board_view&) {
             return per_tile([](board_view&, int r, int c, double t, int& e, double& a, vec3& os) {
                 e = (r + c) % 2 + 4;
                 a = 5.0 * pi * t * t;
                 os = vec3(0, 0, back(t));
             });
         }},
        {"horiz_zip",
         [](board_view&) {
             return per_tile([](board_view&, int r, int c, double t, int& e, double& a, vec3& os) {
                 e = (r + c) % 4;
                 a = 0;
                 const float dx = static_cast<float>(100.0 * t * t);
                 os = vec3(r % 2 == 0 ? dx : -dx, 0, back(t));
             });
         }},
        {"vert_zip",
         [](board_view&) {
             return per_tile([](board_view&, int r, int c, double t, int& e, double& a, vec3& os) {
                 e = (r + c) % 4;
                 a = 0;
                 const float dy = static_cast<float>(100.0 * t * t);
                 os = vec3(0, c % 2 == 0 ? dy : -dy, back(t));
             });
         }},
        {"merge",
         [](board_view& bv) {
             // Tile centres taken when the transition is made.
             auto centres = std::make_shared<std::map<std::pair<int, int>, std::pair<double, double>>>();
             for (int r = 1; r <= bv.state->num_rows; ++r)
                 for (int c = 1; c <= bv.state->num_cols; ++c) (*centres)[{r, c}] = get_board_center(bv, r, c);
             return per_tile([centres](board_view&, int r, int c, double t, int& e, double& a, vec3& os) {
                 const auto [x, y] = (*centres)[{r, c}];
                 e = 0;
                 a = 0;
                 os = vec3(static_cast<float>(1.2 * x * t * t), static_cast<float>(1.2 * y * t * t),
                           static_cast<float>(-80.0 * t));
             });
         }},
        {"rise1",
         [](board_view& bv) {
             // A delay per tile, drawn when the transition is made.
             auto delays = std::make_shared<std::map<std::pair<int, int>, double>>();
             for (int r = 1; r <= bv.state->num_rows; ++r)
                 for (int c = 1; c <= bv.state->num_cols; ++c)
                     (*delays)[{r, c}] = 0.3 + 0.2 * general_random()();
             return per_tile([delays](board_view&, int r, int c, double t, int& e, double& a, vec3& os) {
                 const double d = (*delays)[{r, c}];
                 e = (r + c) % 4;
                 a = t < d ? (t / d) * pi / 2.0 : pi / 2.0;
                 os = vec3(0, 0, static_cast<float>(-150.0 * t * t));
             });
         }},
        {"vert_split",
         [](board_view&) {
             return per_tile([](board_view& bv, int, int c, double t, int& e, double& a, vec3& os) {
                 e = c <= bv.state->num_cols / 2.0 ? 3 : 2;
                 a = turn * t;
                 os = vec3(0, 0, back(t));
             });
         }},
        {"horiz_split",
         [](board_view&) {
             return per_tile([](board_view& bv, int r, int, double t, int& e, double& a, vec3& os) {
                 e = r <= bv.state->num_rows / 2.0 ? 1 : 0;
                 a = turn * t;
                 os = vec3(0, 0, back(t));
             });
         }},
        {"horiz_blinds",
         [](board_view&) {
             return per_tile([](board_view&, int, int, double t, int& e, double& a, vec3& os) {
                 e = 0;
                 a = turn * t;
                 os = vec3(0, 0, back(t));
             });
         }},
        {"vert_blinds",
         [](board_view&) {
             return per_tile([](board_view&, int, int, double t, int& e, double& a, vec3& os) {
                 e = 2;
                 a = turn * t;
                 os = vec3(0, 0, back(t));
             });
         }},
        {"horiz_checkered",
         [](board_view&) {
             return per_tile([](board_view&, int, int c, double t, int& e, double& a, vec3& os) {
                 e = c % 2;
                 a = turn * t;
                 os = vec3(0, 0, back(t));
             });
         }},
        {"vert_checkered",
         [](board_view&) {
             return per_tile([](board_view&, int r, int, double t, int& e, double& a, vec3& os) {
                 e = r % 2 + 2;
                 a = turn * t;
                 os = vec3(0, 0, back(t));
             });
         }},
        {"scale1",
         [](board_view&) {
             return transition_fn([](board_view& bv, double t) {
                 const float f = static_cast<float>(1.0 - t * t);
                 for (int r = 1; r <= bv.state->num_rows; ++r)
                     for (int c = 1; c <= bv.state->num_cols; ++c) apply_scale(bv, r, c, vec3(f, f, 1.0f));
             });
         }},
    };
    return table;
}

void set_opening_t(board_view& bv, float t) {
    if (bv.tables->bind) bv.tables->bind->set("t", t);
    if (bv.tables->shadow_bind) bv.tables->shadow_bind->set("t", t);
}

}  // namespace

transition_fn make_transition(const std::string& name, board_view& bv) {
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second(bv);
}

transition_fn get_transition(board_view& bv) { return make_transition("rot1", bv); }

void play_opening(board_view& bv, std::function<void()> on_end) {
    const shader_table& sh = shaders();
    set_opening_t(bv, 1.0f);
    clear_shadow_map();
    bv.board_prog->prog = bv.tables->settings.colorblind ? sh.board2_colorblind : sh.board2;
    bv.running_opening_ani = true;

    board_view* g = &bv;
    transition_fn pose = get_transition(bv);
    auto p = std::make_shared<double>(1.0);
    auto swing = step_action([g, pose, p](double dt) {
        *p = std::max(0.0, *p - dt / 1.4);
        pose(*g, *p);
        set_opening_t(*g, static_cast<float>(*p * *p));
        return *p <= 0.0;
    });
    auto settle = call([g] {
        const shader_table& s = shaders();
        g->board_prog->prog = g->tables->settings.colorblind ? s.board_colorblind : s.board;
        if (g->tables->cullface) g->tables->cullface->mode = cull_mode::cw;
        set_all_rand(*g, 0.2f);
        if (g->sounds.matched2) g->sounds.matched2(*g);
    });
    auto finish = call([g, on_end] {
        set_all_rand(*g, 0.0f);
        g->running_opening_ani = false;
        g->rendered_shadow_map = false;
        if (on_end) on_end();
    });
    bv.board_node->run("opening", series({swing, settle, delay(0.05), finish}));
}

void skip_opening(board_view& bv) { set_all_rand(bv, 0.0f); }

}  // namespace vt
