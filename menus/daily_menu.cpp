#include "menus/daily_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "board/palette.h"
#include "game/game_screen.h"
#include "game/sound.h"
#include "generator/daily.h"
#include "localisation/localisation.h"
#include "menus/daily_panel.h"
#include "menus/level_select.h"
#include "menus/main_menu.h"
#include "platform/sprites.h"
#include "platform/actions.h"
#include "platform/atlas.h"
#include "platform/input.h"
#include "platform/text.h"

namespace vt {

// ---- Layout rules --------------------------------------------------------------------------

int daily_panel_layout::row_at(vec2 p, int count) const {
    // Rows are 55 high and counted down from y_top. With y2 at 400 the top is 390, so a press at y
    // 330 gives 60 / 55, floored to 1, plus 1: row 2. The check against count rejects the empty
    // space under the last row.
    if (!inside(p) || p.y >= y_top()) return 0;
    const int row = static_cast<int>(std::floor((y_top() - p.y) / row_height)) + 1;
    return row >= 1 && row <= count ? row : 0;
}

// With x1 0, x2 300 and y2 400, this is x below 150 and y from 365 up. The grid is built to end at
// that same height, so the two areas do not compete for a press.
bool daily_panel_layout::in_back_zone(vec2 p) const {
    return inside(p) && p.y >= y2 - header && p.x < x1 + (x2 - x1) / 2.0f;
}

// ---- The kept sets -------------------------------------------------------------------------

void list_todays_daily_set(global_state& g, const daily_date& today) {
    if (!g.saved_dailies) g.saved_dailies.emplace();
    std::vector<daily_set>& list = *g.saved_dailies;
    const std::int64_t seed = get_date_seed(today);
    // The seeds are optional, and an empty one compares unequal to any number, so a set without a
    // seed does not count as today's.
    const bool kept = std::any_of(list.begin(), list.end(), [&](const daily_set& d) { return d.seed == seed; });
    if (!kept) {
        // The puzzles are not made here. They stay unset until the row is opened, which is what
        // marks the set as new.
        daily_set d;
        d.date = today;
        d.seed = seed;
        d.version = 1;
        d.num_puzzles = num_daily_puzzles;
        // Inserting at the front keeps the newest first, so the trimming below drops the oldest:
        // with five kept, a new day makes six and the last one goes. Both steps can invalidate
        // pointers into the list.
        list.insert(list.begin(), std::move(d));
    }
    while (static_cast<int>(list.size()) > max_kept_dailies) list.pop_back();
}

// The result points into the vector itself, so it holds only until the list next changes. Code
// that runs over several frames should look the set up again instead of storing it.
daily_set* find_daily_set(global_state& g, std::int64_t seed) {
    if (!g.saved_dailies) return nullptr;
    for (daily_set& d : *g.saved_dailies)
        if (d.seed == seed) return &d;
    return nullptr;
}

std::string daily_date_text(const daily_set& d) {
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // With neither a date nor a seed the default date is used, and the clamps further down keep
    // its fields within the tables.
    daily_date date;
    if (d.date) {
        date = *d.date;
    } else if (d.seed) {
        // The seed is (year × 1000 + month × 50 + day) × 100.
        const std::int64_t q = *d.seed / 100;
        // Month and day share the last three digits of q, and days stay below 50, so they separate
        // cleanly. 5 January 2025 has seed 202505500: q is 2025055, the year 2025, the remainder
        // 55, hence month 1 and day 5.
        date.year = static_cast<int>(q / 1000);
        date.month = static_cast<int>(q % 1000 / 50);
        date.day = static_cast<int>(q % 50);
        date.weekday = weekday_of(date.year, std::clamp(date.month, 1, 12), std::clamp(date.day, 1, 31));
    }
    // Weekdays count from 1 for Sunday. The table entries serve as keys into the localised
    // strings, and the clamp keeps the index valid.
    const std::string& wd = strings()[weekdays[std::clamp(date.weekday, 1, 7) - 1]];
    const std::string& mo = strings()[months[std::clamp(date.month, 1, 12) - 1]];
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s %d %s", wd.c_str(), date.day, mo.c_str());
    return buf;
}

// One table for the whole program, made on first use. The callers below read it at the time of
// each call, so a hook set after the panel was built still takes effect.
daily_menu_hooks_table& daily_menu_hooks() {
    static daily_menu_hooks_table t;
    return t;
}

namespace {

void call_start_daily(const board_state& puzzle) {
    if (daily_menu_hooks().start_daily) daily_menu_hooks().start_daily(puzzle);
    else start_daily_mode(puzzle);
}
bool call_save() { return daily_menu_hooks().save ? daily_menu_hooks().save() : save_state(); }
daily_date call_today() { return daily_menu_hooks().today ? daily_menu_hooks().today() : daily_today(); }

// Scales a palette colour and makes it opaque. The cap keeps brightened channels in range: 0.95 at
// 1.1 would be 1.045 and becomes 1.
vec4 tile_rgba(int n, float scale = 1.0f) {
    const color3 c = colors().tile_colors[static_cast<std::size_t>(n)];
    return vec4(std::min(1.0f, c[0] * scale), std::min(1.0f, c[1] * scale), std::min(1.0f, c[2] * scale), 1.0f);
}

// A text node at (x, y) drawn at `scale` of its face's size.
node_ptr text_at(const char* face, const std::string& text, float x, float y, float scale, halign h, valign v) {
    return make_translate(x, y, 0.0f, make_scale(scale, make_text(font(face), text, vec4(1.0f), h, v)));
}

// An interface sprite centred at (x, y), scaled; nothing when the atlas lacks it.
std::shared_ptr<sprite_node> ui_sprite(const char* name) {
    const sprite_record* rec = sprites().find(name);
    return rec ? make_sprite(*rec) : nullptr;
}

// A missing sprite yields an empty group, so callers can append the result without a test. The
// scale sits inside the translation and leaves x and y unscaled.
node_ptr placed(float x, float y, vec3 scale, node_ptr child) {
    if (!child) return make_group();
    return make_translate(x, y, 0.0f, make_scale(scale, std::move(child)));
}

// One day's row, its top at y.
node_ptr create_day_row(const daily_panel_layout& L, const daily_set& d, float y, std::int64_t today_seed) {
    const float x1 = L.x1, x2 = L.x2;
    auto row = make_group();
    row->append(text_at("regular64", daily_date_text(d), x1 + 70, y, 0.4f, halign::left, valign::top));

    // Solved count over the set's size: the solved number above the slash's left, the
    // size below its right, each clear of the stroke, and the whole clear of the arrow.
    auto count = make_translate(x2 - 80, y, 0.0f);
    auto scaled = count->append(make_scale(0.6f));
    const int total = d.num_puzzles_or_default();
    scaled->append(make_translate(0, 2, 0.0f,
                                  make_text(font("bold32"), static_cast<long>(d.completed.size()), vec4(1.0f),
                                            halign::right, valign::top)));
    if (auto slash = ui_sprite("slash")) scaled->append(make_translate(6, -33, 0.0f, slash));
    scaled->append(make_translate(22, -30, 0.0f,
                                  make_text(font("bold32"), static_cast<long>(total), vec4(1.0f), halign::left,
                                            valign::top)));
    row->append(count);

    // The arrow, mirrored, its right top corner at (x2 - 30, y - 5).
    if (const sprite_record* back = sprites().find("ui_back"))
        row->append(placed(x2 - 30 - back->width * 0.25f, y - 5 - back->height * 0.25f, vec3(-0.5f, 0.5f, 1.0f),
                           make_sprite(*back)));

    // The marker: NEW for a set never made, a tick for a set all solved.
    const vec4 tint = tile_rgba(5, 1.1f);
    if (!d.puzzles) {
        if (auto badge = ui_sprite("ui_new_daily")) {
            badge->color = tint;
            row->append(placed(x1 + 35, y - 20, vec3(0.5f, 0.5f, 1.0f), badge));
        }
        row->append(text_at("bold32", strings()["new"], x1 + 35, y - 18, 0.4f, halign::center, valign::middle));
    } else if (static_cast<int>(d.completed.size()) >= total) {
        if (auto tick = ui_sprite("ui_tick")) {
            tick->color = tint;
            row->append(placed(x1 + 35, y - 20, vec3(0.5f, 0.5f, 1.0f), tick));
        }
    }
    if (d.seed != today_seed)
        row->append(text_at("italic32", strings()["solutions_available"], x1 + 72, y - 30, 0.45f, halign::left,
                            valign::top));
    return row;
}

}  // namespace

// ---- The panel --------------------------------------------------------------------------------

std::shared_ptr<translate_node> daily_panel_node::create_selection_group(const daily_set& d) {
    // The grid needs the atlas, the cell sprites, the overlay and the puzzles together. If one is
    // absent the result is null, and both callers then show the list.
    texture_ptr tex = decode_daily_atlas(d);
    if (!tex || !d.sprites || !d.complete_sprite || !d.puzzles) return nullptr;
    const float x1 = layout.x1, y1 = layout.y1, x2 = layout.x2, y2 = layout.y2;
    auto group = make_translate(0.0f, 0.0f, 0.0f);
    group->append(text_at("regular32", daily_date_text(d), x2 - 20, y2 + 2, 0.5f, halign::right, valign::top));
    if (auto back = ui_sprite("ui_back")) group->append(placed(x1 + 30, y2 - 12, vec3(0.5f, 0.5f, 1.0f), back));

    std::vector<sprite_record> cells;
    for (const stored_sprite& s : *d.sprites) cells.push_back(to_sprite_record(s, tex));
    const sprite_record overlay = to_sprite_record(*d.complete_sprite, tex);
    // The callbacks below keep their own copies, so the grid goes on working if the set leaves the
    // kept list. The ticks are therefore those of the moment the grid was built.
    const std::vector<int> completed = d.completed;
    const std::vector<board_state> puzzles = *d.puzzles;
    std::weak_ptr<main_menu_node> menu = main_menu;
    // Weak, because the callbacks end up inside a grid that the panel owns; a strong pointer would
    // keep the panel alive through its own child. The panel must already be held by a shared_ptr
    // when this runs.
    std::weak_ptr<daily_panel_node> self = std::static_pointer_cast<daily_panel_node>(shared_from_this());
    auto is_complete = [completed](int k) { return std::find(completed.begin(), completed.end(), k) != completed.end(); };
    auto onselect = [puzzles, menu, self](int p) {
        // While the grid slides in or out it takes no taps.
        auto panel = self.lock();
        if (!panel || panel->state != mode::grid) return;
        if (p < 1 || p > static_cast<int>(puzzles.size())) return;
        // Choices count from 1, the vector from 0. The board is copied into the start action,
        // which may run after the menu and this panel are gone.
        board_state chosen = puzzles[static_cast<std::size_t>(p - 1)];
        auto start = [chosen] { call_start_daily(chosen); };
        // With a menu present, the start is handed to its exit; without one, the game starts at
        // once.
        if (auto m = menu.lock()) m->exit(start);
        else start();
    };
    group->append(make_level_select(tex, cells, overlay, is_complete, [](int) { return true; }, onselect, x1, y1, x2,
                                    y2 - daily_panel_layout::header));
    return group;
}

// The opening and closing states match neither branch, so a press during a slide or a generation
// is ignored.
void daily_panel_node::press(vec2 p) {
    if (!layout.inside(p)) return;
    if (state == mode::list) {
        if (const int row = layout.row_at(p, listed)) open_set(row);
    } else if (state == mode::grid && layout.in_back_zone(p)) {
        close_grid();
    }
}

void daily_panel_node::open_set(int index) {
    if (!global.saved_dailies || index < 1 || index > static_cast<int>(global.saved_dailies->size())) return;
    // The seed is how later frames find this set again, so a set without one cannot be opened.
    const std::optional<std::int64_t> seed = (*global.saved_dailies)[static_cast<std::size_t>(index - 1)].seed;
    if (!seed) return;
    play_ui_pop();
    // Set before the animation starts, which blocks a second press from opening another set
    // meanwhile.
    state = mode::opening;
    const float width = layout.x2 - layout.x1;
    auto self = std::static_pointer_cast<daily_panel_node>(shared_from_this());
    std::weak_ptr<daily_panel_node> weak = self;
    const std::int64_t s = *seed;

    // Each frame of the generation does one step; the set is looked up by its seed
    // every frame, since the kept list may change under a long generation.
    auto generate = [weak, s](double) {
        auto panel = weak.lock();
        if (!panel) return true;
        daily_set* d = find_daily_set(global, s);
        if (!d) return true;
        // Created on the first frame and kept in the panel, since its progress must carry over.
        // Its pointer to the set is renewed every frame because the vector's elements may have
        // moved.
        if (!panel->generator) panel->generator = create_daily_puzzles_generator(*d);
        panel->generator->daily = d;
        const bool done = gen_daily_puzzles_inc(*panel->generator);
        const daily_panel_layout& L = panel->layout;
        // The bar appears only if the first step does not finish the work, so a set that is ready
        // at once shows none.
        if (!done && !panel->bar) {
            auto bar = make_group();
            bar->append(make_rect(L.x1 + 50, L.y2 - 100, L.x2 - 50, L.y2 - 80, tile_rgba(9)));
            panel->bar_fill = bar->append(make_rect(L.x1 + 50, L.y2 - 100, L.x1 + 50, L.y2 - 80, tile_rgba(5)));
            panel->bar = bar;
            panel->append(bar);
        }
        // rect.z is the fill's right edge. With x1 0 and x2 300 the track runs from 50 to 250, and
        // a progress of 0.5 puts the edge at 150.
        if (panel->bar_fill)
            panel->bar_fill->rect.z =
                L.x1 + 50 + static_cast<float>(panel->generator->progress) * (L.x2 - L.x1 - 100);
        if (!done) return false;
        // The bar also tells that generation took more than one frame, and the save happens just
        // in that case.
        if (panel->bar) {
            panel->remove(panel->bar);
            panel->bar = nullptr;
            panel->bar_fill = nullptr;
            call_save();
        }
        // Cleared so that the next set opened gets a generator of its own instead of this finished
        // one.
        panel->generator.reset();
        return true;
    };
    auto show_grid = [weak, s, width] {
        auto panel = weak.lock();
        if (!panel) return;
        daily_set* d = find_daily_set(global, s);
        auto grid = d ? panel->create_selection_group(*d) : nullptr;
        if (!grid) {
            // Nothing to show (the set was dropped, or has no atlas): back to the list.
            panel->list->position.x = 0;
            panel->replace_children(panel->list);
            panel->state = mode::list;
            return;
        }
        // Starts one panel width to the right and slides to 0. The tween writes through a plain
        // pointer into the node, which the panel's grid member keeps alive.
        grid->position.x = width;
        panel->grid = grid;
        panel->replace_children(grid);
        panel->run("ani", series({tween(0.1, &grid->position.x, 0.0f, ease::cubic_out), call([weak, s] {
                                      // Presses count from here on, once the grid has stopped
                                      // moving.
                                      if (auto p = weak.lock()) {
                                          p->state = mode::grid;
                                          p->in_puzzle_select = s;
                                      }
                                  })}));
    };
    // The list slides out to the left, is put back at 0 and detached. The panel's own pointer
    // keeps it for the way back.
    run("ani", series({tween(0.1, &list->position.x, -width, ease::cubic_in), call([weak] {
                           if (auto p = weak.lock()) {
                               p->list->position.x = 0;
                               p->remove_all_children();
                           }
                       }),
                       step_action(generate), call(show_grid)}));
}

// The slides of open_set in reverse: the grid leaves to the right, then the list comes in from the
// left. Without a grid there is nothing to close.
void daily_panel_node::close_grid() {
    if (!grid) return;
    play_ui_pop2();
    state = mode::closing;
    in_puzzle_select.reset();
    const float width = layout.x2 - layout.x1;
    std::weak_ptr<daily_panel_node> weak = std::static_pointer_cast<daily_panel_node>(shared_from_this());
    run("ani", series({tween(0.1, &grid->position.x, width, ease::cubic_in), call([weak, width] {
                           if (auto p = weak.lock()) {
                               p->remove_all_children();
                               // Released only after its slide has ended, since the tween writes
                               // into it until then.
                               p->grid = nullptr;
                               p->list->position.x = -width;
                               p->append(p->list);
                           }
                       }),
                       tween(0.1, &list->position.x, 0.0f, ease::cubic_out), call([weak] {
                           if (auto p = weak.lock()) p->state = mode::list;
                       })}));
}

std::shared_ptr<daily_panel_node> create_daily_panel(float x1, float y1, float x2, float y2,
                                                     const std::shared_ptr<main_menu_node>& main_menu) {
    auto panel = std::make_shared<daily_panel_node>();
    panel->layout = {x1, y1, x2, y2};
    panel->main_menu = main_menu;

    // 1. Today's set is listed; the newest five are kept.
    const daily_date today = call_today();
    panel->today_seed = get_date_seed(today);
    list_todays_daily_set(global, today);

    // 2. The rows.
    panel->list = make_translate(0.0f, 0.0f, 0.0f);
    const std::vector<daily_set>& kept = *global.saved_dailies;
    panel->listed = std::min(static_cast<int>(kept.size()), max_kept_dailies);
    for (int i = 1; i <= panel->listed; ++i) {
        const float y = panel->layout.y_top() - static_cast<float>(i - 1) * daily_panel_layout::row_height;
        panel->list->append(create_day_row(panel->layout, kept[static_cast<std::size_t>(i - 1)], y, panel->today_seed));
    }

    // 3. The daily game in progress opens its set's grid.
    panel->append(panel->list);
    if (global.current_game_mode == game_mode::daily && global.current_daily_game) {
        if (const daily_set* d = get_daily_set(global.saved_dailies, *global.current_daily_game)) {
            if (auto grid = panel->create_selection_group(*d)) {
                panel->grid = grid;
                panel->replace_children(grid);
                panel->state = daily_panel_node::mode::grid;
                panel->in_puzzle_select = d->seed;
            }
        }
    }

    // 4. Taps, every frame while the panel is in the scene.
    std::weak_ptr<daily_panel_node> weak = panel;
    panel->run("tap", on_input([weak](double) {
                   if (!pointer_pressed()) return;
                   if (auto p = weak.lock()) p->press(pointer_position());
               }));
    return panel;
}

}  // namespace vt
