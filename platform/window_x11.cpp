#include "platform/window_x11.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace vt {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using get_attributes_fn = Status (*)(Display*, Window, XWindowAttributes*);

// The X library is the one SDL loaded for its own X11 driver; it is looked up at run
// time so that the game links no X library of its own.
get_attributes_fn get_attributes() {
    static get_attributes_fn fn = [] {
        void* lib = SDL_LoadObject("libX11.so.6");
        return lib ? reinterpret_cast<get_attributes_fn>(SDL_LoadFunction(lib, "XGetWindowAttributes")) : nullptr;
    }();
    return fn;
}

}  // namespace

bool x11_window_size(SDL_Window* window, int& w, int& h) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    get_attributes_fn fn = get_attributes();
    if (!fn) return false;
    XWindowAttributes a;
    if (!fn(info.info.x11.display, info.info.x11.window, &a) || a.width <= 0 || a.height <= 0) return false;
    w = a.width;
    h = a.height;
    return true;
}

#else

bool x11_window_size(SDL_Window*, int&, int&) { return false; }

#endif

}  // namespace vt
