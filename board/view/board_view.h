// The board drawn in 3D: one quad buffer with 16 quads per ring of every tile, a
// background plane behind the board, a perspective camera at which one board unit is
// one window unit, and two scene subtrees: `gs.board_node` (drawn by the game screen)
// and `gs.shadow_node` (rendered into the shadow map). The functions here write the
// board's geometry, texture coordinates and colours, animate flips, removals and
// undos, and never change the cells except through swap_tiles, the removal and undo.
//
// Board space: x right and y up in window units, z towards the viewer; a resting
// ring's near face lies at z 0 and its far face at -tile_d.
//
// After init_board_graphics, callers change the scene only through the uniform
// binding (tag "bind": P, t), the translations (tag "translate"), the hidden flag of
// the background (tag "bg"), the shadow node's face culling (tag "cullface"), the
// program of gs.board_prog and the `rand` attribute of gs.quads.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/board_move.h"
#include "board/game_state.h"
#include "board/view/ring_mesh.h"
#include "board/view/view_settings.h"

namespace vt {

class bind_node;
class cull_node;
class translate_node;
class quad_buffer;

// The view's tables, kept on the game state (gs.view).
struct board_view_data {
    int num_rows = 0, num_cols = 0, depth = 0;
    view_settings settings;      // what the view was built with
    float eps = 0.05f;           // ring inset
    float camera_z = 0.0f;       // the board's translation: -(height / 2) / tan(25°)
    float bg_z = 0.0f;           // the background plane, 75 units further away
    // Per ring, index ((i - 1) * num_cols + (j - 1)) * depth + (k - 1):
    std::vector<int> quadlookup;           // first quad of the ring in gs.quads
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

    int ring_slot(int i, int j, int k) const { return ((i - 1) * num_cols + (j - 1)) * depth + (k - 1); }
};

// ---- Building ------------------------------------------------------------------------

// Loads what the board draws with (the programs, the tile atlas, the grain texture,
// the shadow map's texture). The game calls it once at start-up; otherwise the first
// build does it. A window must exist.
void load_board_view();

// Builds the whole view for gs.state with `vs`, which the view keeps (its colour
// writes and programs follow vs.colorblind). The board samples the shadow map with
// the light init_shadow_map last set; the window must exist.
void init_board_graphics(game_state& gs, const view_settings& vs);

// Renders gs.shadow_node into the shadow map and fits the background's shaded quad to
// where the shadows can fall now (the rest of the plane is the clear colour).
void render_board_shadows(game_state& gs);
void fit_background_to_shadows(game_state& gs);

// The centre of tile (i, j) in window units (no bounds test).
std::pair<double, double> get_board_center(const game_state& gs, int i, int j);
// The tile under a window point: row and column, each missing off the board along
// its own axis.
std::pair<std::optional<int>, std::optional<int>> get_rowcol(const game_state& gs, double x, double y);

// ---- Ring-level writes ---------------------------------------------------------------

// The ring's 16 quads' corners: an empty ring always goes off screen; otherwise the
// rest values replaced by what `bounds` holds, or the rest corners without bounds.
void set_ring_verts(game_state& gs, int i, int j, int k, const ring_bounds* bounds = nullptr);
// Texture coordinates by each edge's mask; w below 1 blends from the next ring inward.
void set_ring_uvs(game_state& gs, int i, int j, int k, double w = 1.0);
// color1 of the ring's edges (nothing at all when the left edge's colour is 0).
void set_ring_colors(game_state& gs, int i, int j, int k, std::optional<int> custom = std::nullopt,
                     bool omit_l = false, bool omit_t = false, bool omit_r = false, bool omit_b = false);
// color2 of the ring's edges.
void set_ring_colors2(game_state& gs, int i, int j, int k, std::optional<int> custom = std::nullopt,
                      bool omit_l = false, bool omit_t = false, bool omit_r = false, bool omit_b = false);
// Rest corners, texture coordinates and colours from the cells.
void set_ring_uvs_and_verts(game_state& gs, int i, int j, int k);
// Every ring of the tile redrawn from the cells.
void refresh_tile_uvs_and_verts(game_state& gs, int row, int col);
// Every ring of the tile back to rest (empty rings off screen); uvs and colours kept.
void reset_tile(game_state& gs, int i, int j);
// Every quad's flash amount.
void set_all_rand(game_state& gs, float v);
// The flash amount of one ring's 16 quads.
void set_ring_rand(game_state& gs, int i, int j, int k, float v);

// ---- Flip and removal ----------------------------------------------------------------

// rings_swappable of the two tiles for ring 1.
bool tiles_swappable(game_state& gs, int row1, int col1, int row2, int col2);
// The flip of tile 1 (where the drag started) over its neighbour at progress t in
// [-1, 1]; the sign is the drag's along +x or +y.
void set_move_ani(game_state& gs, int row1, int col1, int row2, int col2, double t);
// swap_cells, then both tiles redrawn at rest.
void swap_tiles(game_state& gs, int row1, int col1, int row2, int col2);

using ondone_fn = std::function<void(bool is_clear)>;
// Installs as gs.animation what a move played by the rules (play_move, on gs.state)
// shows: the flipped tiles at rest, the groups' rings lifted, flown away, the tiles
// redrawn as the rules left them, their rings growing outward (or, when the board
// is clear, a pause). `ondone(is_clear)` is called once when it has finished and
// gs.animation has been cleared.
void remove_matches(game_state& gs, const move_result& result, ondone_fn ondone = nullptr);
// The rules resolve the groups standing on the board (resolve_groups) and the
// removal shows it; false, with nothing changed and ondone never run, when none stands.
bool resolve_matches(game_state& gs, ondone_fn ondone = nullptr);

// The fly-away's easing: 0 at 0, rising ever faster (bounded, so nothing is sent to
// infinity), passing the camera at about a third of the way.
double fly_ease(double t);

// Turns one tile by `angle` about hinge e (0 top, 1 bottom, 2 right, 3 left: halfway
// between the centre and that edge; 4 vertical and 5 horizontal line through the
// centre), then shifts it by `os`.
void apply_rot_edge(game_state& gs, int i, int j, int e, double angle, std::optional<glm::vec3> os = std::nullopt);
// Scales one tile's non-empty rings about (x, y, 0) of its centre.
void apply_scale(game_state& gs, int i, int j, glm::vec3 s);

// ---- Highlights and undo ----------------------------------------------------------------

// The flash of the rings a full flip would remove (call every frame after the drag).
void highlight_matches(game_state& gs);
// A pulsing form of the match highlight.
void highlight_matches_pulse(game_state& gs);
// The blink of the fixed markings that forbid a flip (call every frame).
void highlight_fixed(game_state& gs);
// A 3 Hz blink of the ring-1 dot edges that would keep a flipped pair from matching.
void highlight_unpaired_dots(game_state& gs);
// Takes back the last recorded move with a fly-in and a flash.
void undo(game_state& gs);
// Back to the board before the oldest recorded move, at once.
void undo_all(game_state& gs);

// ---- Opening -----------------------------------------------------------------------------

using transition_fn = std::function<void(game_state& gs, double t)>;
// The opening's posing function: every tile swings about a hinge of its own.
transition_fn get_transition(game_state& gs);
// The factories by name ("rot1", "checkerboard", ..., "scale1"); nullptr if unknown.
transition_fn make_transition(const std::string& name, game_state& gs);
// Plays the opening on a freshly built board: the transition program, the shadow map
// cleared, the board swinging into place over 1.4 s, a flash, then the play program.
// gs.running_opening_ani is true while it runs; `on_end` runs when it is over.
void play_opening(game_state& gs, std::function<void()> on_end = nullptr);
// A board shown without the opening: rand 0 everywhere.
void skip_opening(game_state& gs);

}  // namespace vt
