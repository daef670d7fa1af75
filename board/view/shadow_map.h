// The board's shadow map: a 1024 x 1024 colour texture holding, for every direction
// from a light above and to the left of the board, the depth of the nearest caster as
// the light sees it, packed into red (steps of 1/256) and green (the remainder).
// A cleared (white) map decodes beyond every receiver: nothing is shadowed.
#pragma once

#include "board/view/view_settings.h"
#include "platform/gl_texture.h"
#include "platform/image.h"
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
// A rectangle of the map in texels, from (x, y) (from the bottom-left), w × h.
struct shadow_map_part {
    int x = 0, y = 0, w = 0, h = 0;
};
// Renders the caster node into `part` of the map only: the rest keeps what it holds,
// so a caller that knows nothing changed outside the part gets the whole render's
// picture for the part's cost.
void render_shadowmap_part(const node_ptr& caster, shadow_map_part part);
// The map becomes white: nothing shadowed.
void clear_shadow_map();
// Grows with every render, clear and change of the light: while it stays as it was,
// the map holds what was last drawn into it.
unsigned shadow_map_generation();
// The map texture (bound as `stex`).
texture_ptr shadow_tex();
// The light's projection times its view (bound as `SH`); identity before init_shadow_map.
mat4 shadow_mat();
// What a board that is never shadowed (a thumbnail) binds instead of the map and the
// light: a white texel, and a matrix that puts every point on the light's near plane,
// nearer than anything a map can hold. Its picture then owes nothing to the map, the
// light or what any other board drew.
texture_ptr unshadowed_tex();
mat4 unshadowed_mat();
// The light's view and projection.
mat4 shadow_view();
mat4 shadow_projection();
// The map's texels, top row first (for tests).
rgba_image read_shadow_map();
// A 200 x 200 sprite of the map at (-120, 250), for looking at it.
node_ptr shadow_debug_node();

// The depth packing of the map, as the depth program computes it (for tests).
vec2 pack_shadow_depth(float z);
float unpack_shadow_depth(vec2 rg);

}  // namespace vt
