// Browser backend: the page's canvas "#canvas" with a WebGL 1 context (GL ES 2.0),
// sized to the canvas's CSS box times devicePixelRatio. Mouse and the first touch
// both drive the pointer; the frame loop runs on the browser's animation frames.
//
// The page (web/index.html) provides the canvas, the data files under /data and the
// save folder; it learns of the first drawn frame through Module.vtFirstFrame.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/gl_checks.h"
#include "platform/gl_internal.h"
#include "platform/input.h"
#include "platform/window_backend.h"

namespace vt {

namespace {

constexpr const char* canvas_id = "#canvas";

int map_key(const EmscriptenKeyboardEvent& e) {
    std::string_view k(e.key);
    if (k.size() == 1) {
        char c = k[0];
        if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
        if (c == ' ') return keys::space;
        if (c > 32 && c < 127) return c;
        return 0;
    }
    struct named { const char* name; int code; };
    static const named names[] = {
        {"Escape", keys::escape}, {"Enter", keys::enter}, {"Backspace", keys::backspace},
        {"Tab", keys::tab}, {"Delete", keys::del}, {"ArrowLeft", keys::left}, {"ArrowRight", keys::right},
        {"ArrowUp", keys::up}, {"ArrowDown", keys::down}, {"Shift", keys::shift}, {"Control", keys::ctrl},
        {"Alt", keys::alt}, {"PageUp", keys::page_up}, {"PageDown", keys::page_down},
        {"Home", keys::home}, {"End", keys::end}};
    for (const auto& n : names)
        if (k == n.name) return n.code;
    if (k.size() >= 2 && k[0] == 'F' && k[1] >= '1' && k[1] <= '9') {
        int n = std::atoi(e.key + 1);
        if (n >= 1 && n <= 12) return keys::f1 + n - 1;
    }
    return 0;
}

class html_backend : public window_backend {
public:
    ~html_backend() override {
        gl::set_context_ready(false);
        if (ctx_ > 0) emscripten_webgl_destroy_context(ctx_);
    }

    bool open(const window_settings& s, window_mode, std::string* error) override {
        EmscriptenWebGLContextAttributes a;
        emscripten_webgl_init_context_attributes(&a);
        a.alpha = EM_FALSE;
        a.depth = s.depth_buffer ? EM_TRUE : EM_FALSE;
        a.stencil = EM_FALSE;
        a.antialias = s.msaa_samples > 0 ? EM_TRUE : EM_FALSE;
        a.premultipliedAlpha = EM_FALSE;
        a.majorVersion = 1;
        a.minorVersion = 0;
        a.enableExtensionsByDefault = EM_TRUE;
        high_dpi_ = s.high_dpi;
        fit_canvas();
        ctx_ = emscripten_webgl_create_context(canvas_id, &a);
        if (ctx_ <= 0) {
            if (error) *error = "WebGL is not available";
            return false;
        }
        emscripten_webgl_make_context_current(ctx_);
        // The board's programs use screen-space derivatives.
        emscripten_webgl_enable_extension(ctx_, "OES_standard_derivatives");
        emscripten_webgl_enable_extension(ctx_, "OES_element_index_uint");
        gl::set_context_ready(true);
        gl::context_created(nullptr);  // WebGL has no debug output

        emscripten_set_mousedown_callback(canvas_id, this, EM_TRUE, on_mouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_mouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_mouse);
        emscripten_set_touchstart_callback(canvas_id, this, EM_TRUE, on_touch);
        emscripten_set_touchmove_callback(canvas_id, this, EM_TRUE, on_touch);
        emscripten_set_touchend_callback(canvas_id, this, EM_TRUE, on_touch);
        emscripten_set_touchcancel_callback(canvas_id, this, EM_TRUE, on_touch);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_key);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_key);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_resize);
        return true;
    }

    void poll(std::vector<backend_event>& out) override {
        // devicePixelRatio changes (page zoom, another screen) without a resize event.
        if (fit_canvas()) pending_.push_back(backend_event{backend_event::resized});
        out.insert(out.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }

    void drawable_size(int& w, int& h) override {
        w = pixel_w_;
        h = pixel_h_;
    }

    void present() override {
        // The browser shows the drawing buffer when the animation frame returns.
        if (!first_frame_shown_) {
            first_frame_shown_ = true;
            EM_ASM(if (Module.vtFirstFrame) Module.vtFirstFrame(););
        }
    }

    // Browsers grant full screen only inside a player's gesture: the request waits for
    // the next press or key (the release of the press that chose it, as a rule). The
    // page opens in the page, whatever the record says.
    void set_mode(window_mode m) override {
        if (m == window_mode::fullscreen) emscripten_request_fullscreen(canvas_id, EM_TRUE);
        else emscripten_exit_fullscreen();
    }
    double seconds() override { return emscripten_get_now() / 1000.0; }
    // Never blocks: the browser calls again on its next animation frame, and a frame
    // with nothing to show draws nothing.
    void sleep(double) override {}
    // At rest the page asks for no animation frames (an idle loop of them keeps the
    // browser's compositor busy): the loop pauses after this frame until an input
    // event or the timer. Returns at once: nothing may block the page.
    bool wait_event(double s) override {
        if (s < 0.02 || resting_ || !pending_.empty()) return true;
        resting_ = true;
        rest_start_ = seconds();
        emscripten_pause_main_loop();
        timer_ = emscripten_set_timeout([](void* self) { static_cast<html_backend*>(self)->wake(); }, s * 1000.0,
                                        this);
        return true;
    }
    double rested() override {
        double r = rested_;
        rested_ = 0;
        return r;
    }
    // Animation frames follow the display.
    bool vsync() const override { return true; }
    double refresh_rate() override { return 60.0; }

    void run_loop(const std::function<bool()>& frame) override {
        frame_ = frame;
        emscripten_set_main_loop_arg(
            [](void* self) {
                auto* b = static_cast<html_backend*>(self);
                if (b->frame_()) return;
                emscripten_cancel_main_loop();
                EM_ASM(if (Module.vtStopped) Module.vtStopped(););
            },
            this, 0, 1);
    }

private:
    void wake() {
        if (!resting_) return;
        resting_ = false;
        emscripten_clear_timeout(timer_);
        rested_ += seconds() - rest_start_;
        emscripten_resume_main_loop();
    }

    // Sizes the canvas's drawing buffer to its CSS box; true when that changed it.
    bool fit_canvas() {
        double css_w = 0, css_h = 0;
        emscripten_get_element_css_size(canvas_id, &css_w, &css_h);
        double ratio = high_dpi_ ? emscripten_get_device_pixel_ratio() : 1.0;
        if (ratio <= 0) ratio = 1.0;
        css_w_ = css_w > 0 ? css_w : 1;
        css_h_ = css_h > 0 ? css_h : 1;
        int w = int(css_w_ * ratio + 0.5), h = int(css_h_ * ratio + 0.5);
        if (w < 1) w = 1;
        if (h < 1) h = 1;
        if (w == pixel_w_ && h == pixel_h_) return false;
        emscripten_set_canvas_element_size(canvas_id, w, h);
        pixel_w_ = w;
        pixel_h_ = h;
        return true;
    }

    void push_pointer(backend_event::kind_t kind, double client_x, double client_y) {
        backend_event b;
        b.kind = kind;
        b.nx = float(client_x / css_w_);
        b.ny = float(client_y / css_h_);
        pending_.push_back(b);
        wake();
    }

    static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto* b = static_cast<html_backend*>(self);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            b->push_pointer(backend_event::pointer_move, double(e->clientX), double(e->clientY));
            return EM_FALSE;
        }
        if (e->button != 0) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            resume_audio();
            b->push_pointer(backend_event::pointer_down, double(e->clientX), double(e->clientY));
            return EM_TRUE;  // no text selection or focus change
        }
        b->push_pointer(backend_event::pointer_up, double(e->clientX), double(e->clientY));
        return EM_FALSE;
    }

    // The first finger acts as the left mouse button; other fingers are ignored.
    static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto* b = static_cast<html_backend*>(self);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            double x = double(t.clientX), y = double(t.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                if (b->finger_active_) continue;
                b->finger_active_ = true;
                b->finger_ = t.identifier;
                resume_audio();
                b->push_pointer(backend_event::pointer_move, x, y);
                b->push_pointer(backend_event::pointer_down, x, y);
            } else if (!b->finger_active_ || t.identifier != b->finger_) {
                continue;
            } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                b->push_pointer(backend_event::pointer_move, x, y);
            } else {
                b->finger_active_ = false;
                b->push_pointer(backend_event::pointer_up, x, y);
            }
        }
        return EM_TRUE;  // no scrolling, zooming or emulated mouse events
    }

    static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* self) {
        auto* b = static_cast<html_backend*>(self);
        if (e->repeat && type == EMSCRIPTEN_EVENT_KEYDOWN) return EM_FALSE;
        int code = map_key(*e);
        if (!code) return EM_FALSE;
        backend_event ev;
        ev.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? backend_event::key_down : backend_event::key_up;
        ev.key = code;
        b->pending_.push_back(ev);
        b->wake();
        // The browser keeps its own shortcuts (reload, zoom, developer keys, Tab).
        bool browser_key = e->ctrlKey || e->metaKey || e->altKey || code == keys::tab ||
                           (code >= keys::f1 && code < keys::f1 + 12);
        return browser_key ? EM_FALSE : EM_TRUE;
    }

    static EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* self) {
        auto* b = static_cast<html_backend*>(self);
        if (b->fit_canvas()) b->pending_.push_back(backend_event{backend_event::resized});
        b->wake();
        return EM_FALSE;
    }

    // Browsers keep audio suspended until the player's first gesture.
    static void resume_audio() {
        EM_ASM({
            if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx &&
                AL.currentCtx.audioCtx.state === 'suspended')
                AL.currentCtx.audioCtx.resume();
        });
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx_ = 0;
    std::function<bool()> frame_;
    std::vector<backend_event> pending_;
    double css_w_ = 1, css_h_ = 1;
    int pixel_w_ = 0, pixel_h_ = 0;
    bool high_dpi_ = true;
    bool first_frame_shown_ = false;
    bool resting_ = false;
    long timer_ = 0;
    double rest_start_ = 0, rested_ = 0;
    bool finger_active_ = false;
    long finger_ = 0;
};

}  // namespace

std::unique_ptr<window_backend> make_window_backend() { return std::make_unique<html_backend>(); }

}  // namespace vt
