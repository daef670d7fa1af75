// make_font_atlas <tag> <strings folder> <output folder>
//
// Rasterises the eight faces of one language from the system's font files and packs
// every glyph bitmap into one image. Writes "fonts_<tag>.dat" (the atlas description)
// and "fonts_<tag>.png" (white glyphs, premultiplied alpha) into the output folder.
// The glyph set of the seven text faces is the one lang_glyphs lists for the tag with
// the characters the screens compose into texts (the blank among them); the font file of each face kind is the one get_font names, taken from the closest
// face installed under /usr/share/fonts. The same inputs always give the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "localisation/glyphs.h"
#include "localisation/string_table.h"
#include "platform/data_file.h"
#include "platform/data_files.h"

// A stable sort in qsort's shape, so that equal-sized rectangles keep their order on
// every C library and the packing never depends on qsort's tie order.
static void stable_qsort(void* base, std::size_t n, std::size_t size, int (*cmp)(const void*, const void*)) {
    auto* bytes = static_cast<unsigned char*>(base);
    // Indices are sorted instead of the elements, because the element size is known only at run
    // time.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cmp(bytes + a * size, bytes + b * size) < 0; });
    // The elements are written back from a copy, since moving them within the array would
    // overwrite some before they were read.
    std::vector<unsigned char> copy(bytes, bytes + n * size);
    for (std::size_t i = 0; i < n; ++i) std::memcpy(bytes + i * size, copy.data() + order[i] * size, size);
}
// The packing header picks this macro up when it is included, so the definition has to stand
// before it.
#define STBRP_SORT stable_qsort
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ASSERT(x) ((void)(x))
#include <stb_image_write.h>

namespace {

// Ends the program with status 1. Being noreturn, it lets callers such as pack finish without a
// return value and lets code after a check rely on it.
[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "make_font_atlas: %s\n", message.c_str());
    std::exit(1);
}

struct font_source {
    std::string path;
    // The number of the face inside the file. It matters for .ttc collections, where one file
    // holds several faces.
    int index = 0;
};

// The folders end in a slash because file names are appended to them directly.
const char* const noto = "/usr/share/fonts/truetype/noto/";
const char* const noto_cjk = "/usr/share/fonts/opentype/noto/";
const char* const dejavu = "/usr/share/fonts/truetype/dejavu/";

// The installed face that stands for a font file named by get_font (or the digits font).
font_source installed_font(const std::string& logical) {
    // The keys must match the paths get_font returns letter for letter. A path added there needs a
    // row here, or the tool stops for the languages that use it. The four East Asian variants
    // share two collection files and differ only in the face index, from 0 for jp to 3 for tc.
    static const std::map<std::string, font_source> table = {
        {"fonts/Rubik-Medium.ttf", {std::string(noto) + "NotoSans-Bold.ttf", 0}},
        {"fonts/Rubik-Regular.ttf", {std::string(noto) + "NotoSans-Regular.ttf", 0}},
        {"fonts/Rubik-LightItalic.ttf", {std::string(noto) + "NotoSans-Italic.ttf", 0}},
        {"fonts/SelectMono-Italic.otf", {std::string(dejavu) + "DejaVuSansMono-Oblique.ttf", 0}},
        {"fonts/NotoSans-Bold.ttf", {std::string(noto) + "NotoSans-Bold.ttf", 0}},
        {"fonts/NotoSans-Regular.ttf", {std::string(noto) + "NotoSans-Regular.ttf", 0}},
        {"fonts/NotoSans-Italic.ttf", {std::string(noto) + "NotoSans-Italic.ttf", 0}},
        {"fonts/NotoSansCJKjp-Bold.otf", {std::string(noto_cjk) + "NotoSansCJK-Bold.ttc", 0}},
        {"fonts/NotoSansCJKjp-Regular.otf", {std::string(noto_cjk) + "NotoSansCJK-Regular.ttc", 0}},
        {"fonts/NotoSansCJKkr-Bold.otf", {std::string(noto_cjk) + "NotoSansCJK-Bold.ttc", 1}},
        {"fonts/NotoSansCJKkr-Regular.otf", {std::string(noto_cjk) + "NotoSansCJK-Regular.ttc", 1}},
        {"fonts/NotoSansCJKsc-Bold.otf", {std::string(noto_cjk) + "NotoSansCJK-Bold.ttc", 2}},
        {"fonts/NotoSansCJKsc-Regular.otf", {std::string(noto_cjk) + "NotoSansCJK-Regular.ttc", 2}},
        {"fonts/NotoSansCJKtc-Bold.otf", {std::string(noto_cjk) + "NotoSansCJK-Bold.ttc", 3}},
        {"fonts/NotoSansCJKtc-Regular.otf", {std::string(noto_cjk) + "NotoSansCJK-Regular.ttc", 3}},
        {"digits.otf", {std::string(dejavu) + "DejaVuSans.ttf", 0}},
    };
    auto it = table.find(logical);
    if (it == table.end()) die("no installed font stands for " + logical);
    return it->second;
}

// The result includes the dot, so "fonts/Rubik-Medium.ttf" gives ".ttf".
std::string extension_of(const std::string& path) {
    std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

// One glyph on its way from the font to the image. rasterise fills everything except px and py,
// which pack sets. x1 to y2 are the quad in pixels relative to the pen position on the baseline,
// with y upward, while px and py count rows downward.
struct glyph_out {
    char32_t code = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int advance = 0;
    bool blank = false;
    int w = 0, h = 0;                    // bitmap size in texels
    std::vector<std::uint8_t> coverage;  // w × h, top row first
    int px = 0, py = 0;                  // placement in the image (top-left, rows down)
};

// One face at one pixel size. name serves only the error messages; the description identifies a
// face by its size and filename.
struct face_out {
    std::string name;
    int size = 0;
    std::string filename;
    std::vector<glyph_out> glyphs;  // in the order the description lists them
};

// Opens each font face once and owns the handles until it is destroyed. Callers borrow the FT_Face
// and must not release it.
class font_cache {
public:
    font_cache() {
        if (FT_Init_FreeType(&lib_)) die("FreeType did not start");
    }
    ~font_cache() {
        // Faces go before the library, because FT_Done_FreeType also destroys the faces that still
        // belong to it.
        for (auto& [key, face] : faces_) FT_Done_Face(face);
        FT_Done_FreeType(lib_);
    }
    FT_Face get(const font_source& src) {
        // The index is part of the key because the same collection file is opened for different
        // faces.
        std::string key = src.path + "#" + std::to_string(src.index);
        auto it = faces_.find(key);
        if (it != faces_.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(lib_, src.path.c_str(), src.index, &face))
            die("cannot open " + src.path + " (face " + std::to_string(src.index) +
                "); install the packages listed in scripts/install-deps");
        faces_[key] = face;
        return face;
    }

private:
    FT_Library lib_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

// Characters that may be absent from a font and never show ink: blank, line feed, no-break blank
// and ideographic blank.
bool is_blank_char(char32_t c) { return c == 0x20 || c == 0x0a || c == 0xa0 || c == 0x3000; }

// Rasterises one face. A fixed advance (> 0) replaces every glyph's own.
face_out rasterise(font_cache& fonts, const std::string& name, const std::string& logical_font,
                   const std::string& filename, int size, const std::vector<char32_t>& codes, int fixed_advance,
                   const std::string& tag) {
    face_out out;
    out.name = name;
    out.size = size;
    out.filename = filename;
    FT_Face face = fonts.get(installed_font(logical_font));
    // Set on every call, because the cached face is shared: regular64 and regular32 use the same
    // handle, which still has the size of the previous call. A width of 0 means the same as the
    // height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size))) die("cannot size " + logical_font);
    // FT_LOAD_RENDER makes FT_Load_Glyph leave a finished bitmap in the glyph slot, so no separate
    // render step follows.
    const FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;
    auto advance_of = [&](char32_t c) -> int {
        FT_UInt gi = FT_Get_Char_Index(face, c);
        if (gi == 0) return -1;
        if (FT_Load_Glyph(face, gi, flags)) die("cannot load a glyph of " + logical_font);
        // FreeType gives advances in 1/64 pixel, and adding 32 rounds to the nearest pixel: 1250
        // is 19.53 pixels, and (1250 + 32) >> 6 is 20.
        return static_cast<int>((face->glyph->advance.x + 32) >> 6);
    };
    for (char32_t c : codes) {
        glyph_out g;
        g.code = c;
        FT_UInt gi = FT_Get_Char_Index(face, c);
        // Index 0 is the font's placeholder for unmapped characters. Stopping here keeps that
        // placeholder out of the atlas and names the character and the face at fault.
        if (gi == 0 && !is_blank_char(c)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
            die(std::string(buf) + " is missing from " + installed_font(logical_font).path + " (face " + name +
                " of " + tag + ")");
        }
        if (gi != 0) {
            if (FT_Load_Glyph(face, gi, flags)) die("cannot load a glyph of " + logical_font);
            // The slot belongs to the face and is overwritten by the next FT_Load_Glyph, so
            // everything needed from it is copied now.
            FT_GlyphSlot slot = face->glyph;
            g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
            const FT_Bitmap& bm = slot->bitmap;
            // The copy below takes one byte per pixel, which holds only for the gray mode. An
            // empty bitmap has nothing to copy, so its mode does not matter.
            if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.width > 0) die("unexpected bitmap mode");
            g.w = static_cast<int>(bm.width);
            g.h = static_cast<int>(bm.rows);
            if (g.w > 0 && g.h > 0) {
                g.x1 = slot->bitmap_left;
                // bitmap_top is the height of the top row above the baseline. With a top of 23 and
                // 30 rows, y2 is 23 and y1 is -7, so the glyph reaches 7 pixels below the
                // baseline.
                g.y2 = slot->bitmap_top;
                g.x2 = g.x1 + g.w;
                g.y1 = g.y2 - g.h;
                g.coverage.resize(static_cast<std::size_t>(g.w) * g.h);
                // Copied row by row, because FreeType's rows may be padded to a pitch larger than
                // the width, while coverage is kept without gaps.
                for (int r = 0; r < g.h; ++r)
                    std::memcpy(g.coverage.data() + static_cast<std::size_t>(r) * g.w, bm.buffer + r * bm.pitch,
                                static_cast<std::size_t>(g.w));
            }
        } else {
            // A blank the font does not map (a line feed): as wide as the font's blank.
            g.advance = advance_of(0x20);
            // Without a blank in the font either, a quarter of the size is used, such as 24 at
            // size 96.
            if (g.advance < 0) g.advance = size / 4;
        }
        // This also catches mapped glyphs without a bitmap. Their advance from above is kept, and
        // only the quad and the bitmap are replaced, so every glyph reaches pack with a real area.
        if (g.w <= 0 || g.h <= 0 || is_blank_char(c)) {
            // Blanks get a quad over a 2 × 2 texel area without ink.
            g.blank = true;
            g.x1 = -1, g.y1 = 0, g.x2 = 1, g.y2 = 2;
            g.w = 2, g.h = 2;
            g.coverage.assign(4, 0);
        }
        // Comes last so that blanks get the fixed advance too.
        if (fixed_advance > 0) g.advance = fixed_advance;
        out.glyphs.push_back(std::move(g));
    }
    return out;
}

// Packs every bitmap (with a one-texel empty border) into the smallest image of the
// sizes tried, in order.
std::pair<int, int> pack(std::vector<face_out>& faces) {
    // The sizes never shrink from one to the next and the first that holds everything wins, so the
    // order of this list decides the result.
    static const int sizes[][2] = {{1024, 1024}, {2048, 1024}, {2048, 2048}, {4096, 2048}, {4096, 4096}};
    // These pointers reach into the faces' glyph vectors, which must not grow while they are in
    // use.
    std::vector<glyph_out*> all;
    for (auto& f : faces)
        for (auto& g : f.glyphs) all.push_back(&g);
    for (const auto& wh : sizes) {
        int W = wh[0], H = wh[1];
        std::vector<stbrp_rect> rects(all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The id leads from a rectangle back to its glyph, so reading the placements does not
            // depend on the order in which the packer leaves them.
            rects[i].id = static_cast<int>(i);
            // One texel on each side, two in all. Linear filtering at a glyph's edge then blends
            // with empty texels instead of a neighbour's ink.
            rects[i].w = all[i]->w + 2;
            rects[i].h = all[i]->h + 2;
        }
        // With at least as many nodes as the image is wide, the packer works with exact widths
        // instead of rounding them up. The context keeps a pointer to this array, so it has to
        // live through the packing.
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(W));
        stbrp_context ctx;
        stbrp_init_target(&ctx, W, H, nodes.data(), W);
        // The result is zero if even one rectangle found no place; the next size then starts again
        // from fresh rectangles.
        if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) continue;
        for (const stbrp_rect& r : rects) {
            // The packed rectangle includes the border, so the bitmap itself starts one texel
            // further in.
            all[static_cast<std::size_t>(r.id)]->px = r.x + 1;
            all[static_cast<std::size_t>(r.id)]->py = r.y + 1;
        }
        return {W, H};
    }
    die("the glyphs do not fit in 4096 × 4096");
}

std::string num(double v) { return vt::format_data_number(v); }

// Writes the atlas description as data-file text, faces and glyphs in the order given. It needs
// the placements and the image size from pack, because the texture coordinates are fractions of
// that size.
std::string describe(const std::vector<face_out>& faces, const std::string& image, int W, int H) {
    std::string s = "return {\n";
    s += "    minfilter = \"linear\",\n";
    s += "    magfilter = \"linear\",\n";
    s += "    is_premult = true,\n";
    s += "    image = \"" + image + "\",\n";
    for (const face_out& f : faces) {
        s += "    {\n";
        s += "        is_font = true,\n";
        s += "        size = " + std::to_string(f.size) + ",\n";
        s += "        mono = false,\n";
        s += "        filename = \"" + f.filename + "\",\n";
        s += "        face = 0,\n";
        s += "        chars = {\n";
        for (const glyph_out& g : f.glyphs) {
            // t = 0 is the image's bottom row and grows upward with y.
            double s1 = double(g.px) / W, s2 = double(g.px + g.w) / W;
            // Rows count down from the top but t grows upward, so both are turned over. In an
            // image 1024 high, a glyph 30 high at py = 10 gets t1 = 984 / 1024 and t2 = 1014 /
            // 1024.
            double t1 = double(H - (g.py + g.h)) / H, t2 = double(H - g.py) / H;
            s += "            [" + std::to_string(static_cast<unsigned>(g.code)) + "] = { x1 = " + std::to_string(g.x1) +
                 ", y1 = " + std::to_string(g.y1) + ", x2 = " + std::to_string(g.x2) + ", y2 = " +
                 std::to_string(g.y2) + ", s1 = " + num(s1) + ", t1 = " + num(t1) + ", s2 = " + num(s2) +
                 ", t2 = " + num(t2) + ", advance = " + std::to_string(g.advance) + " },\n";
        }
        s += "        },\n";
        s += "    },\n";
    }
    s += "}";
    return s;
}

vt::string_table read_table(const std::string& folder, const std::string& tag) {
    std::string error;
    std::optional<vt::string_table> t = vt::read_string_table_in(folder, tag, &error);
    if (!t) die(error);
    return *t;
}

bool write_file(const std::string& path, const std::string& bytes) {
    // The bytes go to a temporary name first and are renamed only when complete, so a failed write
    // leaves an existing file under the final name as it was.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may fail to reach the disk only at this point.
    ok = std::fclose(f) == 0 && ok;
    return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Callback for the PNG writer. context is the std::string that collects the output, and appending
// keeps it right however many pieces arrive.
void append_png(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_font_atlas <tag> <strings folder> <output folder>\n");
        return 1;
    }
    const std::string tag = argv[1], strings_dir = argv[2], out_dir = argv[3];
    if (!vt::is_valid_data_name("fonts_" + tag)) die("not a language tag: " + tag);
    const vt::string_table english = read_table(strings_dir, "en");
    const vt::string_table lang = read_table(strings_dir, tag);

    const std::vector<char32_t> codes = vt::atlas_glyph_set(lang, english);

    auto font_of = [&](const char* kind) { return vt::get_font(tag, kind); };
    auto filename = [&](const char* kind) { return std::string(kind) + extension_of(font_of(kind)); };
    // English's title design is monospaced: every glyph advances 20 pixels.
    const bool mono_title = font_of("title") == "fonts/SelectMono-Italic.otf";

    font_cache fonts;
    std::vector<face_out> faces;
    faces.push_back(rasterise(fonts, "bold96", font_of("bold"), filename("bold"), 96, codes, 0, tag));
    faces.push_back(rasterise(fonts, "regular64", font_of("regular"), filename("regular"), 64, codes, 0, tag));
    faces.push_back(rasterise(fonts, "regular32", font_of("regular"), filename("regular"), 32, codes, 0, tag));
    // The digits face is the same in every atlas: the ten digits and the blank, all
    // as wide as a digit.
    faces.push_back(rasterise(fonts, "digits96", "digits.otf", "digits.otf", 96,
                              {U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U' '}, 61, tag));
    faces.push_back(rasterise(fonts, "italic32", font_of("italic"), filename("italic"), 32, codes, 0, tag));
    faces.push_back(rasterise(fonts, "italic64", font_of("italic"), filename("italic"), 64, codes, 0, tag));
    faces.push_back(rasterise(fonts, "bold32", font_of("bold"), filename("bold"), 32, codes, 0, tag));
    faces.push_back(rasterise(fonts, "title32", font_of("title"), filename("title"), 32, codes,
                              mono_title ? 20 : 0, tag));

    auto [W, H] = pack(faces);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(W) * H * 4, 0);
    for (const face_out& f : faces)
        for (const glyph_out& g : f.glyphs)
            for (int r = 0; r < g.h; ++r)
                for (int c = 0; c < g.w; ++c) {
                    std::uint8_t a = g.coverage[static_cast<std::size_t>(r) * g.w + c];
                    std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(g.py + r) * W + g.px + c) * 4;
                    p[0] = p[1] = p[2] = p[3] = a;  // white, premultiplied
                }

    const std::string image = "fonts_" + tag + ".png";
    std::string png;
    if (!stbi_write_png_to_func(append_png, &png, W, H, 4, pixels.data(), W * 4)) die("cannot encode " + image);
    if (!write_file(out_dir + "/" + image, png)) die("cannot write " + out_dir + "/" + image);
    if (!write_file(out_dir + "/fonts_" + tag + ".dat", describe(faces, image, W, H)))
        die("cannot write " + out_dir + "/fonts_" + tag + ".dat");
    return 0;
}
