#include "menus/leaderboard_table.h"

#include <algorithm>
#include <memory>

#include "board/palette.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "menus/main_menu.h"
#include "platform/sprite_button.h"
#include "platform/sprites.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/window.h"

namespace vt {

namespace {
const char* const board_name = "infinite_hard";

vec4 as_vec(const color4& c) { return vec4(c[0], c[1], c[2], c[3]); }
}  // namespace

std::vector<leaderboard_entry> merge_scores(const std::vector<leaderboard_entry>& global,
                                            const std::vector<leaderboard_entry>& nbh) {
    // Only the rows that render_scores can show are searched: a player listed below row 20 would
    // not be drawn, so that case takes the neighbourhood path.
    const std::size_t top = std::min<std::size_t>(global.size(), leaderboard_row_limit);
    for (std::size_t i = 0; i < top; ++i)
        if (global[i].is_user) return global;
    auto user = std::find_if(nbh.begin(), nbh.end(), [](const leaderboard_entry& e) { return e.is_user; });
    if (user == nbh.end()) return global;
    // At most 10 + 1 + 9 = 20 rows come out, which just fills the row limit of render_scores.
    std::vector<leaderboard_entry> out(global.begin(), global.begin() + std::min<std::size_t>(global.size(), 10));
    out.push_back({"...", "", "", false});
    const int u = static_cast<int>(user - nbh.begin()) + 1;  // from 1
    // With the player at u = 11 of 21 entries, start is 7 and entries 7 to 15 are taken, four on
    // each side. At u = 2 start is held at 1 and entries 1 to 9 follow; at u = 21 only 17 to 21
    // exist.
    const int start = std::max(1, u - 4);
    for (int i = start; i <= start + 8 && i <= static_cast<int>(nbh.size()); ++i) out.push_back(nbh[i - 1]);
    return out;
}

void render_scores(const node_ptr& group, float x, float y, const std::vector<leaderboard_entry>& rows, bool global) {
    const color3 grey = colors().tile_colors[15];
    for (std::size_t i = 0; i < rows.size() && i < std::size_t(leaderboard_row_limit); ++i) {
        const leaderboard_entry& e = rows[i];
        const vec4 c = e.is_user ? as_vec(colors().ui_black) : vec4(grey[0], grey[1], grey[2], 1.0f);
        const float ry = y - 20.0f * static_cast<float>(i);
        // A merged list jumps after its gap row, so the row index would give wrong ranks there;
        // the global column prints the text each entry carries.
        const std::string rank = global ? e.rank : std::to_string(i + 1);
        group->append(make_translate(x, ry, 0.0f, make_scale(0.5f, make_text(font("bold32"), rank, c, halign::left, valign::bottom))));
        group->append(make_translate(x + 80, ry, 0.0f, make_scale(0.5f, make_text(font("regular32"), e.name, c, halign::left, valign::bottom))));
        group->append(make_translate(x + 350, ry, 0.0f, make_scale(0.5f, make_text(font("title32"), e.score, c, halign::right, valign::bottom))));
    }
}

void display_leaderboard() {
    window& w = win();
    auto screen = make_group();
    auto content = make_group();
    const vec4 black = as_vec(colors().ui_black);
    auto text = [&](const char* face, const std::string& s, float x, float y, float scale) {
        content->append(make_translate(x, y, 0.0f, make_scale(scale, make_text(font(face), s, black, halign::left, valign::top))));
    };
    text("bold96", strings()["infinite"] + " (" + strings()["hard"] + ")", -400, 280, 0.5f);
    text("bold32", strings()["global"], -400, 200, 0.5f);
    text("bold32", strings()["friends"], 0, 200, 0.5f);
    content->append(ui_sprite_button(sprites()["ui_menu"], w.right - 50, 295, [] { show_main_menu(false); }));
    screen->append(make_no_depth_test(content));

    auto* svc = dynamic_cast<leaderboard_query_service*>(store_service_installed());
    if (svc && svc->available()) {
        struct answers {
            std::optional<std::vector<leaderboard_entry>> global, nbh;
        };
        auto got = std::make_shared<answers>();
        std::weak_ptr<node> weak = content;
        svc->query_leaderboard(board_name, leaderboard_query::friends, 1, leaderboard_row_limit,
                               [weak](std::optional<std::vector<leaderboard_entry>> rows) {
                                   auto c = weak.lock();
                                   if (c && rows && !rows->empty()) render_scores(c, 0, 150, *rows, false);
                               });
        auto both = [weak, got] {
            auto c = weak.lock();
            if (c && got->global && got->nbh) render_scores(c, -400, 150, merge_scores(*got->global, *got->nbh), true);
        };
        svc->query_leaderboard(board_name, leaderboard_query::global, 1, leaderboard_row_limit,
                               [got, both](std::optional<std::vector<leaderboard_entry>> rows) {
                                   if (!rows || rows->empty()) return;
                                   got->global = std::move(rows);
                                   both();
                               });
        svc->query_leaderboard(board_name, leaderboard_query::global_neighbourhood, -10, 10,
                               [got, both](std::optional<std::vector<leaderboard_entry>> rows) {
                                   if (!rows || rows->empty()) return;
                                   got->nbh = std::move(rows);
                                   both();
                               });
    }
    screen->run("escape", on_input([](double) {
                    if (key_pressed(keys::escape)) show_main_menu(false);
                }));
    root_scene->remove_all_children();
    root_scene->append(screen);
}

}  // namespace vt
