#include "menus/main_menu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/palette.h"
#include "game/game_screen.h"
#include "game/global_state.h"
#include "game/leaderboards.h"
#include "game/levels.h"
#include "game/music.h"
#include "game/screens.h"
#include "game/sound.h"
#include "game/startup.h"
#include "localisation/languages.h"
#include "localisation/localisation.h"
#include "menus/credits.h"
#include "menus/daily_panel.h"
#include "menus/leaderboard_table.h"
#include "menus/level_select.h"
#include "platform/sprites.h"
#include "menus/submenu.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/store.h"
#include "platform/window.h"

namespace vt {

namespace {

constexpr float out_of_view = 400.0f;
constexpr double slide_time = 0.2;

// Weak, so that it does not keep a replaced menu alive.
std::weak_ptr<main_menu_node> g_current;

// The clamp matters for scales above 1: a channel of 0.95 at 1.1 would reach 1.045 and is held at
// 1.
color3 tile_color(int i, float scale) {
    color3 c = colors().tile_colors[i];
    for (float& v : c) v = std::min(1.0f, std::max(0.0f, v * scale));
    return c;
}

// Also false when no store service is installed.
bool on_steam() {
    store_service* s = store_service_installed();
    return s && s->kind() == "steam";
}

// A text hung from its left edge and vertically centred on its row, fitted to a
// width. A label of two lines is taller than its row's half: it is moved away from
// the rule at `rule_y` (above it when the row is) until it stands clear of it.
node_ptr fitted_label(const std::string& key, float x, float y, float rule_y) {
    const label_fit& fit = inf_best_label_fit;
    auto t = make_text(font(fit.face), strings()[key], vec4(1.0f), halign::left, valign::middle);
    auto scaled = fit_text(t, fit.scale, fit.max_width);
    constexpr float clear = 6.0f;
    const float half = t->height() * scaled->factor.y / 2.0f;
    if (y > rule_y)
        y = std::max(y, rule_y + clear + half);
    else
        y = std::min(y, rule_y - clear - half);
    return make_translate(x, y, 0.0f, scaled);
}

node_ptr score_number(int value, float x, float y) {
    auto t = make_text(font("digits96"), static_cast<long>(value), vec4(1.0f), halign::right, valign::middle);
    return make_translate(x, y, 0.0f, make_scale(0.4f, t));
}

std::string inf_continue_label() {
    const board_state& g = *global.current_inf_game;
    return inf_continue_text(g.is_relaxed(), g.score_value());
}

node_ptr infinite_panel(std::weak_ptr<main_menu_node> menu, float x1, float y1, float x2, float y2) {
    auto group = make_group();
    group->append(create_inf_score_display(x1, y1, x2, y2));
    std::vector<submenu_item> rows;
    if (global.current_inf_game) {
        rows.push_back({[] { return inf_continue_label(); },
                        [menu] {
                            play_ui_pop();
                            if (auto m = menu.lock()) m->exit([] { menu_actions().continue_inf_mode(); });
                        }});
    }
    // A new game over a stored one asks for a second press; each variant on its own.
    for (bool relaxed : {true, false}) {
        auto pending = std::make_shared<bool>(false);
        const char* key = relaxed ? "new_relaxed_game" : "new_hard_game";
        rows.push_back({[pending, key] { return strings()[*pending ? "confirm" : key]; },
                        [pending, menu, relaxed] {
                            play_ui_pop();
                            if (!*pending && global.current_inf_game) {
                                *pending = true;
                                return;
                            }
                            if (auto m = menu.lock()) m->exit([relaxed] { menu_actions().start_inf_mode(relaxed); });
                        }});
    }
    if (menu_actions().leaderboards_available()) {
        rows.push_back({[] { return strings()["show_leaderboard"]; },
                        [] {
                            play_ui_pop();
                            menu_actions().show_leaderboard();
                        }});
    }
    group->append(create_submenu(std::move(rows), y2 - 110, 50));
    return group;
}

node_ptr language_grid(float x1, float y1, float x2, float y2) {
    const sprite_atlas& atlas = lang_sprites();
    const std::vector<std::string>& tags = get_supported_languages();
    std::vector<sprite_record> entries;
    const sprite_record empty;
    const sprite_record* back = atlas.find("back");
    entries.push_back(back ? *back : empty);
    for (const std::string& tag : tags) {
        const sprite_record* s = atlas.find(tag);
        entries.push_back(s ? *s : empty);
    }
    return make_level_select(
        atlas.texture, entries, back ? *back : empty, [](int) { return false; }, [](int) { return true; },
        [tags](int k) {
            if (k > 1 && k - 2 < static_cast<int>(tags.size())) {
                global.language = tags[k - 2];
                set_language(global.language);
                save_state();
            }
            show_main_menu(true);
        },
        x1, y1, x2, y2, 1);
}

node_ptr options_panel(std::weak_ptr<main_menu_node> menu, float x1, float y1, float x2, float y2) {
    auto panel = make_group();
    // The language row's callback lives inside this panel, so a strong pointer to the panel would
    // form a cycle.
    std::weak_ptr<node> weak_panel = panel;
    // An unset field is taken as false, so its first toggle stores true.
    auto toggle = [](std::optional<bool>& field) { field = !field.value_or(false); };
    std::vector<submenu_item> rows;
    // The stored flag says muted while the row's mark says playing, hence the negation in the last
    // function; the sound effects row does the same.
    rows.push_back({[] { return strings()["music"]; },
                    [toggle] {
                        toggle(global.music_muted);
                        save_state();
                        // Read after the flip, so this acts on the new setting.
                        if (global.is_music_muted())
                            stop_music();
                        else
                            play_music();
                        play_ui_pop();
                    },
                    true, [] { return !global.is_music_muted(); }});
    rows.push_back({[] { return strings()["sfx"]; },
                    [toggle] {
                        toggle(global.sfx_muted);
                        save_state();
                        play_ui_pop();
                    },
                    true, [] { return !global.is_sfx_muted(); }});
    rows.push_back({[] { return strings()["color_blind_mode"]; },
                    [toggle] {
                        toggle(global.colorblind_mode);
                        save_state();
                        play_ui_pop();
                    },
                    true, [] { return global.is_colorblind(); }});
    rows.push_back({[] { return strings()["unlock_all"]; },
                    [toggle, menu] {
                        toggle(global.all_unlocked);
                        save_state();
                        // The puzzle grid sets its lock tints once, when it is built. Content made
                        // before this switch would keep showing the old locks.
                        if (auto m = menu.lock())
                            if (m->accordion) m->accordion->reset_content();
                        play_ui_pop();
                    },
                    true, [] { return global.is_all_unlocked(); }});
    if (!is_mobile) {
        rows.push_back({[] { return strings()["fullscreen"]; },
                        [toggle] {
                            toggle(global.fullscreen);
                            save_state();
                            win().set_mode(global.is_fullscreen() ? window_mode::fullscreen : window_mode::windowed);
                        },
                        true, [] { return global.is_fullscreen(); }});
    }
    if (!on_steam()) {
        rows.push_back({[] { return strings()["language"]; },
                        [weak_panel, x1, y1, x2, y2] {
                            play_ui_pop();
                            // The grid takes the place of the option rows within the same
                            // rectangle. It offers no direct way back to them: each of its entries
                            // rebuilds the whole menu.
                            if (auto p = weak_panel.lock()) p->replace_children(language_grid(x1, y1, x2, y2));
                        }});
    }
    rows.push_back({[] { return strings()["credits"]; },
                    [] {
                        play_ui_pop();
                        show_credits();
                    }});
    auto list = create_submenu(std::move(rows), y2 - 10, 40);
    list->tag = "options";
    panel->append(list);
    return panel;
}

}  // namespace

main_menu_actions::main_menu_actions()
    : start_game([] { vt::start_game(); }),
      start_puzzle_mode([](const std::string& name) { vt::start_puzzle_mode(name); }),
      start_inf_mode([](bool relaxed) { vt::start_inf_mode(relaxed); }),
      continue_inf_mode([] { vt::continue_inf_mode(); }),
      show_leaderboard([] { vt::show_leaderboard(); }),
      leaderboards_available([] { return vt::leaderboards_available(); }) {}

main_menu_actions& menu_actions() {
    static main_menu_actions actions;
    return actions;
}

void link_menu_screens() {
    screen_links& links = linked_screens();
    links.main_menu = [](bool no_ani) { show_main_menu(no_ani); };
    links.credits = [] { show_credits(); };
    links.leaderboard_table = [] { display_leaderboard(); };
}

// `after` is the second step of the series, so it runs once the 0.2 second slide has ended. The
// target of 400 is the same distance from which show_main_menu slides in.
void main_menu_node::exit(std::function<void()> after) {
    run("exit", series({tween(slide_time, &position.x, 400.0f, ease::cubic_in_out), call(std::move(after))}));
}

// A live pointer is not enough, since something may still hold a menu that has left the scene. The
// menu is returned only while it is a direct child of root_scene.
std::shared_ptr<main_menu_node> current_main_menu() {
    auto m = g_current.lock();
    if (m && root_scene) {
        for (const auto& c : root_scene->children())
            if (c == m) return m;
    }
    return nullptr;
}

// Positions count from 1 and index 0 stays unused in both vectors. The highest solved position
// from 6 upwards opens everything up to three past it, whether or not the ones before are solved.
// With 20 levels and 10 the highest solved, 1 to 13 are open; with nothing solved, or only
// positions below 6, 1 to 9 are. The count is held to the number of levels.
std::vector<bool> compute_unlocked(const std::vector<std::string>& levels, const std::vector<bool>& solved) {
    const int n = static_cast<int>(levels.size());
    int last = 6;
    for (int p = n; p >= 6; --p) {
        // `solved` may be shorter than the level list; positions beyond its end count as unsolved.
        if (p < static_cast<int>(solved.size()) && solved[p]) {
            last = p;
            break;
        }
    }
    std::vector<bool> open(n + 1, false);
    for (int p = 1; p <= std::min(n, last + 3); ++p) open[p] = true;
    return open;
}

std::vector<bool> compute_unlocked() {
    const auto& levels = puzzle_levels();
    std::vector<bool> solved(levels.size() + 1, false);
    // Shifts from the list's indices, which start at 0, to positions: levels[0] fills solved[1].
    for (std::size_t i = 0; i < levels.size(); ++i) solved[i + 1] = global.is_puzzle_complete(levels[i]);
    return compute_unlocked(levels, solved);
}

int main_menu_focus_entry() {
    if (!global.current_puzzle_game) return 1;
    const int p = puzzle_level_position(global.current_puzzle_game->name);
    // A stored puzzle without a positive position in the level list falls back to the first entry.
    return p > 0 ? p : 1;
}

std::string inf_continue_text(bool relaxed, int score) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%d", score);
    return strings()["continue"] + " (" + strings()[relaxed ? "relaxed" : "hard"] + ": " + digits + ")";
}

node_ptr create_inf_score_display(float x1, float, float, float y2) {
    auto anchor = make_translate(x1 + 50, y2 - 70, 0.0f);
    anchor->append(fitted_label("best_relaxed", -15, 48, 21));
    anchor->append(score_number(global.best_relaxed_inf_score_or_zero(), 270, 50));
    anchor->append(make_rect(-20, 20, 275, 21, vec4(1.0f)));
    anchor->append(fitted_label("best_hard", -17, -2, 20));
    anchor->append(score_number(global.best_inf_score_or_zero(), 270, 0));
    return anchor;
}

void show_main_menu(bool no_ani) {
    if (!no_ani) play_ui_pop2();
    auto menu = std::make_shared<main_menu_node>();
    menu->position = vec3(no_ani ? 0.0f : out_of_view, 0.0f, 0.0f);
    std::weak_ptr<main_menu_node> weak = menu;

    const std::vector<bool> unlocked = compute_unlocked();
    const int focus = main_menu_focus_entry();
    auto selectable = [unlocked](int p) {
        return global.is_all_unlocked() || (p >= 0 && p < static_cast<int>(unlocked.size()) && unlocked[p]);
    };
    auto remember = [](int sel) { return [sel] { global.last_menu_sel = sel; }; };

    std::vector<menu_item> items;
    items.push_back({strings()["resume"], tile_color(6, 1.0f), nullptr, [weak] {
                         play_ui_pop();
                         if (auto m = weak.lock()) m->exit([] { menu_actions().start_game(); });
                     }});
    items.push_back({strings()["puzzles"], tile_color(9, 1.05f),
                     [weak, selectable, focus](float x1, float y1, float x2, float y2) -> node_ptr {
                         const auto& levels = puzzle_levels();
                         std::vector<sprite_record> pictures;
                         for (const auto& name : levels) pictures.push_back(level_thumbnail(name));
                         const sprite_record* done = thumbnails().find("complete");
                         return make_level_select(
                             thumbnails().texture, pictures, done ? *done : sprite_record{},
                             [](int p) { return global.is_puzzle_complete(puzzle_levels()[p - 1]); }, selectable,
                             [weak](int p) {
                                 const std::string name = puzzle_levels()[p - 1];
                                 if (auto m = weak.lock()) m->exit([name] { menu_actions().start_puzzle_mode(name); });
                             },
                             x1, y1, x2, y2, focus);
                     },
                     remember(2)});
    items.push_back({strings()["daily"], tile_color(10, 1.1f),
                     [weak](float x1, float y1, float x2, float y2) {
                         return create_daily_menu(x1, y1, x2, y2, weak.lock());
                     },
                     remember(3)});
    items.push_back({strings()["infinite"], tile_color(5, 1.1f),
                     [weak](float x1, float y1, float x2, float y2) { return infinite_panel(weak, x1, y1, x2, y2); },
                     remember(4)});
    items.push_back({strings()["options"], tile_color(4, 1.1f),
                     [weak](float x1, float y1, float x2, float y2) { return options_panel(weak, x1, y1, x2, y2); },
                     remember(5)});
    if (!is_mobile) items.push_back({strings()["quit"], tile_color(13, 1.0f), nullptr, [] { win().close(); }});

    int open = global.last_menu_sel_or_default();
    if (open < 2 || open > 5) open = 2;
    g_current = menu;
    menu->accordion = create_accordian(std::move(items), open);
    menu->append(menu->accordion);

    menu->run("frame", on_input([weak](double) {
                  auto m = weak.lock();
                  if (!m) return;
                  if (win().resized()) {
                      show_main_menu(true);
                      return;
                  }
                  if (key_pressed(keys::escape)) {
                      play_ui_pop();
                      m->exit([] { menu_actions().start_game(); });
                  }
              }));
    // The panels' content draws in window coordinates inside its own viewport:
    // after the slides of the frame, move the viewport with the menu.
    menu->run_late("follow", on_input([weak](double) {
                       if (auto m = weak.lock())
                           if (m->accordion) m->accordion->set_content_offset(m->position.x);
                   }));
    if (!no_ani) menu->run("exit", tween(slide_time, &menu->position.x, 0.0f, ease::cubic_in_out));

    root_scene->remove_all_children();
    root_scene->append(menu);
}

}  // namespace vt
