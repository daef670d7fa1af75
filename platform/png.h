// PNG images held as 8-bit RGBA pixels, rows from the top.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct rgba_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, top row first

    rgba_image() = default;
    rgba_image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// True when a PNG file can hold the image: 1 to 16384 pixels a side, and exactly
// width * height * 4 bytes of pixels.
bool png_can_hold(const rgba_image& image);

// The bytes of a PNG file, packed tight (for files written once: atlases,
// screenshots; platform/png_fast.h has the quick writer for images made in a
// frame); "" when the image is empty or inconsistent.
std::string png_encode(const rgba_image& image);
// Any PNG (grey, palette, 16-bit, ...) comes back as RGBA8. Nothing for bytes that are
// not a readable PNG, or an image over 16384 pixels on a side (or over the given
// width and height: the header is checked before any pixel is decoded).
std::optional<rgba_image> png_decode(std::string_view bytes, int max_width = 16384, int max_height = 16384);

// Files: the write is crash-safe (temporary file and rename).
bool png_write_file(const std::string& path, const rgba_image& image);
std::optional<rgba_image> png_read_file(const std::string& path);

// Flips the rows in place (GL read-backs come bottom row first).
void flip_rows(rgba_image& image);

}  // namespace vt
