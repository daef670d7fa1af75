// The board drawn in 3D: one quad buffer with 16 quads per ring of every tile, a
// background plane behind the board, a perspective camera at which one board unit is
// one window unit, and two scene subtrees: `board_node` (drawn by the screen that
// shows the board) and `shadow_node` (rendered into the shadow map). The functions here write the
// board's geometry, texture coordinates and colours, animate flips, removals and
// undos, and never change the cells except through swap_tiles, the removal and undo.
//
// Board space: x right and y up in window units, z towards the viewer; a resting
// ring's near face lies at z 0 and its far face at -tile_d.
//
// After init_board_graphics, callers change the scene only through the uniform
// binding (tag "bind": P, t), the translations (tag "translate"), the hidden flag of
// the background (tag "bg"), the shadow node's face culling (tag "cullface"), the
// program of board_prog and the `rand` attribute of quads.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/board_move.h"
#include "board/board_state.h"
#include "board/view/board_drag.h"
#include "board/view/ring_mesh.h"
#include "board/view/shadow_map.h"
#include "board/view/view_settings.h"

namespace vt {

class bind_node;
class cull_node;
class node;
class program_node;
class translate_node;
class quad_buffer;
using node_ptr = std::shared_ptr<node>;

// The view's tables (board_view::tables).
struct board_view_data {
    int num_rows = 0, num_cols = 0, depth = 0;
    view_settings settings;      // what the view was built with
    float eps = 0.05f;           // ring inset
    float camera_z = 0.0f;       // the board's translation: -(height / 2) / tan(25°)
    float bg_z = 0.0f;           // the background plane, 75 units further away
    // Per ring, index ((i - 1) * num_cols + (j - 1)) * depth + (k - 1):
    std::vector<int> quadlookup;           // first quad of the ring in quads
    std::vector<ring_corners> baseverts;   // its 16 rest quads
    std::vector<ring_box> rest_boxes;      // its rest squares and depths
    tile_uv_table tile_uvs;                // tile_uvs[key][k - 1]
    colorblind_map_t colorblind_map{};
    std::shared_ptr<bind_node> bind;         // board_node's uniforms (P, tile_tex, t, bg_color, SH, stex)
    std::shared_ptr<bind_node> bg_bind;      // tagged "bg"
    std::shared_ptr<quad_buffer> bg_quad;    // the shaded part of the background plane
    std::array<float, 4> bg_rect{};          // the whole plane: left, bottom, right, top
    glm::vec2 bg_uv{0.0f};                   // the grain's coordinates at its top right
    std::shared_ptr<bind_node> shadow_bind;  // shadow_node's uniforms (t)
    std::shared_ptr<translate_node> shadow_translate;
    std::shared_ptr<cull_node> cullface;     // tagged "cullface"
    // What the shadow map was last drawn from, so that the next pass redraws only
    // the part where casters moved.
    struct shadow_source {
        bool drawn = false;
        unsigned generation = 0;  // shadow_map_generation() after the drawing
        std::array<float, 16> light{};
        glm::vec3 at{0.0f};
        float t = 0.0f;
        int cull = 0;
        std::vector<glm::vec3> corners;
    } shadow_drawn;

    int ring_slot(int i, int j, int k) const { return ((i - 1) * num_cols + (j - 1)) * depth + (k - 1); }
};

struct board_view;

// The sounds a drawn board starts, each called with the view. Whoever shows the
// board sets them (the game screen to the game's sounds); one left empty is skipped.
struct board_view_sounds {
    std::function<void(board_view&)> disappear;  // a removal's rings start to fly away
    std::function<void(board_view&)> undo;       // an undo takes back a move; undo-all finds entries
    std::function<void(board_view&)> matched2;   // the opening's end step
};

// One drawn board: the record it draws, its scene, geometry and tables, and what it
// animates. The screen that shows it sets `main_scene`, `on_clearing` and `sounds`.
struct board_view {
    // The board drawn; the rules play their moves on it. For a stored game, the very
    // record inside the persistent record.
    std::shared_ptr<board_state> state;

    // ---- Scene (built by init_board_graphics) ---------------------------------------
    node_ptr board_node;
    std::shared_ptr<translate_node> board_translate;  // (0, 0, camera distance)
    std::shared_ptr<program_node> board_prog;  // draws `quads`; callers swap its program
    node_ptr shadow_node;
    std::shared_ptr<quad_buffer> quads;  // board_vertex layout, 16 quads per ring
    std::shared_ptr<board_view_data> tables;
    node_ptr bg_node;  // a backdrop experiment (create_bg), in no scene

    // ---- Geometry, in window units ----------------------------------------------------
    double tile_r = 0, tile_d = 0;
    double board_w = 0, board_h = 0;
    double board_x = 0, board_y = 0;
    double board_left = 0, board_right = 0, board_top = 0, board_bottom = 0;

    // ---- Animation ------------------------------------------------------------------------
    // The running blocking animation: called with the elapsed seconds, returns true
    // while it goes on. Run it through step_animation(), which clears the field
    // when the step returns false (and lets a step install a follow-up animation).
    std::function<bool(double)> animation;
    bool is_clear = false;                 // a removal that empties the board runs, or ran
    std::optional<double> disappear_t;     // 0..1 progress of the removal's fly-away
    bool running_opening_ani = false;
    bool rendered_shadow_map = false;      // the shadow map shows the board as it stands

    // ---- Set by the screen ---------------------------------------------------------------
    node_ptr main_scene;  // the screen's scene: the board's actions and sounds run on it
    // Called when a removal that empties the board starts to fly away.
    std::function<void()> on_clearing;
    board_view_sounds sounds;
};

// Runs one step of v.animation (if any) and clears it when it has ended. The step
// may replace v.animation with a follow-up; that one is kept.
inline void step_animation(board_view& v, double dt) {
    if (!v.animation) return;
    std::function<bool(double)> running = std::move(v.animation);
    v.animation = nullptr;
    const bool goes_on = running(dt);
    if (goes_on && !v.animation) v.animation = std::move(running);
}

// Runs v.animation to its end (elapsed 100 per call until it clears).
inline void finish_animation(board_view& v) {
    for (int guard = 0; v.animation && guard < 10000; ++guard) step_animation(v, 100);
    v.animation = nullptr;
}

// ---- Building ------------------------------------------------------------------------

// Loads what the board draws with (the programs, the tile atlas, the grain texture,
// the shadow map's texture). The game calls it once at start-up; otherwise the first
// build does it. A window must exist.
void load_board_view();

// Builds the whole view for v.state with `vs`, which the view keeps (its colour
// writes and programs follow vs.colorblind). The board samples the shadow map with
// the light init_shadow_map last set (a thumbnail samples neither: it is lit
// everywhere); the window must exist.
void init_board_graphics(board_view& bv, const view_settings& vs);

// Renders shadow_node into the shadow map and fits the background's shaded quad to
// where the shadows can fall now (the rest of the plane is the clear colour). When
// the map still holds this board's last pass and only some casters moved, only the
// part of the map under them (before and after) is drawn again; when none moved,
// nothing is. Returns the part of the map drawn (the whole map, part of it, or none).
shadow_map_part render_board_shadows(board_view& bv);
void fit_background_to_shadows(board_view& bv);

// The centre of tile (i, j) in window units (no bounds test).
std::pair<double, double> get_board_center(const board_view& bv, int i, int j);
// The tile under a window point: row and column, each missing off the board along
// its own axis.
std::pair<std::optional<int>, std::optional<int>> get_rowcol(const board_view& bv, double x, double y);

// ---- Ring-level writes ---------------------------------------------------------------

// The ring's 16 quads' corners: an empty ring always goes off screen; otherwise the
// rest values replaced by what `bounds` holds, or the rest corners without bounds.
void set_ring_verts(board_view& bv, int i, int j, int k, const ring_bounds* bounds = nullptr);
// Texture coordinates by each edge's mask; w below 1 blends from the next ring inward.
void set_ring_uvs(board_view& bv, int i, int j, int k, double w = 1.0);
// color1 of the ring's edges (nothing at all when the left edge's colour is 0).
void set_ring_colors(board_view& bv, int i, int j, int k, std::optional<int> custom = std::nullopt,
                     bool omit_l = false, bool omit_t = false, bool omit_r = false, bool omit_b = false);
// color2 of the ring's edges.
void set_ring_colors2(board_view& bv, int i, int j, int k, std::optional<int> custom = std::nullopt,
                      bool omit_l = false, bool omit_t = false, bool omit_r = false, bool omit_b = false);
// Rest corners, texture coordinates and colours from the cells.
void set_ring_uvs_and_verts(board_view& bv, int i, int j, int k);
// Every ring of the tile redrawn from the cells.
void refresh_tile_uvs_and_verts(board_view& bv, int row, int col);
// Every ring of the tile back to rest (empty rings off screen); uvs and colours kept.
void reset_tile(board_view& bv, int i, int j);
// Every quad's flash amount.
void set_all_rand(board_view& bv, float v);
// The flash amount of one ring's 16 quads.
void set_ring_rand(board_view& bv, int i, int j, int k, float v);

// ---- Flip and removal ----------------------------------------------------------------

// rings_swappable of the two tiles for ring 1.
bool tiles_swappable(board_view& bv, int row1, int col1, int row2, int col2);
// The flip of tile 1 (where the drag started) over its neighbour at progress t in
// [-1, 1]; the sign is the drag's along +x or +y.
void set_move_ani(board_view& bv, const board_drag& drag, int row1, int col1, int row2, int col2, double t);
// swap_cells, then both tiles redrawn at rest.
void swap_tiles(board_view& bv, int row1, int col1, int row2, int col2);

using ondone_fn = std::function<void(bool is_clear)>;
// Installs as v.animation what a move played by the rules (play_move, on v.state)
// shows: the flipped tiles at rest, the groups' rings lifted, flown away, the tiles
// redrawn as the rules left them, their rings growing outward (or, when the board
// is clear, a pause). `ondone(is_clear)` is called once when it has finished and
// v.animation has been cleared.
void remove_matches(board_view& bv, const move_result& result, ondone_fn ondone = nullptr);
// The rules resolve the groups standing on the board (resolve_groups) and the
// removal shows it; false, with nothing changed and ondone never run, when none stands.
bool resolve_matches(board_view& bv, ondone_fn ondone = nullptr);

// The fly-away's easing: 0 at 0, rising ever faster (bounded, so nothing is sent to
// infinity), passing the camera at about a third of the way.
double fly_ease(double t);

// Turns one tile by `angle` about hinge e (0 top, 1 bottom, 2 right, 3 left: halfway
// between the centre and that edge; 4 vertical and 5 horizontal line through the
// centre), then shifts it by `os`.
void apply_rot_edge(board_view& bv, int i, int j, int e, double angle, std::optional<glm::vec3> os = std::nullopt);
// Scales one tile's non-empty rings about (x, y, 0) of its centre.
void apply_scale(board_view& bv, int i, int j, glm::vec3 s);

// ---- Highlights and undo ----------------------------------------------------------------

// The flash of the rings a full flip would remove (call every frame after the drag).
void highlight_matches(board_view& bv, const board_drag& drag);
// A pulsing form of the match highlight.
void highlight_matches_pulse(board_view& bv, const board_drag& drag);
// The blink of the fixed markings that forbid a flip (call every frame).
void highlight_fixed(board_view& bv, const board_drag& drag);
// A 3 Hz blink of the ring-1 dot edges that would keep a flipped pair from matching.
void highlight_unpaired_dots(board_view& bv, const board_drag& drag);
// Takes back the last recorded move with a fly-in and a flash.
void undo(board_view& bv);
// Back to the board before the oldest recorded move, at once.
void undo_all(board_view& bv);

// ---- Opening -----------------------------------------------------------------------------

using transition_fn = std::function<void(board_view& bv, double t)>;
// The opening's posing function: every tile swings about a hinge of its own.
transition_fn get_transition(board_view& bv);
// The factories by name ("rot1", "checkerboard", ..., "scale1"); nullptr if unknown.
transition_fn make_transition(const std::string& name, board_view& v);
// Plays the opening on a freshly built board: the transition program, the shadow map
// cleared, the board swinging into place over 1.4 s, a flash, then the play program.
// v.running_opening_ani is true while it runs; `on_end` runs when it is over.
void play_opening(board_view& bv, std::function<void()> on_end = nullptr);
// A board shown without the opening: rand 0 everywhere.
void skip_opening(board_view& bv);

}  // namespace vt
