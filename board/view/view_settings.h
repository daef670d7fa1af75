// What a board's view is built with. The view reads nothing else from the program
// around it: the game builds one value from the player's record and its window for
// every board it shows, and the thumbnail renderers build their own.
//
//   view_settings vs;
//   vs.phone_layout = is_mobile;
//   vs.colorblind = global.is_colorblind();
//   vs.random = &general_random();
//   vs.window = view_window_of(win());
//   init_board_graphics(view, vs);
#pragma once

namespace vt {

class random_source;
class window;

enum class view_projection {
    // The game's camera: the board plane seen exactly as tall as the window, the
    // backdrop behind it.
    perspective,
    // Face-on over a square that holds the board with a margin (thumbnail_square),
    // the board at depth 0, the backdrop hidden, and no shadow on it: it reads
    // neither the shadow map nor its light.
    thumbnail,
};

// The window the camera and the backdrop are fitted to, in logical units and pixels.
struct view_window {
    float width = 0.0f, height = 0.0f;
    float right = 0.0f, bottom = 0.0f;
    int pixel_width = 0, pixel_height = 0;
};
view_window view_window_of(const window& w);

struct view_settings {
    // The phone layout: the tile size, the backdrop's reach, the ring inset and the
    // shadow light.
    bool phone_layout = false;
    // Colour-blind palette and programs, for the board's whole life.
    bool colorblind = false;
    view_projection projection = view_projection::perspective;
    // Whether the board casts into the shadow map: builds the view's shadow_node.
    bool shadow_pass = true;
    // Draws every ring's flash amount at the build; none: every ring 0.
    random_source* random = nullptr;
    view_window window;
};

// The thumbnail camera's: the phone layout (every thumbnail at one scale, whatever
// machine renders it), the normal palette, the face-on square, no shadow pass, no
// flash.
view_settings thumbnail_view_settings(const window& w);

// The side, in window units, of the square the thumbnail camera shows for a board
// of that size: the largest of 400, width + 25 and height + 25.
double thumbnail_square(double board_w, double board_h);

// The gap between a ring's faces and its neighbours' (0.025 in the phone layout).
inline float ring_inset(const view_settings& vs) { return vs.phone_layout ? 0.025f : 0.05f; }

}  // namespace vt
