#include "board/view/tile_sheet.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vt {

void pixel_image::flip_rows() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
}

double grain_value(random_source& r) {
    const double u = r();
    return std::clamp(u * grain_scale - grain_scale / 2.0, 0.0, 1.0);
}

std::uint8_t grain_byte(random_source& r) {
    return static_cast<std::uint8_t>(std::lround(grain_value(r) * 255.0));
}

namespace {

// Coverage of a shape over one texel, by 8 x 8 supersampling. `inside` takes a
// point in mask coordinates: x across the band from its outer line, y along the
// edge from the bottom (the t direction).
std::uint8_t coverage(int x, int y_up, const std::function<bool(double, double)>& inside) {
    constexpr int n = 8;
    int hits = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (inside(x + (i + 0.5) / n, y_up + (j + 0.5) / n)) ++hits;
    return static_cast<std::uint8_t>(std::lround(255.0 * hits / (n * n)));
}

pixel_image draw_mask(const std::function<bool(double, double)>& inside) {
    pixel_image img(tile_mask_width, tile_mask_height);
    for (int y = 0; y < tile_mask_height; ++y) {
        const int y_up = tile_mask_height - 1 - y;
        for (int x = 0; x < tile_mask_width; ++x) img.set(x, y, 0, 0, 0, inside ? coverage(x, y_up, inside) : 0);
    }
    return img;
}

// The middle of the band of a three-ring tile (the slice every ring's face samples is
// 98/3 texels wide), and the middle of the edge.
constexpr double band_mid = 98.0 / 3.0 / 2.0;
constexpr double edge_mid = tile_mask_height / 2.0;

bool in_disc(double x, double y, double cx, double cy, double r) {
    const double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

// A capsule along the edge: a bar with round ends.
bool in_capsule(double x, double y, double cx, double y0, double y1, double r) {
    const double cy = std::clamp(y, y0, y1);
    return in_disc(x, y, cx, cy, r);
}

}  // namespace

std::vector<pixel_image> make_tile_templates() {
    std::vector<pixel_image> t;
    // Plain edges: no second colour anywhere.
    t.push_back(draw_mask(nullptr));
    // Dot edges: a round dot in the middle of the band.
    t.push_back(draw_mask([](double x, double y) { return in_disc(x, y, band_mid, edge_mid, 10.5); }));
    // Fixed edges: a rail with round ends along the middle of the edge, a mark that
    // reads as "held in place" and never as a dot.
    t.push_back(draw_mask([](double x, double y) {
        return in_capsule(x, y, band_mid, edge_mid - 38.0, edge_mid + 38.0, 5.5);
    }));
    // Small dots (endless mode, where tiles are large and dots many).
    t.push_back(draw_mask([](double x, double y) { return in_disc(x, y, band_mid, edge_mid, 7.0); }));
    return t;
}

pixel_image make_grain_image(int width, int height, random_source& r) {
    pixel_image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t g = grain_byte(r);
            img.set(x, y, g, g, g, 0);
        }
    return img;
}

const std::vector<std::string>& tile_sprite_names() {
    static const std::vector<std::string> names = {"tiles/tile1.png", "tiles/tile2.png", "tiles/tile3.png",
                                                   "tiles/tile4.png"};
    return names;
}

tile_sheet make_tile_sheet(const std::vector<pixel_image>& templates, const std::vector<std::string>& names,
                           const std::string& image_name, random_source& r) {
    int W = 0, H = 0;
    for (const pixel_image& t : templates) {
        W += t.width + 1;
        H += t.height;
    }
    tile_sheet sheet;
    // Built with row 0 at the bottom (t = 0), flipped to top-first at the end.
    pixel_image up(W, H);
    data_value desc = data_value::make_table();
    desc.set("minfilter", "linear");
    desc.set("magfilter", "linear");
    desc.set("is_premult", true);
    desc.set("image", image_name);

    int X = 0, Y = 0;
    for (std::size_t k = 0; k < templates.size(); ++k) {
        const pixel_image& tp = templates[k];
        const int w = tp.width, h = tp.height;
        data_value e = data_value::make_table();
        e.set("filename", k < names.size() ? names[k] : std::string("tile") + std::to_string(k + 1));
        e.set("x1", 0);
        e.set("y1", 0);
        e.set("x2", w);
        e.set("y2", h);
        e.set("s1", double(X + 1) / W);
        e.set("t1", double(Y) / H);
        e.set("s2", double(X + w) / W);
        e.set("t2", double(Y + h) / H);
        e.set("width", w);
        e.set("height", h);
        desc.set(double(k + 1), std::move(e));

        for (int row = 0; row < h; ++row) {
            // Template row counted from its bottom, like the sheet's rows.
            const int src_row = h - 1 - row;
            const int y = Y + row;
            for (int x = 0; x < W; ++x) {
                const std::uint8_t g = grain_byte(r);
                std::uint8_t a = g;
                if (x == X) a = tp.at(0, src_row)[3];
                else if (x > X && x <= X + w) a = tp.at(x - X - 1, src_row)[3];
                up.set(x, y, g, g, g, a);
            }
        }
        X += w + 1;
        Y += h;
    }
    up.flip_rows();
    sheet.image = std::move(up);
    sheet.description = std::move(desc);
    return sheet;
}

}  // namespace vt
