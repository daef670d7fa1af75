// GLSL ES 1.00 texts of the board's GPU programs.
//
// The board, transition and background programs come out of one generator driven by
// feature flags; the menu, thumbnail-grid and shadow-depth programs are fixed texts.
// Everything here is plain text building: no GL, so the texts can be checked in tests
// and compiled by whatever holds a GL context.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace vt {

using shader_color = std::array<float, 3>;

struct program_text {
    std::string vertex;
    std::string fragment;
};

// Feature flags of the generated programs, in the generator's parameter order.
struct shader_features {
    bool shadows = false;       // shadow-map light term (uniform SH, sampler stex)
    bool transition = false;    // opening fade (uniform t)
    bool flash = false;         // per-vertex flash towards the background (attribute rand)
    bool color_lookup = false;  // colours by palette number (attributes color1, color2)
    bool diffuse = false;       // view-space position, facing term
    std::optional<shader_color> shadow_hue;  // colour of full shade; default_shadow_hue when absent
    bool no_add_noise = false;  // do not add the grain to the shaded colour
    bool colorblind = false;    // colour-blind palette instead of the tile palette
};

// By how much the shade exponent grows from 1 in full shade.
inline constexpr double shadow_exp = 0.8;
// The colour of full shade.
inline constexpr shader_color default_shadow_hue = {0.90f, 0.90f, 0.92f};

// GLSL constructor of a colour with three decimals: "vec3(0.902, 0.624, 0.000)".
std::string cstr(const shader_color& c);

// The tile palette as a GLSL function `vec3 color_func(float c)`: the first colour
// number i with c < i + 0.5, pure red from 16.5 on.
std::string color_func_text(const std::array<shader_color, 16>& tile_colors);

// The colour-blind palette as `vec4 colorblind_func(float c)`: eight flat colours,
// the same eight in slots 9 to 16 with w = 1 (the fragment stage adds the stripe
// there), black from 16.5 on. Both palettes are evaluated in the vertex stage.
std::string colorblind_func_text();

// The generated program for a set of features over the given tile palette.
program_text gen_shader_text(const shader_features& f, const std::array<shader_color, 16>& tile_colors);

// Features of the five generated programs: "board", "board2", "board_colorblind",
// "board2_colorblind", "bg". Empty optional for any other name.
std::optional<shader_features> generated_program_features(const std::string& name);

// The fixed programs: "level_select", "menu", "menu_shadow". Empty for any other name.
std::optional<program_text> fixed_program_text(const std::string& name);

// The shadow map's depth program: pushes casters back by t * rand * 80 and packs the
// normalised light depth into red (steps of 1/256) and green (the remainder x 256).
program_text shadow_depth_program_text();

// The eight program names, in the order they are built.
const std::array<const char*, 8>& shader_names();

}  // namespace vt
