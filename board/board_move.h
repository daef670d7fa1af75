// A move as the rules play it: the flip of two neighbours, the groups it forms, their
// removal with the refills the board's mode calls for (the centre grows on a puzzle
// board, the colour supply fills infinite and adventure boards), the undo record and
// the outcome. Everything that changes a board in play goes through here; the view
// animates what play_move reports, and the solver and the level checks play the same
// moves without a display.
#pragma once

#include <optional>
#include <vector>

#include "board/board_state.h"

namespace vt {

// What one move did to the board.
struct move_result {
    // The flip played; absent when only groups already standing were resolved.
    std::optional<move> flip;
    // Every tile of every group, positions as after the flip, in detect_matches'
    // order; `count` is how many outer rings left the tile (all of them empty it, any
    // fewer and the tile was refilled). Empty: nothing formed and nothing changed.
    std::vector<match_record> matches;
    // The rings of the two flipped tiles as they stood after the flip, before the
    // groups left: depth * 4 edges of (row1, col1), then as many of (row2, col2).
    std::vector<edge_value> flipped_tiles;
    bool is_clear = false;     // no ring is left (never on an infinite board)
    bool is_gameover = false;  // an infinite board on which no flip forms a group

    bool played() const { return !matches.empty(); }
};

// Whether a move leaves its entry on the board's undo stack (the game's moves do,
// the solver's and the checks' do not).
enum class undo_record { none, keep };

// Flips the two orthogonal neighbours (row1, col1 the tile the drag started on) and
// resolves the groups the flip forms. A pair that cannot flip, or a flip that forms
// no group, changes nothing and reports no matches. With `keep`, the board before the
// move goes on the undo stack in the mode's form (a puzzle board with its groups and
// the flip; an adventure board with its goals, ten entries deep; an infinite board
// keeps none). An infinite board counts the move in its score; an adventure board
// marks the colour goals its groups reach.
move_result play_move(board_state& s, const move& flip, undo_record record = undo_record::none);

// Resolves the groups standing on the board now, as a move would after its flip
// (nothing recorded, no score counted).
move_result resolve_groups(board_state& s);

// Whether the board's game is over: an infinite board on which no flip forms a group.
// A board of another mode never is (it ends when it is clear).
bool is_game_over(board_state& s);

// Marks, from the last goal back, one open colour goal per group tile of its colour.
void mark_adventure_goals(board_state& s, const std::vector<match_record>& matches);

// Takes back the last recorded move: the cells (and an adventure board's goals) as
// they stood before it. The entry taken off, or nothing with an empty stack.
std::optional<undo_entry> undo_move(board_state& s);
// Back to the board before the oldest recorded move, forgetting every entry; false
// (and nothing changed) with an empty stack.
bool undo_all_moves(board_state& s);

}  // namespace vt
