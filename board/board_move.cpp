#include "board/board_move.h"

#include <algorithm>
#include <map>

#include "board/board_rules.h"

namespace vt {

namespace {

void push_undo(board_state& s, std::vector<edge_value> before, const std::vector<match_record>& matches,
               const move& flip) {
    undo_entry e;
    e.cells = std::move(before);
    if (s.mode == board_mode::puzzle) {
        e.matches = matches;
        e.swap = move{flip.row1, flip.col1, flip.row2, flip.col2, {}, {}};
        s.undo_stack.push_back(std::move(e));
    } else if (s.mode == board_mode::adventure) {
        e.adventure_goals = s.adventure_goals.value_or(std::vector<adventure_goal>{});
        s.undo_stack.push_back(std::move(e));
        while (s.undo_stack.size() > 10) s.undo_stack.erase(s.undo_stack.begin());
    }
}

// Takes the groups off, refills by mode and works out where the board stands.
void resolve(board_state& s, move_result& r) {
    for (const match_record& m : r.matches) expand_tile(s, m.row, m.col, m.count);
    if (s.mode == board_mode::inf) {
        r.is_clear = false;
        r.is_gameover = is_game_over(s);
    } else {
        r.is_clear = is_board_clear(s);
    }
}

void restore_entry(board_state& s, const undo_entry& e) {
    if (s.mode == board_mode::puzzle) {
        s.cells = e.cells;
    } else if (s.mode == board_mode::adventure) {
        s.cells = e.cells;
        s.adventure_goals = e.adventure_goals;
    }
}

}  // namespace

bool is_game_over(board_state& s) { return s.mode == board_mode::inf && !are_feasible_moves(s); }

move_result play_move(board_state& s, const move& flip, undo_record record) {
    move_result r;
    const int i1 = flip.row1, j1 = flip.col1, i2 = flip.row2, j2 = flip.col2;
    if (!tiles_swappable(s, i1, j1, i2, j2)) return r;
    std::vector<edge_value> before;
    if (record == undo_record::keep) before = s.cells;
    saved_tile_pair saved(s, i1, j1, i2, j2);
    swap_cells(s, i1, j1, i2, j2);
    r.matches = detect_matches(s);
    if (r.matches.empty()) {
        saved.restore();
        return r;
    }
    const int n = s.depth * 4;
    const auto a = s.cells.begin() + (get_ring_index(s, i1, j1, 1) - 1);
    const auto b = s.cells.begin() + (get_ring_index(s, i2, j2, 1) - 1);
    r.flip = move{i1, j1, i2, j2, {}, {}};
    r.flipped_tiles.assign(a, a + n);
    r.flipped_tiles.insert(r.flipped_tiles.end(), b, b + n);
    if (record == undo_record::keep) push_undo(s, std::move(before), r.matches, flip);
    resolve(s, r);
    if (s.mode == board_mode::inf) {
        s.score = s.score_value() + 1;
    } else if (s.mode == board_mode::adventure) {
        mark_adventure_goals(s, r.matches);
    }
    return r;
}

move_result resolve_groups(board_state& s) {
    move_result r;
    r.matches = detect_matches(s);
    if (r.matches.empty()) return r;
    resolve(s, r);
    return r;
}

void mark_adventure_goals(board_state& s, const std::vector<match_record>& matches) {
    if (!s.adventure_goals) return;
    std::vector<adventure_goal>& goals = *s.adventure_goals;
    std::map<int, int> counts;
    for (const match_record& m : matches) ++counts[m.l];
    for (std::size_t i = goals.size(); i-- > 0;) {
        adventure_goal& g = goals[i];
        if (g.complete || g.kind != "color") continue;
        auto it = counts.find(g.color);
        if (it != counts.end() && it->second > 0) {
            --it->second;
            g.complete = true;
        }
    }
}

std::optional<undo_entry> undo_move(board_state& s) {
    if (s.undo_stack.empty()) return std::nullopt;
    undo_entry entry = std::move(s.undo_stack.back());
    s.undo_stack.pop_back();
    restore_entry(s, entry);
    return entry;
}

bool undo_all_moves(board_state& s) {
    if (s.undo_stack.empty()) return false;
    undo_entry first = std::move(s.undo_stack.front());
    restore_entry(s, first);
    s.undo_stack.clear();
    return true;
}

}  // namespace vt
