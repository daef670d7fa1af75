// The trailer reels: levels in motion for recording a trailer, one reel per run,
// each drawn in a scene of its own that the reel installs as the window's scene.
//   1  one level turning about the vertical axis at 0.4 radians a second
//   2  a carousel: each level sweeps from edge-on through face-on to edge-on, a bar
//      in the background colour hiding the thin edge-on board
//   3  a falling column of levels, each turning about its own axis, with two
//      mirrored copies of the column behind a pale veil
//   4  a montage of the whole campaign in a fixed shuffled order, 0.1 s a board,
//      with three title cards
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/view/board_view.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

class rotate_node;
class translate_node;
class rect_node;

namespace reels {

// Loads a level record by name; nothing when it has no data file.
using level_loader = std::function<std::shared_ptr<board_state>(const std::string&)>;
// The level data files of the data roots.
level_loader data_file_loader();

// The reel's level loader: a game state around the record, the shadow map cleared,
// the board's view built and every ring's `rand` 0. Null when the level is missing.
std::shared_ptr<board_view> load_reel_level(const std::string& name, const level_loader& load);

// A board taken out of its translation's depth and wrapped so that a rotation turns
// it about its own centre: translate(0, 0, z) -> rotate -> board node ("bg" hidden).
struct wrapped_board {
    std::shared_ptr<board_view> view;
    std::shared_ptr<translate_node> move;
    std::shared_ptr<rotate_node> turn;
    float z = 0;  // the board's camera depth
};
wrapped_board wrap_board(std::shared_ptr<board_view> view, vec3 axis, float angle);

// ---- The reels' motion, as plain arithmetic ---------------------------------------

// Reel 2: the bar's opacity for a board at `angle` (radians).
double carousel_bar_alpha(double angle);
struct carousel_motion {
    double angle = -1.5707963267948966;  // -90 degrees: edge-on
    double alpha = 0;
    std::size_t current = 0;  // index of the board shown
    // Advances one frame of dt seconds over n boards; true when the board changed.
    bool step(double dt, std::size_t n);
};

// Reel 3: board i (from 1) of n starts at y = h / 2 - 600 (i - 1), h = 600 n; it falls
// 200 units a second and turns two whole turns over the column's height; below -h / 2
// it goes on from the top.
double column_height(std::size_t n);
double column_start_y(std::size_t i, std::size_t n);
double column_angle(double y, double h);
double column_fall(double y, double dt, double h);

// Reel 4: the campaign in the order the montage shows it (shuffled with seed 1).
std::vector<std::string> montage_order(std::vector<std::string> names);
// The positions before which a card shows, with how long it stays.
std::optional<double> card_before(std::size_t position);

// ---- The reels ------------------------------------------------------------------------

// A running reel: its scene (already installed as the window's scene) and what it
// shows, for tests.
struct reel {
    node_ptr scene;
    std::vector<wrapped_board> boards;
    std::shared_ptr<carousel_motion> carousel;
    std::shared_ptr<std::vector<double>> column_y;
    std::shared_ptr<rect_node> bar;
    node_ptr group;  // reel 4's group
};

reel ani1(const std::vector<std::string>& names, const level_loader& load);
reel ani2(const std::vector<std::string>& names, const level_loader& load);
reel ani3(const std::vector<std::string>& names, const level_loader& load);
reel ani4(const std::vector<std::string>& campaign, const level_loader& load);

// The face metrics the reels draw with: digits96 with a line height of 130 and every
// glyph advancing 60.
void set_reel_face_metrics();

// Whether the command line names a reel and, for reels 1 to 3, at least one level;
// prints the reason ("missing arg", ...) when not.
bool reel_args_ok(const std::string& number, const std::vector<std::string>& names);

// The whole program after the modules are loaded: runs reel `number` on `names`.
// Stops with a message (and false) for a reel that does not exist or lacks its names.
bool start_reel(const std::string& number, const std::vector<std::string>& names, const level_loader& load);

}  // namespace reels
}  // namespace vt
