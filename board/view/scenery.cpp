#include "board/view/scenery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/palette.h"
#include "board/view/shader_text.h"
#include "platform/actions.h"
#include "platform/context_cache.h"
#include "platform/gl_program.h"
#include "platform/quad_buffer.h"
#include "platform/random.h"
#include "platform/window.h"

namespace vt {

namespace {

// Flat-coloured 2D vertices: the colour written into the program.
program_ptr flat_program(const color3& c) {
    // The colour ends up as a literal in the fragment text, not as a uniform, so it cannot change
    // once the program is built.
    const shader_color sc = {c[0], c[1], c[2]};
    return make_program(
        "precision highp float;\n"
        "attribute vec2 vert;\n"
        "uniform mat4 MV;\nuniform mat4 P;\n"
        "void main() { gl_Position = P * MV * vec4(vert, 0.0, 1.0); }\n",
        "precision mediump float;\n"
        "void main() { gl_FragColor = vec4(" + cstr(sc) + ", 1.0); }\n",
        "sea");
}

// Coloured 2D vertices.
program_ptr colored_program() {
    static context_cache<program_ptr> p;
    return p.get([] {
        return make_program(
            "precision highp float;\n"
            "attribute vec2 vert;\nattribute vec4 color;\n"
            "uniform mat4 MV;\nuniform mat4 P;\n"
            "varying vec4 v_color;\n"
            "void main() { v_color = color; gl_Position = P * MV * vec4(vert, 0.0, 1.0); }\n",
            "precision mediump float;\n"
            "varying vec4 v_color;\n"
            "void main() { gl_FragColor = vec4(v_color.rgb * v_color.a, v_color.a); }\n",
            "colored");
    });
}

// Corners go top left, bottom left, bottom right, top right, given x1 < x2 and y1 < y2; the shore
// strips in sea_node follow the same order.
void set_rect(quad_buffer& q, int i, float x1, float y1, float x2, float y2) {
    q.set_quad_corners(i, "vert", {x1, y2, x1, y1, x2, y1, x2, y2});
}

// The sand's particles.
struct grain {
    vec2 pos{0.0f};
    vec2 vel{0.0f};
    float life = 0.0f;
};

struct sand_state {
    float x = 0, y = 0, w = 0, h = 0;
    int max = 0;
    double rate = 0;  // grains per second
    // Fraction of a grain carried from frame to frame, so the rate holds whatever the frame
    // length.
    double owed = 0;
    std::vector<grain> grains;
    std::shared_ptr<quad_buffer> quads;
};

float spread(random_source& r, float v, float var) { return v + var * static_cast<float>(2.0 * r() - 1.0); }

void emit(sand_state& s, random_source& r) {
    // The cap equals the quad buffer's capacity, so redraw never needs more quads than were
    // allocated.
    if (static_cast<int>(s.grains.size()) >= s.max) return;
    grain g;
    g.pos = vec2(spread(r, s.x, s.w / 2), spread(r, s.y, s.h / 2));
    const float dir = glm::radians(spread(r, 20.0f, 5.0f));
    const float speed = std::max(0.0f, spread(r, 80.0f, 80.0f));
    g.vel = vec2(std::cos(dir), std::sin(dir)) * speed;
    // With r() in 0..1 the draw spans -0.5 to 1.5 s and negative lives become 0; such a grain is
    // gone at the next frame's cull.
    g.life = std::max(0.0f, spread(r, 0.5f, 1.0f));
    s.grains.push_back(g);
}

void redraw(sand_state& s) {
    quad_buffer& q = *s.quads;
    q.clear();
    const color3 bg = colors().bg_color;
    for (const grain& g : s.grains) {
        const int i = q.add_quad();
        set_rect(q, i, g.pos.x - 1, g.pos.y - 1, g.pos.x + 1, g.pos.y + 1);
        for (int c = 0; c < 4; ++c) q.set_corner(i, c, "color", vec4(bg[0], bg[1], bg[2], 1.0f));
    }
}

}  // namespace

node_ptr sea_node() {
    static context_cache<node_ptr> sea;
    return sea.get([] {
        auto q = make_quad_buffer({{"vert", 2}}, 101);
        set_rect(*q, q->add_quad(), -4000.0f, -1000.0f, 0.0f, 1000.0f);
        float prev_x = 0.0f;
        for (int i = 0; i < 100; ++i) {
            const float y0 = -1000.0f + 20.0f * i, y1 = y0 + 20.0f;
            const float top_x = 50.0f + 50.0f * std::sin(30.0f * i / 100.0f);
            const int n = q->add_quad();
            q->set_quad_corners(n, "vert", {0.0f, y1, 0.0f, y0, prev_x, y0, top_x, y1});
            prev_x = top_x;
        }
        return node_ptr(make_program_node(flat_program(colors().water), q));
    });
}

node_ptr make_sand(float x, float y, float w, float h, std::function<void()> ondone) {
    auto s = std::make_shared<sand_state>();
    s->x = x, s->y = y, s->w = w, s->h = h;
    // A 400 x 200 rectangle gives 80000 / 80 = 1000 grains; the same number serves as the rate per
    // second. The loop below fills the burst to this cap before the first frame.
    s->max = static_cast<int>(std::min(2000.0f, w * h / 80.0f));
    s->rate = s->max;
    s->quads = make_quad_buffer({{"vert", 2}, {"color", 4}}, s->max);
    random_source& r = general_random();
    for (int i = 0; i < s->max; ++i) emit(*s, r);
    redraw(*s);
    auto node = make_program_node(colored_program(), s->quads);
    // The grains move every frame; the emitter stops after 0.7 s and reports 2 s later.
    node->run("grains", every_frame([s](double dt) {
                  random_source& rr = general_random();
                  for (grain& g : s->grains) {
                      g.pos += g.vel * static_cast<float>(dt);
                      g.life -= static_cast<float>(dt);
                  }
                  // Dead grains leave before emission, so their places can be refilled in the same
                  // frame.
                  s->grains.erase(std::remove_if(s->grains.begin(), s->grains.end(),
                                                 [](const grain& g) { return g.life <= 0.0f; }),
                                  s->grains.end());
                  // At 1000 grains per second and a frame of 1/60 s, 16.67 grains are owed: 16 are
                  // emitted and 0.67 waits. Grains refused at the cap are still paid off, so no
                  // backlog builds up.
                  s->owed += s->rate * dt;
                  while (s->owed >= 1.0) {
                      emit(*s, rr);
                      s->owed -= 1.0;
                  }
                  redraw(*s);
              }));
    // The longest life is 1.5 s, so the 2 s wait outlasts every grain emitted before the rate
    // drops to zero.
    node->run("burst", series({delay(0.7), call([s] { s->rate = 0, s->owed = 0; }), delay(2.0),
                                call([ondone] {
                                    if (ondone) ondone();
                                })}));
    return node;
}

void create_bg(board_view& bv) {
    const window& w = win();
    const color3 bg = colors().bg_color;
    vec4 c(bg[0], bg[1], bg[2], 1.0f);
    if (bv.state) {
        const data_value& v = bv.state->extra.get("bg_color");
        if (v.is_list() && v.size() >= 3)
            c = vec4(static_cast<float>(v.at(0).as_number()), static_cast<float>(v.at(1).as_number()),
                     static_cast<float>(v.at(2).as_number()), static_cast<float>(v.at(3).as_number(1.0)));
    }
    bv.bg_node = make_rect(w.left - 1000.0f, w.bottom - 1000.0f, w.right + 1000.0f, w.top + 1000.0f, c);
}

}  // namespace vt
