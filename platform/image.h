// An RGBA image in memory: 8 bits per channel, rows stored top row first (the
// order of a PNG file). Textures are uploaded so that texture coordinate t = 0
// is the image's BOTTOM row and t grows upward, like y: a sprite or glyph
// rectangle (x1, y1)-(x2, y2) counted with y up maps to (s1, t1)-(s2, t2) with
// t1 < t2 on an image stored upright.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

struct rgba_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4 bytes, top row first

    rgba_image() = default;
    rgba_image(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* at(int x, int y) { return pixels.data() + (std::size_t(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (std::size_t(y) * width + x) * 4; }
    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* p = at(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
    // Reverses the row order in place (bottom-first read-backs to top-first).
    void flip_rows();
    // Multiplies the colour channels by alpha in place.
    void premultiply();
};

// PNG reading and writing of RGBA images. The readers return an empty image (and
// fill `error` when given) on a missing or corrupt file.
rgba_image read_png_file(const std::string& path, std::string* error = nullptr);
rgba_image read_png_bytes(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
bool write_png_file(const std::string& path, const rgba_image& img, std::string* error = nullptr);
std::vector<std::uint8_t> encode_png_bytes(const rgba_image& img);

}  // namespace vt
