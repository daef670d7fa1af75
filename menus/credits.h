// The credits: a centred column of texts and images rising from below the
// window at 40 units per second, draggable, back to the main menu once it has
// passed the top (or by its menu button or Escape).
#pragma once

#include <memory>

#include "platform/scene.h"

namespace vt {

class credits_node : public node {
public:
    std::shared_ptr<translate_node> scroll;  // translation (0, Y)
    float depth = 0;                         // D: the layout's end below the title
    node_ptr menu_button;
};

// Builds the credits in place of every child of the root scene.
void show_credits();
// The credits on show now (nullptr when another screen is up).
std::shared_ptr<credits_node> current_credits();

// Whether the column has passed the top: Y − bottom > height + D.
bool credits_finished(float y, float window_bottom, float window_height, float depth);

}  // namespace vt
