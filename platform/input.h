// Pointer and keyboard input, polled. Positions are in logical window units
// (origin at the window's centre, y up).
//
// The pointer is the left mouse button on desktop and in the browser, and touch
// number 1 on phones (is_mobile): further fingers are ignored until the first
// one is lifted. The phone layout run on a desktop takes the mouse as well (a
// phone has none; the mouse events a phone makes of its touches are dropped by
// the window). The functions keep no state between readers: every widget that
// tests pointer_pressed() in a frame sees the same press.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/math.h"

namespace vt {

vec2 pointer_position();
vec2 pointer_delta();     // movement since the last frame
bool pointer_pressed();   // went down this frame
bool pointer_released();  // went up this frame
bool pointer_down();      // is held

// Key codes: lower-case ASCII for letters and digits, and these.
namespace keys {
constexpr int backspace = 8, tab = 9, enter = 13, escape = 27, space = 32, del = 127;
constexpr int left = 0x1001, right = 0x1002, up = 0x1003, down = 0x1004;
constexpr int f1 = 0x1011;  // f1 + n − 1 for Fn, up to F12
constexpr int shift = 0x1021, ctrl = 0x1022, alt = 0x1023;
constexpr int page_up = 0x1031, page_down = 0x1032, home = 0x1033, end = 0x1034;
}  // namespace keys

bool key_pressed(int key);  // went down this frame
bool key_down(int key);     // is held

// ---- The frame's input record, built by the platform from its events.
// Pointer events name a touch finger (touch = true) or the mouse.
class input_tracker {
public:
    // Start of a frame: clears the per-frame flags.
    void begin_frame();
    void pointer_move(vec2 pos, bool touch, long finger = 0);
    void pointer_button(vec2 pos, bool down, bool touch, long finger = 0);
    void key(int code, bool down);
    // Phones read touches (and a mouse, where there is one); elsewhere the mouse only.
    bool mobile = false;

    vec2 position{0.0f}, delta{0.0f};
    bool pressed = false, released = false, down = false;
    std::set<int> keys_pressed, keys_down;

private:
    vec2 frame_start_{0.0f};
    bool have_finger_ = false;
    long finger_ = 0;
};
// The tracker that the pointer and key functions read.
input_tracker& input();

// ---- Scripted input for tests and demos: events delivered on given frames
// (frame numbers as frame_number() counts them), after the real events.
class input_script {
public:
    input_script& move(long frame, vec2 pos);
    input_script& press(long frame, vec2 pos);
    input_script& release(long frame, vec2 pos);
    input_script& key(long frame, int code);        // down this frame, up the next
    input_script& call(long frame, std::function<void()> f);
    // Feeds this frame's events into the tracker (platform layer).
    void feed(long frame, input_tracker& t);

private:
    std::multimap<long, std::function<void(input_tracker&)>> events_;
};
void set_input_script(std::shared_ptr<input_script> s);
std::shared_ptr<input_script> current_input_script();

}  // namespace vt
