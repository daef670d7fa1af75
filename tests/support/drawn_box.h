// Where a scene's nodes draw, in window units: the box of what a node and its
// children draw, through the translations and scales above and below it (for layout
// tests: nothing covers anything else, nothing leaves the window).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render_target.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/window.h"

namespace vt::test {

struct box {
    float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
    bool empty() const { return x1 > x2; }
    void add(const box& b) {
        x1 = std::min(x1, b.x1), y1 = std::min(y1, b.y1), x2 = std::max(x2, b.x2), y2 = std::max(y2, b.y2);
    }
    bool overlaps(const box& b, float margin) const {
        return x1 < b.x2 + margin && b.x1 < x2 + margin && y1 < b.y2 + margin && b.y1 < y2 + margin;
    }
};

// The window-space box of what `n` draws, under translations and scales from `n`
// down (offset and factor are those of the path above it).
inline box drawn_box(const node_ptr& n, vec2 offset, vec2 factor) {
    box out;
    if (!n || n->hidden) return out;
    auto corner = [&](float x, float y) { return vec2(offset.x + x * factor.x, offset.y + y * factor.y); };
    auto add_rect = [&](vec4 r) {
        const vec2 a = corner(r.x, r.y), b = corner(r.z, r.w);
        out.add(box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    };
    if (auto t = std::dynamic_pointer_cast<translate_node>(n)) offset = corner(t->position.x, t->position.y);
    if (auto s = std::dynamic_pointer_cast<scale_node>(n)) factor = vec2(factor.x * s->factor.x, factor.y * s->factor.y);
    if (auto t = std::dynamic_pointer_cast<text_node>(n)) add_rect(t->bounds());
    if (auto s = std::dynamic_pointer_cast<sprite_node>(n)) add_rect(s->rect);
    if (auto r = std::dynamic_pointer_cast<rect_node>(n)) add_rect(r->rect);
    for (const node_ptr& c : n->children()) out.add(drawn_box(c, offset, factor));
    return out;
}

// The path's offset and factor down to `target` (the node itself not applied).
inline bool place_of(const node_ptr& n, const node_ptr& target, vec2& offset, vec2& factor) {
    if (n == target) return true;
    const vec2 o = offset, f = factor;
    vec2 no = o, nf = f;
    if (auto t = std::dynamic_pointer_cast<translate_node>(n)) no = vec2(o.x + t->position.x * f.x, o.y + t->position.y * f.y);
    if (auto s = std::dynamic_pointer_cast<scale_node>(n)) nf = vec2(f.x * s->factor.x, f.y * s->factor.y);
    for (const node_ptr& c : n->children()) {
        offset = no, factor = nf;
        if (place_of(c, target, offset, factor)) return true;
    }
    offset = o, factor = f;
    return false;
}

inline box box_of(const node_ptr& target, const node_ptr& root) {
    vec2 offset(0.0f), factor(1.0f);
    if (!target || !place_of(root, target, offset, factor)) return {};
    return drawn_box(target, offset, factor);
}

// The pixels that `target` alone inks when `root` is drawn over the whole window:
// every other text, sprite and rectangle is hidden for the render.
inline std::vector<bool> ink_of(const node_ptr& root, const node_ptr& target) {
    std::vector<node_ptr> hidden;
    std::function<void(const node_ptr&)> hide = [&](const node_ptr& n) {
        if (!n || n == target) return;
        const bool leaf = std::dynamic_pointer_cast<text_node>(n) || std::dynamic_pointer_cast<sprite_node>(n) ||
                          std::dynamic_pointer_cast<rect_node>(n);
        if (leaf && !n->hidden) {
            n->hidden = true;
            hidden.push_back(n);
        }
        for (const node_ptr& c : n->children()) hide(c);
    };
    hide(root);
    const window& w = win();
    const rgba_image img = render_to_image(root, w.pixel_width, w.pixel_height, vec4(0.0f));
    for (const node_ptr& n : hidden) n->hidden = false;
    std::vector<bool> ink(static_cast<std::size_t>(img.width) * img.height);
    for (std::size_t i = 0; i < ink.size(); ++i) ink[i] = img.pixels[i * 4 + 3] > 24;
    return ink;
}

// True when some inked pixel of `a` lies within `gap` pixels (in x and y) of one of `b`.
inline bool inks_touch(const std::vector<bool>& a, const std::vector<bool>& b, int gap) {
    const window& w = win();
    const int W = w.pixel_width, H = w.pixel_height;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!a[static_cast<std::size_t>(y) * W + x]) continue;
            for (int dy = -gap; dy <= gap; ++dy)
                for (int dx = -gap; dx <= gap; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u >= 0 && v >= 0 && u < W && v < H && b[static_cast<std::size_t>(v) * W + u]) return true;
                }
        }
    return false;
}

}  // namespace vt::test
