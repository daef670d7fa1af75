#include "board/view/board_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/board_rules.h"
#include "board/palette.h"
#include "board/view/shaders.h"
#include "board/view/shadow_map.h"
#include "board/view/tile_sheet.h"
#include "board/view/tile_textures.h"
#include "board/view/view_internal.h"
#include "platform/quad_buffer.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/window.h"

namespace vt {

namespace view_detail {

board_vertex* ring_vertices(board_view& bv, int i, int j, int k) {
    const board_view_data& v = *bv.tables;
    const int q = v.quadlookup[static_cast<std::size_t>(v.ring_slot(i, j, k))];
    return reinterpret_cast<board_vertex*>(bv.quads->data()) + static_cast<std::ptrdiff_t>(q) * corners_per_quad;
}

const ring_corners& rest_corners(const board_view& bv, int i, int j, int k) {
    const board_view_data& v = *bv.tables;
    return v.baseverts[static_cast<std::size_t>(v.ring_slot(i, j, k))];
}

void write_corners(board_view& bv, int i, int j, int k, const ring_corners& c) {
    board_vertex* out = ring_vertices(bv, i, j, k);
    for (std::size_t n = 0; n < c.size(); ++n) out[n].vert = c[n];
    bv.quads->mark_dirty();
}

int view_color(const board_view& bv, int c) {
    if (!bv.tables->settings.colorblind) return c;
    if (c >= 0 && c <= 16) return bv.tables->colorblind_map[static_cast<std::size_t>(c)];
    return c;
}

}  // namespace view_detail

using namespace view_detail;

// ---- Placement ------------------------------------------------------------------------

std::pair<double, double> get_board_center(const board_view& bv, int i, int j) {
    const board_state& s = *bv.state;
    const double x = (j - 0.5) * 2.0 * bv.tile_r - bv.board_w / 2.0 + bv.board_x;
    const double y = (s.num_rows - i + 0.5) * 2.0 * bv.tile_r - bv.board_h / 2.0 + bv.board_y;
    return {x, y};
}

std::pair<std::optional<int>, std::optional<int>> get_rowcol(const board_view& bv, double x, double y) {
    const board_state& s = *bv.state;
    std::optional<int> row, col;
    if (bv.board_x - bv.board_w / 2.0 < x && x < bv.board_x + bv.board_w / 2.0) {
        col = static_cast<int>(std::floor((x + bv.board_w / 2.0 - bv.board_x) / bv.board_w * s.num_cols)) + 1;
        col = std::clamp(*col, 1, s.num_cols);
    }
    if (bv.board_y - bv.board_h / 2.0 < y && y < bv.board_y + bv.board_h / 2.0) {
        row = s.num_rows - static_cast<int>(std::floor((y + bv.board_h / 2.0 - bv.board_y) / bv.board_h * s.num_rows));
        row = std::clamp(*row, 1, s.num_rows);
    }
    return {row, col};
}

// ---- Ring-level writes ------------------------------------------------------------------

namespace {

void ring_verts_from(board_view& bv, const board_state& s, int i, int j, int k, const ring_bounds* bounds) {
    const board_view_data& v = *bv.tables;
    if (ring_is_empty(s, i, j, k)) {
        const ring_box& rest = v.rest_boxes[static_cast<std::size_t>(v.ring_slot(i, j, k))];
        write_corners(bv, i, j, k, make_ring_corners(apply_bounds(rest, offscreen_bounds()), v.eps));
    } else if (bounds) {
        const ring_box& rest = v.rest_boxes[static_cast<std::size_t>(v.ring_slot(i, j, k))];
        write_corners(bv, i, j, k, make_ring_corners(apply_bounds(rest, *bounds), v.eps));
    } else {
        write_corners(bv, i, j, k, rest_corners(bv, i, j, k));
    }
}

void ring_uvs_from(board_view& bv, const board_state& s, int i, int j, int k, double w) {
    const board_view_data& v = *bv.tables;
    board_vertex* out = ring_vertices(bv, i, j, k);
    for (int e = 0; e < 4; ++e) {
        const int key = tile_key_of(s.edge(i, j, k, e));
        const std::vector<ring_uv_record>& recs = v.tile_uvs[static_cast<std::size_t>(key)];
        const ring_uv_record& rec = recs[static_cast<std::size_t>(k - 1)];
        const ring_uv_record* inner = k < s.depth ? &recs[static_cast<std::size_t>(k)] : nullptr;
        const std::array<glm::vec2, 16> uvs = edge_uvs(e, rec, static_cast<float>(w), inner);
        for (int n = 0; n < 16; ++n) out[e * 16 + n].uv = uvs[static_cast<std::size_t>(n)];
    }
    bv.quads->mark_dirty();
}

void write_edge_channel(board_view& bv, int i, int j, int k, int e, float board_vertex::*channel, float value) {
    board_vertex* out = ring_vertices(bv, i, j, k) + e * 16;
    for (int n = 0; n < 16; ++n) out[n].*channel = value;
}

void ring_colors_from(board_view& bv, const board_state& s, int i, int j, int k, std::optional<int> custom,
                      bool omit_l, bool omit_t, bool omit_r, bool omit_b) {
    const int left = custom ? *custom : display_color1(s.edge(i, j, k, 0));
    if (left == 0) return;
    const bool omit[4] = {omit_l, omit_t, omit_r, omit_b};
    for (int e = 0; e < 4; ++e) {
        if (omit[e]) continue;
        const int c = custom ? *custom : display_color1(s.edge(i, j, k, e));
        write_edge_channel(bv, i, j, k, e, &board_vertex::color1, static_cast<float>(view_color(bv, c)));
    }
    bv.quads->mark_dirty();
}

void ring_colors2_from(board_view& bv, const board_state& s, int i, int j, int k, std::optional<int> custom,
                       bool omit_l, bool omit_t, bool omit_r, bool omit_b) {
    const bool omit[4] = {omit_l, omit_t, omit_r, omit_b};
    for (int e = 0; e < 4; ++e) {
        if (omit[e]) continue;
        const int c = custom ? *custom : display_color2(s.edge(i, j, k, e));
        write_edge_channel(bv, i, j, k, e, &board_vertex::color2, static_cast<float>(view_color(bv, c)));
    }
    bv.quads->mark_dirty();
}

void ring_from(board_view& bv, const board_state& s, int i, int j, int k) {
    ring_verts_from(bv, s, i, j, k, nullptr);
    ring_uvs_from(bv, s, i, j, k, 1.0);
    ring_colors_from(bv, s, i, j, k, std::nullopt, false, false, false, false);
    ring_colors2_from(bv, s, i, j, k, std::nullopt, false, false, false, false);
}

}  // namespace

void view_detail::draw_tile_from(board_view& bv, const board_state& s, int row, int col) {
    for (int k = 1; k <= s.depth; ++k) ring_from(bv, s, row, col, k);
}

void view_detail::place_ring(board_view& bv, int i, int j, int k, const ring_bounds& bounds) {
    const board_view_data& v = *bv.tables;
    const ring_box& rest = v.rest_boxes[static_cast<std::size_t>(v.ring_slot(i, j, k))];
    write_corners(bv, i, j, k, make_ring_corners(apply_bounds(rest, bounds), v.eps));
}

void set_ring_verts(board_view& bv, int i, int j, int k, const ring_bounds* bounds) {
    ring_verts_from(bv, *bv.state, i, j, k, bounds);
}

void set_ring_uvs(board_view& bv, int i, int j, int k, double w) { ring_uvs_from(bv, *bv.state, i, j, k, w); }

void set_ring_colors(board_view& bv, int i, int j, int k, std::optional<int> custom, bool omit_l, bool omit_t,
                     bool omit_r, bool omit_b) {
    ring_colors_from(bv, *bv.state, i, j, k, custom, omit_l, omit_t, omit_r, omit_b);
}

void set_ring_colors2(board_view& bv, int i, int j, int k, std::optional<int> custom, bool omit_l, bool omit_t,
                      bool omit_r, bool omit_b) {
    ring_colors2_from(bv, *bv.state, i, j, k, custom, omit_l, omit_t, omit_r, omit_b);
}

void set_ring_uvs_and_verts(board_view& bv, int i, int j, int k) { ring_from(bv, *bv.state, i, j, k); }

void refresh_tile_uvs_and_verts(board_view& bv, int row, int col) {
    view_detail::draw_tile_from(bv, *bv.state, row, col);
}

void reset_tile(board_view& bv, int i, int j) {
    for (int k = 1; k <= bv.state->depth; ++k) set_ring_verts(bv, i, j, k);
}

void set_all_rand(board_view& bv, float v) {
    if (!bv.quads) return;
    bv.quads->set_all("rand", v);
}

void set_ring_rand(board_view& bv, int i, int j, int k, float v) {
    board_vertex* out = ring_vertices(bv, i, j, k);
    for (int n = 0; n < quads_per_ring * corners_per_quad; ++n) out[n].rand = v;
    bv.quads->mark_dirty();
}

// ---- Building ------------------------------------------------------------------------------

namespace {

std::vector<vertex_attribute> board_vertex_layout() {
    return {{"vert", 3}, {"uv", 2}, {"rand", 1}, {"color1", 1}, {"color2", 1}};
}

// The buffer's raw data must be the board_vertex array itself.
void check_layout(const quad_buffer& q) {
    if (q.floats_per_vertex() != 8 || q.attribute("vert") != 0 || q.attribute("uv") != 1 ||
        q.attribute("rand") != 2 || q.attribute("color1") != 3 || q.attribute("color2") != 4)
        throw std::logic_error("board quad buffer layout differs from board_vertex");
}

sprite_rect rect_of(const sprite_atlas& a, const char* key) {
    const sprite_record& r = a[key];
    return sprite_rect{r.s1, r.t1, r.s2, r.t2};
}

bool rings_equal(const board_state& s, int i, int j, int k1, int k2) {
    for (int e = 0; e < 4; ++e)
        if (s.edge(i, j, k1, e) != s.edge(i, j, k2, e)) return false;
    return true;
}

}  // namespace

view_window view_window_of(const window& w) {
    view_window v;
    v.width = w.width;
    v.height = w.height;
    v.right = w.right;
    v.bottom = w.bottom;
    v.pixel_width = w.pixel_width;
    v.pixel_height = w.pixel_height;
    return v;
}

view_settings thumbnail_view_settings(const window& w) {
    view_settings vs;
    vs.phone_layout = true;
    vs.colorblind = false;
    vs.projection = view_projection::thumbnail;
    vs.shadow_pass = false;
    vs.random = nullptr;
    vs.window = view_window_of(w);
    return vs;
}

double thumbnail_square(double board_w, double board_h) {
    return std::max({400.0, board_w + 25.0, board_h + 25.0});
}

void load_board_view() {
    shaders();
    tiles_atlas();
    bg_tex();
    load_shadow_map();
}

namespace {

// The background plane is shaded (three shadow-map taps and a power per pixel) only
// where a shadow can fall: inside the light's picture of the casters, widened by the
// farthest tap offset and a texel for the filtering, and mapped back onto the plane.
// Outside it, the plane would come out in the clear colour anyway. The taps' offset
// grows with the grain (0.0025 + 0.05 × its red), whose largest stored value is half
// the grain scale, rounded to a byte.
constexpr float grain_max = static_cast<float>(grain_scale / 2.0 + 0.5 / 255.0);
constexpr float tap_reach = 0.0025f + 0.05f * grain_max + 2.0f / shadow_map_size;
// How far the shadow pass pushes a caster away from the viewer at t = 1 and rand = 1.
constexpr float caster_push = 80.0f;

// Where the casters stand for the shadow pass: the light's matrix, the shadow
// node's translation and the push of the opening (t).
struct caster_frame {
    mat4 SH{1.0f};
    vec3 at{0.0f};
    float t = 0.0f;
};

caster_frame caster_frame_of(const board_view& bv) {
    caster_frame f;
    f.SH = shadow_mat();
    const board_view_data& v = *bv.tables;
    if (v.shadow_translate) f.at = v.shadow_translate->position;
    if (v.shadow_bind)
        if (const float* t = v.shadow_bind->get_if<float>("t")) f.t = *t;
    return f;
}

// A caster corner in the light's clip space, where the depth program puts it.
vec4 light_clip(const caster_frame& f, const vec3& vert, float rand) {
    vec3 p = vert + f.at;
    p.z -= f.t * rand * caster_push;
    return f.SH * vec4(p, 1.0f);
}

// Clip-space corners at w below this are taken as crossing the light's plane.
constexpr float min_light_w = 1e-3f;

// The box, in the light's clip space, of what the casters put into the map.
struct light_box {
    float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
    bool empty() const { return u0 > u1; }
};

// Where one caster quad, its corners in the light's clip space, stands for the map.
enum class caster_place {
    never_drawn,   // wholly before the light's near plane
    behind_light,  // every corner at or behind the light's plane
    crosses,       // some corners behind the light's plane: its picture has no bounds
    in_box,        // in front of the light: its corners are added to the box
};

caster_place place_caster(const vec4 (&c)[corners_per_quad], light_box& box) {
    int behind = 0, clipped = 0;
    for (const vec4& p : c) {
        if (p.w <= min_light_w) ++behind;
        if (p.z < -p.w) ++clipped;
    }
    if (clipped == corners_per_quad) return caster_place::never_drawn;
    if (behind == corners_per_quad) return caster_place::behind_light;
    if (behind > 0) return caster_place::crosses;
    for (const vec4& p : c) {
        box.u0 = std::min(box.u0, p.x / p.w), box.u1 = std::max(box.u1, p.x / p.w);
        box.v0 = std::min(box.v0, p.y / p.w), box.v1 = std::max(box.v1, p.y / p.w);
    }
    return caster_place::in_box;
}

// The background quad over `part` (left, bottom, right, top) of the whole plane, its
// grain where the whole plane puts it.
void set_background_part(board_view_data& v, const std::array<float, 4>& part) {
    const std::array<float, 4>& all = v.bg_rect;
    auto uv_at = [&](float x, float y) {
        return vec2((x - all[0]) / (all[2] - all[0]) * v.bg_uv.x, (y - all[1]) / (all[3] - all[1]) * v.bg_uv.y);
    };
    board_vertex* bv = reinterpret_cast<board_vertex*>(v.bg_quad->data());
    const float x[4] = {part[0], part[0], part[2], part[2]};
    const float y[4] = {part[3], part[1], part[1], part[3]};
    for (int n = 0; n < 4; ++n) {
        bv[n].vert = {x[n], y[n], v.bg_z};
        bv[n].uv = uv_at(x[n], y[n]);
    }
    v.bg_quad->mark_dirty();
}

// The plane's part that can hold a shadow of bv.quads as they are now, within the
// whole plane `all` (left, bottom, right, top); empty when nothing casts.
std::array<float, 4> shadowed_part(const board_view& bv, const std::array<float, 4>& all) {
    const caster_frame f = caster_frame_of(bv);
    const mat4& SH = f.SH;
    light_box box;
    const board_vertex* vs = reinterpret_cast<const board_vertex*>(bv.quads->data());
    const int quads = bv.quads->quad_count();
    for (int q = 0; q < quads; ++q) {
        vec4 c[corners_per_quad];
        for (int n = 0; n < corners_per_quad; ++n) {
            const board_vertex& corner = vs[q * corners_per_quad + n];
            c[n] = light_clip(f, corner.vert, corner.rand);
        }
        const caster_place place = place_caster(c, box);
        // Behind or across the light's plane, a shadow can fall anywhere.
        if (place == caster_place::behind_light || place == caster_place::crosses) return all;
    }
    if (box.empty()) return {all[0], all[1], all[0], all[1]};
    float u0 = box.u0, v0 = box.v0, u1 = box.u1, v1 = box.v1;
    // The taps' reach in clip units; a tap beyond the map's edge reads the edge
    // (clamped), so a side that reaches it reaches the whole plane.
    const float reach = 2.0f * tap_reach;
    u0 -= reach, v0 -= reach, u1 += reach, v1 += reach;
    const mat4 inv = glm::inverse(SH);
    const float bg_z = bv.tables->bg_z;
    float l = 1e30f, b = 1e30f, r = -1e30f, t = -1e30f;
    for (int n = 0; n < 4; ++n) {
        const float x = std::clamp(n & 1 ? u1 : u0, -1.0f, 1.0f), y = std::clamp(n & 2 ? v1 : v0, -1.0f, 1.0f);
        vec4 a = inv * vec4(x, y, -1.0f, 1.0f), e = inv * vec4(x, y, 1.0f, 1.0f);
        const vec3 A = vec3(a) / a.w, E = vec3(e) / e.w;
        const float s = (bg_z - A.z) / (E.z - A.z);
        const vec3 P = A + s * (E - A);
        l = std::min(l, P.x), r = std::max(r, P.x), b = std::min(b, P.y), t = std::max(t, P.y);
    }
    if (u0 <= -1.0f) l = all[0];
    if (v0 <= -1.0f) b = all[1];
    if (u1 >= 1.0f) r = all[2];
    if (v1 >= 1.0f) t = all[3];
    l = std::clamp(l, all[0], all[2]), r = std::clamp(r, all[0], all[2]);
    b = std::clamp(b, all[1], all[3]), t = std::clamp(t, all[1], all[3]);
    if (l >= r || b >= t) return {all[0], all[1], all[0], all[1]};
    return {l, b, r, t};
}

}  // namespace

void fit_background_to_shadows(board_view& bv) {
    if (!bv.tables || !bv.tables->bg_quad || !bv.quads) return;
    set_background_part(*bv.tables, shadowed_part(bv, bv.tables->bg_rect));
}

namespace {

using shadow_source = board_view_data::shadow_source;

shadow_source shadow_source_of(const board_view& bv, const caster_frame& f) {
    shadow_source s;
    std::copy_n(glm::value_ptr(f.SH), 16, s.light.begin());
    s.at = f.at;
    s.t = f.t;
    s.cull = bv.tables->cullface ? static_cast<int>(bv.tables->cullface->mode) : -1;
    const board_vertex* vs = reinterpret_cast<const board_vertex*>(bv.quads->data());
    s.corners.resize(static_cast<std::size_t>(bv.quads->quad_count()) * corners_per_quad);
    for (std::size_t n = 0; n < s.corners.size(); ++n) s.corners[n] = vs[n].vert;
    return s;
}

// Texels of the map that differ between a pass over `was` and one over `now`: the
// light's picture of every quad that moved, where it was and where it is. Empty
// when nothing moved; nullopt when the whole map is to be drawn (no pass of this
// board in the map, another light, push, translation or culling, or a moved quad
// that crosses the light's plane, whose picture has no bounds).
std::optional<shadow_map_part> moved_casters_part(const shadow_source& was, const shadow_source& now,
                                                  const caster_frame& f, unsigned generation) {
    if (!was.drawn || was.generation != generation || was.light != now.light || was.at != now.at ||
        was.t != now.t || now.t != 0.0f || was.cull != now.cull || was.corners.size() != now.corners.size())
        return std::nullopt;
    light_box box;
    // False when the quad's picture has no bounds.
    auto add = [&](const glm::vec3* corners) {
        vec4 c[corners_per_quad];
        for (int n = 0; n < corners_per_quad; ++n) c[n] = light_clip(f, corners[n], 0.0f);
        return place_caster(c, box) != caster_place::crosses;
    };
    for (std::size_t q = 0; q < now.corners.size(); q += corners_per_quad) {
        if (std::equal(&now.corners[q], &now.corners[q] + corners_per_quad, &was.corners[q])) continue;
        if (!add(&was.corners[q]) || !add(&now.corners[q])) return std::nullopt;
    }
    if (box.empty()) return shadow_map_part{};
    const float u0 = box.u0, v0 = box.v0, u1 = box.u1, v1 = box.v1;
    // A texel more on every side than the corners' box: rasterisation only covers
    // texel centres inside it.
    const float n = static_cast<float>(shadow_map_size);
    const int x0 = std::clamp(static_cast<int>(std::floor((u0 * 0.5f + 0.5f) * n)) - 1, 0, shadow_map_size);
    const int x1 = std::clamp(static_cast<int>(std::ceil((u1 * 0.5f + 0.5f) * n)) + 1, 0, shadow_map_size);
    const int y0 = std::clamp(static_cast<int>(std::floor((v0 * 0.5f + 0.5f) * n)) - 1, 0, shadow_map_size);
    const int y1 = std::clamp(static_cast<int>(std::ceil((v1 * 0.5f + 0.5f) * n)) + 1, 0, shadow_map_size);
    if (x0 >= x1 || y0 >= y1) return shadow_map_part{};
    return shadow_map_part{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

shadow_map_part render_board_shadows(board_view& bv) {
    if (!bv.shadow_node || !bv.tables || !bv.quads) return {};
    board_view_data& v = *bv.tables;
    const caster_frame f = caster_frame_of(bv);
    shadow_source now = shadow_source_of(bv, f);
    const std::optional<shadow_map_part> moved = moved_casters_part(v.shadow_drawn, now, f, shadow_map_generation());
    const shadow_map_part part = moved ? *moved : shadow_map_part{0, 0, shadow_map_size, shadow_map_size};
    if (!moved) render_shadowmap(bv.shadow_node);
    else if (part.w > 0 && part.h > 0) render_shadowmap_part(bv.shadow_node, part);
    now.drawn = true;
    now.generation = shadow_map_generation();
    v.shadow_drawn = std::move(now);
    fit_background_to_shadows(bv);
    return part;
}

void init_board_graphics(board_view& bv, const view_settings& vs) {
    if (!bv.state) throw std::logic_error("init_board_graphics: the view has no board");
    board_state& s = *bv.state;
    const view_window& w = vs.window;
    const bool mobile = vs.phone_layout;
    const bool colorblind = vs.colorblind;
    const bool thumbnail = vs.projection == view_projection::thumbnail;

    auto view = std::make_shared<board_view_data>();
    view->num_rows = s.num_rows;
    view->num_cols = s.num_cols;
    view->depth = s.depth;
    view->settings = vs;
    view->settings.random = nullptr;  // drawn from here only
    view->eps = ring_inset(vs);
    bv.tables = view;

    // 1. Colour-blind map: dots and markings first, then base colours by first
    // appearance, on the board as it stood before the oldest recorded move.
    {
        std::vector<int> pallet;
        if (s.mode == board_mode::inf && s.color_picker && s.color_picker->pallet) pallet = *s.color_picker->pallet;
        const std::vector<edge_value>& src = s.undo_stack.empty() ? s.cells : s.undo_stack.front().cells;
        view->colorblind_map = compute_colorblind_map(s.mode == board_mode::inf, pallet, src);
    }

    // 2. The buffers.
    const int ring_count = s.num_rows * s.num_cols * s.depth;
    bv.quads = make_quad_buffer(board_vertex_layout(), ring_count * quads_per_ring);
    check_layout(*bv.quads);
    view->bg_quad = make_quad_buffer(board_vertex_layout(), 1);

    // 3. Size and place the board.
    if (mobile) {
        bv.tile_r = std::min(32.0, 340.0 / std::min(10, s.num_cols) / 2.0);
    } else {
        bv.tile_r = std::min({44.0, 700.0 / s.num_cols / 2.0, 480.0 / s.num_rows / 2.0});
    }
    bv.tile_d = 8;
    bv.board_w = bv.tile_r * s.num_cols * 2.0;
    bv.board_h = bv.tile_r * s.num_rows * 2.0;
    bv.board_x = 0;
    bv.board_y = s.mode == board_mode::inf ? -40.0 : 0.0;
    bv.board_top = bv.board_y + bv.board_h / 2.0;
    bv.board_bottom = bv.board_y - bv.board_h / 2.0;
    bv.board_left = bv.board_x - bv.board_w / 2.0;
    bv.board_right = bv.board_x + bv.board_w / 2.0;

    // 4. Texture-coordinate records.
    const sprite_atlas& atlas = tiles_atlas();
    view->tile_uvs = make_tile_uvs(rect_of(atlas, "tile1"), rect_of(atlas, s.mode == board_mode::inf ? "tile4" : "tile2"),
                                   rect_of(atlas, "tile3"), s.depth);

    // 5. The rings, row by row, column by column, from the outside in.
    view->quadlookup.assign(static_cast<std::size_t>(ring_count), 0);
    view->baseverts.assign(static_cast<std::size_t>(ring_count), ring_corners{});
    view->rest_boxes.assign(static_cast<std::size_t>(ring_count), ring_box{});
    random_source* rng = vs.random;
    const float tile_r = static_cast<float>(bv.tile_r);
    const float tile_d = static_cast<float>(bv.tile_d);
    for (int i = 1; i <= s.num_rows; ++i) {
        for (int j = 1; j <= s.num_cols; ++j) {
            const auto [cx, cy] = get_board_center(bv, i, j);
            float prev_rand = 0.0f;
            for (int k = 1; k <= s.depth; ++k) {
                const float r1 = (1.0f - static_cast<float>(k - 1) / s.depth) * tile_r;
                const float r2 = k == s.depth ? 0.0f : (1.0f - static_cast<float>(k) / s.depth) * tile_r;
                const std::size_t slot = static_cast<std::size_t>(view->ring_slot(i, j, k));
                view->rest_boxes[slot] = rest_ring_box(static_cast<float>(cx), static_cast<float>(cy), r1, r2, tile_d);
                view->baseverts[slot] = make_ring_corners(view->rest_boxes[slot], view->eps);

                float rnd = 0.0f;
                if (rng) {
                    const double u = (*rng)();
                    rnd = u < 0.33 ? 0.0f : (u < 0.66 ? 0.5f : 1.0f);
                    if (k > 1 && rings_equal(s, i, j, k, k - 1)) rnd = prev_rand;
                }
                prev_rand = rnd;

                int first = -1;
                for (int q = 0; q < quads_per_ring; ++q) {
                    const int idx = bv.quads->add_quad();
                    if (q == 0) first = idx;
                    bv.quads->set_quad(idx, "rand", rnd);
                }
                view->quadlookup[slot] = first;
                set_ring_uvs_and_verts(bv, i, j, k);
            }
        }
    }

    // 6. Camera: the board plane is seen exactly as tall as the window (the thumbnail
    // camera keeps the board at depth 0 and sees it face-on, step 8).
    const float aspect = w.width / w.height;
    const float camera_z = -(w.width / 2.0f) / std::tan(glm::radians(25.0f)) / aspect;
    const float z = thumbnail ? 0.0f : camera_z;
    const float bg_z = camera_z - 75.0f;
    view->camera_z = z;
    view->bg_z = bg_z;

    // 7. The background plane, behind the board and reaching below it and to its
    // right, where its shadow falls.
    {
        const texture_ptr grain = bg_tex();
        const float l = static_cast<float>(bv.board_left) - 20.0f;
        const float t = static_cast<float>(bv.board_top) + 20.0f;
        const float b = w.bottom - 100.0f;
        const float r = mobile ? static_cast<float>(bv.board_right) + 100.0f : w.right + 100.0f;
        const float U = static_cast<float>(w.pixel_width) / static_cast<float>(grain->width()) * 2000.0f / w.width;
        const float V = static_cast<float>(w.pixel_height) / static_cast<float>(grain->height()) * 2000.0f / w.height;
        view->bg_rect = {l, b, r, t};
        view->bg_uv = {U, V};
        view->bg_quad->add_quad();
        set_background_part(*view, view->bg_rect);
    }

    // 8. Scene nodes.
    mat4 P = perspective(50.0f, aspect, 100.0f, bg_z + 1.0f);
    if (thumbnail) {
        const float h = static_cast<float>(thumbnail_square(bv.board_w, bv.board_h) / 2.0);
        P = oblique(-45.0f, 0.0f, -h, h, -h, h, -1500.0f, 300.0f);
    }
    const color3 bgc = colors().bg_color;
    const shader_table& sh = shaders();

    auto bg_bind = make_bind({{"tile_tex", bg_tex()}});
    bg_bind->tag = "bg";
    bg_bind->hidden = thumbnail;
    bg_bind->append(make_program_node(sh.bg, view->bg_quad));
    view->bg_bind = bg_bind;

    auto prog = make_program_node(colorblind ? sh.board_colorblind : sh.board, bv.quads);
    auto translate = make_translate(0.0f, 0.0f, z, prog);
    translate->tag = "translate";

    // The board is drawn before the plane behind it: the plane's fragments hidden by
    // the board then fail the depth test instead of being shaded and overdrawn.
    auto cull = make_cull_face(cull_mode::none);
    cull->append(translate);
    cull->append(bg_bind);

    auto bind = make_bind({{"P", P},
                           {"tile_tex", atlas.find("tile1")->texture},
                           {"t", 0.0f},
                           {"bg_color", vec3(bgc[0], bgc[1], bgc[2])},
                           {"SH", thumbnail ? unshadowed_mat() : shadow_mat()},
                           {"stex", thumbnail ? unshadowed_tex() : shadow_tex()}},
                          cull);
    bind->tag = "bind";
    view->bind = bind;

    bv.board_node = make_depth_test(depth_func::less, true, bind);
    bv.board_translate = translate;
    bv.board_prog = prog;

    bv.shadow_node = nullptr;
    if (!vs.shadow_pass) return;
    auto cullface = make_cull_face(cull_mode::ccw, bv.quads);
    cullface->tag = "cullface";
    auto shadow_translate = make_translate(0.0f, 0.0f, z, cullface);
    shadow_translate->tag = "translate";
    auto shadow_bind = make_bind({{"t", 0.0f}}, shadow_translate);
    shadow_bind->tag = "bind";
    view->shadow_bind = shadow_bind;
    view->shadow_translate = shadow_translate;
    view->cullface = cullface;
    bv.shadow_node = shadow_bind;
}

}  // namespace vt
