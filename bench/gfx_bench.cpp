// The graphics platform's per-frame costs: stepping the actions of a scene,
// laying out texts, and drawing a board-sized quad buffer off screen.
#include <benchmark/benchmark.h>

#include "platform/actions.h"
#include "platform/quad_buffer.h"
#include "platform/render_target.h"
#include "platform/text.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

using namespace vt;

namespace {
void ensure_window() {
    if (!has_window()) test::open_headless_window();
}
}  // namespace

// A menu-like scene: 40 panels of 12 nodes, every panel with two running actions.
static void BM_SceneActions(benchmark::State& state) {
    auto root = make_group();
    float sink = 0;
    for (int p = 0; p < 40; ++p) {
        auto panel = root->append(make_translate(0, float(p), 0));
        for (int k = 0; k < 10; ++k) panel->append(make_group());
        panel->run("fade", every_frame([&sink](double dt) { sink += float(dt); }));
        panel->run_late("slide", every_frame([&sink](double dt) { sink -= float(dt); }));
    }
    for (auto _ : state) {
        run_scene_actions(root, 1.0 / 60, false);
        run_scene_actions(root, 1.0 / 60, true);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SceneActions);

static void BM_TextLayout(benchmark::State& state) {
    ensure_window();
    auto t = make_text(nullptr, "");
    int i = 0;
    for (auto _ : state) {
        t->set_text((i++ & 1) ? "Solutions available for past days" : "Solutions available for past day");
        benchmark::DoNotOptimize(t->width());
    }
}
BENCHMARK(BM_TextLayout);

// 8 × 10 tiles × 3 rings × 16 quads, rewritten every frame as an animation would,
// drawn depth-tested into a desktop-sized target and fetched back (one pixel).
static void BM_DrawBoardSizedQuadBuffer(benchmark::State& state) {
    ensure_window();
    auto prog = make_program(R"(#version 100
attribute vec3 vert;
attribute float rand;
uniform mat4 MV;
uniform mat4 P;
varying float v_rand;
void main() { v_rand = rand; gl_Position = P * MV * vec4(vert, 1.0); })",
                             R"(#version 100
precision mediump float;
varying float v_rand;
void main() { gl_FragColor = vec4(v_rand, 0.5, 0.5, 1.0); })");
    auto q = make_quad_buffer({{"vert", 3}, {"uv", 2}, {"rand", 1}, {"color1", 1}, {"color2", 1}}, 3840);
    for (int i = 0; i < 3840; ++i) {
        int k = q->add_quad();
        float x = float(i % 80) * 12 - 480, y = float(i / 80) * 12 - 280;
        q->set_quad_corners(k, "vert", {x, y + 10, 0, x, y, 0, x + 10, y, 0, x + 10, y + 10, 0});
    }
    auto scene = make_depth_test(depth_func::less, true, make_program_node(prog, q));
    auto rt = make_render_target(1264, 750);
    int frame = 0;
    for (auto _ : state) {
        q->set_all("rand", float(frame++ & 1));
        rt->render(scene, vec4(0, 0, 0, 1));
        benchmark::DoNotOptimize(rt->read_pixels().pixels[0]);
    }
}
BENCHMARK(BM_DrawBoardSizedQuadBuffer)->Unit(benchmark::kMillisecond);
