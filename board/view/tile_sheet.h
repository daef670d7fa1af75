// The tile masks, the grain, and the sheet that packs the masks into the tile atlas.
//
// Each mask is 99 x 200 texels and describes one ring edge seen as a band: s runs
// across the band from its outer line (column 0) inwards, t along the edge. A ring of
// a `depth`-ring tile samples columns 0 to 99 / depth of its face and the right half
// of the mask for its walls. Alpha 1 selects the edge's second colour (dot or fixed
// marking), 0 its base colour; the colour channels carry grain only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data_value.h"
#include "platform/random.h"

namespace vt {

// RGBA, 8 bits per channel, top row first (the order of a PNG file).
struct pixel_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    pixel_image() = default;
    pixel_image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* p = at(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
    void flip_rows();
};

inline constexpr int tile_mask_width = 99;
inline constexpr int tile_mask_height = 200;
// Grain scale: a grain value is clamp(u * s - s / 2, 0, 1) for u uniform in [0, 1).
inline constexpr double grain_scale = 0.075;

// One grain value in [0, grain_scale / 2), half of them exactly 0.
double grain_value(random_source& r);
// Its 8-bit channel form.
std::uint8_t grain_byte(random_source& r);

// The four mask templates in sheet order: plain ("tiles/tile1.png"), dot
// ("tiles/tile2.png"), fixed ("tiles/tile3.png") and small dot for the endless mode
// ("tiles/tile4.png"). Drawn here with anti-aliased edges; colour channels 0.
std::vector<pixel_image> make_tile_templates();

// The grain texture: every pixel red = green = blue = a fresh grain value, alpha 0.
pixel_image make_grain_image(int width, int height, random_source& r);

struct tile_sheet {
    pixel_image image;        // top row first, ready to save
    data_value description;  // the atlas description (filters, premultiplied flag, entries)
};

// Packs the templates on a diagonal: template k in band k of the rows (counted from
// the bottom, where t = 0 lies), shifted right by the widths (+1) of the templates
// before it, with a one-texel gutter to its left that repeats the alpha of its first
// column. Every pixel gets a fresh grain value; pixels outside the templates take the
// grain as alpha too. `names` are the sprites' file names, `image_name` the atlas
// image named in the description.
tile_sheet make_tile_sheet(const std::vector<pixel_image>& templates, const std::vector<std::string>& names,
                           const std::string& image_name, random_source& r);

// The sprite names of the tile atlas, in sheet order.
const std::vector<std::string>& tile_sprite_names();

}  // namespace vt
