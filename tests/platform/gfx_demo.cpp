// A look at the graphics platform in one scene: a lit, depth-tested cube in a
// perspective camera (derivatives extension), sprites, text in the built-in face
// with its alignments, a clipping viewport and tweens. Run it in a window, or
// headless with VT_SCREENSHOT=<file.png> to save frame 30.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/actions.h"
#include "platform/input.h"
#include "platform/quad_buffer.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace vt;

static const char* k_vs = R"(#version 100
attribute vec3 vert;
attribute vec3 color;
uniform mat4 MV;
uniform mat4 P;
varying vec3 v_color;
varying highp vec3 v_pos;
void main() {
    vec4 p = MV * vec4(vert, 1.0);
    v_pos = p.xyz;
    v_color = color;
    gl_Position = P * p;
})";
static const char* k_fs = R"(#version 100
#extension GL_OES_standard_derivatives : enable
precision mediump float;
varying vec3 v_color;
varying highp vec3 v_pos;
uniform vec3 light;
void main() {
    vec3 n = normalize(cross(dFdx(v_pos), dFdy(v_pos)));
    float d = max(dot(n, normalize(light)), 0.0);
    gl_FragColor = vec4(v_color * (0.35 + 0.65 * d), 1.0);
})";

static quad_buffer_ptr make_cube(float r) {
    auto q = make_quad_buffer({{"vert", 3}, {"color", 3}}, 6);
    // Each face's corners run counter-clockwise seen from outside.
    const vec3 faces[6][4] = {
        {{-r, r, r}, {-r, -r, r}, {r, -r, r}, {r, r, r}},      // front
        {{r, r, -r}, {r, -r, -r}, {-r, -r, -r}, {-r, r, -r}},  // back
        {{-r, r, -r}, {-r, -r, -r}, {-r, -r, r}, {-r, r, r}},  // left
        {{r, r, r}, {r, -r, r}, {r, -r, -r}, {r, r, -r}},      // right
        {{-r, r, -r}, {-r, r, r}, {r, r, r}, {r, r, -r}},      // top
        {{-r, -r, r}, {-r, -r, -r}, {r, -r, -r}, {r, -r, r}},  // bottom
    };
    const unsigned colors[6] = {0xe85d4a, 0x3a86c8, 0x4caf6a, 0xf2c14e, 0x9b6fc3, 0x5cc8c0};
    for (int f = 0; f < 6; ++f) {
        int i = q->add_quad();
        for (int c = 0; c < 4; ++c) q->set_corner(i, c, "vert", faces[f][c]);
        q->set_quad(i, "color", vec3(rgb_color(colors[f])));
    }
    return q;
}

int main() {
    window_settings s;
    s.width = 16.0f / 9.0f * 711.0f;
    s.height = 750;
    s.msaa_samples = 4;
    s.clear_color = rgb_color(0xfff0e8);
    window& w = create_window(s);
    // VANTRELLER_PLATFORM=android|ios: the pointer is touch 1 (try SDL_MOUSE_TOUCH_EVENTS=1).
    if (const char* p = std::getenv("VANTRELLER_PLATFORM"))
        input().mobile = std::string(p) == "android" || std::string(p) == "ios";
    auto root = make_group();
    w.set_scene(root);

    // 3D: the board's kind of camera, one unit = one window unit at the board plane.
    float z = -(w.height / 2) / std::tan(glm::radians(25.0f));
    auto prog = make_program(k_vs, k_fs, "demo cube");
    auto spin = make_rotate(0.6f, vec3(1, 1, 0), make_cube(110));
    auto cube_tr = make_translate(-300, 40, z, spin);
    root->append(make_depth_test(depth_func::less, true,
                                 make_bind({{"P", perspective(50, w.width / w.height, 100, z - 76)},
                                            {"light", vec3(-0.5f, 0.6f, 1.0f)}},
                                           make_cull_face(cull_mode::cw, make_program_node(prog, cube_tr)))));
    spin->run("spin", every_frame([spin](double dt) { spin->angle += float(dt) * 0.8f; }));

    // Sprites: a checker texture, nearest and linear.
    rgba_image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool on = (x + y) % 2 == 0;
            set_pixel(img, x, y, on ? 40 : 250, on ? 40 : 250, on ? 60 : 250, 255);
        }
    set_pixel(img, 0, 0, 230, 40, 40, 255);  // top-left marker: must show at the top left
    texture_options nearest;
    nearest.min_filter = nearest.mag_filter = tex_filter::nearest;
    root->append(make_translate(40, 150, 0, make_sprite(make_texture(img, nearest), vec4(-64, -64, 64, 64))));
    root->append(make_translate(200, 150, 0, make_sprite(make_texture(img), vec4(-64, -64, 64, 64))));

    // Text in the built-in face: three alignments around one point.
    auto face = default_face();
    auto marks = root->append(make_translate(120, -60, 0));
    marks->append(make_rect(-300, -0.5f, 300, 0.5f, vec4(0.8f, 0.3f, 0.3f, 1)));
    marks->append(make_rect(-0.5f, -60, 0.5f, 60, vec4(0.8f, 0.3f, 0.3f, 1)));
    marks->append(make_text(face, "left/top", vec4(0, 0, 0, 1), halign::left, valign::top));
    marks->append(make_text(face, "right/bottom", vec4(0, 0, 0, 1), halign::right, valign::bottom));
    root->append(make_translate(w.left + 20, w.top - 20, 0,
                                make_text(face, "Platform demo: cube, sprites, text, viewport", vec4(0.1f, 0.1f, 0.1f, 1),
                                          halign::left, valign::top)));

    // A clipping viewport whose lines scroll upward.
    auto lines = make_translate(0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Line %d of the clipped list", i + 1);
        lines->append(make_translate(0, -float(i) * 40, 0, make_text(face, buf, vec4(1, 1, 1, 1))));
    }
    auto panel = make_group();
    panel->append(make_rect(300, -330, 600, -130, vec4(0.2f, 0.25f, 0.35f, 1)));
    panel->append(create_viewport(310, -320, 590, -140, make_translate(450, -160, 0, lines)));
    root->append(panel);
    lines->run("scroll", forever(series({tween(2.0, &lines->position.y, 300.0f, ease::cubic_in_out),
                                         tween(2.0, &lines->position.y, 0.0f, ease::cubic_in_out)})));

    // A tweened slide-in with cubic out, and a half-transparent rectangle.
    auto slider = make_translate(w.right + 100, -250, 0, make_rect(-80, -30, 80, 30, vec4(0.2f, 0.6f, 0.3f, 1)));
    root->append(slider);
    slider->run("in", tween(0.4, &slider->position.x, w.right - 120, ease::cubic_out));
    root->append(make_rect(-420, -330, -180, -200, vec4(0.1f, 0.3f, 0.9f, 0.5f)));

    // The pointer: a dot follows it; Escape quits.
    auto dot = root->append(make_translate(0, 0, 0, make_rect(-4, -4, 4, 4, vec4(0, 0, 0, 1))));
    root->run("pointer", every_frame([&w, dot](double) {
        dot->position = vec3(pointer_position(), 0);
        if (w.key_pressed(keys::escape)) w.close();
    }));
    return w.run();
}
