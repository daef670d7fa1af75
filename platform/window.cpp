#include "platform/window.h"

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "platform/actions.h"
#include "platform/gl_checks.h"
#include "platform/gl_program.h"
#include "platform/gl_internal.h"
#include "platform/input.h"
#include "platform/quit_signals.h"
#include "platform/render.h"
#include "platform/render_target.h"
#include "platform/window_backend.h"

namespace vt {

namespace {
std::unique_ptr<window> g_window;
// The longest sleep at rest; a wake-up that finds nothing to do costs next to nothing.
constexpr double max_rest = 1.0;

}  // namespace

window::~window() {
    if (frame_log_) std::fclose(frame_log_);
}

void window::log_present() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::fprintf(frame_log_, "%.3f\n", double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6);
    std::fflush(frame_log_);
}

window& create_window(const window_settings& s) {
    if (g_window) return *g_window;
    std::unique_ptr<window> w(new window());
    w->settings_ = s;
    w->mode_ = s.mode;
    w->clear_color = s.clear_color;
    w->backend_ = make_window_backend();
    std::string err;
    if (!w->backend_->open(s, s.mode, &err)) throw std::runtime_error("cannot open the window: " + err);
    w->update_size();
    w->resized_ = false;
    if (const char* p = std::getenv("VT_SCREENSHOT"); p && *p) {
        w->screenshot_path_ = p;
        w->fixed_step_ = true;
        if (const char* f = std::getenv("VT_SCREENSHOT_FRAME")) w->screenshot_frame_ = std::max(1L, std::atol(f));
    }
    if (const char* f = std::getenv("VT_FIXED_STEP"); f && *f && std::string_view(f) != "0") w->fixed_step_ = true;
    if (const char* m = std::getenv("VT_MAX_FRAMES")) w->max_frames_ = std::atol(m);
    if (const char* f = std::getenv("VT_FRAME_LOG"); f && *f) w->frame_log_ = std::fopen(f, "w");
    w->start_time_ = w->last_time_ = w->backend_->seconds();
    // A new window starts with nothing held and counts its frames from the first, also
    // after an earlier window in the same run.
    const bool mobile = input().mobile;
    input() = input_tracker{};
    input().mobile = mobile;
    set_frame_clock(0.0, 0.0, 0);
    g_window = std::move(w);
    return *g_window;
}

window& win() {
    if (!g_window) {
        std::fprintf(stderr, "win(): the window has not been created\n");
        std::abort();
    }
    return *g_window;
}

bool has_window() { return g_window != nullptr; }

void destroy_window() {
    if (!g_window) return;
    // GL resources must go first, since resetting the window destroys the backend and with it the
    // context.
    release_default_face();
    release_renderer_resources();
    g_window.reset();
}

void window::update_size() {
    int pw = 0, ph = 0;
    backend_->drawable_size(pw, ph);
    // An empty drawable would give a zero scale and a division by zero, so the last usable size
    // and edges stay in force.
    if (pw <= 0 || ph <= 0) return;
    bool changed = pw != pixel_width || ph != pixel_height;
    pixel_width = pw;
    pixel_height = ph;
    // Show at least the requested logical area; extend along the other axis.
    float scale = std::min(float(pw) / settings_.width, float(ph) / settings_.height);
    // The smaller ratio wins, so neither axis shows less than requested. For 1264x750 logical in
    // 2528x1000 pixels the ratios are 2 and 1.333; scale 1.333 gives 1896x750 logical.
    width = float(pw) / scale;
    height = float(ph) / scale;
    left = -width / 2;
    right = width / 2;
    bottom = -height / 2;
    top = height / 2;
    if (changed) resized_ = true;
}

void window::set_mode(window_mode m) {
    if (m == mode_) return;
    mode_ = m;
    backend_->set_mode(m);
}

bool window::key_pressed(int key) const { return vt::key_pressed(key); }

void window::draw_scene(const node_ptr& scene, int pw, int ph, const vec4* clear) {
    render_context rc(pw, ph, ortho(left, right, bottom, top));
    if (clear) {
        // glClear obeys the depth mask, so depth writes must be on or the old depth values would
        // remain. These calls bypass rc.state, hence the full state is applied again afterwards.
        glDepthMask(GL_TRUE);
        glClearColor(clear->r, clear->g, clear->b, clear->a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        apply_full_state(rc.state);
    }
    if (scene && !scene->hidden) scene->draw(rc);
}

void window::draw_and_finish(const node_ptr& scene) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    draw_scene(scene, pixel_width, pixel_height, &clear_color);
    glFinish();
}

void window::take_screenshot() {
    render_target rt(pixel_width, pixel_height, true);
    if (!rt.ok()) {
        std::fprintf(stderr, "screenshot: no framebuffer\n");
        return;
    }
    rt.render(scene_, clear_color);
    rgba_image img = rt.read_pixels();
    std::string err;
    if (write_png_file(screenshot_path_, img, &err)) std::printf("screenshot: %s (%dx%d)\n", screenshot_path_.c_str(), img.width, img.height);
    else std::fprintf(stderr, "screenshot: %s\n", err.c_str());
}

bool window::frame() {
    input_tracker& in = input();
    // At rest (no action needs a frame), sleep until an event or the next action's
    // timer. Fixed-step runs never wait: their clock is the frame count.
    double waited = 0;
    const bool scripted = current_input_script() != nullptr;
    if (scene_change_count() != seen_scene_changes_ || action_start_count() != seen_action_starts_) redraw_ = true;
    if (!redraw_ && !fixed_step_ && !scripted && rest_.all > 0) {
        release_shader_compiler();
        const double before = backend_->seconds();
        const double until = before + std::min(rest_.all - (before - last_time_), max_rest);
        // A quit signal ends the wait too: the desktop backend watches for it.
        backend_->wait_event(until - before);
        waited = backend_->seconds() - before;
    }
    waited += backend_->rested();
    const unsigned long compiled_before = programs_compiled();
    in.begin_frame();
    resized_ = false;
    std::vector<backend_event> events;
    backend_->poll(events);
    auto logical = [&](const backend_event& e) { return vec2(left + e.nx * width, top - e.ny * height); };
    for (auto& e : events) {
        // Phones read the touch itself, not the mouse the system makes of it.
        if (e.from_touch && in.mobile) continue;
        switch (e.kind) {
            case backend_event::quit: closing_ = true; break;
            case backend_event::resized: update_size(); break;
            case backend_event::pointer_move: in.pointer_move(logical(e), e.touch, e.finger); break;
            case backend_event::pointer_down: in.pointer_button(logical(e), true, e.touch, e.finger); break;
            case backend_event::pointer_up: in.pointer_button(logical(e), false, e.touch, e.finger); break;
            case backend_event::key_down: in.key(e.key, true); break;
            case backend_event::key_up: in.key(e.key, false); break;
            case backend_event::exposed: break;
        }
    }
    if (quit_signalled()) closing_ = true;
    update_size();
    ++frames_;
    if (scripted) current_input_script()->feed(frames_, in);

    double now = backend_->seconds();
    double dt = fixed_step_ ? 1.0 / 60.0 : now - last_time_;
    // A long stall (loading, a debugger) must not throw animations to their end;
    // time spent resting only runs timers down (nothing was moving).
    if (dt > 0.1 + waited) dt = 0.1 + waited;
    if (dt < 0) dt = 0;
    last_time_ = now;
    double t = fixed_step_ ? double(frames_ - 1) / 60.0 : now - start_time_;
    set_frame_clock(dt, t, frames_);

    // This frame's picture differs from the last one drawn when something came in,
    // or an action that draws was due.
    const bool changed = redraw_ || !events.empty() || resized_ || scripted || rest_.drawing <= dt + 1e-9;
    redraw_ = false;

    node_ptr scene = scene_;
    if (scene) {
        run_scene_actions(scene, dt, false);
        run_scene_actions(scene, dt, true);
        rest_ = rest_of_scene(scene);
    } else {
        rest_ = scene_rest{rest_forever, rest_forever};
    }
    seen_scene_changes_ = scene_change_count();
    seen_action_starts_ = action_start_count();
    if (closing_) return false;

    if (!screenshot_path_.empty() && frames_ >= screenshot_frame_) {
        take_screenshot();
        closing_ = true;
        return false;
    }
    if (skip_next_) {
        // Nothing drawn, so no wait for the display either: rest for about a frame.
        skip_next_ = false;
        if (changed) redraw_ = true;  // what it would have shown is still to be drawn
        if (!fixed_step_) backend_->sleep(1.0 / 60.0);
    } else if (changed) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        draw_scene(scene_, pixel_width, pixel_height, &clear_color);
        gl::check_errors("drawing the frame");
        backend_->present();
        ++drawn_frames_;
        if (frame_log_) log_present();
        // Programs are compiled when first drawn, a few frames in a row at the start
        // or when a screen first shows: the compiler goes once a frame needed none.
        if (programs_compiled() == compiled_before) release_shader_compiler();
        if (!fixed_step_ && !backend_->vsync()) {
            // No display to wait for: keep to its rate by the clock.
            const double period = 1.0 / backend_->refresh_rate();
            const double next = std::max(last_present_ + period, backend_->seconds() - period);
            const double wait = next - backend_->seconds();
            if (wait > 0) backend_->sleep(wait);
            last_present_ = next;
        }
    }
    if (max_frames_ > 0 && frames_ >= max_frames_) closing_ = true;
    return !closing_;
}

int window::run() {
    backend_->run_loop([this] { return frame(); });
    return 0;
}

bool window::run_frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (!frame()) return false;
    }
    return !closing_;
}

node_ptr create_viewport(float x1, float y1, float x2, float y2, node_ptr child) {
    // The pixel rectangle is fixed at creation and does not follow a later resize. In a 1264x750
    // logical window of 2528x1500 pixels, (0, 0)-(632, 375) becomes origin (1264, 750) and size
    // 1264x750, counted from the bottom-left corner.
    window& w = win();
    float px = (x1 - w.left) / w.width * float(w.pixel_width);
    float py = (y1 - w.bottom) / w.height * float(w.pixel_height);
    float pw = (x2 - x1) / w.width * float(w.pixel_width);
    float ph = (y2 - y1) / w.height * float(w.pixel_height);
    auto bind = make_bind({{"P", ortho(x1, x2, y1, y2)}, {"MV", mat4(1.0f)}}, std::move(child));
    return make_viewport(int(std::lround(px)), int(std::lround(py)), int(std::lround(pw)), int(std::lround(ph)), bind);
}

}  // namespace vt
