// Feedback while the player drags (the flash of the rings a flip would remove, the
// blink of the markings that forbid a flip) and the taking back of moves.
#include <cmath>
#include <memory>

#include "board/board_rules.h"
#include "board/view/board_view.h"
#include "board/view/view_internal.h"
#include "platform/actions.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

using namespace view_detail;

namespace {

struct place {
    int row = 0, col = 0, ring = 0;
};

// The rings that show the places of a match list once the pair (r1, c1)-(r2, c2) has
// flipped: a ring that the flip carries lies in the other tile's quads until the
// cells are swapped (and, for an undo, came from the other tile).
std::vector<place> rings_of_matches(const board_state& s, const std::vector<match_record>& matches, int r1, int c1,
                                    int r2, int c2) {
    std::vector<place> out;
    for (const match_record& m : matches) {
        for (int k = 1; k <= m.count; ++k) {
            place p{m.row, m.col, k};
            if (rings_swappable(s, r1, c1, r2, c2, k)) {
                if (m.row == r1 && m.col == c1) p = {r2, c2, k};
                else if (m.row == r2 && m.col == c2) p = {r1, c1, k};
            }
            out.push_back(p);
        }
    }
    return out;
}

bool drag_tiles_set(const board_drag& drag) {
    return drag.start_row > 0 && drag.start_col > 0 && drag.end_row > 0 && drag.end_col > 0;
}

// Hides (second colour := the tile's ring-1 left base colour) or shows the fixed
// markings of ring 1 of a tile.
void show_fixed_marks(board_view& bv, int i, int j, bool show) {
    const board_state& s = *bv.state;
    if (show) {
        set_ring_colors2(bv, i, j, 1);
        return;
    }
    bool omit[4];
    for (int e = 0; e < 4; ++e) omit[e] = !color_is_fixed(s.edge(i, j, 1, e));
    set_ring_colors2(bv, i, j, 1, display_color1(s.edge(i, j, 1, 0)), omit[0], omit[1], omit[2], omit[3]);
}

void restore_all(board_view& bv) {
    const board_state& s = *bv.state;
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j) refresh_tile_uvs_and_verts(bv, i, j);
}

}  // namespace

// ---- Highlights ------------------------------------------------------------------------------

void highlight_matches(board_view& bv, const board_drag& drag) {
    if (!drag.swappable || !drag.move_amt || std::abs(*drag.move_amt) != 1.0) return;
    if (drag.prev_move_amt && *drag.prev_move_amt == *drag.move_amt) return;
    if (!drag_tiles_set(drag) || !drag.pending_matches || drag.pending_matches->empty()) return;
    for (const place& p : rings_of_matches(*bv.state, *drag.pending_matches, drag.start_row, drag.start_col,
                                           drag.end_row, drag.end_col))
        set_ring_rand(bv, p.row, p.col, p.ring, 0.2f);
    if (!bv.main_scene) return;
    board_view* g = &bv;
    bv.main_scene->run(series({delay(0.05), call([g] { set_all_rand(*g, 0.0f); })}));
}

void highlight_matches_pulse(board_view& bv, const board_drag& drag) {
    // While the drag holds a full flip that would match, the rings to be removed pulse
    // gently towards the background colour; anywhere else they rest.
    const bool full = drag.swappable && drag.move_amt && std::abs(*drag.move_amt) == 1.0 && drag_tiles_set(drag) &&
                      drag.pending_matches && !drag.pending_matches->empty();
    if (!full) return;
    const float f = 0.1f + 0.1f * static_cast<float>(std::sin(frame_time() * 2.0 * pi * 2.0));
    for (const place& p : rings_of_matches(*bv.state, *drag.pending_matches, drag.start_row, drag.start_col, drag.end_row,
                                           drag.end_col))
        set_ring_rand(bv, p.row, p.col, p.ring, f);
}

void highlight_fixed(board_view& bv, const board_drag& drag) {
    if (drag.swappable || !drag.move_amt || drag.prev_move_amt || !drag_tiles_set(drag)) return;
    const board_state& s = *bv.state;
    const int r1 = drag.start_row, c1 = drag.start_col, r2 = drag.end_row, c2 = drag.end_col;
    bool any = false;
    for (int e = 0; e < 4; ++e)
        any = any || color_is_fixed(s.edge(r1, c1, 1, e)) || color_is_fixed(s.edge(r2, c2, 1, e));
    if (!any || !bv.main_scene) return;
    board_view* g = &bv;
    const board_drag* d = &drag;  // read live: the blink lasts as long as the drag
    auto t = std::make_shared<double>(0.0);
    bv.main_scene->run(step_action([g, d, t, r1, c1, r2, c2](double dt) {
        if (d->move_amt) {
            const bool show = fract(static_cast<float>(3.0 * *t)) >= 0.5f;
            show_fixed_marks(*g, r1, c1, show);
            show_fixed_marks(*g, r2, c2, show);
            *t += dt;
            return false;
        }
        show_fixed_marks(*g, r1, c1, true);
        show_fixed_marks(*g, r2, c2, true);
        return true;
    }));
}

void highlight_unpaired_dots(board_view& bv, const board_drag& drag) {
    // While a swappable drag is held, the ring-1 dot edges of the pair that face
    // anything but an equal dot edge after the flip blink three times a second.
    if (!drag.swappable || !drag.move_amt || drag.prev_move_amt || !drag_tiles_set(drag) || !bv.main_scene) return;
    const int r1 = drag.start_row, c1 = drag.start_col, r2 = drag.end_row, c2 = drag.end_col;
    board_view* g = &bv;
    const board_drag* d = &drag;  // read live: the blink lasts as long as the drag
    auto t = std::make_shared<double>(0.0);
    auto blink = [g](int i, int j, bool show) {
        const board_state& s = *g->state;
        if (show) {
            set_ring_colors2(*g, i, j, 1);
            return;
        }
        static const int di[4] = {0, -1, 0, 1}, dj[4] = {-1, 0, 1, 0};
        bool omit[4];
        for (int e = 0; e < 4; ++e) {
            const int v = s.edge(i, j, 1, e);
            omit[e] = true;
            if (!color_is_dot(v)) continue;
            const int ni = i + di[e], nj = j + dj[e];
            const bool on_board = ni >= 1 && ni <= s.num_rows && nj >= 1 && nj <= s.num_cols;
            omit[e] = on_board && s.edge(ni, nj, 1, (e + 2) % 4) == v;
        }
        set_ring_colors2(*g, i, j, 1, display_color1(s.edge(i, j, 1, 0)), omit[0], omit[1], omit[2], omit[3]);
    };
    bv.main_scene->run(step_action([d, t, r1, c1, r2, c2, blink](double dt) {
        if (d->move_amt) {
            const bool show = fract(static_cast<float>(3.0 * *t)) >= 0.5f;
            blink(r1, c1, show);
            blink(r2, c2, show);
            *t += dt;
            return false;
        }
        blink(r1, c1, true);
        blink(r2, c2, true);
        return true;
    }));
}

// ---- Undo --------------------------------------------------------------------------------------

namespace {

struct fly_in {
    std::vector<place> rings;
    bool started = false;
    bool landed = false;
    double t = 0.0;
};

void place_fly_in(board_view& bv, const fly_in& f) {
    const float z1 = static_cast<float>(fly_ease(1.0 - f.t)) * 1500.0f;
    const ring_bounds b = depth_bounds(z1, z1 - static_cast<float>(bv.tile_d));
    for (const place& p : f.rings) set_ring_verts(bv, p.row, p.col, p.ring, &b);
}

bool step_fly_in(board_view& bv, fly_in& f, double dt) {
    if (f.landed) {
        for (const place& p : f.rings) set_ring_verts(bv, p.row, p.col, p.ring);
        return false;
    }
    if (!f.started) {
        restore_all(bv);
        f.started = true;
    }
    f.t = std::min(1.0, f.t + dt * 4.0);
    place_fly_in(bv, f);
    if (f.t >= 1.0) f.landed = true;
    return true;
}

}  // namespace

void undo(board_view& bv) {
    board_state& s = *bv.state;
    std::optional<undo_entry> taken = undo_move(s);
    if (!taken) return;
    const undo_entry& entry = *taken;

    auto f = std::make_shared<fly_in>();
    if (entry.matches) {
        const int r1 = entry.swap ? entry.swap->row1 : 0, c1 = entry.swap ? entry.swap->col1 : 0;
        const int r2 = entry.swap ? entry.swap->row2 : 0, c2 = entry.swap ? entry.swap->col2 : 0;
        if (entry.swap) {
            f->rings = rings_of_matches(s, *entry.matches, r1, c1, r2, c2);
        } else {
            for (const match_record& m : *entry.matches)
                for (int k = 1; k <= m.count; ++k) f->rings.push_back({m.row, m.col, k});
        }
    }
    board_view* g = &bv;
    bv.animation = [g, f](double dt) { return step_fly_in(*g, *f, dt); };

    // The whole board fades in from the background colour, on its own clock.
    set_all_rand(bv, 1.0f);
    if (bv.main_scene) {
        auto level = std::make_shared<double>(1.0);
        bv.main_scene->run("undo_flash", step_action([g, level](double dt) {
                               *level -= 3.0 * dt;
                               if (*level > 0.0) {
                                   set_all_rand(*g, static_cast<float>(*level));
                                   return false;
                               }
                               set_all_rand(*g, 0.0f);
                               return true;
                           }));
    }
    if (bv.sounds.undo) bv.sounds.undo(bv);
}

void undo_all(board_view& bv) {
    if (undo_all_moves(*bv.state) && bv.sounds.undo) bv.sounds.undo(bv);
    restore_all(bv);
}

}  // namespace vt
