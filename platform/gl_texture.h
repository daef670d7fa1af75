// Textures: GPU images made from PNG files, PNG bytes or images in memory, with
// filter and wrap settings. A texture made from an image in memory keeps it, so
// code can write pixels into `image()` and call `update()` to upload them again;
// one read from a PNG lets its decoded pixels go once they are uploaded.
// Creating a texture needs the window's GL context (create the window first).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/image.h"

namespace vt {

enum class tex_filter { nearest, linear };
enum class tex_wrap { clamp, repeat, mirror };

struct texture_options {
    tex_filter min_filter = tex_filter::linear;
    tex_filter mag_filter = tex_filter::linear;
    tex_wrap wrap_s = tex_wrap::clamp;
    tex_wrap wrap_t = tex_wrap::clamp;
    bool premultiply = false;  // multiply colour by alpha on load (for images stored straight)
};

tex_filter parse_tex_filter(const std::string& name, tex_filter fallback = tex_filter::linear);

class texture {
public:
    ~texture();
    texture(const texture&) = delete;
    texture& operator=(const texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const texture_options& options() const { return options_; }
    void set_filter(tex_filter min_filter, tex_filter mag_filter);
    void set_wrap(tex_wrap s, tex_wrap t);

    // The pixels behind the texture (top row first). Empty for render-target textures
    // and textures read from PNG files.
    rgba_image& image() { return image_; }
    const rgba_image& image() const { return image_; }
    // Uploads `image()` again after its pixels were changed (same size, or a new size).
    void update();

    unsigned gl_name() const { return name_; }  // for the platform layer

    // Used by the factories below and by render targets.
    texture(unsigned name, int w, int h, texture_options o);

private:
    void apply_params();
    unsigned name_ = 0;
    unsigned generation_ = 0;
    int width_ = 0, height_ = 0;
    texture_options options_;
    rgba_image image_;
    friend std::shared_ptr<texture> make_texture(rgba_image img, const texture_options& opts);
};

using texture_ptr = std::shared_ptr<texture>;

// nullptr (with a message on stderr) when the file is missing or not a PNG.
texture_ptr load_texture(const std::string& path, const texture_options& opts = {});
texture_ptr texture_from_png(const std::uint8_t* data, std::size_t size, const texture_options& opts = {});
texture_ptr make_texture(rgba_image img, const texture_options& opts = {});
// A texture whose pixels never change: uploaded from `img` (turned upside down in
// place), which is then let go; image() stays empty. A picture in shades of grey is
// kept as grey and alpha, half the memory, and samples the same.
texture_ptr make_static_texture(rgba_image img, const texture_options& opts = {});
// A blank (transparent black) texture.
texture_ptr make_texture(int width, int height, const texture_options& opts = {});

}  // namespace vt
