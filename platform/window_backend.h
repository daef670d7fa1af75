// The narrow interface between the window and one platform backend (desktop
// SDL2 in window_sdl.cpp, the browser's canvas in window_html.cpp). Platform layer only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

namespace vt {

struct backend_event {
    enum kind_t { pointer_move, pointer_down, pointer_up, key_down, key_up, resized, exposed, quit } kind = quit;
    float nx = 0, ny = 0;  // pointer position, 0..1 from the window's top-left corner
    bool touch = false;
    bool from_touch = false;  // a mouse event that the system made from a touch
    long finger = 0;
    int key = 0;
};

class window_backend {
public:
    virtual ~window_backend() = default;
    // Opens the window with a current GL ES 2.0 context; false with `error` on failure.
    virtual bool open(const window_settings& s, window_mode mode, std::string* error) = 0;
    virtual void poll(std::vector<backend_event>& out) = 0;
    virtual void drawable_size(int& w, int& h) = 0;
    virtual void present() = 0;
    virtual void set_mode(window_mode m) = 0;
    virtual double seconds() = 0;  // monotonic clock
    virtual void sleep(double seconds) = 0;
    // Blocks until an event is queued (left in the queue for poll) or `seconds` pass;
    // true when an event is queued. A backend that cannot block (the browser) returns
    // at once and rests after the frame instead, for the whole time asked.
    virtual bool wait_event(double seconds) = 0;
    // Seconds rested between the last frame and this one by a backend that rests
    // after its frames (0 for one that blocks in wait_event).
    virtual double rested() { return 0; }
    // True when present() waits for the display.
    virtual bool vsync() const = 0;
    // The display's refresh rate in Hz (60 when unknown).
    virtual double refresh_rate() = 0;
    // Calls `frame` once per frame until it returns false. The desktop loops here; the
    // browser returns to its event loop and calls on every animation frame.
    virtual void run_loop(const std::function<bool()>& frame) {
        while (frame()) {
        }
    }
};

std::unique_ptr<window_backend> make_window_backend();

}  // namespace vt
