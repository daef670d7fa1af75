// The level editor: a program of its own that edits one level at a time, keeps every
// level it changes in its store (the entry "save_index" and one entry per level name,
// in the player's record storage, as data-file text), hands out new level names,
// and play-tests a level in the game screen, which hands control back through
// continue_editing() (linked into the game's screen hand-overs when a test starts).
//
// Every change goes straight into the level's cells and is saved at once together
// with the editor's own undo list (`editor_undo`, saved with the level):
//   {kind = "swap", row1, col1, row2, col2}   a committed flip (its own inverse)
//   {kind = "place", row, col, color}         a ring placed on top; `dropped` holds the
//                                             ring a full tile pushed out of its
//                                             deepest place, so undo gives it back
//   {kind = "edge", row, col, edge, color}    one outer-ring edge painted; `color` is
//                                             the value it held before
//   {kind = "erase", row, col, colors}        the outer ring removed (its four values)
//   {kind = "transform", cells}               the whole cell list before a transform
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "game/game_state.h"
#include "platform/data_value.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

class record_store;
class rect_node;
class translate_node;

namespace editor {

// Stops the program: "reached name limit", a level that is nowhere, ...
class editor_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Names -------------------------------------------------------------------------

// Exactly four capital letters A to Z.
bool is_level_name(const std::string& name);
// The name after `name` in counting order (base 26, the last letter fastest);
// nothing after ZZZZ, or for a string that is not a level name.
std::optional<std::string> following_name(const std::string& name);

// ---- The screen record -----------------------------------------------------------------

// One opened level: the game-screen record that holds the level record and the
// board's view (its drag fields serve the editor's drag), the tool choices and the
// editing screen's nodes. Built afresh at every opening.
struct editor_screen {
    std::shared_ptr<game_state> gs;
    std::weak_ptr<editor_screen> self;

    // Tools.
    int curr_color1 = 2;               // base colour painted
    int curr_color2 = 3;               // dot or marking colour painted
    std::string curr_mask = "tile1";   // "tile1" plain, "tile2" dot, "tile3" fixed
    std::optional<int> edge;           // click tool: none = place a ring; 0..3 one edge; 4 all; -1 delete
    int from_color = 1, to_color = 1;  // the Transform button's colours
    bool animating = false;            // a flip runs on to its end or back to rest
    std::function<bool(double)> flip_step;  // the running flip's step (to run it to its end)
    bool needs_rebuild = false;        // the window changed size: rebuilt once no flip runs

    // Scene.
    node_ptr scene;
    std::shared_ptr<translate_node> tool_marker, kind_marker;
    std::vector<std::shared_ptr<translate_node>> row_marks;  // from, to, colour 1, colour 2
    node_ptr name_label;
};

// ---- The program's state ---------------------------------------------------------------

// The store, the index record held in memory, and the screens.
struct editor_context {
    record_store* store = nullptr;
    data_value save_index;                   // next_name, last_open (and whatever else it held)
    std::shared_ptr<editor_screen> screen;   // the editing screen (null while play-testing)
    std::shared_ptr<editor_screen> previous; // the screen replaced last (kept for a frame)
    std::shared_ptr<game_state> test;        // the play-test's record
    std::string opened;                      // the name opened last (saved or not)
};
editor_context& context();

// Reads "save_index" from the store (or starts from next_name = "AAAA"; nothing is
// written), then opens `level_name` when given, else the level saved last, else a new
// level. Throws editor_error when the named level is nowhere.
void start(record_store& store, const std::optional<std::string>& level_name = std::nullopt);

// The next free name; advances next_name in memory. Throws "reached name limit".
std::string next_name();
// Whether a level of that name exists already (in the store or as a level data file).
bool name_taken(const std::string& name);
// A new, empty level of 10 rows of 20 tiles and 3 rings under the next name that
// holds no level yet: saved, then shown.
void new_puzzle();
// Opens a level from the store (upgraded) or else from its level data file. False
// when neither exists or the record is unsound (nothing changes then); the reason
// goes to `why` when given, else to standard error.
bool load_puzzle(const std::string& name, std::string* why = nullptr);
// The level record as the editor opens it (nothing when neither exists).
std::optional<board_state> read_level(const std::string& name);
// Writes save_index and the whole level record to the store.
void save(editor_screen& es);
// The play-test: trims the record in place and hands it to the game screen. False
// (and nothing started) when the record cannot be played.
bool play(editor_screen& es);

// ---- The editing screen ------------------------------------------------------------------

// Builds the editing screen for the record and makes it the only child of the root.
std::shared_ptr<editor_screen> init_puzzle(std::shared_ptr<game_state> gs);
// The board input of one frame (Escape, press, drag, release).
void editor_update(editor_screen& es);
// The tool buttons (on press) and the colour rows (on release) of one frame.
void update_tools(editor_screen& es);
// Runs a flip that is under way to its end at once (before the screen is left).
void finish_flip(editor_screen& es);

// The paint value: make_color(curr_color1, curr_color2, curr_mask).
int paint_value(const editor_screen& es);
// A click on tile (row, col) with the current click tool (pushes and saves), then the
// tile redrawn.
void click(editor_screen& es, int row, int col);
// The editor's undo: takes the last item off editor_undo, reverts it, redraws and saves.
// False when the list was empty (nothing changes, nothing is saved).
bool undo(editor_screen& es);
// Rewrites every edge whose value, base colour or second colour is c1 to hold c2.
void transform_colors(game_state& gs, int c1, int c2);
// The Transform button: copy, transform from_color -> to_color, push the copy.
void transform(editor_screen& es);
// The outer ring's four values; the ring is removed (remove_ring).
ring_edges erase_ring(board_state& state, int row, int col);
// Appends an item to editor_undo and saves.
void push_undo_item(editor_screen& es, data_value item);
// The undo list of the record (made an empty list when absent).
data_value& undo_list(board_state& state);

// Layout (window units; the window's edges are read at the call).
struct button_spec {
    const char* icon;
    float x, y;  // lower left corner
};
std::vector<button_spec> button_layout();
// The box of colour c (1..16) of colour row r (0 from, 1 to, 2 colour 1, 3 colour 2):
// x1, y1, x2, y2 before the 2-unit gap.
vec4 color_box(int row, int c);

}  // namespace editor

// Ends a play-test: the editor reopens the level saved last, as it was saved.
void continue_editing();

}  // namespace vt
