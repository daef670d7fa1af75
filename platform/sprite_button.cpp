#include "platform/sprite_button.h"

#include "platform/actions.h"
#include "platform/input.h"

namespace vt {

namespace {
constexpr float button_scale = 0.5f;
constexpr float margin = 30.0f;        // on every side of the half-size image
constexpr float extra_below = 10.0f;  // fingers land low
}  // namespace

hit_box sprite_button_hit_box(const sprite_record& sprite, float x, float y) {
    float w = (sprite.x2 - sprite.x1) * button_scale + 2 * margin;
    float h = (sprite.y2 - sprite.y1) * button_scale + 2 * margin;
    return {x - w / 2, y - h / 2 - extra_below, x + w / 2, y + h / 2};
}

node_ptr ui_sprite_button(const sprite_record& sprite, float x, float y, std::function<void()> on_press) {
    auto image = make_sprite(sprite);
    image->tag = "sprite";
    auto button = make_translate(x, y, 0.0f, make_scale(button_scale, image));
    const hit_box box = sprite_button_hit_box(sprite, x, y);
    button->run("press", on_input([box, on_press = std::move(on_press)](double) {
                    if (pointer_pressed() && box.contains(pointer_position()) && on_press) on_press();
                }));
    return button;
}

node_ptr create_lang_select(float x1, float y1, float x2, float y2) {
    return make_rect(x1, y1, x2, y2, vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace vt
