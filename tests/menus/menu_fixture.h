// A headless game window for the menu tests: the game's window settings without
// multisampling, a fresh record, the language loaded, and a frame stepper that
// feeds scripted pointer and key events at a fixed frame time.
#pragma once

#include <functional>

#include "board/palette.h"
#include "game/global_state.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"
#include "tests/support/own_save_folder.h"

namespace vt::test {

inline void open_game_window() {
    if (has_window()) return;
    use_own_save_folder("menus");  // the menus save the record (options, unlocks)
    init_platform();
    global = new_global_state();
    global.fullscreen = false;
    window_settings s = game_window_settings(is_mobile, false, platform_name(), colors().bg_color_hex);
    s.msaa_samples = 0;
    s.high_dpi = false;
    window& w = open_headless_window(s);
    input().mobile = is_mobile;
    root_scene = make_group();
    w.set_scene(root_scene);
    set_language(global.language);
}

class frames {
public:
    static constexpr double dt = 1.0 / 60.0;
    // One frame: the events go in, then every action runs.
    void step(const std::function<void(input_tracker&)>& events = {}, double frame_dt = dt) {
        input_tracker& in = input();
        in.begin_frame();
        if (events) events(in);
        ++n_;
        set_frame_clock(frame_dt, t_, n_);
        run_scene_actions(root_scene, frame_dt, false);
        run_scene_actions(root_scene, frame_dt, true);
        t_ += frame_dt;
    }
    void idle(int count) {
        for (int i = 0; i < count; ++i) step();
    }
    void press(vec2 p) {
        step([&](input_tracker& in) { in.pointer_button(p, true, is_mobile, 0); });
    }
    void move(vec2 p) {
        step([&](input_tracker& in) { in.pointer_move(p, is_mobile, 0); });
    }
    void release(vec2 p) {
        step([&](input_tracker& in) { in.pointer_button(p, false, is_mobile, 0); });
    }
    void click(vec2 p) {
        press(p);
        release(p);
    }
    void key(int code) {
        step([&](input_tracker& in) { in.key(code, true); });
        step([&](input_tracker& in) { in.key(code, false); });
    }

private:
    long n_ = 0;
    double t_ = 0;
};

}  // namespace vt::test
