// The Daily panel of the main menu: one row per kept day (newest first) with its
// date, its progress and a marker; a tap on a row makes the day's set if needed,
// behind a progress bar, and slides in the day's puzzle grid, which starts a puzzle
// in daily mode. create_daily_menu (menus/daily_panel.h) builds it; the pieces here
// are its layout rules, the listing of today's set and the panel node itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/daily_generation.h"
#include "game/global_state.h"
#include "generator/daily_rules.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

class main_menu_node;

inline constexpr int max_kept_dailies = 5;

// The panel's rectangle and the places derived from it.
struct daily_panel_layout {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    static constexpr float row_height = 55.0f;
    static constexpr float header = 35.0f;  // the grid's header strip
    float y_top() const { return y2 - 10.0f; }
    bool inside(vec2 p) const { return p.x > x1 && p.x < x2 && p.y > y1 && p.y < y2; }
    // The listed day (from 1) a press at p lands on, 0 for none: inside the panel,
    // below the first row's top and no lower than row `count`.
    int row_at(vec2 p, int count) const;
    // The back zone of a day's grid: the left half of the header strip.
    bool in_back_zone(vec2 p) const;
};

// Makes `saved_dailies` present, puts a new set for `today` at its front when no kept
// set has today's seed, and keeps the newest five.
void list_todays_daily_set(global_state& g, const daily_date& today);
// The kept set with this day seed, or null.
daily_set* find_daily_set(global_state& g, std::int64_t seed);
// "Sun 5 Jan": the weekday's text, the day number and the month's text; a set without
// its date takes the date its seed encodes.
std::string daily_date_text(const daily_set& d);

// Calls the panel makes, replaceable in tests. Empty slots take the game's own.
struct daily_menu_hooks_table {
    std::function<void(const board_state&)> start_daily;  // start_daily_mode
    std::function<bool()> save;                           // save_state
    std::function<daily_date()> today;                    // daily_today
};
daily_menu_hooks_table& daily_menu_hooks();

class daily_panel_node : public node {
public:
    enum class mode { list, opening, grid, closing };

    daily_panel_layout layout;
    std::weak_ptr<main_menu_node> main_menu;
    std::int64_t today_seed = 0;
    mode state = mode::list;
    std::optional<std::int64_t> in_puzzle_select;  // the seed of the set whose grid shows
    std::shared_ptr<translate_node> list;           // the day rows
    std::shared_ptr<translate_node> grid;           // the shown set's grid
    node_ptr bar;                                    // the progress bar while generating
    std::shared_ptr<rect_node> bar_fill;
    int listed = 0;                                  // rows in the list
    std::optional<daily_puzzles_generator> generator;

    bool in_top_menu() const { return state == mode::list; }
    // What a press at p does this frame (the panel's tap action calls it).
    void press(vec2 p);
    // Opens listed set i (from 1): slide out, make the set, slide its grid in.
    void open_set(int index);
    // Back from a grid to the list.
    void close_grid();
    // The grid of a kept set, or null when the set has no readable atlas.
    std::shared_ptr<translate_node> create_selection_group(const daily_set& d);
};

std::shared_ptr<daily_panel_node> create_daily_panel(float x1, float y1, float x2, float y2,
                                                     const std::shared_ptr<main_menu_node>& main_menu);

}  // namespace vt
