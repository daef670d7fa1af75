// The board's shadow map: a 1024 x 1024 colour texture holding, for every direction
// from a light above and to the left of the board, the depth of the nearest caster as
// the light sees it, packed into red (steps of 1/256) and green (the remainder).
// A cleared (white) map decodes beyond every receiver: nothing is shadowed.
#pragma once

#include "board/view/view_settings.h"
#include "platform/gl_texture.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

inline constexpr int shadow_map_size = 1024;

// Creates the map's texture, framebuffer and depth program (the first use of any
// function here does it too). The new map is white.
void load_shadow_map();
// The light's matrices for the window and the layout of `vs`. Runs before every
// board build and again after the window's size changes.
void init_shadow_map(const view_settings& vs);
// Renders the caster node (a board view's shadow_node) into the map.
void render_shadowmap(const node_ptr& caster);
// The map becomes white: nothing shadowed.
void clear_shadow_map();
// The map texture (bound as `stex`).
texture_ptr shadow_tex();
// The light's projection times its view (bound as `SH`); identity before init_shadow_map.
mat4 shadow_mat();
// The light's view and projection.
mat4 shadow_view();
mat4 shadow_projection();
// A 200 x 200 sprite of the map at (-120, 250), for looking at it.
node_ptr shadow_debug_node();

// The depth packing of the map, as the depth program computes it (for tests).
vec2 pack_shadow_depth(float z);
float unpack_shadow_depth(vec2 rg);

}  // namespace vt
