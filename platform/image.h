// Images in memory for the graphics platform: the RGBA image of platform/png.h
// (8 bits per channel, rows stored top row first, the order of a PNG file) and a
// few helpers. Textures are uploaded so that texture coordinate t = 0 is the
// image's BOTTOM row and t grows upward, like y: a sprite or glyph rectangle
// (x1, y1)-(x2, y2) counted with y up maps to (s1, t1)-(s2, t2) with t1 < t2 on
// an image stored upright.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/png.h"

namespace vt {

inline bool image_empty(const rgba_image& img) { return img.width <= 0 || img.height <= 0; }
inline void set_pixel(rgba_image& img, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a) {
    std::uint8_t* p = img.at(x, y);
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}
// Multiplies the colour channels by alpha in place.
void premultiply(rgba_image& img);

// PNG files and bytes. The readers return an empty image (and fill `error` when
// given) on a missing or corrupt file.
rgba_image read_png_file(const std::string& path, std::string* error = nullptr);
// Starts reading and decoding these files on a worker thread, one after another,
// while the caller goes on (the window opens meanwhile); read_png_file of one of
// them takes its picture, waiting for it if it is not done yet. Every file given
// must be read so once: its picture is held until then. Where there are no threads
// (the browser) it does nothing.
void prefetch_png_files(const std::vector<std::string>& paths);
rgba_image read_png_bytes(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
bool write_png_file(const std::string& path, const rgba_image& img, std::string* error = nullptr);
std::vector<std::uint8_t> encode_png_bytes(const rgba_image& img);

}  // namespace vt
