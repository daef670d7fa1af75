// Desktop backend: SDL2 window with an OpenGL ES 2.0 context. Works headless
// with SDL_VIDEODRIVER=offscreen.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "platform/gl_internal.h"
#include "platform/input.h"
#include "platform/window_backend.h"

namespace vt {

namespace {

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
    if (k >= SDLK_F1 && k <= SDLK_F12) return keys::f1 + int(k - SDLK_F1);
    if (k > 32 && k < 127) return int(k);
    return 0;
}

class sdl_backend : public window_backend {
public:
    ~sdl_backend() override {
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
        SDL_GL_MakeCurrent(win_, ctx_);
        // Frames follow the display; without vsync (headless) the window paces them.
        vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        if (!vsync_) SDL_GL_SetSwapInterval(0);
        gl::set_context_ready(true);
        return true;
    }

    void poll(std::vector<backend_event>& out) override {
        SDL_Event e;
        int ww = 1, wh = 1;
        SDL_GetWindowSize(win_, &ww, &wh);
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
                    }
                    break;
                case SDL_MOUSEMOTION:
                    b.kind = backend_event::pointer_move;
                    norm(b, float(e.motion.x), float(e.motion.y));
                    out.push_back(b);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    b.kind = e.type == SDL_MOUSEBUTTONDOWN ? backend_event::pointer_down : backend_event::pointer_up;
                    norm(b, float(e.button.x), float(e.button.y));
                    out.push_back(b);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION:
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

    void drawable_size(int& w, int& h) override { SDL_GL_GetDrawableSize(win_, &w, &h); }
    void present() override { SDL_GL_SwapWindow(win_); }
    void set_mode(window_mode m) override {
        SDL_SetWindowFullscreen(win_, m == window_mode::fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    void sleep(double s) override {
        if (s > 0) SDL_Delay(Uint32(s * 1000));
    }
    void wait_event(double s) override {
        if (s <= 0) return;
        SDL_WaitEventTimeout(nullptr, int(std::min(s, 3600.0) * 1000.0 + 0.5));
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
    SDL_Window* win_ = nullptr;
    SDL_GLContext ctx_ = nullptr;
    bool vsync_ = false;
};

}  // namespace

std::unique_ptr<window_backend> make_window_backend() { return std::make_unique<sdl_backend>(); }

}  // namespace vt
