// An off-screen window for tests and benchmarks: one pixel per unit, no
// multisampling, the drivers that need no display unless the environment names
// others (ctest sets them; a benchmark run by hand may not).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window.h"

namespace vt::test {

inline window_settings headless_window_settings(float width = 1264, float height = 750) {
    window_settings s;
    s.width = width;
    s.height = height;
    s.msaa_samples = 0;
    s.high_dpi = false;
    return s;
}

inline window& open_headless_window(const window_settings& s) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    return create_window(s);
}

inline window& open_headless_window(float width = 1264, float height = 750) {
    return open_headless_window(headless_window_settings(width, height));
}

// A test suite sharing one window of the given size.
template <int Width = 1264, int Height = 750>
class headless_window_test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { open_headless_window(Width, Height); }
    static void TearDownTestSuite() { destroy_window(); }
};

}  // namespace vt::test
