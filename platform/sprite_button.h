// The screens' image button: an interface sprite drawn at half size, pressed
// anywhere in its trimmed image grown by 30 units on every side and 10 more below,
// so that a finger hits it easily. It acts on the frame of the press, plays no
// sound and shows no pressed state; a faded-out button still takes presses.
#pragma once

#include <functional>

#include "platform/atlas.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

// A pressable area; its borders belong to it.
struct hit_box {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(vec2 p) const { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; }
};

// The hit box of a sprite button at (x, y): the sprite's trimmed rectangle at half
// size plus the margins, centred on (x, y).
hit_box sprite_button_hit_box(const sprite_record& sprite, float x, float y);

// Builds the button: a translation to (x, y) over a scale of 0.5 over the sprite,
// centred. The sprite node carries the tag "sprite" (for colour fades). Every
// frame, a pointer press inside the hit box calls on_press().
node_ptr ui_sprite_button(const sprite_record& sprite, float x, float y, std::function<void()> on_press);

// A solid red rectangle over the given area: a stand-in for a language picker.
// The language grid of the main menu serves instead; nothing calls this.
node_ptr create_lang_select(float x1, float y1, float x2, float y2);

}  // namespace vt
