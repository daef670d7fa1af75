/*
 * Assembles GLSL source for the board's programs as plain strings. A program name is first turned
 * into feature flags, and the generator appends each stage piece by piece under those flags; the
 * remaining names map to fixed texts. Attributes, varyings and uniforms must agree between the two
 * stages, so both test the same flags in the same way. The shadow-depth text and the generated
 * shadow lookup form a pair: one packs a depth into two colour channels and the other unpacks it.
 */
#include "board/view/shader_text.h"

#include <cstdio>

namespace vt {

namespace {

// Formats must print a decimal point, as "%.1f" does: GLSL ES 1.00 does not convert integer
// literals to float.
std::string num(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Fragment stages compute in high precision wherever the device has it: software
// rasterisers emulate medium precision at two to four times the cost, and positions
// and light depths need the full width anyway. A device without high fragment
// precision falls back to medium.
const char* frag_precision_block =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#define FRAG_HIGHP highp\n"
    "#else\n"
    "precision mediump float;\n"
    "#define FRAG_HIGHP mediump\n"
    "#endif\n";

}  // namespace

std::string cstr(const shader_color& c) {
    return "vec3(" + num("%.3f", c[0]) + ", " + num("%.3f", c[1]) + ", " + num("%.3f", c[2]) + ")";
}

// Emits a chain of tests in ascending order, so the first match wins. For c = 3.0 the tests
// against 1.5 and 2.5 fail and 3.5 passes, giving tile_colors[2]. Half-way limits absorb small
// rounding errors in c, and anything below 1.5, 0 included, gets the first colour.
std::string color_func_text(const std::array<shader_color, 16>& tile_colors) {
    std::string s = "vec3 color_func(float c) {\n";
    for (int i = 1; i <= 16; ++i) {
        s += "    if (c < " + num("%.1f", i + 0.5) + ") return " + cstr(tile_colors[i - 1]) + ";\n";
    }
    s += "    return vec3(1.0, 0.0, 0.0);\n}\n";
    return s;
}

std::string colorblind_func_text() {
    static const shader_color okabe_ito[8] = {
        {0.0f, 0.0f, 0.0f},     {0.902f, 0.624f, 0.0f}, {0.337f, 0.706f, 0.914f},
        {0.0f, 0.62f, 0.45f},   {0.941f, 0.894f, 0.259f}, {0.0f, 0.447f, 0.698f},
        {0.835f, 0.369f, 0.0f}, {0.8f, 0.475f, 0.655f},
    };
    // Slots 9 to 16 carry a stripe flag in w; the stripe itself depends on the
    // fragment's position and is added in the fragment stage.
    std::string s = "vec4 colorblind_func(float c) {\n";
    for (int i = 1; i <= 8; ++i) {
        s += "    if (c < " + num("%.1f", i + 0.5) + ") return vec4(" + cstr(okabe_ito[i - 1]) + ", 0.0);\n";
    }
    // Slot 12 reuses okabe_ito[3] with w = 1, so it differs from slot 4 only by its stripe.
    for (int i = 9; i <= 16; ++i) {
        s += "    if (c < " + num("%.1f", i + 0.5) + ") return vec4(" + cstr(okabe_ito[i - 9]) + ", 1.0);\n";
    }
    s += "    return vec4(0.0, 0.0, 0.0, 0.0);\n}\n";
    return s;
}

// Builds both stages in step. The vertex stage resolves palette colours and passes positions on;
// the fragment stage works out light L, then base colour C, then shaded colour Y, and each block
// uses names declared by the ones before it.
program_text gen_shader_text(const shader_features& f, const std::array<shader_color, 16>& tile_colors) {
    const bool lookup = f.color_lookup;
    // The stripe is computed from v_pos, which exists only with diffuse, and it recolours
    // looked-up colours; without either flag the colour-blind request is ignored.
    const bool colorblind = f.colorblind && lookup && f.diffuse;
    // The facing term needs v_pos too. The "bg" program has shadows but no diffuse, so its light
    // is the shadow term alone.
    const bool facing = f.shadows && f.diffuse;

    // ---- vertex stage ----
    std::string v = "precision highp float;\n";
    v += "attribute vec3 vert;\nattribute vec2 uv;\n";
    if (f.flash) v += "attribute float rand;\n";
    if (lookup) v += "attribute float color1;\nattribute float color2;\n";
    v += "uniform mat4 MV;\nuniform mat4 P;\n";
    if (f.shadows) v += "uniform mat4 SH;\n";
    if (f.transition) v += "uniform float t;\n";
    v += "varying vec2 v_uv;\n";
    if (f.flash) v += "varying float v_rand;\n";
    // The palettes are looked up once per vertex: an edge's colour numbers are the
    // same at all four corners, so its colours reach every fragment unchanged.
    if (lookup) v += colorblind ? "varying vec4 v_color1;\nvarying vec4 v_color2;\n"
                                : "varying vec3 v_color1;\nvarying vec3 v_color2;\n";
    if (f.transition) v += "varying float v_t;\n";
    if (f.diffuse) v += "varying vec3 v_pos;\n";
    if (f.shadows) v += "varying vec4 v_sh;\n";
    if (lookup) v += colorblind ? colorblind_func_text() : color_func_text(tile_colors);
    v += "void main() {\n    v_uv = uv;\n";
    if (f.flash) v += "    v_rand = rand;\n";
    if (lookup) {
        const std::string fn = colorblind ? "colorblind_func" : "color_func";
        v += "    v_color1 = " + fn + "(color1);\n    v_color2 = " + fn + "(color2);\n";
    }
    if (f.transition) {
        // Eases out with a fifth power: t = 0.5 already gives v_t = 1 - 0.03125 = 0.96875.
        v += "    float u = 1.0 - t;\n";
        v += "    v_t = 1.0 - u * u * u * u * u;\n";
    }
    v += "    vec4 p = MV * vec4(vert, 1.0);\n";
    if (f.diffuse) v += "    v_pos = p.xyz;\n";
    // SH is applied to the view-space position p, not to the raw vertex, so it has to map from
    // view space to the light's clip space.
    if (f.shadows) v += "    v_sh = SH * p;\n";
    v += "    gl_Position = P * p;\n}\n";

    // ---- fragment stage ----
    std::string s = "#extension GL_OES_standard_derivatives : enable\n";
    s += frag_precision_block;
    s += "uniform sampler2D tile_tex;\nuniform vec3 bg_color;\n";
    if (f.shadows) s += "uniform sampler2D stex;\n";
    s += "varying vec2 v_uv;\n";
    if (f.flash) s += "varying float v_rand;\n";
    if (lookup) s += colorblind ? "varying vec4 v_color1;\nvarying vec4 v_color2;\n"
                                : "varying vec3 v_color1;\nvarying vec3 v_color2;\n";
    if (f.transition) s += "varying float v_t;\n";
    if (f.diffuse) s += "varying FRAG_HIGHP vec3 v_pos;\n";
    if (f.shadows) s += "varying FRAG_HIGHP vec4 v_sh;\n";
    // Unpacks the depth as red plus green / 256. The 0.005 margin keeps a lit surface from
    // shadowing itself through rounding in the stored depth.
    if (f.shadows) {
        s += "float shadow_tap(vec2 q, FRAG_HIGHP float z) {\n"
             "    vec4 m = texture2D(stex, q);\n"
             "    FRAG_HIGHP float d = m.g / 256.0 + m.r;\n"
             "    return z <= d + 0.005 ? 1.0 : 0.0;\n"
             "}\n";
    }
    s += "void main() {\n    vec4 s = texture2D(tile_tex, v_uv);\n";
    if (f.shadows) {
        // Only xy is remapped to 0..1 for the texture lookup; z stays as z / w, the same value the
        // depth program stores. The sprite's red channel widens the tap offset, from 0.0025 at 0
        // to 0.0525 at 1, which roughens shadow edges. The weights sum to 1, so losing one offset
        // tap leaves F = 0.7.
        s += "    FRAG_HIGHP vec2 c = (v_sh.xy / v_sh.w) * 0.5 + 0.5;\n"
             "    FRAG_HIGHP float z = v_sh.z / v_sh.w;\n"
             "    float e = 0.0025 + 0.05 * s.r;\n"
             "    float F = 0.4 * shadow_tap(c, z) + 0.3 * shadow_tap(c + vec2(-e, -e), z)"
             " + 0.3 * shadow_tap(c + vec2(e, e), z);\n";
        if (facing) {
            // The normal comes from screen-space derivatives of the position, so each flat face
            // gets its own without a normal attribute. dp is its view-space z: 1 for a face square
            // to the view axis, 0 for one parallel to it.
            s += "    vec3 N = normalize(cross(dFdx(v_pos), dFdy(v_pos)));\n"
                 "    float dp = dot(N, vec3(0.0, 0.0, 1.0));\n";
            if (f.transition)
                s += "    float L = min(1.0, min(F, dp) + v_t);\n";
            else
                s += "    float L = min(F, sign(dp) * sqrt(abs(dp)));\n";
        } else {
            s += "    float L = F;\n";
        }
        const shader_color hue = f.shadow_hue ? *f.shadow_hue : default_shadow_hue;
        s += "    float l = max(L, 0.0);\n";
        s += "    vec3 H = " + cstr(hue) + ";\n";
        // Full light gives M = 1 and X = 1, leaving C unchanged. In full shade X = 1.8, so with
        // the default hue a red channel of 0.5 becomes 0.9 * 0.5^1.8, about 0.26.
        s += "    vec3 M = H + l * (vec3(1.0) - H);\n";
        s += "    float X = 1.0 + " + num("%.1f", shadow_exp) + " * (1.0 - l);\n";
    }
    if (lookup) {
        if (colorblind) {
            // Diagonal bands repeat every 8 units of x - y, with the first 3 lightened by 0.4.
            // Multiplying by the w flag cancels them for slots 1 to 8.
            s += "    float stripe = mod(v_pos.x - v_pos.y, 8.0) <= 3.0 ? 0.4 : 0.0;\n"
                 "    vec3 C = s.a * (v_color2.rgb + stripe * v_color2.a)"
                 " + (1.0 - s.a) * (v_color1.rgb + stripe * v_color1.a);\n";
        } else {
            // The sprite's alpha selects between the two colours: 0 shows color1, 1 shows color2,
            // and values between blend them.
            s += "    vec3 C = s.a * v_color2 + (1.0 - s.a) * v_color1;\n";
        }
    } else {
        s += "    vec3 C = bg_color;\n";
    }
    // The fade acts on the base colour before shading, so the grain is still added at full
    // strength when v_t reaches 1.
    if (f.transition) s += "    C = C * (1.0 - v_t) + bg_color * v_t;\n";
    if (f.shadows) {
        s += "    vec3 Y = M * pow(C, vec3(X))";
        // no_add_noise drops only this addition; the sprite's red still moves the shadow taps.
        s += f.no_add_noise ? ";\n" : " + s.rgb;\n";
    } else {
        s += "    vec3 Y = C + s.rgb;\n";
    }
    if (f.flash)
        s += "    gl_FragColor = vec4(clamp(Y * (1.0 - v_rand) + bg_color * v_rand, 0.0, 1.0), 1.0);\n";
    else
        s += "    gl_FragColor = vec4(Y, 1.0);\n";
    s += "}\n";
    return {v, s};
}

// An empty result is what sends the caller on to fixed_program_text.
std::optional<shader_features> generated_program_features(const std::string& name) {
    shader_features f;
    if (name == "board" || name == "board_colorblind") {
        f.shadows = f.flash = f.color_lookup = f.diffuse = true;
        f.colorblind = name == "board_colorblind";
        return f;
    }
    if (name == "board2" || name == "board2_colorblind") {
        f.shadows = f.transition = f.color_lookup = f.diffuse = true;
        f.colorblind = name == "board2_colorblind";
        return f;
    }
    if (name == "bg") {
        f.shadows = f.no_add_noise = true;
        return f;
    }
    return std::nullopt;
}

std::optional<program_text> fixed_program_text(const std::string& name) {
    if (name == "level_select") {
        // Output alpha is the sprite's own, and the tint is scaled by it to match a premultiplied
        // sprite. A tint alpha of 1 replaces the colour but keeps the shape; 0 leaves the sprite
        // as it is.
        return program_text{
            "precision highp float;\n"
            "attribute vec2 vert;\nattribute vec2 uv;\nattribute vec4 tint;\n"
            "uniform mat4 MV;\nuniform mat4 P;\n"
            "varying vec2 v_uv;\nvarying vec4 v_tint;\n"
            "void main() {\n"
            "    v_uv = uv;\n    v_tint = tint;\n"
            "    gl_Position = P * MV * vec4(vert, 0.0, 1.0);\n}\n",
            "precision mediump float;\n"
            "uniform sampler2D tex;\n"
            "varying vec2 v_uv;\nvarying vec4 v_tint;\n"
            "void main() {\n"
            "    vec4 S = texture2D(tex, v_uv);\n"
            "    gl_FragColor = vec4(S.rgb * (1.0 - v_tint.a) + v_tint.rgb * S.a * v_tint.a, S.a);\n}\n"};
    }
    if (name == "menu") {
        // The texture is added to the vertex colour, so black texels leave the panel colour
        // unchanged, and the output is opaque.
        return program_text{
            "precision highp float;\n"
            "attribute vec3 vert;\nattribute vec3 color;\nattribute vec2 uv;\n"
            "uniform mat4 MV;\nuniform mat4 P;\n"
            "varying vec2 v_uv;\nvarying vec3 v_color;\n"
            "void main() {\n"
            "    v_uv = uv;\n    v_color = color;\n"
            "    gl_Position = P * MV * vec4(vert, 1.0);\n}\n",
            "precision mediump float;\n"
            "uniform sampler2D tex;\n"
            "varying vec2 v_uv;\nvarying vec3 v_color;\n"
            "void main() {\n"
            "    gl_FragColor = vec4(v_color + texture2D(tex, v_uv).rgb, 1.0);\n}\n"};
    }
    if (name == "menu_shadow") {
        return program_text{
            "precision highp float;\n"
            "attribute vec2 vert;\nattribute vec2 uv;\n"
            "uniform mat4 MV;\nuniform mat4 P;\n"
            "varying vec2 v_uv;\n"
            "void main() {\n"
            "    v_uv = uv;\n"
            "    gl_Position = P * MV * vec4(vert, 0.0, 1.0);\n}\n",
            "precision mediump float;\n"
            "uniform sampler2D tex;\nuniform vec4 color;\n"
            "varying vec2 v_uv;\n"
            "void main() {\n"
            "    gl_FragColor = color * texture2D(tex, v_uv);\n}\n"};
    }
    return std::nullopt;
}

// Packing example: z = 0.501 gives r = 128 / 256 = 0.5 and green 0.001 * 256 = 0.256, which
// shadow_tap turns back into 0.501. The scheme suits depths from 0 to 1, so the light's projection
// must deliver z / w in that range. Any change here needs the matching change in shadow_tap.
program_text shadow_depth_program_text() {
    return program_text{
        "precision highp float;\n"
        "attribute vec3 vert;\nattribute float rand;\n"
        "uniform mat4 MV;\nuniform mat4 P;\nuniform float t;\n"
        "varying float z;\n"
        "void main() {\n"
        "    vec4 c = P * (MV * vec4(vert.x, vert.y, vert.z - t * rand * 80.0, 1.0));\n"
        "    z = c.z / c.w;\n"
        "    gl_Position = c;\n}\n",
        std::string(frag_precision_block) +
            "varying FRAG_HIGHP float z;\n"
            "void main() {\n"
            "    FRAG_HIGHP float r = floor(z * 256.0) / 256.0;\n"
            "    gl_FragColor = vec4(r, (z - r) * 256.0, 0.0, 1.0);\n}\n"};
}

// The first five names belong to the generator and the last three to the fixed texts.
const std::array<const char*, 8>& shader_names() {
    static const std::array<const char*, 8> names = {
        "board", "board2", "board_colorblind", "board2_colorblind", "bg", "level_select", "menu", "menu_shadow"};
    return names;
}

}  // namespace vt
