// The ring mesh of the board view: 16 quads per ring (four edges, each with a near
// face, a far face, an outer wall and an inner wall), their corners, texture
// coordinates and colours. Pure arithmetic over a CPU-side vertex array; the view
// uploads the array into its GPU quad buffer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vt {

// One vertex of the board's quad buffer, in attribute order:
// vert (3 floats), uv (2), rand, color1, color2.
struct board_vertex {
    glm::vec3 vert{0.0f};
    glm::vec2 uv{0.0f};
    float rand = 0.0f;
    float color1 = 0.0f;
    float color2 = 0.0f;
};
static_assert(sizeof(board_vertex) == 8 * sizeof(float), "board_vertex must stay tightly packed");

inline constexpr int quads_per_ring = 16;
inline constexpr int corners_per_quad = 4;

// Quad offsets within a ring: 4 * edge + part.
enum ring_edge { edge_left = 0, edge_top = 1, edge_right = 2, edge_bottom = 3 };
enum ring_part { part_near = 0, part_far = 1, part_outer_wall = 2, part_inner_wall = 3 };

// The raw squares of a ring: outer and inner square, near and far depth. The ε
// adjustments are applied when corners are written.
struct ring_box {
    float o_l = 0, o_r = 0, o_b = 0, o_t = 0;
    float i_l = 0, i_r = 0, i_b = 0, i_t = 0;
    float n = 0, f = 0;
};

// A partial ring box: the values it holds replace the ring's rest values.
struct ring_bounds {
    std::optional<float> o_l, o_r, o_b, o_t;
    std::optional<float> i_l, i_r, i_b, i_t;
    std::optional<float> n, f;
};

// Where an empty ring goes: 10000 units towards the viewer, behind the camera.
ring_bounds offscreen_bounds();
// Depth-only bounds: near face at n, far face at f.
ring_bounds depth_bounds(float n, float f);

ring_box rest_ring_box(float cx, float cy, float r1, float r2, float tile_d);
ring_box apply_bounds(ring_box rest, const ring_bounds& b);

// The 64 corners of a ring (16 quads of 4 corners, in table order), with the faces
// reaching ε past the inner square and the walls standing ε inside the outer square
// and ε short of both faces.
using ring_corners = std::array<glm::vec3, quads_per_ring * corners_per_quad>;
ring_corners make_ring_corners(const ring_box& b, float eps);

// Texture-coordinate record of one ring for one tile-mask sprite.
struct ring_uv_record {
    float t1 = 0, t2 = 0, t1_i = 0, t2_i = 0, mid_t = 0;
    float s1 = 0, s2 = 0;
    // Per-corner (s, t) lists: side for walls, l for the left near and right far
    // faces, r for the left far and right near faces, t for both top faces, b for both
    // bottom faces.
    std::array<float, 8> side{}, l{}, t{}, r{}, b{};
};

// The record of ring k (from 1) of a `depth`-ring tile from a sprite's texture
// rectangle (S1, T1)-(S2, T2).
ring_uv_record make_ring_uv_record(float S1, float T1, float S2, float T2, int depth, int k);

// Sprite keys of the tile atlas by mask number: 0 "tile0" (empty), 1 "tile1"
// (plain), 2 "tile2" (dot), 3 "tile3" (fixed).
inline constexpr int tile_key_count = 4;
const char* tile_key_name(int key);
// The key an edge value draws with: 0 empty, below 20 plain, below 400 dot, else fixed.
int tile_key_of(int edge_value);

// tile_uvs[key][k - 1]: the record of ring k for that key.
using tile_uv_table = std::array<std::vector<ring_uv_record>, tile_key_count>;

struct sprite_rect {
    float s1 = 0, t1 = 0, s2 = 0, t2 = 0;
};

// Records for "tile1".."tile3" from the sprites given (for "tile2" on an infinite
// board, the small-dot sprite); "tile0" all zero.
tile_uv_table make_tile_uvs(const sprite_rect& plain, const sprite_rect& dot, const sprite_rect& fixed,
                            int depth);

// The (s, t) pairs of one edge's four quads (near, far, outer wall, inner wall) for the
// record of the edge's key. `w` below 1 blends t1, t2, t1_i, t2_i from `inner` (the
// next ring inward's record, or nullptr for the innermost ring, which blends from the
// sprite's middle line) to `rec`.
std::array<glm::vec2, 16> edge_uvs(int edge, const ring_uv_record& rec, float w,
                                   const ring_uv_record* inner);

// Colour-blind map: entry c (0..16) is the colour-blind slot of colour number c.
using colorblind_map_t = std::array<int, 17>;

// Infinite boards number the palette's colours in palette order; other boards number
// second colours then base colours by first appearance in `cells`; the rest follow in
// ascending order.
colorblind_map_t compute_colorblind_map(bool is_inf, const std::vector<int>& pallet,
                                        const std::vector<int>& cells);

}  // namespace vt
