#include "platform/input.h"

namespace vt {

namespace {
input_tracker g_input;
std::shared_ptr<input_script> g_script;
}  // namespace

input_tracker& input() { return g_input; }

vec2 pointer_position() { return g_input.position; }
vec2 pointer_delta() { return g_input.delta; }
bool pointer_pressed() { return g_input.pressed; }
bool pointer_released() { return g_input.released; }
bool pointer_down() { return g_input.down; }
bool key_pressed(int key) { return g_input.keys_pressed.count(key) != 0; }
bool key_down(int key) { return g_input.keys_down.count(key) != 0; }

void input_tracker::begin_frame() {
    pressed = released = false;
    keys_pressed.clear();
    frame_start_ = position;
    delta = vec2(0.0f);
}

void input_tracker::pointer_move(vec2 pos, bool touch, long finger) {
    if (touch && !mobile) return;
    if (touch && (!have_finger_ || finger != finger_)) return;
    position = pos;
    delta = position - frame_start_;
}

void input_tracker::pointer_button(vec2 pos, bool is_down, bool touch, long finger) {
    if (touch && !mobile) return;
    if (touch) {
        if (is_down) {
            if (have_finger_) return;  // a second finger: ignored
            have_finger_ = true;
            finger_ = finger;
        } else {
            if (!have_finger_ || finger != finger_) return;
            have_finger_ = false;
        }
    }
    // A press that starts somewhere new does not count as movement.
    if (is_down && !down) frame_start_ = frame_start_ + (pos - position);
    position = pos;
    delta = position - frame_start_;
    if (is_down && !down) pressed = true;
    if (!is_down && down) released = true;
    down = is_down;
}

void input_tracker::key(int code, bool is_down) {
    if (is_down) {
        // A repeated down event for a key already held does not count as a new press.
        if (!keys_down.count(code)) keys_pressed.insert(code);
        keys_down.insert(code);
    } else {
        keys_down.erase(code);
    }
}

input_script& input_script::move(long frame, vec2 pos) {
    events_.emplace(frame, [pos](input_tracker& t) { t.pointer_move(pos, t.mobile, 1); });
    return *this;
}
input_script& input_script::press(long frame, vec2 pos) {
    events_.emplace(frame, [pos](input_tracker& t) {
        // With mobile set, this move is ignored while no finger is held, and the button event
        // below sets the position.
        t.pointer_move(pos, t.mobile, 1);
        t.pointer_button(pos, true, t.mobile, 1);
    });
    return *this;
}
input_script& input_script::release(long frame, vec2 pos) {
    events_.emplace(frame, [pos](input_tracker& t) {
        t.pointer_move(pos, t.mobile, 1);
        t.pointer_button(pos, false, t.mobile, 1);
    });
    return *this;
}
input_script& input_script::key(long frame, int code) {
    events_.emplace(frame, [code](input_tracker& t) { t.key(code, true); });
    events_.emplace(frame + 1, [code](input_tracker& t) { t.key(code, false); });
    return *this;
}
input_script& input_script::call(long frame, std::function<void()> f) {
    events_.emplace(frame, [f](input_tracker&) { f(); });
    return *this;
}
void input_script::feed(long frame, input_tracker& t) {
    // A multimap keeps equal keys in insertion order, so the events of one frame run in the order
    // they were added. Events under a frame number that is never fed do not run.
    auto range = events_.equal_range(frame);
    for (auto it = range.first; it != range.second; ++it) it->second(t);
}

void set_input_script(std::shared_ptr<input_script> s) { g_script = std::move(s); }
std::shared_ptr<input_script> current_input_script() { return g_script; }

}  // namespace vt

