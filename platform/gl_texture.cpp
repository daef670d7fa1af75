#include "platform/gl_texture.h"

#include <cstdio>

#include "platform/gl_checks.h"
#include "platform/gl_internal.h"

namespace vt {

static GLint gl_filter(tex_filter f) { return f == tex_filter::nearest ? GL_NEAREST : GL_LINEAR; }
static GLint gl_wrap(tex_wrap w) {
    switch (w) {
        case tex_wrap::repeat: return GL_REPEAT;
        case tex_wrap::mirror: return GL_MIRRORED_REPEAT;
        default: return GL_CLAMP_TO_EDGE;
    }
}

tex_filter parse_tex_filter(const std::string& name, tex_filter fallback) {
    if (name == "nearest") return tex_filter::nearest;
    if (name == "linear") return tex_filter::linear;
    return fallback;
}

// Takes over an existing GL name without uploading anything; image_ stays empty.
texture::texture(unsigned name, int w, int h, texture_options o)
    : name_(name), generation_(gl::context_generation()), width_(w), height_(h), options_(o) {}

texture::~texture() {
    if (name_ && gl::owns(generation_)) glDeleteTextures(1, &name_);
}

// GL stores these settings per texture object, hence the bind first, which stays in place
// afterwards. Neither filter uses mipmaps, so the single uploaded level is enough to sample from.
void texture::apply_params() {
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gl_filter(options_.min_filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gl_filter(options_.mag_filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, gl_wrap(options_.wrap_s));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, gl_wrap(options_.wrap_t));
}

void texture::set_filter(tex_filter min_filter, tex_filter mag_filter) {
    options_.min_filter = min_filter;
    options_.mag_filter = mag_filter;
    apply_params();
}

void texture::set_wrap(tex_wrap s, tex_wrap t) {
    options_.wrap_s = s;
    options_.wrap_t = t;
    apply_params();
}

void texture::update() {
    if (image_empty(image_)) return;
    width_ = image_.width;
    height_ = image_.height;
    // Row 0 of the image is its top; GL's first row is t = 0, so upload bottom-up.
    rgba_image flipped = image_;
    flip_rows(flipped);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.pixels.data());
    apply_params();
    gl::check_errors("uploading a texture");
}

namespace {

bool is_grey(const rgba_image& img) {
    const std::uint8_t* p = img.pixels.data();
    for (std::size_t i = 0; i + 3 < img.pixels.size(); i += 4)
        if (p[i] != p[i + 1] || p[i] != p[i + 2]) return false;
    return !img.pixels.empty();
}

// A new texture name sized for `img` (premultiplied first where asked); null without a context.
texture_ptr new_texture(rgba_image& img, const texture_options& opts) {
    if (!gl::context_ready()) {
        std::fprintf(stderr, "texture: no GL context (create the window first)\n");
        return nullptr;
    }
    if (opts.premultiply) premultiply(img);
    GLuint name = 0;
    glGenTextures(1, &name);
    return std::make_shared<texture>(name, img.width, img.height, opts);
}

}  // namespace

texture_ptr make_texture(rgba_image img, const texture_options& opts) {
    auto t = new_texture(img, opts);
    if (!t) return nullptr;
    t->image_ = std::move(img);
    t->update();
    return t;
}

texture_ptr make_static_texture(rgba_image img, const texture_options& opts) {
    auto t = new_texture(img, opts);
    if (!t) return nullptr;
    flip_rows(img);
    glBindTexture(GL_TEXTURE_2D, t->gl_name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A picture in shades of grey (a font's glyphs) samples the same from two bytes a
    // texel (grey, alpha) as from four, and takes half the memory.
    GLenum format = GL_RGBA;
    if (is_grey(img)) {
        std::uint8_t* p = img.pixels.data();
        const std::size_t n = img.pixels.size() / 4;
        for (std::size_t i = 0; i < n; ++i) {
            p[2 * i] = p[4 * i];
            p[2 * i + 1] = p[4 * i + 3];
        }
        format = GL_LUMINANCE_ALPHA;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), img.width, img.height, 0, format, GL_UNSIGNED_BYTE,
                 img.pixels.data());
    t->set_wrap(opts.wrap_s, opts.wrap_t);
    return t;
}

texture_ptr make_texture(int width, int height, const texture_options& opts) {
    return make_texture(rgba_image(width, height), opts);
}

texture_ptr load_texture(const std::string& path, const texture_options& opts) {
    std::string err;
    rgba_image img = read_png_file(path, &err);
    if (image_empty(img)) {
        std::fprintf(stderr, "texture: %s\n", err.c_str());
        return nullptr;
    }
    return make_static_texture(std::move(img), opts);
}

texture_ptr texture_from_png(const std::uint8_t* data, std::size_t size, const texture_options& opts) {
    std::string err;
    rgba_image img = read_png_bytes(data, size, &err);
    if (image_empty(img)) {
        std::fprintf(stderr, "texture: %s\n", err.c_str());
        return nullptr;
    }
    return make_static_texture(std::move(img), opts);
}

}  // namespace vt
