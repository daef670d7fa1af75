// The game's one window and its frame loop.
//
// Logical units: the window shows at least the requested logical size
// (settings.width × settings.height) whatever the window's aspect ratio, and
// extends the logical area along the other axis (no letterboxing). The origin is
// the window's centre and y points up: left = −width/2, right = width/2,
// bottom = −height/2, top = height/2.
//
// The frame loop, each frame: poll events (pointer, keys, resize, quit: the window
// manager's close and SIGTERM/SIGINT once catch_quit_signals() has run) and the
// scripted input if one is installed, run every node's actions in the scene,
// then the late actions, then draw the scene (unless a skip was requested) and
// present it. A frame whose picture cannot differ from the last one drawn (no
// input came and no action that draws was due, see action::rest) is not drawn,
// and while every action rests the loop sleeps until an event or the next
// action's timer. Without vsync drawn frames keep to the display's rate.
//
// Environment: VT_SCREENSHOT=<file.png> renders frame VT_SCREENSHOT_FRAME (default
// 30) through an off-screen framebuffer, saves it as PNG and ends the loop (with
// VT_SCREENSHOT set the frame clock advances a fixed 1/60 s per frame);
// VT_FIXED_STEP=1 gives the same fixed 1/60 s frames without a screenshot (the tests
// run with it, so a loaded machine cannot make frames longer);
// VT_WINDOW_SIZE=<w>x<h> forces a windowed pixel size; VT_MAX_FRAMES=<n> ends the
// loop after n frames; VT_FRAME_LOG=<file> writes the wall-clock time (ms since
// the epoch) of every frame presented, one a line (benchmarks: time to the first
// frame, frame intervals).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

enum class window_mode { windowed, fullscreen };

struct window_settings {
    std::string title = "Vantreller";
    float width = 1264.0f;   // logical size requested
    float height = 750.0f;
    bool depth_buffer = true;
    bool high_dpi = true;
    int msaa_samples = 4;    // 0 for none
    window_mode mode = window_mode::windowed;
    vec4 clear_color{0.0f, 0.0f, 0.0f, 1.0f};
    std::string icon_file;   // PNG shown by the window manager ("" for none)
};

class window_backend;

class window {
public:
    // Logical size and edges (updated when the window's size changes).
    float width = 0, height = 0;
    float left = 0, right = 0, bottom = 0, top = 0;
    int pixel_width = 0, pixel_height = 0;

    window_mode mode() const { return mode_; }
    void set_mode(window_mode m);
    // True on the frame after the window's size changed.
    bool resized() const { return resized_; }
    // True on the frame on which the key went down (see the key codes in platform/input.h).
    bool key_pressed(int key) const;
    void close() { closing_ = true; }
    bool closing() const { return closing_; }
    // Withdraws a close that the frame loop has not ended on yet (tests that check a
    // close go on with the same window).
    void cancel_close() { closing_ = false; }
    // Skips drawing (and presenting) the next frame.
    void skip_next_frame() { skip_next_ = true; }

    void set_scene(node_ptr n) {
        scene_ = std::move(n);
        redraw_ = true;
    }
    const node_ptr& scene() const { return scene_; }
    vec4 clear_color;
    const window_settings& settings() const { return settings_; }

    // Runs the frame loop until close(); returns the program's exit status.
    int run();
    // Runs at most n frames (for tests); returns false once the window is closing.
    bool run_frames(int n);
    // Frames run and frames drawn since the window opened.
    long frames() const { return frames_; }
    long drawn_frames() const { return drawn_frames_; }

    // Draws `scene` with the default state into whatever framebuffer is bound
    // (platform layer: frames, screenshots, render targets).
    void draw_scene(const node_ptr& scene, int pixel_w, int pixel_h, const vec4* clear);
    // Draws `scene` into the window the way a frame does, and waits until the GL has
    // done all it was asked (benchmarks: the cost of a frame, not of queueing it).
    void draw_and_finish(const node_ptr& scene);

    ~window();

private:
    friend window& create_window(const window_settings& s);
    friend void destroy_window();
    window() = default;
    void update_size();
    bool frame();
    void take_screenshot();

    window_settings settings_;
    window_mode mode_ = window_mode::windowed;
    std::unique_ptr<window_backend> backend_;
    node_ptr scene_;
    bool resized_ = false, closing_ = false, skip_next_ = false;
    long frames_ = 0, drawn_frames_ = 0;
    double start_time_ = 0, last_time_ = 0, last_present_ = 0;
    scene_rest rest_;
    // The scene was set, changed or given an action between frames: draw the next one.
    bool redraw_ = true;
    unsigned seen_scene_changes_ = 0, seen_action_starts_ = 0;
    std::string screenshot_path_;
    long screenshot_frame_ = 30;
    long max_frames_ = 0;
    bool fixed_step_ = false;
    std::FILE* frame_log_ = nullptr;
    void log_present();
};

// Creates the window (once per run; a second call returns the same window).
// Throws std::runtime_error when no window or GL context can be made.
window& create_window(const window_settings& s);
// The window; create_window must have run.
window& win();
bool has_window();
// Closes the window and frees its GL context (tests).
void destroy_window();

// A viewport over the logical rectangle (x1, y1)-(x2, y2) of the window: its
// child draws in logical coordinates with P = orthographic over x1..x2, y1..y2
// and MV = identity, clipped to the rectangle. The window's edges are read now.
node_ptr create_viewport(float x1, float y1, float x2, float y2, node_ptr child);

}  // namespace vt
