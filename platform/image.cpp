/*
 * Wraps the PNG codec of platform/png.h, whose readers return optionals, in calls that return
 * plain values and report failure through an optional error string, and scales colours by alpha.
 */
#include "platform/image.h"

namespace vt {

void premultiply(rgba_image& img) {
    for (std::size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
        unsigned a = img.pixels[i + 3];
        // Adding 127 before the division rounds to nearest: colour 201 at alpha 128 gives (25728 +
        // 127) / 255 = 101, where plain truncation would give 100.
        for (int c = 0; c < 3; ++c) img.pixels[i + c] = std::uint8_t((img.pixels[i + c] * a + 127) / 255);
    }
}

rgba_image read_png_file(const std::string& path, std::string* error) {
    std::optional<rgba_image> img = png_read_file(path);
    if (!img) {
        if (error) *error = path + ": missing or not a readable PNG";
        return rgba_image();
    }
    return std::move(*img);
}

rgba_image read_png_bytes(const std::uint8_t* data, std::size_t size, std::string* error) {
    std::optional<rgba_image> img = png_decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!img) {
        if (error) *error = "PNG data: not a readable PNG";
        return rgba_image();
    }
    return std::move(*img);
}

std::vector<std::uint8_t> encode_png_bytes(const rgba_image& img) {
    std::string bytes = png_encode(img);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool write_png_file(const std::string& path, const rgba_image& img, std::string* error) {
    if (image_empty(img)) {
        if (error) *error = "empty image";
        return false;
    }
    // An image whose pixel buffer does not match its sides passes the test above and fails here,
    // because png_encode returns no bytes for it.
    if (!png_write_file(path, img)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace vt
