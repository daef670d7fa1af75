/*
 * Computes ring geometry, mask coordinates and colour numbers as plain values, without touching
 * the game state. Geometry goes from a rest box, through optional overrides, to 64 corners;
 * texture coordinates go from a sprite rectangle to one record per ring and then to 16 values per
 * edge. Both results follow one quad order, so corner n and coordinate n belong together and
 * neither list may be reordered alone.
 */
#include "board/view/ring_mesh.h"

namespace vt {

ring_bounds offscreen_bounds() { return depth_bounds(10000.0f, 10000.0f); }

ring_bounds depth_bounds(float n, float f) {
    ring_bounds b;
    b.n = n;
    b.f = f;
    return b;
}

ring_box rest_ring_box(float cx, float cy, float r1, float r2, float tile_d) {
    ring_box b;
    b.o_l = cx - r1;
    b.o_r = cx + r1;
    b.o_b = cy - r1;
    b.o_t = cy + r1;
    b.i_l = cx - r2;
    b.i_r = cx + r2;
    b.i_b = cy - r2;
    b.i_t = cy + r2;
    b.n = 0.0f;
    b.f = -tile_d;
    return b;
}

ring_box apply_bounds(ring_box r, const ring_bounds& b) {
    if (b.o_l) r.o_l = *b.o_l;
    if (b.o_r) r.o_r = *b.o_r;
    if (b.o_b) r.o_b = *b.o_b;
    if (b.o_t) r.o_t = *b.o_t;
    if (b.i_l) r.i_l = *b.i_l;
    if (b.i_r) r.i_r = *b.i_r;
    if (b.i_b) r.i_b = *b.i_b;
    if (b.i_t) r.i_t = *b.i_t;
    if (b.n) r.n = *b.n;
    if (b.f) r.f = *b.f;
    return r;
}

ring_corners make_ring_corners(const ring_box& b, float eps) {
    // Faces: outer square as given, inner square ε further in, faces at n and f.
    const float fo_l = b.o_l, fo_r = b.o_r, fo_b = b.o_b, fo_t = b.o_t;
    // With eps 0.05, outer edge -44 and inner edge -33, the left face runs from -44 to -32.95 and
    // its walls stand at -43.95 and -33. At rest the next ring's outer wall stands at -32.95, so
    // the two walls don't share a plane, where the depth test could make them flicker.
    const float fi_l = b.i_l + eps, fi_r = b.i_r - eps, fi_b = b.i_b + eps, fi_t = b.i_t - eps;
    const float n = b.n, f = b.f;
    // Walls: ε inside the outer square, on the inner square, ε short of both faces.
    const float wo_l = b.o_l + eps, wo_r = b.o_r - eps, wo_b = b.o_b + eps, wo_t = b.o_t - eps;
    const float wi_l = b.i_l, wi_r = b.i_r, wi_b = b.i_b, wi_t = b.i_t;
    const float wn = b.n - eps, wf = b.f + eps;

    using v = glm::vec3;
    // Each quad's corners run counterclockwise seen from the side it faces. Face culling in the
    // shadow subtree depends on this winding.
    return ring_corners{
        // left: near face, far face, outer wall, inner wall
        v(fo_l, fo_t, n), v(fo_l, fo_b, n), v(fi_l, fi_b, n), v(fi_l, fi_t, n),
        v(fi_l, fi_t, f), v(fi_l, fi_b, f), v(fo_l, fo_b, f), v(fo_l, fo_t, f),
        v(wo_l, wo_t, wn), v(wo_l, wo_t, wf), v(wo_l, wo_b, wf), v(wo_l, wo_b, wn),
        v(wi_l, wi_b, wn), v(wi_l, wi_b, wf), v(wi_l, wi_t, wf), v(wi_l, wi_t, wn),
        // top
        v(fo_l, fo_t, n), v(fi_l, fi_t, n), v(fi_r, fi_t, n), v(fo_r, fo_t, n),
        v(fo_r, fo_t, f), v(fi_r, fi_t, f), v(fi_l, fi_t, f), v(fo_l, fo_t, f),
        v(wo_r, wo_t, wn), v(wo_r, wo_t, wf), v(wo_l, wo_t, wf), v(wo_l, wo_t, wn),
        v(wi_l, wi_t, wn), v(wi_l, wi_t, wf), v(wi_r, wi_t, wf), v(wi_r, wi_t, wn),
        // right
        v(fi_r, fi_t, n), v(fi_r, fi_b, n), v(fo_r, fo_b, n), v(fo_r, fo_t, n),
        v(fo_r, fo_t, f), v(fo_r, fo_b, f), v(fi_r, fi_b, f), v(fi_r, fi_t, f),
        v(wo_r, wo_b, wn), v(wo_r, wo_b, wf), v(wo_r, wo_t, wf), v(wo_r, wo_t, wn),
        v(wi_r, wi_t, wn), v(wi_r, wi_t, wf), v(wi_r, wi_b, wf), v(wi_r, wi_b, wn),
        // bottom
        v(fi_l, fi_b, n), v(fo_l, fo_b, n), v(fo_r, fo_b, n), v(fi_r, fi_b, n),
        v(fi_r, fi_b, f), v(fo_r, fo_b, f), v(fo_l, fo_b, f), v(fi_l, fi_b, f),
        v(wo_l, wo_b, wn), v(wo_l, wo_b, wf), v(wo_r, wo_b, wf), v(wo_r, wo_b, wn),
        v(wi_r, wi_b, wn), v(wi_r, wi_b, wf), v(wi_l, wi_b, wf), v(wi_l, wi_b, wn),
    };
}

namespace {

void fill_face_lists(ring_uv_record& r) {
    r.l = {r.s1, r.t2, r.s1, r.t1, r.s2, r.t1_i, r.s2, r.t2_i};
    r.r = {r.s2, r.t2_i, r.s2, r.t1_i, r.s1, r.t1, r.s1, r.t2};
    r.t = {r.s1, r.t1, r.s2, r.t1_i, r.s2, r.t2_i, r.s1, r.t2};
    r.b = {r.s2, r.t1_i, r.s1, r.t1, r.s1, r.t2, r.s2, r.t2_i};
}

}  // namespace

ring_uv_record make_ring_uv_record(float S1, float T1, float S2, float T2, int depth, int k) {
    ring_uv_record r;
    r.mid_t = (T1 + T2) / 2.0f;
    r.s1 = S1;
    r.s2 = S1 + (S2 - S1) / static_cast<float>(depth);
    // Each step inward takes h off both ends of t, while s keeps the same strip. For a rectangle
    // from 0 to 1, depth 4 and k 2: s runs from 0 to 0.25, h is 0.125, the outer edge spans 0.125
    // to 0.875 and the inner one 0.25 to 0.75.
    const float h = (T2 - T1) / (2.0f * static_cast<float>(depth));
    r.t1 = T1 + h * static_cast<float>(k - 1);
    r.t2 = T2 - h * static_cast<float>(k - 1);
    r.t1_i = r.t1 + h;
    r.t2_i = r.t2 - h;
    const float S0 = (S1 + S2) / 2.0f;
    r.side = {S2, T2, S0, T2, S0, T1, S2, T1};
    fill_face_lists(r);
    return r;
}

const char* tile_key_name(int key) {
    static const char* names[tile_key_count] = {"tile0", "tile1", "tile2", "tile3"};
    return (key >= 0 && key < tile_key_count) ? names[key] : "tile0";
}

// The highest part of the value decides: 5 gives key 1, 65 (3 * 20 + 5) gives key 2 and 405 gives
// key 3.
int tile_key_of(int v) {
    if (v == 0) return 0;
    if (v < 20) return 1;
    if (v < 400) return 2;
    return 3;
}

tile_uv_table make_tile_uvs(const sprite_rect& plain, const sprite_rect& dot, const sprite_rect& fixed,
                            int depth) {
    tile_uv_table table;
    const sprite_rect* rects[tile_key_count] = {nullptr, &plain, &dot, &fixed};
    for (int key = 0; key < tile_key_count; ++key) {
        for (int k = 1; k <= depth; ++k) {
            if (!rects[key]) {
                table[key].push_back(ring_uv_record{});
            } else {
                const sprite_rect& s = *rects[key];
                table[key].push_back(make_ring_uv_record(s.s1, s.t1, s.s2, s.t2, depth, k));
            }
        }
    }
    return table;
}

std::array<glm::vec2, 16> edge_uvs(int edge, const ring_uv_record& rec, float w, const ring_uv_record* inner) {
    ring_uv_record r = rec;
    if (w < 1.0f) {
        // At w 0 the t range equals the next ring's, or shrinks to the mask's middle line for the
        // innermost ring. If t1 is 0.125 here and 0.25 further in, w 0.5 gives 0.25 - 0.125 * 0.5
        // = 0.1875. The wall coordinates are not blended.
        const float a1 = inner ? inner->t1 : rec.mid_t;
        const float a2 = inner ? inner->t2 : rec.mid_t;
        const float a1i = inner ? inner->t1_i : rec.mid_t;
        const float a2i = inner ? inner->t2_i : rec.mid_t;
        r.t1 = a1 + (rec.t1 - a1) * w;
        r.t2 = a2 + (rec.t2 - a2) * w;
        r.t1_i = a1i + (rec.t1_i - a1i) * w;
        r.t2_i = a2i + (rec.t2_i - a2i) * w;
        fill_face_lists(r);
    }
    const std::array<float, 8>* near_list = &r.l;
    const std::array<float, 8>* far_list = &r.r;
    // Far faces on the left and right list their corners in the order of the opposite near face,
    // hence the swapped lists; top and bottom reuse their own.
    switch (edge) {
    case edge_left: near_list = &r.l; far_list = &r.r; break;
    case edge_top: near_list = &r.t; far_list = &r.t; break;
    case edge_right: near_list = &r.r; far_list = &r.l; break;
    default: near_list = &r.b; far_list = &r.b; break;
    }
    std::array<glm::vec2, 16> out;
    const std::array<float, 8>* lists[4] = {near_list, far_list, &r.side, &r.side};
    for (int q = 0; q < 4; ++q)
        for (int c = 0; c < 4; ++c) out[q * 4 + c] = glm::vec2((*lists[q])[c * 2], (*lists[q])[c * 2 + 1]);
    return out;
}

colorblind_map_t compute_colorblind_map(bool is_inf, const std::vector<int>& pallet,
                                        const std::vector<int>& cells) {
    colorblind_map_t map{};
    std::array<bool, 17> has{};
    has[0] = true;
    int next = 1;
    // Gives a colour the next free number when it is first seen, skipping repeats, 0 and anything
    // above 16. Outside inf mode, cells 65, 47 and 3 number dots 3 and 2 as 1 and 2, then bases 5
    // and 7 as 3 and 4; base 3 already has 1.
    auto take = [&](int c) {
        if (c < 0 || c > 16 || has[c]) return;
        has[c] = true;
        map[c] = next++;
    };
    if (is_inf) {
        for (int c : pallet) take(c);
    } else {
        for (int v : cells)
            if (v != 0) take((v % 400) / 20);
        for (int v : cells)
            if (v != 0) take(v % 20);
    }
    // Unseen colours take the numbers left over, so colours 1 to 16 map onto 1 to 16 without a
    // clash.
    for (int c = 1; c <= 16; ++c) take(c);
    return map;
}

}  // namespace vt
