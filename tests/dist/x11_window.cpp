// A stand-in for the window manager in the desktop tests, on an X server with none:
//   x11_window close NAME   asks the top-level window titled NAME to close, as a
//                           window manager's close button does (WM_DELETE_WINDOW)
//   x11_window icon NAME    prints the size of the window's icon ("256x256"), or "none"
// Exits 1 when no such window exists (yet).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

Window find_window(Display* d, Window w, const std::string& name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        const bool match = name == title;
        XFree(title);
        if (match) return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) found = find_window(d, children[i], name);
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "close") != 0 && std::strcmp(argv[1], "icon") != 0)) {
        std::fprintf(stderr, "usage: x11_window close|icon NAME\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x11_window: no X display\n");
        return 2;
    }
    const Window w = find_window(d, DefaultRootWindow(d), argv[2]);
    if (!w) {
        XCloseDisplay(d);
        return 1;
    }
    if (std::strcmp(argv[1], "close") == 0) {
        XEvent e = {};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
        XSync(d, False);
    } else {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom icon = XInternAtom(d, "_NET_WM_ICON", False);
        if (XGetWindowProperty(d, w, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
                Success &&
            data && items == 2) {
            const long* v = reinterpret_cast<const long*>(data);
            std::printf("%ldx%ld\n", v[0], v[1]);
        } else {
            std::printf("none\n");
        }
        if (data) XFree(data);
    }
    XCloseDisplay(d);
    return 0;
}
