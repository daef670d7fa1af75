// Atlases: an atlas description (a data file record) plus its image, loaded into
// sprites or font faces.
//
// Description record:
//   minfilter, magfilter   "linear" or "nearest"
//   is_premult             true when the image's colours are premultiplied
//   image                  optional: the image's file name (else <data file name>.png)
//   entries                at the record's number keys 1..n (or in a list `entries`):
//     sprite entries: filename, x1, y1, x2, y2, s1, t1, s2, t2, width, height
//     face entries (is_font true): size, mono, filename, face, chars = { [code point] =
//       { x1, y1, x2, y2, s1, t1, s2, t2, advance } }
// Sprite rectangles and glyph quads count y upward; t grows with y (t = 0 is the
// image's bottom row, see platform/image.h). A sprite's x1..y2 are measured from
// the BOTTOM-LEFT corner of its untrimmed source image.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_value.h"
#include "platform/gl_texture.h"

namespace vt {

struct sprite_record {
    std::string filename;  // source image, e.g. "tiles/tile1.png"
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // kept rectangle in the source's frame, pixels
    float s1 = 0, t1 = 0, s2 = 0, t2 = 0;  // where it lies in the atlas
    float width = 0, height = 0;           // untrimmed source size
    texture_ptr texture;
};

struct glyph {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // quad relative to the pen, y up
    float s1 = 0, t1 = 0, s2 = 0, t2 = 0;
    float advance = 0;
};

struct font_face {
    std::string name;       // file stem + size, e.g. "bold96"
    std::string filename;   // e.g. "bold.ttf"
    int size = 0;
    bool mono = false;
    int face_index = 0;
    std::map<std::uint32_t, glyph> chars;  // by code point; writable
    float line_height = 0;  // distance between baselines; writable (default: round(1.25 × size))
    texture_ptr texture;
    // Layout box of one line relative to the baseline (from the letters and digits).
    float ascent = 0, descent = 0;
    const glyph* find(std::uint32_t code) const {
        auto it = chars.find(code);
        return it == chars.end() ? nullptr : &it->second;
    }
    // Recomputes ascent and descent from the glyphs.
    void compute_metrics();
};
using font_face_ptr = std::shared_ptr<font_face>;

struct sprite_atlas {
    texture_ptr texture;
    std::map<std::string, sprite_record, std::less<>> sprites;  // by base name of `filename`
    const sprite_record* find(std::string_view key) const;
    // The sprite under `key`; throws std::out_of_range naming the key when absent.
    const sprite_record& operator[](std::string_view key) const;
};

using font_set = std::map<std::string, font_face_ptr, std::less<>>;

struct atlas {
    std::string image;  // image file name
    tex_filter min_filter = tex_filter::linear, mag_filter = tex_filter::linear;
    bool is_premult = true;
    texture_ptr texture;
    sprite_atlas sprites;  // the sprite entries
    font_set faces;        // the face entries, by face name
};

// "tiles/tile4.png" -> "tile4".
std::string sprite_key(std::string_view filename);

// Reads a description without touching the GPU (textures stay null). Returns
// nullopt and sets `error` on a malformed record.
std::optional<atlas> parse_atlas(const data_value& description, std::string* error = nullptr);
// Reads the description and loads the image at `image_path` into one texture,
// shared by every sprite and face. nullopt (with `error`) on a bad record or a
// missing image.
std::optional<atlas> load_atlas(const data_value& description, const std::string& image_path,
                                std::string* error = nullptr);
// Loads the data file `name` (through the data roots) and its image (its `image`
// field, else name + ".png", looked up beside it in the data roots).
std::optional<atlas> load_atlas_data(std::string_view name, std::string* error = nullptr);
// The image file load_atlas_data(name) reads; "" when the description or the image
// is missing.
std::string atlas_image_file(std::string_view name);

}  // namespace vt
