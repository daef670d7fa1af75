// The moving board: the flip as the player drags, the commit into the cells, the
// removal of matched rings (lift, fly-away, refill growth or clearing pause) and the
// hinge turns of the opening.
#include <algorithm>
#include <cmath>
#include <memory>

#include "board/board_move.h"
#include "board/board_rules.h"
#include "board/view/board_view.h"
#include "board/view/view_internal.h"
#include "platform/actions.h"
#include "platform/math.h"
#include "platform/quad_buffer.h"
#include "platform/scene.h"

namespace vt {

using namespace view_detail;

namespace {

// How far a matched ring rises towards the viewer at a full flip and before it flies.
constexpr float highlight_d = 30.0f;
// How far the fly-away sends the rings.
constexpr float fly_distance = 1500.0f;

// Writes the ring's rest corners turned by `q` about `pivot` after a lift of `lift`
// towards the viewer, then shifted by `shift`.
void write_turned(board_view& bv, int i, int j, int k, const quat& q, const vec3& pivot, float lift,
                  const vec3& shift) {
    const ring_corners& rest = rest_corners(bv, i, j, k);
    board_vertex* out = ring_vertices(bv, i, j, k);
    const vec3 up(0.0f, 0.0f, lift);
    for (std::size_t n = 0; n < rest.size(); ++n) out[n].vert = q * (rest[n] - pivot + up) + pivot + shift;
    bv.quads->mark_dirty();
}

bool at(const match_record& m, int row, int col) { return m.row == row && m.col == col; }

}  // namespace

bool tiles_swappable(board_view& bv, int row1, int col1, int row2, int col2) {
    return rings_swappable(*bv.state, row1, col1, row2, col2, 1);
}

void set_move_ani(board_view& bv, const board_drag& drag, int row1, int col1, int row2, int col2, double t) {
    const board_state& s = *bv.state;
    const auto [x1, y1] = get_board_center(bv, row1, col1);
    const auto [x2, y2] = get_board_center(bv, row2, col2);
    const vec3 pivot(static_cast<float>((x1 + x2) / 2.0), static_cast<float>((y1 + y2) / 2.0),
                     static_cast<float>(-bv.tile_d / 2.0));
    const vec3 axis = col1 == col2 ? vec3(-1.0f, 0.0f, 0.0f) : vec3(0.0f, 1.0f, 0.0f);
    const double at_ = std::abs(t);
    const float L = static_cast<float>(at_ * at_ * at_) * highlight_d;
    const float lift_other = static_cast<float>(at_) * highlight_d;

    for (int k = 1; k <= s.depth; ++k) {
        const bool sk = rings_swappable(s, row1, col1, row2, col2, k);
        const float angle = (drag.swappable && sk) ? static_cast<float>(t * pi) : 0.0f;
        const quat q = glm::angleAxis(angle, axis);
        float z1 = 0.0f, z2 = 0.0f;
        if (drag.pending_matches) {
            for (const match_record& m : *drag.pending_matches) {
                if (k > m.count) continue;
                if (at(m, row1, col1)) {
                    if (sk) z2 = -L;
                    else z1 = L;
                } else if (at(m, row2, col2)) {
                    if (sk) z1 = -L;
                    else z2 = L;
                } else {
                    const ring_bounds b = depth_bounds(lift_other, lift_other - static_cast<float>(bv.tile_d));
                    set_ring_verts(bv, m.row, m.col, k, &b);
                }
            }
        }
        if (!ring_is_empty(s, row1, col1, k)) write_turned(bv, row1, col1, k, q, pivot, z1, vec3(0.0f));
        if (!ring_is_empty(s, row2, col2, k)) write_turned(bv, row2, col2, k, q, pivot, z2, vec3(0.0f));
    }
}

void swap_tiles(board_view& bv, int row1, int col1, int row2, int col2) {
    swap_cells(*bv.state, row1, col1, row2, col2);
    refresh_tile_uvs_and_verts(bv, row1, col1);
    refresh_tile_uvs_and_verts(bv, row2, col2);
}

// Undo uses the same curve with 1 - t, so rings come back the way they left.
double fly_ease(double t) { return apply_ease(ease::hyperbola, t); }

// ---- Removal ------------------------------------------------------------------------------

namespace {

struct removal {
    enum class phase { first, fly, grow, pause } at = phase::first;
    std::vector<match_record> matches;
    ondone_fn ondone;
    bool clearing = false;  // the rules found the board empty after the move
    // Flight progress per second: 3.5 takes about 0.29 s.
    double speed = 3.5;
    double t = 0.0;
    double waited = 0.0;
};

void place_flying(board_view& bv, const removal& r) {
    const float z1 = static_cast<float>(fly_ease(r.t)) * fly_distance + highlight_d;
    const ring_bounds b = depth_bounds(z1, z1 - static_cast<float>(bv.tile_d));
    // The cells are resolved already; the rings still drawn are the ones that left.
    for (const match_record& m : r.matches)
        for (int k = 1; k <= m.count; ++k) place_ring(bv, m.row, m.col, k, b);
}

void place_growing(board_view& bv, const removal& r) {
    const board_state& s = *bv.state;
    const double ring_r = bv.tile_r / s.depth;
    const double w = r.t * r.t;
    for (const match_record& m : r.matches) {
        const auto [x, y] = get_board_center(bv, m.row, m.col);
        const int n = m.count;
        for (int k = 1; k <= s.depth; ++k) {
            if (ring_is_empty(s, m.row, m.col, k)) continue;
            const double r1_end = (1.0 - static_cast<double>(k - 1) / s.depth) * bv.tile_r;
            const double r1_start = (1.0 - static_cast<double>(k - 1 + n) / s.depth) * bv.tile_r;
            // A ring newly filled into the innermost places starts at size zero rather
            // than as a square turned inside out.
            const double r1 = std::max(0.0, r1_start + (r1_end - r1_start) * w);
            const double r2 = std::max(0.0, r1 - ring_r);
            ring_bounds b;
            b.o_l = static_cast<float>(x - r1);
            b.o_r = static_cast<float>(x + r1);
            b.o_b = static_cast<float>(y - r1);
            b.o_t = static_cast<float>(y + r1);
            b.i_l = static_cast<float>(x - r2);
            b.i_r = static_cast<float>(x + r2);
            b.i_b = static_cast<float>(y - r2);
            b.i_t = static_cast<float>(y + r2);
            set_ring_verts(bv, m.row, m.col, k, &b);
            set_ring_uvs(bv, m.row, m.col, k, w);
        }
    }
}

// One step of the removal; false on the step that ends it.
bool step_removal(board_view& bv, removal& r, double dt) {
    switch (r.at) {
    case removal::phase::first: {
        const bool clear = r.clearing;
        bv.is_clear = clear;
        r.speed = clear ? 3.0 : 3.5;
        if (clear && bv.on_clearing) bv.on_clearing();
        if (bv.sounds.disappear) bv.sounds.disappear(bv);
        r.at = removal::phase::fly;
        r.t = 0.0;
        bv.disappear_t = 0.0;
        place_flying(bv, r);
        return true;
    }
    case removal::phase::fly: {
        r.t = std::min(1.0, r.t + dt * r.speed);
        bv.disappear_t = r.t;
        if (r.t < 1.0) {
            place_flying(bv, r);
            return true;
        }
        // The rings are gone: the tiles are redrawn at rest as the rules left them.
        for (const match_record& m : r.matches) refresh_tile_uvs_and_verts(bv, m.row, m.col);
        if (!r.clearing && bv.state->depth > 1) {
            r.at = removal::phase::grow;
            r.t = 0.0;
            place_growing(bv, r);
            return true;
        }
        if (r.clearing) {
            r.at = removal::phase::pause;
            r.waited = 0.0;
            return true;
        }
        break;
    }
    case removal::phase::grow: {
        r.t = std::min(1.0, r.t + dt * 2.0);
        if (r.t < 1.0) {
            place_growing(bv, r);
            return true;
        }
        for (const match_record& m : r.matches) refresh_tile_uvs_and_verts(bv, m.row, m.col);
        break;
    }
    case removal::phase::pause: {
        r.waited += dt;
        if (r.waited < 0.5) return true;
        break;
    }
    }
    // Finished. bv.animation is cleared by whoever stepped it (step_animation); the
    // handler runs after that and may install the next animation.
    if (r.ondone) {
        ondone_fn done = std::move(r.ondone);
        const bool is_clear = r.clearing;
        done(is_clear);
    }
    return false;
}

}  // namespace

void remove_matches(board_view& bv, const move_result& result, ondone_fn ondone) {
    if (result.flip) {
        // The two flipped tiles at rest in their new places, as they stood before
        // their groups left.
        const board_state& s = *bv.state;
        const std::size_t n = static_cast<std::size_t>(s.depth) * 4;
        if (result.flipped_tiles.size() == 2 * n) {
            board_state shown;
            shown.num_rows = s.num_rows;
            shown.num_cols = s.num_cols;
            shown.depth = s.depth;
            shown.cells = s.cells;
            const move& f = *result.flip;
            std::copy_n(result.flipped_tiles.begin(), n,
                        shown.cells.begin() + (get_ring_index(s, f.row1, f.col1, 1) - 1));
            std::copy_n(result.flipped_tiles.begin() + static_cast<std::ptrdiff_t>(n), n,
                        shown.cells.begin() + (get_ring_index(s, f.row2, f.col2, 1) - 1));
            draw_tile_from(bv, shown, f.row1, f.col1);
            draw_tile_from(bv, shown, f.row2, f.col2);
        }
    }
    const ring_bounds lifted = depth_bounds(highlight_d, highlight_d - static_cast<float>(bv.tile_d));
    for (const match_record& m : result.matches)
        for (int k = 1; k <= m.count; ++k) place_ring(bv, m.row, m.col, k, lifted);
    auto r = std::make_shared<removal>();
    r->matches = result.matches;
    r->clearing = result.is_clear;
    r->ondone = std::move(ondone);
    board_view* g = &bv;
    bv.animation = [g, r](double dt) { return step_removal(*g, *r, dt); };
}

bool resolve_matches(board_view& bv, ondone_fn ondone) {
    const move_result result = resolve_groups(*bv.state);
    if (!result.played()) return false;
    remove_matches(bv, result, std::move(ondone));
    return true;
}

// ---- Hinges and scaling ---------------------------------------------------------------------

void apply_rot_edge(board_view& bv, int i, int j, int e, double angle, std::optional<glm::vec3> os) {
    const board_state& s = *bv.state;
    const auto [cx, cy] = get_board_center(bv, i, j);
    const float x = static_cast<float>(cx), y = static_cast<float>(cy);
    const float half = static_cast<float>(bv.tile_r / 2.0);
    const float mid = static_cast<float>(-bv.tile_d / 2.0);
    vec3 h(x, y, mid), axis(0.0f, 1.0f, 0.0f);
    switch (e) {
    case 0: h = vec3(x, y + half, mid); axis = vec3(-1, 0, 0); break;
    case 1: h = vec3(x, y - half, mid); axis = vec3(1, 0, 0); break;
    case 2: h = vec3(x + half, y, mid); axis = vec3(0, -1, 0); break;
    case 3: h = vec3(x - half, y, mid); axis = vec3(0, 1, 0); break;
    case 4: h = vec3(x, y, mid); axis = vec3(0, 1, 0); break;
    default: h = vec3(x, y, mid); axis = vec3(-1, 0, 0); break;
    }
    const quat q = glm::angleAxis(static_cast<float>(angle), axis);
    const vec3 shift = os ? *os : vec3(0.0f);
    for (int k = 1; k <= s.depth; ++k) {
        if (ring_is_empty(s, i, j, k)) continue;
        write_turned(bv, i, j, k, q, h, 0.0f, shift);
    }
}

void apply_scale(board_view& bv, int i, int j, glm::vec3 f) {
    const board_state& s = *bv.state;
    const auto [cx, cy] = get_board_center(bv, i, j);
    const vec3 c(static_cast<float>(cx), static_cast<float>(cy), 0.0f);
    for (int k = 1; k <= s.depth; ++k) {
        if (ring_is_empty(s, i, j, k)) continue;
        const ring_corners& rest = rest_corners(bv, i, j, k);
        board_vertex* out = ring_vertices(bv, i, j, k);
        for (std::size_t n = 0; n < rest.size(); ++n) out[n].vert = (rest[n] - c) * f + c;
        bv.quads->mark_dirty();
    }
}

}  // namespace vt
