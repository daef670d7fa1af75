/*
 * Turns program names into compiled programs and keeps them in one table built on first use. Each
 * build takes its text from the generator or the fixed texts, and lookups by name read the
 * finished table.
 */
#include "board/view/shaders.h"

#include <string>

#include "board/palette.h"
#include "board/view/shader_text.h"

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
    // Tile colours are written into the shader text here, so later palette changes do not affect
    // these programs.
    static const shader_table table = [] {
        shader_table t;
        t.board = build("board");
        t.board2 = build("board2");
        t.board_colorblind = build("board_colorblind");
        t.board2_colorblind = build("board2_colorblind");
        t.bg = build("bg");
        t.level_select = build("level_select");
        t.menu = build("menu");
        t.menu_shadow = build("menu_shadow");
        return t;
    }();
    return table;
}

program_ptr shader(std::string_view name) {
    const shader_table& t = shaders();
    if (name == "board") return t.board;
    if (name == "board2") return t.board2;
    if (name == "board_colorblind") return t.board_colorblind;
    if (name == "board2_colorblind") return t.board2_colorblind;
    if (name == "bg") return t.bg;
    if (name == "level_select") return t.level_select;
    if (name == "menu") return t.menu;
    if (name == "menu_shadow") return t.menu_shadow;
    return nullptr;
}

}  // namespace vt
