#include "board/view/shaders.h"

#include <string>

#include "board/palette.h"
#include "board/view/shader_text.h"
#include "platform/context_cache.h"

namespace vt {

namespace {

// Shifts the palette's entries 1..16 to indices 0..15, the layout color_func_text expects.
std::array<shader_color, 16> palette_colors() {
    std::array<shader_color, 16> out{};
    const palette_data& p = colors();
    for (int i = 1; i <= 16; ++i) out[i - 1] = {p.tile_colors[i][0], p.tile_colors[i][1], p.tile_colors[i][2]};
    return out;
}

// The name must be known to one of the two text sources, since the second result is used without a
// check.
program_ptr build(const char* name) {
    const std::string n = name;
    if (auto f = generated_program_features(n)) {
        program_text t = gen_shader_text(*f, palette_colors());
        return make_program(t.vertex, t.fragment, n);
    }
    program_text t = *fixed_program_text(n);
    return make_program(t.vertex, t.fragment, n);
}

}  // namespace

const shader_table& shaders() {
    static context_cache<shader_table> table;
    return table.get([] {
        shader_table t;
        t.board = build("board");
        t.board2 = build("board2");
        t.board_colorblind = build("board_colorblind");
        t.board2_colorblind = build("board2_colorblind");
        t.bg = build("bg");
        return t;
    });
}

program_ptr shader(std::string_view name) {
    const shader_table& t = shaders();
    if (name == "board") return t.board;
    if (name == "board2") return t.board2;
    if (name == "board_colorblind") return t.board_colorblind;
    if (name == "board2_colorblind") return t.board2_colorblind;
    if (name == "bg") return t.bg;
    // The menus' programs are compiled when a menu first needs them, not with the board's.
    static context_cache<program_ptr> level_select, menu, menu_shadow;
    auto lazy = [](context_cache<program_ptr>& p, const char* n) { return p.get([n] { return build(n); }); };
    if (name == "level_select") return lazy(level_select, "level_select");
    if (name == "menu") return lazy(menu, "menu");
    if (name == "menu_shadow") return lazy(menu_shadow, "menu_shadow");
    return nullptr;
}

}  // namespace vt
