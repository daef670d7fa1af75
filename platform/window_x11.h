// The size an X11 window really has. The desktop backend's own record of the size
// can be stale: with no window manager a full-screen request is not granted, yet the
// record holds the display's size. Platform layer only.
#pragma once

struct SDL_Window;

namespace vt {

// The window's size in the X server's pixels; false when the window is not an X11
// window or the X library cannot be reached.
bool x11_window_size(SDL_Window* window, int& w, int& h);

}  // namespace vt
