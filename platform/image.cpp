#include "platform/image.h"

#include <cstdio>
#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace vt {

void rgba_image::flip_rows() {
    std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + row * y;
        std::uint8_t* b = pixels.data() + row * (height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

void rgba_image::premultiply() {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        for (int c = 0; c < 3; ++c) pixels[i + c] = std::uint8_t((pixels[i + c] * a + 127) / 255);
    }
}

static rgba_image from_stbi(unsigned char* data, int w, int h, std::string* error, const char* what) {
    rgba_image img;
    if (!data) {
        if (error) *error = std::string(what) + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return img;
    }
    img.width = w;
    img.height = h;
    img.pixels.assign(data, data + std::size_t(w) * h * 4);
    stbi_image_free(data);
    return img;
}

rgba_image read_png_file(const std::string& path, std::string* error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    return from_stbi(data, w, h, error, path.c_str());
}

rgba_image read_png_bytes(const std::uint8_t* bytes, std::size_t size, std::string* error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4);
    return from_stbi(data, w, h, error, "PNG data");
}

static void append_bytes(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    auto* p = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

std::vector<std::uint8_t> encode_png_bytes(const rgba_image& img) {
    std::vector<std::uint8_t> out;
    if (img.empty()) return out;
    stbi_write_png_to_func(append_bytes, &out, img.width, img.height, 4, img.pixels.data(), img.width * 4);
    return out;
}

bool write_png_file(const std::string& path, const rgba_image& img, std::string* error) {
    std::vector<std::uint8_t> bytes = encode_png_bytes(img);
    if (bytes.empty()) {
        if (error) *error = "empty image";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok && error) *error = "cannot write " + path;
    return ok;
}

}  // namespace vt
