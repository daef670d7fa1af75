#include "menus/level_select.h"

#include <algorithm>
#include <cmath>

#include "board/palette.h"
#include "board/view/shaders.h"
#include "game/sound.h"
#include "platform/sprites.h"
#include "platform/actions.h"
#include "platform/input.h"

namespace vt {

namespace {
constexpr int columns = 3;
constexpr float strip_width = 50.0f;     // the scroll strip at the right edge
constexpr float cell_margin = 10.0f;     // empty space inside every side of a cell
constexpr float arrow_zone = 100.0f;     // the strip's pressable ends
constexpr double arrow_speed = 800.0;    // units per second while an arrow zone is held
constexpr double friction = 5000.0;      // loss of speed per second while coasting
constexpr double flick_speed = 100.0;    // below it a release does not coast
constexpr float tap_travel = 10.0f;      // a release closer than this to its press may be a tap
constexpr std::size_t velocity_frames = 5;
constexpr double half_turn = 3.14159265358979323846;
}  // namespace

level_grid_scroll::level_grid_scroll(float x1, float y1, float x2, float y2, int entries, int focus)
    : x1_(x1), y1_(y1), x2_(x2), y2_(y2), n_(std::max(0, entries)) {
    w_ = x2_ - x1_ - strip_width;
    c_ = w_ / columns;
    // Rounds up, so 10 entries take (10 + 2) / 3 = 4 rows.
    rows_ = (n_ + columns - 1) / columns;
    const float h = y2_ - y1_;
    scrolling_ = !(rows_ * c_ < h);
    // Raising the bottom edge keeps a press below the last row from starting a drag. With no
    // entries the two edges meet and no press counts.
    if (!scrolling_) y1_ = y2_ - rows_ * c_;
    // y_ is the y of row 1's top edge, and a larger value moves the grid up. For y1_ = -150, y2_ =
    // 100 and 4 rows of 100, the range is 100 (first row at the top) to 250 (last row at the
    // bottom).
    min_y_ = y2_;
    max_y_ = scrolling_ ? y2_ + rows_ * c_ - h : y2_;
    const int f = std::max(1, focus);
    const int focus_row = std::max(1, std::min(rows_, (f - 1) / columns + 1));
    // Puts the top of the focus row at y = 0 where the range allows it. In a range of 100 to 250
    // with cells of 100, row 3 gives 200, while row 4 gives 300 and is held at 250.
    y_ = clamp_y((focus_row - 1) * c_);
    last_sound_y_ = y_;
}

float level_grid_scroll::clamp_y(float v) const { return std::min(max_y_, std::max(min_y_, v)); }

// Divides the whole movement by the whole time, so long frames weigh more than short ones: 10
// units in 0.01 s and none in 0.03 s give 250. The result is 0 when no time has passed.
double level_grid_scroll::average_velocity() const {
    double moved = 0, time = 0;
    for (auto& [m, t] : window_) {
        moved += m;
        time += t;
    }
    return time > 0 ? moved / time : 0.0;
}

bool level_grid_scroll::settling() const {
    return std::any_of(window_.begin(), window_.end(), [](const auto& f) { return f.first != 0.0; });
}

level_grid_scroll::frame_result level_grid_scroll::step(const frame_input& in) {
    frame_result out;
    // Recorded before the release is handled, so the movement of the releasing frame counts
    // towards the flick speed.
    window_.emplace_back(in.delta.y, in.dt);
    while (window_.size() > velocity_frames) window_.pop_front();
    const vec2 p = in.pos;

    // 1. The arrow zones of the strip.
    if (scrolling_ && in.down && p.y > y1_ && p.y < y2_ && p.x > x2_ - strip_width) {
        // Each held frame restarts the coasting from the shown offset at full arrow speed. Once
        // let go, friction uses up the speed within about 800 * 800 / (2 * 5000) = 64 units.
        if (p.y < y1_ + arrow_zone) {
            vel_ = arrow_speed;
            coast_ = y_;
        } else if (p.y > y2_ - arrow_zone) {
            vel_ = -arrow_speed;
            coast_ = y_;
        }
    }

    // 2. Press, release or drag.
    if (in.pressed) {
        if (p.y > y1_ && p.y < y2_ && p.x > x1_ && p.x < x1_ + w_) drag_ = drag_state{p, y_};
        // A press anywhere halts a coasting grid, not just one that starts a drag.
        coast_.reset();
        last_click_ = in.now;
    }
    // A release may come in the very frame of its press (a quick click): it is still a tap.
    if (in.released && drag_) {
        vel_ = average_velocity();
        // A zero here does two jobs: it keeps the grid from coasting, and the tap test below asks
        // for it.
        if (std::abs(vel_) < flick_speed) vel_ = 0.0;
        const vec2 d = p - drag_->press;
        if (std::sqrt(d.x * d.x + d.y * d.y) < tap_travel && vel_ == 0.0) {
            // Row and column count from 1. With x1_ = 0, w_ = 300, y_ = 100 and cells of 100, a
            // tap at (150, -50) gives column ceil(1.5) = 2 and row ceil(1.5) = 2, so entry 5.
            int col = static_cast<int>(std::ceil((p.x - x1_) / w_ * columns));
            col = std::min(columns, std::max(1, col));
            const int row = static_cast<int>(std::ceil((y_ - p.y) / c_));
            const int k = (row - 1) * columns + col;
            // The last row may be partly empty, so a tap there can give a number above n_.
            if (row >= 1 && k >= 1 && k <= n_) out.tapped = k;
        }
        coast_ = drag_->y_at_press + (p.y - drag_->press.y);
        drag_.reset();
    } else if (!in.pressed && in.down && drag_) {
        y_ = clamp_y(drag_->y_at_press + (p.y - drag_->press.y));
    }

    // 3. Coasting: only the shown offset is held in range, not the coasting position.
    if (coast_) {
        // Friction works against the sign of vel_, so each direction has its own branch, and
        // crossing zero ends the coasting. At 60 frames per second a flick of 1000 loses about 83
        // per frame and lasts about 12 frames.
        if (vel_ > 1.0) {
            *coast_ += vel_ * in.dt;
            y_ = clamp_y(static_cast<float>(*coast_));
            vel_ -= friction * in.dt;
            if (vel_ < 0.0) {
                vel_ = 0.0;
                coast_.reset();
            }
        } else if (vel_ < -1.0) {
            *coast_ += vel_ * in.dt;
            y_ = clamp_y(static_cast<float>(*coast_));
            vel_ += friction * in.dt;
            if (vel_ > 0.0) {
                vel_ = 0.0;
                coast_.reset();
            }
        }
    }

    // 4. Scroll clicks, spaced by speed.
    const double speed = (drag_ && in.down) ? std::abs(average_velocity()) : std::abs(vel_);
    if (speed > flick_speed) {
        // At 200 units per second clicks are at least 0.1 s apart; from 400 upwards the floor of
        // 0.05 s holds. A grid resting against the end of its range makes no sound, because y_ no
        // longer changes.
        if (y_ != last_sound_y_ && in.now - last_click_ > std::max(0.05, 20.0 / speed)) {
            out.click = true;
            last_click_ = in.now;
        }
        last_sound_y_ = y_;
    }
    return out;
}

std::shared_ptr<level_grid_node> make_level_select(texture_ptr texture, const std::vector<sprite_record>& sprites_in,
                                                   const sprite_record& complete_sprite,
                                                   std::function<bool(int)> is_complete,
                                                   std::function<bool(int)> is_unlocked,
                                                   std::function<void(int)> onselect, float x1, float y1, float x2,
                                                   float y2, int focus) {
    auto grid = std::make_shared<level_grid_node>();
    const int n = static_cast<int>(sprites_in.size());
    grid->entries = n;
    grid->scroll = std::make_shared<level_grid_scroll>(x1, y1, x2, y2, n, focus);
    const float c = grid->scroll->cell();

    auto quads = make_quad_buffer({{"vert", 2}, {"uv", 2}, {"tint", 4}}, n * 2);
    const color3 grey = colors().tile_colors[9];
    const float lock_tint[4] = {0.9f * grey[0], 0.9f * grey[1], 0.9f * grey[2], 1.0f};
    const float no_tint[4] = {0, 0, 0, 0};
    const int vert = quads->attribute("vert"), uv = quads->attribute("uv"), tint = quads->attribute("tint");
    auto add = [&](float qx1, float qy1, float qx2, float qy2, const sprite_record& s, const float* t) {
        int q = quads->add_quad();
        // top-left, bottom-left, bottom-right, top-right
        const float v[] = {qx1, qy2, qx1, qy1, qx2, qy1, qx2, qy2};
        const float u[] = {s.s1, s.t2, s.s1, s.t1, s.s2, s.t1, s.s2, s.t2};
        quads->set_quad_corners(q, vert, v);
        quads->set_quad_corners(q, uv, u);
        quads->set_quad(q, tint, t);
    };
    for (int k = 1; k <= n; ++k) {
        const int i = (k - 1) / 3 + 1, j = (k - 1) % 3 + 1;
        const float qx1 = x1 + (j - 1) * c + cell_margin, qx2 = x1 + j * c - cell_margin;
        const float qy2 = -(i - 1) * c - cell_margin, qy1 = -i * c + cell_margin;
        const bool unlocked = is_unlocked ? is_unlocked(k) : true;
        add(qx1, qy1, qx2, qy2, sprites_in[k - 1], unlocked ? no_tint : lock_tint);
        if (is_complete && is_complete(k)) add(qx1, qy1, qx2, qy2, complete_sprite, no_tint);
    }
    grid->quads = quads;

    auto draw = make_blend(blend_mode::premult,
                           make_program_node(shader("level_select"), make_bind({{"tex", texture}}, quads)));
    grid->scroll_node = make_translate(0.0f, grid->scroll->y(), 0.0f, draw);
    grid->append(grid->scroll_node);

    if (grid->scroll->scrolling()) {
        if (const sprite_record* back = vt::sprites().find("ui_back")) {
            grid->append(make_translate(x2 - 30, y2 - 30, 0.0f,
                                        make_rotate(static_cast<float>(270.0 * half_turn / 180.0), vec3(0, 0, 1),
                                                    make_scale(0.5f, make_sprite(*back)))));
            grid->append(make_translate(x2 - 30, y1 + 30, 0.0f,
                                        make_rotate(static_cast<float>(90.0 * half_turn / 180.0), vec3(0, 0, 1),
                                                    make_scale(0.5f, make_sprite(*back)))));
        }
    }

    std::weak_ptr<level_grid_node> weak = grid;
    grid->run("scroll", on_input_moving([weak, is_unlocked, onselect](double dt) {
                  auto g = weak.lock();
                  if (!g) return false;
                  level_grid_scroll::frame_input in;
                  in.pos = pointer_position();
                  in.delta = pointer_delta();
                  in.pressed = pointer_pressed();
                  in.released = pointer_released();
                  in.down = pointer_down();
                  in.dt = dt;
                  in.now = frame_time();
                  auto r = g->scroll->step(in);
                  g->scroll_node->position.y = g->scroll->y();
                  if (r.click) play_scrollclick();
                  if (r.tapped > 0 && (!is_unlocked || is_unlocked(r.tapped))) {
                      play_ui_pop2();
                      if (onselect) onselect(r.tapped);
                  }
                  // Held or coasting, the grid moves by itself. A pointer that just moved
                  // needs the still frames after it too, or a click that follows would
                  // find the movement in the velocity and take the tap for a flick.
                  return pointer_down() || (g->scroll->coasting() && std::abs(g->scroll->velocity()) > 1.0) ||
                         g->scroll->settling();
              }));
    return grid;
}

}  // namespace vt
