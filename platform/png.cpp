#include "platform/png.h"

#include <cstring>

// Both libraries stay private to this file, so other parts of the program may use
// their own copies.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/data_files.h"
#include "platform/storage.h"

namespace vt {

namespace {
// At this limit an image takes 16384 * 16384 * 4 = 2^30 bytes, which still fits a 32-bit int.
constexpr int max_side = 16384;

void append_bytes(void* context, void* data, int size) {
    // The context is the output string of png_encode; appending keeps the result right however
    // many pieces stb delivers.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

bool png_can_hold(const rgba_image& image) {
    // The sides are tested first, so the product below is computed only from positive, bounded
    // values and cannot wrap.
    return image.width > 0 && image.height > 0 && image.width <= max_side && image.height <= max_side &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

std::string png_encode(const rgba_image& image) {
    if (!png_can_hold(image)) return {};
    std::string out;
    if (!stbi_write_png_to_func(append_bytes, &out, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4))
        return {};
    return out;
}

std::optional<rgba_image> png_decode(std::string_view bytes, int max_width, int max_height) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    auto data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) return std::nullopt;
    if (w <= 0 || h <= 0 || w > max_side || h > max_side || w > max_width || h > max_height) return std::nullopt;
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    rgba_image image(w, h);
    std::memcpy(image.pixels.data(), pixels, image.pixels.size());
    stbi_image_free(pixels);
    return image;
}

bool png_write_file(const std::string& path, const rgba_image& image) {
    std::string bytes = png_encode(image);
    return !bytes.empty() && write_file_atomic(path, bytes);
}

std::optional<rgba_image> png_read_file(const std::string& path) {
    auto bytes = read_file_text(path);
    if (!bytes) return std::nullopt;
    return png_decode(*bytes);
}

void flip_rows(rgba_image& image) {
    std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Each step swaps a pair of rows, so half the height is enough: of 5 rows, 0 swaps with 4 and
    // 1 with 3, while row 2 stays.
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* a = image.at(0, y);
        std::uint8_t* b = image.at(0, image.height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace vt
