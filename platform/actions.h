// Actions: work that a node does over frames. Actions sit in named slots of a
// node (node::run / node::run_late, platform/scene.h); every frame the window
// steps the ordinary actions of every node in its scene, then the late ones.
// An action that finishes leaves its slot.
//
//   root->run("music", series({delay(3.0), call([] { start_music(); })}));
//   panel->run("exit", tween(0.2, &slide->position.x, 0.0f, ease::cubic_out));
//   gs.main_scene->run_late("update", every_frame([&](double dt) { game_update(dt); }));
//
// Tweens that write through a pointer must only point into the node that runs
// them (or something that outlives it): the action dies with its node.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"

namespace vt {

class action {
public:
    virtual ~action() = default;
    // Advances by dt seconds. Returns a negative number while running; when the
    // action finishes, the part of dt it did not use (>= 0), which a series hands
    // to the next action.
    virtual double update(double dt) = 0;
    // Back to the state before the first update (for repeat).
    virtual void reset() {}
    // Seconds until the action next needs a frame: 0 while it changes something on
    // every frame (the default), the time left while it only waits, `rest_forever`
    // while only input (or another action) can give it something to do. The frame
    // loop draws nothing and sleeps while every action rests.
    virtual double rest() const { return 0; }
    // False for actions that never change the picture (sound): a frame that only
    // they need runs their step but draws nothing.
    virtual bool draws() const { return true; }
};
inline constexpr double rest_forever = 1e30;
using action_ptr = std::shared_ptr<action>;

// The current frame: seconds since the previous frame, seconds since the frame
// loop started (at this frame's start), and the frame's number (from 1).
double frame_dt();
double frame_time();
long frame_number();

// ---- Easing curves over t in 0..1
enum class ease { linear, cubic_in, cubic_out, cubic_in_out, hyperbola };
// hyperbola(t) = t / (1 − t): 0 at 0, rising ever faster, unbounded towards 1
// (values at t >= 1 are capped at 1e6).
double apply_ease(ease e, double t);

// ---- Building blocks
// Calls f once (instantly) and finishes.
action_ptr call(std::function<void()> f);
// Waits `seconds`.
action_ptr delay(double seconds);
// Calls f(dt) every frame, never finishes (stop it by its slot).
action_ptr every_frame(std::function<void(double dt)> f);
// Like every_frame, for work that only answers input or follows what other actions
// do: it needs no frame of its own, so the loop may rest while it runs.
action_ptr on_input(std::function<void(double dt)> f);
// Like on_input, but f returns true while it still moves something by itself (a
// coasting scroll, a running animation), which keeps the frames coming.
action_ptr on_input_moving(std::function<bool(double dt)> f);
// Calls step(dt) on every frame it gets, never finishes; `rest()` answers how long it
// can go without a frame (as action::rest). It is asked after the frame's other actions
// ran, so it sees what they changed: a pass that waits asks for its next change only.
action_ptr paced(std::function<void(double dt)> step, std::function<double()> rest);
// A resumable step function: f(dt) is called every frame until it returns true.
action_ptr step_action(std::function<bool(double dt)> f);
// Runs the actions one after another, handing on left-over time.
action_ptr series(std::vector<action_ptr> actions);
// Runs the actions together; finishes when all have.
action_ptr parallel(std::vector<action_ptr> actions);
// Runs `a` `times` times (reset between runs); times < 0 repeats for ever.
action_ptr repeat(action_ptr a, int times);
action_ptr forever(action_ptr a);

// A tween: over `seconds`, calls apply(eased u) with u going from 0 to 1 (the
// last call gets exactly apply_ease(e, 1)). `on_start`, when given, is called
// just before the first apply of each run (after a reset too).
action_ptr tween(double seconds, std::function<void(double u)> apply, ease e = ease::linear,
                 std::function<void()> on_start = nullptr);

// Tweens a value from `from` to `to`, handing each step's value to `set`.
template <class T>
action_ptr tween(double seconds, T from, T to, std::function<void(const T&)> set, ease e = ease::linear) {
    return tween(
        seconds, [from, to, set](double u) { set(from + (to - from) * static_cast<float>(u)); }, e);
}

// Tweens the field at `field` from the value it holds when the tween starts to `to`.
template <class T>
action_ptr tween(double seconds, T* field, T to, ease e = ease::linear) {
    auto from = std::make_shared<T>();
    return tween(
        seconds, [field, to, from](double u) { *field = *from + (to - *from) * static_cast<float>(u); }, e,
        [field, from] { *from = *field; });
}

// For the frame loop: sets the frame clock (platform layer and tests).
void set_frame_clock(double dt, double time, long number);

}  // namespace vt
