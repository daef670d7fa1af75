#include "menus/accordion.h"

#include <algorithm>
#include <cmath>

#include "board/view/shaders.h"
#include "board/view/tile_textures.h"
#include "game/global_state.h"
#include "game/sound.h"
#include "localisation/localisation.h"
#include "platform/sprites.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/window.h"

namespace vt {

namespace {
constexpr double change_rate = 8.0;  // a change of open item takes 1/8 s
}  // namespace

// Rows stack downward from y2. With five items between -335 and 335 the content height is 670 -
// 300 = 370, so opening item 2 gives it 275 to -155 and item 5 ends at -335. With open 0 the rows
// are headers alone and end at 35.
std::vector<item_bounds> accordion_layout::bounds(int open) const {
    std::vector<item_bounds> out;
    float t = y2;
    for (int i = 1; i <= count; ++i) {
        float h = header + (i == open ? content_height() : 0.0f);
        out.push_back({t, t - h});
        t -= h;
    }
    return out;
}

int accordion_layout::hit(const std::vector<item_bounds>& b, float x1, float y1, float x2, float y2, vec2 p) {
    if (!(p.x > x1 && p.x < x2 && p.y > y1 && p.y < y2)) return 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // An edge shared by two rows belongs to the lower one, as b is excluded and t included.
        if (b[i].b < p.y && p.y <= b[i].t) return static_cast<int>(i) + 1;
    }
    return 0;
}

accordion_layout accordion_geometry(int item_count) {
    accordion_layout l;
    l.x2 = win().right - 20;
    l.x1 = l.x2 - 360;
    l.y1 = is_mobile ? -305.0f : -335.0f;
    l.y2 = is_mobile ? 305.0f : 335.0f;
    l.count = item_count;
    return l;
}

// For channels between 0 and 1 the power darkens: 0.25 becomes 0.125.
vec4 shadow_tint() {
    const color3 bg = colors().bg_color;
    return vec4(std::pow(bg[0], 1.5f), std::pow(bg[1], 1.5f), std::pow(bg[2], 1.5f), 1.0f);
}

quad_buffer_ptr make_shadow_quads(const sprite_record& edge, const sprite_record& corner, float x1, float y1,
                                  float x2, float y2) {
    // Quads are about half an edge sprite wide. The counts round up and the steps shrink to fit: a
    // 41-wide sprite along 360 units gives ceil(360 / 20.5) = 18 quads of 20 units.
    const float w = edge.width * 0.5f;
    const float o = 5.0f;
    const int n = std::max(1, static_cast<int>(std::ceil((y2 - y1) / w)));
    const int m = std::max(1, static_cast<int>(std::ceil((x2 - x1) / w)));
    const float dy = (y2 - y1) / n, dx = (x2 - x1) / m;
    // The bottom row has m quads and the right column n - 1, because they share the lower right
    // corner.
    auto q = make_quad_buffer({{"vert", 2}, {"uv", 2}}, n + m - 1);
    const int vert = q->attribute("vert"), uv = q->attribute("uv");
    // Corners in the order top-left, bottom-left, bottom-right, top-right.
    auto add = [&](float qx1, float qy1, float qx2, float qy2, std::array<float, 8> tex) {
        int i = q->add_quad();
        const float v[] = {qx1, qy2, qx1, qy1, qx2, qy1, qx2, qy2};
        q->set_quad_corners(i, vert, v);
        q->set_quad_corners(i, uv, tex.data());
    };
    // Bottom row, shifted 5 units right and down. The texture's s axis points down, away from the
    // panel, and the two end corners mirror t so that t2 lies at the outer end.
    for (int k = 1; k <= m; ++k) {
        const float qx1 = x1 + o + (k - 1) * dx, qx2 = x1 + o + k * dx;
        const float qy1 = y1 - o, qy2 = y1 - o + dy;
        if (k == 1) {
            const sprite_record& s = corner;
            add(qx1, qy1, qx2, qy2, {s.s1, s.t2, s.s2, s.t2, s.s2, s.t1, s.s1, s.t1});
        } else if (k == m) {
            const sprite_record& s = corner;
            add(qx1, qy1, qx2, qy2, {s.s1, s.t1, s.s2, s.t1, s.s2, s.t2, s.s1, s.t2});
        } else {
            const sprite_record& s = edge;
            add(qx1, qy1, qx2, qy2, {s.s1, s.t1, s.s2, s.t1, s.s2, s.t2, s.s1, s.t2});
        }
    }
    // Right column, starting at 2 because the bottom row already drew the lowest cell. Here s
    // points right, and the topmost quad takes the corner sprite.
    for (int i = 2; i <= n; ++i) {
        const float qx1 = x2 + o - dx, qx2 = x2 + o;
        const float qy1 = y1 - o + (i - 1) * dy, qy2 = y1 - o + i * dy;
        const sprite_record& s = (i == n) ? corner : edge;
        add(qx1, qy1, qx2, qy2, {s.s1, s.t2, s.s1, s.t1, s.s2, s.t1, s.s2, s.t2});
    }
    return q;
}

node_ptr make_shadow(float x1, float y1, float x2, float y2) {
    const sprite_atlas& atlas = sprites();
    const sprite_record* edge = atlas.find("menu_shadow_edge");
    const sprite_record* corner = atlas.find("menu_shadow_corner");
    // An empty group lets the caller append the result without a check.
    if (!edge || !corner) return make_group();
    auto quads = make_shadow_quads(*edge, *corner, x1, y1, x2, y2);
    return make_program_node(shader("menu_shadow"),
                             make_bind({{"tex", atlas.texture}, {"color", shadow_tint()}}, quads));
}

void accordion_node::build(std::vector<menu_item> items, int open_item) {
    items_ = std::move(items);
    layout_ = accordion_geometry(static_cast<int>(items_.size()));
    open_ = open_item;
    bounds_ = target_ = layout_.bounds(open_);

    auto group = make_group();
    group->append(make_shadow(layout_.x1, layout_.y1, layout_.x2, layout_.y2));

    panels_ = make_quad_buffer({{"vert", 3}, {"color", 3}, {"uv", 2}}, static_cast<int>(items_.size()));
    const window& w = win();
    texture_ptr grain = bg_tex();
    const float S = (layout_.x2 - layout_.x1) / w.width * float(w.pixel_width) / float(std::max(1, grain->width()));
    const float T = (layout_.y2 - layout_.y1) / w.height * float(w.pixel_height) / float(std::max(1, grain->height()));
    const int uv = panels_->attribute("uv"), col = panels_->attribute("color");
    for (const auto& item : items_) {
        int q = panels_->add_quad();
        const float tex[] = {0, T, 0, 0, S, 0, S, T};
        panels_->set_quad_corners(q, uv, tex);
        const float c[] = {item.color[0], item.color[1], item.color[2]};
        panels_->set_quad(q, col, c);
    }
    group->append(make_program_node(shader("menu"), make_bind({{"tex", grain}}, panels_)));

    auto labels = group->append(make_group());
    for (const auto& item : items_) {
        const label_fit& fit = accordion_label_fit;
        auto text = make_text(font(fit.face), item.label, vec4(1.0f), halign::left, valign::top);
        auto label = make_translate(layout_.x1 + 10, 0.0f, 0.0f, fit_text(text, fit.scale, fit.max_width));
        label_nodes_.push_back(label);
        labels->append(label);
    }
    content_holder_ = group->append(make_group());
    place(bounds_);
    append(make_depth_test(depth_func::always, false, group));
    set_content();

    std::weak_ptr<accordion_node> weak = std::static_pointer_cast<accordion_node>(shared_from_this());
    run("input", on_input([weak](double) {
            auto self = weak.lock();
            if (self && pointer_pressed()) self->press(pointer_position());
        }));
}

void accordion_node::place(const std::vector<item_bounds>& b) {
    const int vert = panels_->attribute("vert");
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float x1 = layout_.x1, x2 = layout_.x2, t = b[i].t, bt = b[i].b;
        const float v[] = {x1, t, 0, x1, bt, 0, x2, bt, 0, x2, t, 0};
        panels_->set_quad_corners(static_cast<int>(i), vert, v);
        label_nodes_[i]->position.y = t - 6;
    }
}

void accordion_node::press(vec2 p) {
    // onpress may drop the last outside reference to this widget, so it is held until the function
    // returns.
    auto keep = shared_from_this();
    // Tested against target_, so a press during an animation counts for the row's final place.
    const int k = accordion_layout::hit(target_, layout_.x1, layout_.y1, layout_.x2, layout_.y2, p);
    if (k == 0) return;
    const menu_item& item = items_[k - 1];
    if (item.onpress) item.onpress();
    if (item.get_content && k != open_) {
        change_item(k);
        play_ui_pop();
    }
}

void accordion_node::change_item(int item) {
    // Starts from the previous target, not from what is drawn, so a change made in mid-animation
    // first jumps to the end of the earlier one.
    const std::vector<item_bounds> from = target_;
    open_ = item;
    target_ = layout_.bounds(open_);
    const std::vector<item_bounds> to = target_;
    // Nothing shows in the content area while the rows move; cached nodes survive because cache_
    // also owns them.
    content_holder_->remove_all_children();
    bounds_ = from;
    place(bounds_);
    // Progress from 0 to 1, shared so that copies of the action advance the same value. At 60
    // steps a second each adds 8/60, and the eighth reaches 1.
    auto r = std::make_shared<double>(0.0);
    std::weak_ptr<accordion_node> weak = std::static_pointer_cast<accordion_node>(shared_from_this());
    run("animate", step_action([weak, r, from, to](double dt) {
            auto self = weak.lock();
            if (!self) return true;
            *r = std::min(1.0, *r + change_rate * dt);
            const float e = static_cast<float>(apply_ease(ease::cubic_in_out, *r));
            for (std::size_t i = 0; i < from.size(); ++i) {
                self->bounds_[i].t = from[i].t + (to[i].t - from[i].t) * e;
                self->bounds_[i].b = from[i].b + (to[i].b - from[i].b) * e;
            }
            self->place(self->bounds_);
            if (*r >= 1.0) {
                self->bounds_ = to;
                self->set_content();
                return true;
            }
            return false;
        }));
}

void accordion_node::set_content() {
    // An open item of 0 or beyond the list leaves the holder untouched.
    if (open_ < 1 || open_ > static_cast<int>(items_.size())) return;
    const menu_item& item = items_[open_ - 1];
    auto it = cache_.find(open_);
    if (it == cache_.end() && item.get_content) {
        // Uses the final bounds, with the header cut from the top: a row from 275 to -155 gives
        // content from 215 to -155.
        const item_bounds& b = target_[open_ - 1];
        const float x1 = layout_.x1, y1 = b.b, x2 = layout_.x2, y2 = b.t - accordion_layout::header;
        node_ptr content = item.get_content(x1, y1, x2, y2);
        // A null result is cached as an empty group, so the item is not asked again until the
        // cache is cleared.
        it = cache_.emplace(open_, create_viewport(x1, y1, x2, y2, content ? content : make_group())).first;
    }
    content_holder_->remove_all_children();
    if (it != cache_.end()) content_holder_->append(it->second);
    // A viewport just built stands at the unshifted x1, so a current offset has to be applied
    // again.
    if (content_offset_ != 0.0f) set_content_offset(content_offset_);
}

// The holder still owns the shown node. Pressing the open item again does not rebuild it, as
// press() ignores the item already open.
void accordion_node::reset_content() { cache_.clear(); }

void accordion_node::set_content_offset(float dx) {
    // Stored before the check, so an offset given while no content shows takes effect in the next
    // set_content().
    content_offset_ = dx;
    auto vp = std::dynamic_pointer_cast<viewport_node>(shown_content());
    if (!vp || open_ < 1) return;
    // The viewport's resting place follows from the open item's content rectangle.
    const window& w = win();
    // Measured from the layout and not from the viewport's present x, so repeated calls do not add
    // up.
    const float x1 = layout_.x1 + dx;
    vp->x = static_cast<int>(std::lround((x1 - w.left) / w.width * float(w.pixel_width)));
}

node_ptr accordion_node::cached_content(int item) const {
    auto it = cache_.find(item);
    return it == cache_.end() ? nullptr : it->second;
}

node_ptr accordion_node::shown_content() const {
    return content_holder_ && !content_holder_->children().empty() ? content_holder_->children().front() : nullptr;
}

// The node must be owned by a shared_ptr before build() calls shared_from_this().
std::shared_ptr<accordion_node> create_accordian(std::vector<menu_item> items, int open_item) {
    auto a = std::make_shared<accordion_node>();
    a->build(std::move(items), open_item);
    return a;
}

}  // namespace vt
