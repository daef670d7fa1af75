// Off-screen render checks: scenes drawn into framebuffers and read back.
// Without multisampling the results are exact; each test also writes its image
// to $VT_RENDER_OUT (default: render-out/ in the working folder) for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/actions.h"
#include "platform/context_cache.h"
#include "platform/gl_checks.h"
#include "platform/input.h"
#include "platform/quad_buffer.h"
#include "platform/render_target.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

using namespace vt;

namespace {

class Render : public test::headless_window_test<200, 100> {
protected:

    static void save(const rgba_image& img, const std::string& name) {
        const char* env = std::getenv("VT_RENDER_OUT");
        const char* dir = env && *env ? env : "render-out";  // tests run in the build folder
        std::filesystem::create_directories(dir);
        write_png_file(std::string(dir) + "/" + name + ".png", img);
    }
    // Pixel at (x, y) counted from the image's top-left corner.
    static vec4 px(const rgba_image& img, int x, int y) {
        const std::uint8_t* p = img.at(x, y);
        return vec4(p[0], p[1], p[2], p[3]);
    }
};

const vec4 white(255, 255, 255, 255), black(0, 0, 0, 255), red(255, 0, 0, 255), green(0, 255, 0, 255),
    blue(0, 0, 255, 255);

}  // namespace

TEST_F(Render, WindowReportsLogicalEdgesAndPixelSize) {
    window& w = win();
    EXPECT_EQ(w.pixel_width, 200);
    EXPECT_EQ(w.pixel_height, 100);
    EXPECT_FLOAT_EQ(w.left, -100);
    EXPECT_FLOAT_EQ(w.top, 50);
}

TEST_F(Render, TexturedQuadKeepsTheImageUpright) {
    rgba_image img(2, 2);
    set_pixel(img, 0, 0, 255, 0, 0, 255);      // top-left red
    set_pixel(img, 1, 0, 0, 255, 0, 255);      // top-right green
    set_pixel(img, 0, 1, 0, 0, 255, 255);      // bottom-left blue
    set_pixel(img, 1, 1, 255, 255, 255, 255);  // bottom-right white
    texture_options o;
    o.min_filter = o.mag_filter = tex_filter::nearest;
    auto tex = make_texture(img, o);
    ASSERT_TRUE(tex);
    auto scene = make_group();
    scene->append(make_sprite(tex, vec4(-50, -50, 50, 50)));
    rgba_image out = render_to_image(scene, 200, 100, vec4(0, 0, 0, 1));
    save(out, "textured_quad");
    EXPECT_EQ(px(out, 75, 25), red);
    EXPECT_EQ(px(out, 125, 25), green);
    EXPECT_EQ(px(out, 75, 75), blue);
    EXPECT_EQ(px(out, 125, 75), white);
    EXPECT_EQ(px(out, 10, 50), black);
    // Exact edges: the quad covers pixel columns 50..149.
    EXPECT_EQ(px(out, 49, 10), black);
    EXPECT_EQ(px(out, 50, 10), red);
    EXPECT_EQ(px(out, 149, 90), white);
    EXPECT_EQ(px(out, 150, 90), black);
}

TEST_F(Render, SpriteFromAtlasRecordIsCentredOnePixelPerUnit) {
    rgba_image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) set_pixel(img, x, y, 0, 255, 0, 255);
    auto tex = make_texture(img);
    sprite_record r;
    r.texture = tex;
    r.width = 40, r.height = 20;  // untrimmed source box
    r.x1 = 10, r.y1 = 0, r.x2 = 40, r.y2 = 10;  // kept: right part, lower half
    r.s1 = 0, r.t1 = 0, r.s2 = 1, r.t2 = 1;
    auto s = make_sprite(r);
    EXPECT_EQ(s->rect, vec4(-10, -10, 20, 0));
    rgba_image out = render_to_image(s, 200, 100, vec4(0, 0, 0, 1));
    save(out, "atlas_sprite");
    EXPECT_EQ(px(out, 90, 55), green);   // x −10..20, y −10..0
    EXPECT_EQ(px(out, 119, 59), green);
    EXPECT_EQ(px(out, 89, 55), black);
    EXPECT_EQ(px(out, 100, 49), black);  // above y = 0
}

TEST_F(Render, DefaultFaceDrawsAndMeasuresText) {
    auto wide = make_text(nullptr, "WW");
    auto narrow = make_text(nullptr, "ii");
    EXPECT_GT(wide->width(), narrow->width());
    EXPECT_GT(wide->height(), 15);
    auto two = make_text(nullptr, "ab\ncd");
    EXPECT_EQ(two->line_count(), 2);
    EXPECT_FLOAT_EQ(two->height() - make_text(nullptr, "ab")->height(), two->face()->line_height);

    auto scene = make_group();
    auto t = make_text(nullptr, "Hello, gl!", vec4(0, 0, 0, 1), halign::left, valign::baseline);
    scene->append(make_translate(-90, -10, 0, t));
    rgba_image out = render_to_image(scene, 200, 100, vec4(1, 1, 1, 1));
    save(out, "default_text");
    // Ink only inside the text's box: x −90..−90 + width, around the baseline y = −10.
    int dark_in = 0, dark_out = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            bool dark = out.at(x, y)[0] < 128;
            float lx = float(x) - 100 + 0.5f, ly = 50 - float(y) - 0.5f;
            bool inside = lx >= -91 && lx <= -89 + t->width() && ly >= -10 + t->face()->descent - 1 &&
                          ly <= -10 + t->face()->ascent + 1;
            (inside ? dark_in : dark_out) += dark ? 1 : 0;
        }
    EXPECT_GT(dark_in, 100);
    EXPECT_EQ(dark_out, 0);
}

TEST_F(Render, ViewportClipsItsChildToTheRectangle) {
    auto scene = make_group();
    // Logical (−50, −25)-(0, 25); the child's rectangle reaches far beyond.
    scene->append(create_viewport(-50, -25, 0, 25, make_rect(-1000, -1000, 1000, 1000, vec4(1, 0, 0, 1))));
    scene->append(make_rect(60, -10, 80, 10, vec4(0, 0, 1, 1)));  // drawn after: full window again
    rgba_image out = render_to_image(scene, 200, 100, vec4(0, 0, 0, 1));
    save(out, "viewport_clip");
    EXPECT_EQ(px(out, 50, 25), red);
    EXPECT_EQ(px(out, 99, 74), red);
    EXPECT_EQ(px(out, 49, 50), black);
    EXPECT_EQ(px(out, 100, 50), black);
    EXPECT_EQ(px(out, 75, 24), black);
    EXPECT_EQ(px(out, 170, 50), blue);
}

TEST_F(Render, ViewportChildUsesItsOwnProjection) {
    // The child's logical square (−50..0, −25..25) maps onto the viewport: a
    // rectangle over its right half fills the viewport's right half.
    auto scene = create_viewport(-50, -25, 0, 25, make_rect(-25, -25, 0, 25, vec4(0, 1, 0, 1)));
    rgba_image out = render_to_image(scene, 200, 100, vec4(0, 0, 0, 1));
    EXPECT_EQ(px(out, 76, 50), green);
    EXPECT_EQ(px(out, 73, 50), black);
}

namespace {
// Renders another target in the middle of a draw, as the shadow pass does.
class nested_render_node : public node {
public:
    render_target_ptr inner;
    node_ptr inner_scene;
    void draw(render_context& rc) override {
        inner->render(inner_scene, vec4(0, 1, 0, 1));
        node::draw(rc);
    }
};
}  // namespace

TEST_F(Render, RenderTargetRestoresThePreviousFramebufferAndViewport) {
    auto inner = make_render_target(16, 16);
    auto nested = std::make_shared<nested_render_node>();
    nested->inner = inner;
    nested->inner_scene = make_rect(-1000, -1000, 1000, 1000, vec4(0, 0, 1, 1));
    auto scene = make_group();
    scene->append(nested);
    scene->append(make_rect(-100, -50, 100, 50, vec4(1, 0, 0, 1)));  // after the nested pass
    auto outer = make_render_target(200, 100);
    outer->render(scene, vec4(0, 0, 0, 1));
    rgba_image out = outer->read_pixels();
    save(out, "render_target_restore");
    EXPECT_EQ(px(out, 0, 0), red);
    EXPECT_EQ(px(out, 199, 99), red);
    EXPECT_EQ(px(out, 100, 50), red);
    rgba_image in = inner->read_pixels();
    EXPECT_EQ(px(in, 8, 8), blue);
    // The render target's texture can be drawn like any other.
    rgba_image again = render_to_image(make_sprite(inner->texture(), vec4(-8, -8, 8, 8)), 200, 100, vec4(0, 0, 0, 1));
    EXPECT_EQ(px(again, 100, 50), blue);
}

TEST_F(Render, QuadBufferWithProgramUniformsDepthAndCulling) {
    auto prog = make_program(R"(#version 100
attribute vec3 vert;
attribute float shade;
uniform mat4 MV;
uniform mat4 P;
varying float v_shade;
void main() { v_shade = shade; gl_Position = P * MV * vec4(vert, 1.0); })",
                             R"(#version 100
precision mediump float;
uniform vec3 tint;
varying float v_shade;
void main() { gl_FragColor = vec4(tint * v_shade, 1.0); })",
                             "test");
    ASSERT_TRUE(prog->ok()) << prog->log();
    auto q = make_quad_buffer({{"vert", 3}, {"shade", 1}}, 4);
    auto square = [&](float x1, float y1, float x2, float y2, float z, bool ccw) {
        int i = q->add_quad();
        vec3 c[4] = {{x1, y2, z}, {x1, y1, z}, {x2, y1, z}, {x2, y2, z}};
        for (int k = 0; k < 4; ++k) q->set_corner(i, ccw ? k : 3 - k, "vert", c[k]);
        return i;
    };
    int far_q = square(-60, -40, 0, 40, -10, true);    // drawn first, nearer one hides it
    int near_q = square(-30, -20, 30, 20, 10, true);
    int cw_q = square(40, -20, 90, 20, 0, false);      // clockwise: culled under "cw"
    q->set_all("shade", 1.0f);
    q->set_quad(far_q, "shade", 0.5f);
    (void)near_q;
    (void)cw_q;
    auto scene = make_depth_test(depth_func::less, true,
                                 make_bind({{"tint", vec3(1, 0, 0)}},
                                           make_cull_face(cull_mode::cw, make_program_node(prog, q))));
    rgba_image out = render_to_image(scene, 200, 100, vec4(0, 0, 0, 1));
    save(out, "quad_buffer");
    EXPECT_EQ(px(out, 45, 50), vec4(128, 0, 0, 255));  // far quad only, shade 0.5
    EXPECT_EQ(px(out, 100, 50), vec4(255, 0, 0, 255)); // near quad wins
    EXPECT_EQ(px(out, 165, 50), black);                // culled
    // Without culling the clockwise quad shows.
    auto scene2 = make_bind({{"tint", vec3(0, 1, 0)}}, make_program_node(prog, q));
    rgba_image out2 = render_to_image(scene2, 200, 100, vec4(0, 0, 0, 1));
    EXPECT_EQ(px(out2, 165, 50), green);
}

TEST_F(Render, DepthTestOrdersRegardlessOfDrawOrder) {
    auto scene = make_depth_test(depth_func::less, true);
    auto prog = make_program(R"(#version 100
attribute vec3 vert;
uniform mat4 MV;
uniform mat4 P;
void main() { gl_Position = P * MV * vec4(vert, 1.0); })",
                             R"(#version 100
precision mediump float;
uniform vec4 color;
void main() { gl_FragColor = color; })");
    auto quad = [&](float z) {
        auto q = make_quad_buffer({{"vert", 3}});
        int i = q->add_quad();
        q->set_quad_corners(i, "vert", {-20, 20, z, -20, -20, z, 20, -20, z, 20, 20, z});
        return q;
    };
    // Near (z 5, red) first, far (z −5, blue) second: the far one must not overwrite.
    scene->append(make_bind({{"color", vec4(1, 0, 0, 1)}}, make_program_node(prog, quad(5))));
    scene->append(make_bind({{"color", vec4(0, 0, 1, 1)}}, make_program_node(prog, quad(-5))));
    rgba_image out = render_to_image(scene, 200, 100, vec4(0, 0, 0, 1));
    EXPECT_EQ(px(out, 100, 50), red);
}

TEST_F(Render, HiddenNodesAndSharedNodes) {
    auto shared = make_rect(-5, -5, 5, 5, vec4(1, 1, 1, 1));
    auto scene = make_group();
    scene->append(make_translate(-50, 0, 0, shared));
    scene->append(make_translate(50, 0, 0, shared));
    auto hidden = scene->append(make_translate(0, 0, 0, make_rect(-5, -5, 5, 5, vec4(1, 0, 0, 1))));
    hidden->hidden = true;
    rgba_image out = render_to_image(scene, 200, 100, vec4(0, 0, 0, 1));
    save(out, "shared_hidden");
    EXPECT_EQ(px(out, 50, 50), white);
    EXPECT_EQ(px(out, 150, 50), white);
    EXPECT_EQ(px(out, 100, 50), black);
}

TEST_F(Render, TexturePixelsWrittenAndUpdated) {
    auto tex = make_texture(2, 1);
    set_pixel(tex->image(), 0, 0, 0, 0, 255, 255);
    set_pixel(tex->image(), 1, 0, 0, 255, 0, 255);
    tex->update();
    tex->set_filter(tex_filter::nearest, tex_filter::nearest);
    rgba_image out = render_to_image(make_sprite(tex, vec4(-20, -10, 20, 10)), 200, 100, vec4(0, 0, 0, 1));
    EXPECT_EQ(px(out, 90, 50), blue);
    EXPECT_EQ(px(out, 110, 50), green);
}

TEST_F(Render, StaticTexturesDrawAsTheirPictureWhetherGreyOrInColour) {
    // A grey gradient with varying alpha (as a font's glyphs), and the same with one
    // tinted pixel: the first is kept as grey and alpha, the second in colour. Each
    // must draw, filtered and blended, exactly as the kept picture of make_texture.
    rgba_image grey(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const auto v = std::uint8_t(x * 16 + y), a = std::uint8_t(255 - y * 30 - x);
            set_pixel(grey, x, y, v, v, v, a);
        }
    rgba_image tinted = grey;
    set_pixel(tinted, 3, 2, 200, 40, 90, 255);
    for (const rgba_image& img : {grey, tinted}) {
        texture_options o;
        o.min_filter = o.mag_filter = tex_filter::linear;
        auto kept = make_texture(img, o);
        auto packed = make_static_texture(img, o);
        ASSERT_TRUE(kept && packed);
        auto scene = [](const texture_ptr& t) {
            auto sp = make_sprite(t, vec4(-90, -40, 90, 40));
            sp->color = vec4(0.9f, 0.6f, 1.0f, 0.8f);
            return sp;
        };
        const rgba_image a = render_to_image(scene(kept), 200, 100, vec4(0.2f, 0.3f, 0.4f, 1));
        const rgba_image b = render_to_image(scene(packed), 200, 100, vec4(0.2f, 0.3f, 0.4f, 1));
        EXPECT_EQ(a.pixels, b.pixels);
        EXPECT_NE(px(a, 100, 50), px(a, 5, 5)) << "the sprite is drawn";
    }
}

TEST_F(Render, FrameLoopRunsActionsThenLateActionsAndDraws) {
    window& w = win();
    auto root = make_group();
    std::vector<int> order;
    root->run_late("late", every_frame([&](double) { order.push_back(2); }));
    root->append(make_group())->run("a", every_frame([&](double) { order.push_back(1); }));
    w.set_scene(root);
    auto script = std::make_shared<input_script>();
    bool saw_press = false;
    script->press(frame_number() + 2, {10, 10});
    root->run("p", every_frame([&](double) { saw_press |= pointer_pressed(); }));
    set_input_script(script);
    EXPECT_TRUE(w.run_frames(3));
    set_input_script(nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    EXPECT_TRUE(saw_press);
    w.set_scene(nullptr);
}

TEST_F(Render, FrameLoopDrawsOnlyFramesWhosePictureCanChange) {
    window& w = win();
    auto root = make_group();
    auto box = make_rect(-10, -10, 10, 10, red);
    root->append(box);
    auto count = [&](int frames) {
        const long before = w.drawn_frames();
        EXPECT_TRUE(w.run_frames(frames));
        return w.drawn_frames() - before;
    };
    w.set_scene(root);
    EXPECT_EQ(count(5), 1) << "a new scene is drawn once, then the picture stands";
    // A timer draws nothing while it waits, then the frame on which it fires.
    root->run("later", series({delay(0.125), call([&] { box->color = green; })}));
    EXPECT_EQ(count(7), 1) << "started between frames: drawn once";
    EXPECT_EQ(count(1), 1) << "the frame at 0.125 s";
    EXPECT_EQ(count(4), 0);
    // Something moving draws every frame until it stops.
    root->run("slide", tween(0.04, &box->rect.x, 5.0f));
    EXPECT_EQ(count(5), 3);
    // Input watchers rest; one that reports movement keeps the frames coming.
    int moving = 2;
    root->run("watch", on_input_moving([&](double) { return --moving > 0; }));
    root->run("idle", on_input([](double) {}));
    EXPECT_EQ(count(6), 2) << "the start, then the one frame it still moved";
    w.set_scene(nullptr);
}

TEST_F(Render, ProgramsCompileAgainAfterTheFrameLoopLetsTheCompilerGo) {
    const char* vs = R"(#version 100
attribute vec3 vert;
uniform mat4 MV;
uniform mat4 P;
void main() { gl_Position = P * MV * vec4(vert, 1.0); })";
    auto solid = [&](const char* rgb) {
        return make_program(vs, std::string("#version 100\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(") +
                                    rgb + ", 1.0); }");
    };
    auto quad_with = [](const program_ptr& p) {
        auto q = make_quad_buffer({{"vert", 3}});
        q->set_quad_corners(q->add_quad(), "vert", {-20, 20, 0, -20, -20, 0, 20, -20, 0, 20, 20, 0});
        return make_program_node(p, q);
    };
    window& w = win();
    const unsigned long before = programs_compiled();
    auto red_quad = quad_with(solid("1.0, 0.0, 0.0"));
    EXPECT_EQ(programs_compiled(), before + 1);
    // Drawn frames that compile nothing let the compiler go ...
    auto root = make_group();
    root->append(red_quad);
    root->run("moving", every_frame([](double) {}));
    w.set_scene(root);
    EXPECT_TRUE(w.run_frames(3));
    w.set_scene(nullptr);
    // ... and the next program is compiled as before, and both draw.
    auto scene = make_group();
    scene->append(make_translate(-50, 0, 0, red_quad));
    scene->append(make_translate(50, 0, 0, quad_with(solid("0.0, 1.0, 0.0"))));
    rgba_image out = render_to_image(scene, 200, 100, vec4(0, 0, 0, 1));
    EXPECT_EQ(px(out, 50, 50), red);
    EXPECT_EQ(px(out, 150, 50), green);
}

TEST_F(Render, DerivativeNormalOfAFaceTowardsTheViewerPointsAtIt) {
    // The board's programs take a flat normal from the screen-space derivatives of
    // the view-space position; a face turned towards the viewer must give +z, in a
    // render target as on screen.
    auto prog = make_program(R"(#version 100
attribute vec3 vert;
uniform mat4 MV;
uniform mat4 P;
varying highp vec3 v_pos;
void main() { vec4 p = MV * vec4(vert, 1.0); v_pos = p.xyz; gl_Position = P * p; })",
                             R"(#version 100
#extension GL_OES_standard_derivatives : enable
precision mediump float;
varying highp vec3 v_pos;
void main() {
    vec3 n = normalize(cross(dFdx(v_pos), dFdy(v_pos)));
    gl_FragColor = vec4(n * 0.5 + 0.5, 1.0);
})");
    ASSERT_TRUE(prog->ok()) << prog->log();
    auto q = make_quad_buffer({{"vert", 3}});
    int i = q->add_quad();
    q->set_quad_corners(i, "vert", {-30, 30, 0, -30, -30, 0, 30, -30, 0, 30, 30, 0});
    float z = -200;
    auto scene = make_bind({{"P", perspective(50, 2.0f, 10, 1000)}},
                           make_translate(0, 0, z, make_rotate(0.3f, vec3(0, 1, 0), make_program_node(prog, q))));
    rgba_image out = render_to_image(scene, 200, 100, vec4(0, 0, 0, 1));
    vec4 c = px(out, 100, 50);
    EXPECT_GT(c.b, 200);              // n.z clearly positive
    EXPECT_NEAR(c.g, 128, 3);         // no tilt about x
    EXPECT_GT(c.r, 140);              // turned about y by +0.3: n.x = sin 0.3 > 0
}

TEST(WindowLifetime, RecreatedWindowDrawsTextSpritesAndCachedProgramsAgain) {
    // The renderer's own GL objects, the built-in face and what a context_cache keeps
    // for the run belong to one context: a second window in the same run must not
    // reuse them. It starts with nothing held and counts its frames from the first.
    static context_cache<program_ptr> cached;
    int compiled = 0;
    auto green_program = [&] {
        ++compiled;
        return make_program(R"(#version 100
attribute vec2 vert;
uniform mat4 MV;
uniform mat4 P;
void main() { gl_Position = P * MV * vec4(vert, 0.0, 1.0); })",
                            "#version 100\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }");
    };
    for (int round = 0; round < 2; ++round) {
        window_settings s;
        s.width = 200;
        s.height = 100;
        s.msaa_samples = 0;
        window& w = create_window(s);
        EXPECT_EQ(frame_number(), 0) << "round " << round;
        EXPECT_FALSE(pointer_down()) << "round " << round;
        const program_ptr green = cached.get(green_program);
        EXPECT_EQ(cached.get(green_program), green) << "made once per window";
        auto q = make_quad_buffer({{"vert", 2}});
        q->set_quad_corners(q->add_quad(), "vert", {-100, -10, -100, -50, -60, -50, -60, -10});
        auto scene = make_group();
        scene->append(make_rect(-100, -50, 0, 50, vec4(0, 0, 1, 1)));
        scene->append(make_program_node(green, q));
        scene->append(make_translate(50, 0, 0, make_text(nullptr, "Mm", vec4(0, 0, 0, 1))));
        rgba_image out = render_to_image(scene, 200, 100, vec4(1, 1, 1, 1));
        EXPECT_EQ(out.at(50, 50)[2], 255) << "round " << round;
        EXPECT_EQ(out.at(20, 80)[1], 255) << "round " << round;
        EXPECT_EQ(out.at(20, 80)[2], 0) << "round " << round;
        int dark = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 120; x < 180; ++x) dark += out.at(x, y)[0] < 100;
        EXPECT_GT(dark, 50) << "round " << round;
        // The window goes with frames run and the pointer held.
        w.set_scene(scene);
        w.run_frames(2);
        input().pointer_button({0, 0}, true, false);
        w.set_scene(nullptr);
        destroy_window();
    }
    EXPECT_EQ(compiled, 2);
}

TEST_F(Render, AGlErrorIsReportedWithItsPass) {
    // A target wider than any texture the driver can make fails in GL. Checked builds
    // stop at the pass; others leave the error to be drained and counted.
    if (gl::checks_enabled()) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(make_render_target(1 << 17, 4), "GL error GL_INVALID_VALUE .* after making a render target");
    } else {
        render_target_ptr rt = make_render_target(1 << 17, 4);
        EXPECT_FALSE(rt->ok());
        EXPECT_GE(gl::drain_errors("a target too wide"), 1);
        EXPECT_EQ(gl::drain_errors("nothing"), 0);
    }
}
