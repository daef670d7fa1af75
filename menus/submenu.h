// A submenu: a plain list of pressable text rows inside an open accordion panel,
// optionally with a checkbox at a row's right end. It draws nothing behind its
// rows and plays no sound of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/palette.h"
#include "localisation/label_fit.h"
#include "platform/scene.h"
#include "platform/text.h"

namespace vt {

// A submenu is 350 units wide; a row's label may take all of it but the 80 units of
// indent and checkbox.
inline constexpr float submenu_width = 350.0f;
inline constexpr label_fit submenu_label_fit{"regular64", 0.45f, submenu_width - 80.0f};

struct submenu_item {
    // Asked when the row is built and again after each press of the row.
    std::function<std::string()> get_label;
    std::function<void()> onpress;
    bool checkbox = false;
    std::function<bool()> is_checked;  // checkbox rows: whether the tick shows
    color3 color{1.0f, 1.0f, 1.0f};    // carried, not drawn
};

class submenu_node : public node {
public:
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0, spacing = 40;
    struct row {
        submenu_item item;
        text_ptr label;
        node_ptr tick;
        float t = 0, b = 0;
    };
    std::vector<row> rows;
    // The row (from 1) that a press at p acts on, 0 when it does not count.
    int hit(vec2 p) const;
    void press(vec2 p);
};

// Builds the list with its first row's top at height y; rows `spacing` high.
std::shared_ptr<submenu_node> create_submenu(std::vector<submenu_item> items, float y, float spacing = 40.0f);

}  // namespace vt
