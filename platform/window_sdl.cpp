// Desktop backend: SDL2 window with an OpenGL ES 2.0 context. Works headless
// with SDL_VIDEODRIVER=offscreen.
#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <thread>

#include <poll.h>
#include <unistd.h>

#include "platform/gl_checks.h"
#include "platform/gl_internal.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/quit_signals.h"
#include "platform/window_backend.h"
#include "platform/window_x11.h"

namespace vt {

namespace {

// Translates an SDL keycode to the game's key code, or 0 for a key the game has no code for;
// poll() drops those. Letters arrive as lower-case codes whatever the shift state, and left and
// right modifiers share one code.
int map_key(SDL_Keycode k) {
    if (k >= 'a' && k <= 'z') return int(k);
    if (k >= '0' && k <= '9') return int(k);
    switch (k) {
        case SDLK_ESCAPE: return keys::escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return keys::enter;
        case SDLK_SPACE: return keys::space;
        case SDLK_BACKSPACE: return keys::backspace;
        case SDLK_TAB: return keys::tab;
        case SDLK_DELETE: return keys::del;
        case SDLK_LEFT: return keys::left;
        case SDLK_RIGHT: return keys::right;
        case SDLK_UP: return keys::up;
        case SDLK_DOWN: return keys::down;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return keys::shift;
        case SDLK_LCTRL: case SDLK_RCTRL: return keys::ctrl;
        case SDLK_LALT: case SDLK_RALT: return keys::alt;
        case SDLK_PAGEUP: return keys::page_up;
        case SDLK_PAGEDOWN: return keys::page_down;
        case SDLK_HOME: return keys::home;
        case SDLK_END: return keys::end;
        default: break;
    }
    // Relies on both sets of function keys being consecutive: F5 becomes keys::f1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return keys::f1 + int(k - SDLK_F1);
    if (k > 32 && k < 127) return int(k);
    return 0;
}

class sdl_backend : public window_backend {
public:
    ~sdl_backend() override {
        stop_waker();
        gl::set_context_ready(false);
        if (ctx_) SDL_GL_DeleteContext(ctx_);
        if (win_) SDL_DestroyWindow(win_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(const window_settings& s, window_mode mode, std::string* error) override {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        int w = int(s.width + 0.5f), h = int(s.height + 0.5f);
        bool forced = false;
        if (const char* e = std::getenv("VT_WINDOW_SIZE")) {
            int fw = 0, fh = 0;
            if (std::sscanf(e, "%dx%d", &fw, &fh) == 2 && fw > 0 && fh > 0) w = fw, h = fh, forced = true;
        }
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
        if (s.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (mode == window_mode::fullscreen && !forced) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        windowed_w_ = w;
        windowed_h_ = h;
        // Try with multisampling first, then without.
        for (int samples : {s.msaa_samples, 0}) {
            if (samples < 0) continue;
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depth_buffer ? 24 : 0);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
            win_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
            if (win_) ctx_ = SDL_GL_CreateContext(win_);
            if (win_ && ctx_) break;
            if (error) *error = std::string("GL ES 2.0 window: ") + SDL_GetError();
            if (win_) SDL_DestroyWindow(win_);
            win_ = nullptr;
            if (samples == 0) break;
        }
        if (!ctx_) return false;
        if (!s.icon_file.empty()) set_icon(s.icon_file);
        SDL_GL_MakeCurrent(win_, ctx_);
        // Frames follow the display; without vsync (headless) the window paces them.
        vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        const char* driver = SDL_GetCurrentVideoDriver();
        can_wait_ = !driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
        if (!vsync_) SDL_GL_SetSwapInterval(0);
        if (can_wait_) start_waker();
        gl::set_context_ready(true);
        gl::context_created(SDL_GL_GetProcAddress);
        return true;
    }

    void poll(std::vector<backend_event>& out) override {
        SDL_Event e;
        int ww = 1, wh = 1;
        window_size(ww, wh);
        follow_refused_fullscreen(ww, wh);
        auto norm = [&](backend_event& b, float x, float y) {
            b.nx = x / float(ww > 0 ? ww : 1);
            b.ny = y / float(wh > 0 ? wh : 1);
        };
        while (SDL_PollEvent(&e)) {
            backend_event b;
            switch (e.type) {
                case SDL_QUIT: b.kind = backend_event::quit; out.push_back(b); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        b.kind = backend_event::resized;
                        out.push_back(b);
                    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                               e.window.event == SDL_WINDOWEVENT_RESTORED) {
                        // Uncovered: the picture must be drawn again.
                        b.kind = backend_event::exposed;
                        out.push_back(b);
                    } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                        // The window manager's close: the one window, so the game ends.
                        out.push_back(b);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    b.kind = backend_event::pointer_move;
                    norm(b, float(e.motion.x), float(e.motion.y));
                    b.from_touch = e.motion.which == SDL_TOUCH_MOUSEID;
                    out.push_back(b);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    b.kind = e.type == SDL_MOUSEBUTTONDOWN ? backend_event::pointer_down : backend_event::pointer_up;
                    norm(b, float(e.button.x), float(e.button.y));
                    b.from_touch = e.button.which == SDL_TOUCH_MOUSEID;
                    out.push_back(b);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION:
                    // Touches that SDL makes from the mouse: the mouse itself is read.
                    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                    b.kind = e.type == SDL_FINGERDOWN ? backend_event::pointer_down
                             : e.type == SDL_FINGERUP ? backend_event::pointer_up
                                                      : backend_event::pointer_move;
                    b.nx = e.tfinger.x;
                    b.ny = e.tfinger.y;
                    b.touch = true;
                    b.finger = long(e.tfinger.fingerId);
                    out.push_back(b);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.repeat) break;
                    b.kind = e.type == SDL_KEYDOWN ? backend_event::key_down : backend_event::key_up;
                    b.key = map_key(e.key.keysym.sym);
                    if (b.key) out.push_back(b);
                    break;
                default: break;
            }
        }
    }

    void drawable_size(int& w, int& h) override {
        SDL_GL_GetDrawableSize(win_, &w, &h);
        int sw = 0, sh = 0, xw = 0, xh = 0;
        SDL_GetWindowSize(win_, &sw, &sh);
        // X11 draws one pixel per window unit; SDL's record may be stale (below).
        if (x11_window_size(win_, xw, xh) && (xw != sw || xh != sh)) w = xw, h = xh;
    }
    void present() override { SDL_GL_SwapWindow(win_); }
    void set_mode(window_mode m) override {
        refused_since_ = -1;
        if (filling_display_) {
            // Full screen was drawn as a window over the display: windowed is that
            // window at its first size again, centred.
            if (m == window_mode::fullscreen) return;
            filling_display_ = false;
            SDL_SetWindowSize(win_, windowed_w_, windowed_h_);
            SDL_SetWindowPosition(win_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            return;
        }
        SDL_SetWindowFullscreen(win_, m == window_mode::fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    void sleep(double s) override {
        if (s > 0) SDL_Delay(Uint32(s * 1000));
    }
    bool wait_event(double s) override {
        if (s <= 0) return false;
        const int ms = int(std::min(s, 3600.0) * 1000.0 + 0.5);
        if (!can_wait_) {
            // A driver that cannot wait for events (off-screen) would be polled every
            // millisecond by SDL's wait; it brings no input, so sleep instead (until
            // a quit signal, if one comes).
            if (const int fd = quit_signal_fd(); fd >= 0) {
                pollfd p = {fd, POLLIN, 0};
                ::poll(&p, 1, ms);
            } else {
                SDL_Delay(Uint32(ms));
            }
            SDL_PumpEvents();
            return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
        }
        return SDL_WaitEventTimeout(nullptr, ms) == 1;
    }
    bool vsync() const override { return vsync_; }
    double refresh_rate() override {
        SDL_DisplayMode m;
        const int d = SDL_GetWindowDisplayIndex(win_);
        if (d >= 0 && SDL_GetCurrentDisplayMode(d, &m) == 0 && m.refresh_rate >= 20) return m.refresh_rate;
        return 60.0;
    }
    double seconds() override { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

private:
    // The window's size in window units as it really is.
    void window_size(int& w, int& h) {
        SDL_GetWindowSize(win_, &w, &h);
        x11_window_size(win_, w, h);
    }

    // A full-screen request that the system does not grant (X11 with no window
    // manager) leaves the window at its old size while SDL records the display's size,
    // and SDL then clamps the pointer to that record. Once the two have differed for
    // half a second the request is taken back and the window itself is laid over the
    // display, so SDL's record and the window agree again.
    void follow_refused_fullscreen(int& w, int& h) {
        int sw = 0, sh = 0;
        SDL_GetWindowSize(win_, &sw, &sh);
        const bool full = (SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (!full || (sw == w && sh == h)) {
            refused_since_ = -1;
            return;
        }
        const double now = seconds();
        if (refused_since_ < 0) refused_since_ = now;
        if (now - refused_since_ < 0.5) return;
        refused_since_ = -1;
        SDL_Rect r;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(win_), &r) != 0) return;
        SDL_SetWindowFullscreen(win_, 0);
        SDL_SetWindowPosition(win_, r.x, r.y);
        SDL_SetWindowSize(win_, r.w, r.h);
        filling_display_ = true;
        window_size(w, h);
    }

    void set_icon(const std::string& path) {
        std::string err;
        rgba_image img = read_png_file(path, &err);
        if (image_empty(img)) {
            std::fprintf(stderr, "window icon %s: %s\n", path.c_str(), err.c_str());
            return;
        }
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32,
                                                               img.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!icon) return;
        SDL_SetWindowIcon(win_, icon);
        SDL_FreeSurface(icon);
    }

    SDL_Window* win_ = nullptr;
    int windowed_w_ = 0, windowed_h_ = 0;
    double refused_since_ = -1;
    bool filling_display_ = false;
    SDL_GLContext ctx_ = nullptr;
    bool vsync_ = false;
    bool can_wait_ = true;
    // SDL's wait for events goes on through a signal: a thread watches for the quit
    // signal and wakes it with a quit event.
    std::thread waker_;
    int stop_[2] = {-1, -1};

    void start_waker() {
        const int fd = quit_signal_fd();
        if (fd < 0 || waker_.joinable() || pipe(stop_) != 0) return;
        waker_ = std::thread([fd, stop = stop_[0]] {
            pollfd p[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
            while (::poll(p, 2, -1) < 0 && errno == EINTR) {
            }
            if (p[0].revents) {
                SDL_Event e = {};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            }
        });
    }
    void stop_waker() {
        if (!waker_.joinable()) return;
        const char b = 's';
        [[maybe_unused]] const ssize_t n = write(stop_[1], &b, 1);
        waker_.join();
        for (int& f : stop_) close(f), f = -1;
    }
};

}  // namespace

// Only constructs the object; SDL is not started until open().
std::unique_ptr<window_backend> make_window_backend() { return std::make_unique<sdl_backend>(); }

}  // namespace vt
