// The real desktop window on an X server without a window manager (run under
// xvfb-run, 1280 × 720): a full-screen request that nobody grants, the layout and the
// pointer following the size the window really has, and the mouse in the phone layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input.h"
#include "platform/window.h"

namespace vt {
namespace {

constexpr const char* title = "vt-x11-window-test";

std::string run(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

std::string window_id() {
    std::string id = run(std::string("xdotool search --name ") + title + " | head -1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

// The window's size as the X server has it.
std::pair<int, int> x_size() {
    const std::string g = run("xdotool getwindowgeometry " + window_id());
    int w = 0, h = 0;
    if (auto at = g.find("Geometry: "); at != std::string::npos) std::sscanf(g.c_str() + at + 10, "%dx%d", &w, &h);
    return {w, h};
}

// Frames over a second and a half (the window gives a request that is not granted
// half a second), then until the window's pixel size is the X server's.
void settle() {
    for (int i = 0; i < 150; ++i) {
        win().run_frames(1);
        usleep(10000);
    }
    for (int i = 0; i < 100 && x_size() != std::make_pair(win().pixel_width, win().pixel_height); ++i) {
        win().run_frames(1);
        usleep(10000);
    }
}

// The pointer's logical position after the mouse went to window pixel (x, y), and
// whether a click there pressed it.
std::pair<vec2, bool> click_at(int x, int y) {
    run("xdotool mousemove --window " + window_id() + " " + std::to_string(x) + " " + std::to_string(y) +
        " click 1");
    bool pressed = false;
    for (int i = 0; i < 30; ++i) {
        win().run_frames(1);
        pressed = pressed || pointer_pressed();
    }
    return {pointer_position(), pressed};
}

class X11Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_settings s;
        s.title = title;
        s.msaa_samples = 0;
        s.mode = window_mode::fullscreen;
        create_window(s);
    }
    static void TearDownTestSuite() { destroy_window(); }
};

TEST_F(X11Window, FullScreenNotGrantedFillsTheDisplayAndLaysOutForIt) {
    settle();
    const auto [w, h] = x_size();
    EXPECT_EQ(win().pixel_width, w);
    EXPECT_EQ(win().pixel_height, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // The logical area keeps the requested height in view and centres the origin.
    EXPECT_FLOAT_EQ(win().height, 750.0f);
    EXPECT_FLOAT_EQ(win().left, -win().right);

    // The pointer maps the window's own pixels, up to its bottom row.
    input().mobile = false;
    const auto [p, pressed] = click_at(w / 2, h - 3);
    EXPECT_TRUE(pressed);
    EXPECT_NEAR(p.x, 0.0f, 2.0f);
    EXPECT_NEAR(p.y, win().bottom + 3.0f * win().height / static_cast<float>(h), 2.0f);

    // Windowed again: the window at its first size, laid out for it.
    win().set_mode(window_mode::windowed);
    settle();
    const auto [w2, h2] = x_size();
    EXPECT_EQ(w2, 1264);
    EXPECT_EQ(h2, 750);
    EXPECT_EQ(win().pixel_width, w2);
    EXPECT_EQ(win().pixel_height, h2);
    win().set_mode(window_mode::fullscreen);
    settle();
    EXPECT_EQ(x_size(), std::make_pair(win().pixel_width, win().pixel_height));
}

TEST_F(X11Window, TheMouseIsThePointerInThePhoneLayout) {
    settle();
    input().mobile = true;
    const int w = win().pixel_width, h = win().pixel_height;
    const auto [p, pressed] = click_at(w / 4, h / 2);
    input().mobile = false;
    EXPECT_TRUE(pressed);
    EXPECT_NEAR(p.x, win().left + win().width / 4, 2.0f);
    EXPECT_NEAR(p.y, 0.0f, 2.0f);
}

}  // namespace
}  // namespace vt
