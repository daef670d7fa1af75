// The level grid: square images of one texture in three columns, scrolled by
// drag, flick or the two arrow zones of the strip at its right edge, with locked
// entries shown as grey silhouettes and solved ones under a completion image. A
// tap (a release close to its press with no speed) on a selectable entry selects
// it. Entries count from 1 in reading order.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/atlas.h"
#include "platform/math.h"
#include "platform/quad_buffer.h"
#include "platform/scene.h"

namespace vt {

// The grid's scrolling and tapping, free of drawing: fed one frame at a time.
class level_grid_scroll {
public:
    level_grid_scroll(float x1, float y1, float x2, float y2, int entries, int focus);

    struct frame_input {
        vec2 pos{0.0f};
        vec2 delta{0.0f};
        bool pressed = false, released = false, down = false;
        double dt = 0.0;
        double now = 0.0;
    };
    struct frame_result {
        int tapped = 0;        // entry under a tap (1..n), else 0; selectability is the caller's
        bool click = false;    // a scroll click sounds this frame
    };
    frame_result step(const frame_input& in);

    float y() const { return y_; }
    float min_y() const { return min_y_; }
    float max_y() const { return max_y_; }
    bool scrolling() const { return scrolling_; }
    float cell() const { return c_; }
    float top() const { return y2_; }
    float bottom() const { return y1_; }  // raised to the last row when the grid is short
    int rows() const { return rows_; }
    double velocity() const { return vel_; }
    bool coasting() const { return coast_.has_value(); }
    bool dragging() const { return drag_.has_value(); }
    // Units per second, upwards, over the last five frames.
    double average_velocity() const;
    // Pointer movement is still among those frames: a release now would be read as
    // a flick, so the frames must keep coming until it has passed out of them.
    bool settling() const;

private:
    float clamp_y(float v) const;
    float x1_, y1_, x2_, y2_, w_, c_;
    int n_, rows_;
    bool scrolling_;
    float min_y_, max_y_, y_;
    struct drag_state {
        vec2 press;
        float y_at_press;
    };
    std::optional<drag_state> drag_;
    std::optional<double> coast_;
    double vel_ = 0.0;
    std::deque<std::pair<double, double>> window_;  // (movement, frame time)
    double last_click_ = -1e9;
    float last_sound_y_ = 0.0f;
};

class level_grid_node : public node {
public:
    std::shared_ptr<level_grid_scroll> scroll;
    std::shared_ptr<translate_node> scroll_node;
    quad_buffer_ptr quads;
    int entries = 0;
};

// Builds the grid over (x1, y1)-(x2, y2) and returns its node: the scroll node
// and, when the list is taller than the rectangle, the two arrows. `is_unlocked`
// and `is_complete` are asked once per entry here (tints and overlays), and
// `is_unlocked` again at each tap.
std::shared_ptr<level_grid_node> make_level_select(texture_ptr texture, const std::vector<sprite_record>& sprites,
                                                   const sprite_record& complete_sprite,
                                                   std::function<bool(int)> is_complete,
                                                   std::function<bool(int)> is_unlocked,
                                                   std::function<void(int)> onselect, float x1, float y1, float x2,
                                                   float y2, int focus = 1);

}  // namespace vt
