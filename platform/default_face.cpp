// The built-in face for texts drawn without one: a sans-serif font file
// rasterised once at 32 pixels (ASCII and Latin-1) into its own atlas.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/data_files.h"
#include "platform/render.h"
#include "platform/text.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace vt {

namespace {

// Gathers font paths in order of preference and returns the bytes of the first that opens and is
// not empty. The VT_DEFAULT_FONT variable comes first, then the packaged font, then two system
// paths. A missing or empty file just moves the search on; an empty result means none was usable.
std::vector<unsigned char> read_font_file() {
    std::vector<std::string> candidates;
    if (const char* e = std::getenv("VT_DEFAULT_FONT")) candidates.push_back(e);
    std::string packaged = data_path("fonts/default.ttf");
    if (!packaged.empty()) candidates.push_back(packaged);
    candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    candidates.push_back("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    for (auto& p : candidates) {
        std::ifstream f(p, std::ios::binary);
        if (!f) continue;
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (!bytes.empty()) return bytes;
    }
    return {};
}

}  // namespace

// Rasterises the face; the texture is made only when a GL context exists.
static font_face_ptr build_default_face(bool with_texture) {
    auto face = std::make_shared<font_face>();
    face->name = "default32";
    face->filename = "default.ttf";
    face->size = 32;
    face->line_height = 40;
    std::vector<unsigned char> ttf = read_font_file();
    stbtt_fontinfo info;
    // The font info keeps pointing into the bytes of ttf, so that vector must stay alive and
    // unchanged until the last glyph is drawn.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        std::fprintf(stderr, "default face: no font file found; texts without a face stay blank\n");
        face->compute_metrics();
        return face;
    }
    const int W = 512, H = 512, pad = 1;
    // Scales font units so that the span from ascent to descent covers 32 pixels.
    float scale = stbtt_ScaleForPixelHeight(&info, float(face->size));
    rgba_image img(W, H);
    int x = pad, y = pad, row_h = 0;
    // A 2 × 2 blank area for the space and other inkless characters.
    int blank_x = x, blank_y = y;
    x += 2 + pad;
    row_h = 2;
    auto add = [&](std::uint32_t cp) {
        int g = stbtt_FindGlyphIndex(&info, int(cp));
        // Index 0 is the font's missing-glyph box, so an unsupported character gets no entry in
        // chars.
        if (g == 0) return;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, g, &adv, &lsb);
        glyph gl;
        gl.advance = std::round(float(adv) * scale);
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&info, g, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // Inkless characters still need an entry for their advance. They share the blank area:
        // with blank_x and blank_y at 1, s runs from 1/512 to 3/512 and t from 509/512 to 511/512.
        if (w <= 0 || h <= 0 || stbtt_IsGlyphEmpty(&info, g)) {
            gl.x1 = -1, gl.y1 = 0, gl.x2 = 1, gl.y2 = 2;
            gl.s1 = float(blank_x) / W, gl.s2 = float(blank_x + 2) / W;
            gl.t1 = float(H - blank_y - 2) / H, gl.t2 = float(H - blank_y) / H;
            face->chars[cp] = gl;
            return;
        }
        // Glyphs fill rows from left to right. One that would cross the right edge starts a new
        // row below the tallest glyph so far: y = 1 with row_h = 20 moves to y = 22.
        if (x + w + pad > W) x = pad, y += row_h + pad, row_h = 0;
        if (y + h + pad > H) return;  // atlas full
        std::vector<unsigned char> bmp(std::size_t(w) * h);
        stbtt_MakeGlyphBitmap(&info, bmp.data(), w, h, w, scale, scale, g);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                unsigned char a = bmp[std::size_t(r) * w + c];
                set_pixel(img, x + c, y + r, a, a, a, a);  // white, premultiplied
            }
        // The rasteriser's y grows downwards from the baseline while the quad's grows upwards, so
        // the signs flip and the ends swap: y0 = -23, y1 = 0 become gl.y1 = 0, gl.y2 = 23.
        gl.x1 = float(x0), gl.x2 = float(x1), gl.y1 = float(-y1), gl.y2 = float(-y0);
        gl.s1 = float(x) / W, gl.s2 = float(x + w) / W;
        // The upload puts the image's bottom row at t = 0, so t is counted from the bottom: y = 1,
        // h = 23 gives 488/512 to 511/512.
        gl.t1 = float(H - (y + h)) / H, gl.t2 = float(H - y) / H;
        face->chars[cp] = gl;
        x += w + pad;
        row_h = std::max(row_h, h);
    };
    for (std::uint32_t c = 32; c < 127; ++c) add(c);
    for (std::uint32_t c = 160; c < 256; ++c) add(c);
    add(0x2026);  // ellipsis
    add(0x2013);  // en dash
    face->compute_metrics();
    // Default options leave premultiply off, as the pixels already carry their coverage in all
    // four channels.
    if (with_texture) face->texture = make_texture(std::move(img), texture_options{});
    return face;
}

namespace {
font_face_ptr g_default_face;
}

font_face_ptr default_face() {
    // A face without a texture is built again, so a call made before the GL context exists does
    // not leave a blank face in place for good.
    if (!g_default_face || !g_default_face->texture) g_default_face = build_default_face(true);
    return g_default_face;
}

void release_default_face() {
    // Text nodes that still hold the face keep their glyphs but lose the texture.
    if (g_default_face) g_default_face->texture.reset();
    g_default_face.reset();
}

}  // namespace vt
