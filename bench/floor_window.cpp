// The floor: a bare window with the game's own window settings (GL ES 2.0 with a
// depth buffer, high DPI, 4x multisampling, full screen as on a first start) whose
// frames only clear. The game's start-up time, memory, idle load, frame intervals
// and quitting are measured beside it (bench/side_by_side).
//
//   floor_window            rests like a still screen: one frame, then only events
//   floor_window --animate  draws every frame, like a screen where something moves
//
// VT_FRAME_LOG, VT_MAX_FRAMES and VT_WINDOW_SIZE work as in the game.
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/actions.h"
#include "platform/scene.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    using namespace vt;
    const bool animate = argc > 1 && std::strcmp(argv[1], "--animate") == 0;
    try {
        window_settings s;
        s.width = 16.0f / 9.0f * 711.0f;
        s.height = 750;
        s.depth_buffer = true;
        s.high_dpi = true;
        s.msaa_samples = 4;
        s.mode = window_mode::fullscreen;
        s.clear_color = rgb_color(0xfff1e8);
        window& w = create_window(s);
        auto root = make_group();
        if (animate) root->run("frames", every_frame([](double) {}));
        w.set_scene(root);
        return w.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "floor_window: %s\n", e.what());
        return 1;
    }
}
