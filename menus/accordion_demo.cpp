// The accordion on its own: five panels with fixed English labels, Puzzles open
// with a level grid of the campaign pictures, three small submenus that print
// what they would do. The game does not use this program.
#include <cstdio>
#include <exception>

#include "board/palette.h"
#include "game/global_state.h"
#include "game/levels.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "menus/accordion.h"
#include "menus/level_select.h"
#include "platform/sprites.h"
#include "menus/submenu.h"
#include "platform/window.h"

namespace {

using namespace vt;

// Works on a copy, so the shared palette keeps its values. The cap at 1 matters for factors above
// 1; a channel of 0.5 with s at 0.9 becomes 0.45.
color3 scaled(int i, float s) {
    color3 c = colors().tile_colors[i];
    for (float& v : c) v = std::min(1.0f, v * s);
    return c;
}

// The returned builder runs later, when a panel needs its content, so it holds its own copy of the
// rows. Of the panel's rectangle it uses just the top edge, y2.
std::function<node_ptr(float, float, float, float)> printing_list(std::vector<std::pair<const char*, const char*>> rows) {
    return [rows](float, float, float, float y2) -> node_ptr {
        std::vector<submenu_item> items;
        for (auto [label, said] : rows) {
            // A null message becomes an empty string, because a std::string must not be built from
            // a null pointer; the action then prints nothing.
            std::string l = label, s = said ? said : "";
            items.push_back({[l] { return l; }, [s] {
                                 if (!s.empty()) std::printf("%s\n", s.c_str());
                             }});
        }
        return create_submenu(std::move(items), y2 - 70, 40);
    };
}

}  // namespace

int main() {
    using namespace vt;
    try {
        init_window_module();
        set_language(global.language);
        std::vector<menu_item> items;
        items.push_back({"Resume", scaled(6, 1.0f), nullptr, [] { std::printf("resume\n"); }});
        items.push_back({"Puzzles", scaled(11, 0.9f),
                         [](float x1, float y1, float x2, float y2) -> node_ptr {
                             std::vector<sprite_record> pictures;
                             for (const auto& name : puzzle_levels()) pictures.push_back(level_thumbnail(name));
                             const sprite_record* done = thumbnails().find("complete");
                             return make_level_select(
                                 thumbnails().texture, pictures, done ? *done : sprite_record{},
                                 [](int) { return false; }, [](int) { return true; },
                                 [](int k) { std::printf("level %d\n", k); }, x1, y1, x2, y2, 1);
                         },
                         nullptr});
        items.push_back({"Daily", scaled(10, 1.0f),
                         printing_list({{"Start", "new daily"}, {"Continue", "continue daily"}}), nullptr});
        items.push_back({"Infinite", scaled(5, 1.0f),
                         printing_list({{"Start", "new inf"}, {"Continue", "continue inf"}}), nullptr});
        items.push_back({"Settings", scaled(4, 1.0f), printing_list({{"Nothing here yet", nullptr}}), nullptr});
        root_scene->append(create_accordian(std::move(items), 2));
        return win().run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "accordion_demo: %s\n", e.what());
        return 1;
    }
}
