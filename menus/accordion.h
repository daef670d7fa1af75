// The accordion: a column of coloured panels at the window's right edge, one per
// item, each with a header showing its label. At most one item is open; its panel
// grows to show its content below the header. A press on another item that has
// content opens that one with a short animation. Content is built the first time
// its item opens, inside a clipping viewport over its rectangle, and kept.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/palette.h"
#include "localisation/label_fit.h"
#include "platform/atlas.h"
#include "platform/quad_buffer.h"
#include "platform/scene.h"
#include "platform/text.h"

namespace vt {

// An item's label in its header: bold, shrunk to fit the header's width.
inline constexpr label_fit accordion_label_fit{"bold96", 0.38f, 340.0f};

struct menu_item {
    std::string label;
    color3 color{1.0f, 1.0f, 1.0f};
    // Content for the rectangle (x1, y1, x2, y2); an item without it never opens.
    std::function<node_ptr(float x1, float y1, float x2, float y2)> get_content;
    // Called on every press inside the item's area, its open content included.
    std::function<void()> onpress;
};

// Top and bottom of one item.
struct item_bounds {
    float t = 0, b = 0;
};

// The widget's geometry: panels from x1 to x2 and y1 to y2, 60-unit headers.
struct accordion_layout {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int count = 0;
    static constexpr float header = 60.0f;
    float content_height() const { return (y2 - y1) - header * count; }
    // Bounds of every item (index 0 = position 1) with `open` (from 1) open.
    std::vector<item_bounds> bounds(int open) const;
    // Position (from 1) of the item a press at p lands on, 0 for none: strictly
    // inside the widget, the first item from the top with b < y <= t.
    static int hit(const std::vector<item_bounds>& b, float x1, float y1, float x2, float y2, vec2 p);
};
// The layout for the current window: x2 = right edge − 20, x1 = x2 − 360, and
// y from −305 to 305 on phones, −335 to 335 elsewhere.
accordion_layout accordion_geometry(int item_count);

class accordion_node : public node {
public:
    // Empties the content cache: what shows stays until the open item changes.
    void reset_content();
    int open_item() const { return open_; }
    const std::vector<item_bounds>& bounds() const { return bounds_; }
    const accordion_layout& layout() const { return layout_; }
    // The cached content (viewport-wrapped) of an item, or nullptr.
    node_ptr cached_content(int item) const;
    // The content node shown now, or nullptr.
    node_ptr shown_content() const;
    bool animating() const { return is_running("animate"); }
    // Moves the shown content's clipping viewport sideways by dx window units, so
    // that content drawn in fixed window coordinates follows a slide of the widget.
    void set_content_offset(float dx);

    // Building blocks (public for create_accordian).
    void build(std::vector<menu_item> items, int open_item);

private:
    void press(vec2 p);
    void change_item(int item);
    void place(const std::vector<item_bounds>& b);
    void set_content();

    std::vector<menu_item> items_;
    accordion_layout layout_;
    int open_ = 0;
    std::vector<item_bounds> bounds_, target_;
    std::vector<std::shared_ptr<translate_node>> label_nodes_;
    quad_buffer_ptr panels_;
    node_ptr content_holder_;
    std::map<int, node_ptr> cache_;
    float content_offset_ = 0.0f;
};

std::shared_ptr<accordion_node> create_accordian(std::vector<menu_item> items, int open_item);

// The drop shadow to the lower right of the rectangle, from the 41 × 41 edge and
// corner sprites of the interface atlas. Returns the quad buffer (n + m − 1 quads)
// with corners `vert` and `uv`, without program or texture.
quad_buffer_ptr make_shadow_quads(const sprite_record& edge, const sprite_record& corner, float x1, float y1,
                                  float x2, float y2);
// The drawn shadow: the quads under the `menu_shadow` program with the atlas and
// the shadow tint bound.
node_ptr make_shadow(float x1, float y1, float x2, float y2);
// bg_color to the power 1.5 per channel, alpha 1.
vec4 shadow_tint();

}  // namespace vt
