// Off-screen rendering: a framebuffer over a texture, with a depth buffer of its
// own. Rendering into a target, clearing it and reading it back can happen at any
// time (also inside an action, mid-frame): the previously bound framebuffer and
// viewport are restored afterwards.
#pragma once

#include <memory>
#include <optional>

#include "platform/gl_texture.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

class render_target {
public:
    render_target(int width, int height, bool depth = true, const texture_options& opts = {});
    ~render_target();
    render_target(const render_target&) = delete;
    render_target& operator=(const render_target&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const texture_ptr& texture() const { return texture_; }
    bool ok() const { return fbo_ != 0; }

    // Clears colour (and depth).
    void clear(vec4 color, bool depth = true);
    // Draws `scene` into the target over the default state (see platform/scene.h);
    // `projection` replaces the default P (orthographic over the window's
    // logical edges, or over ±width/2, ±height/2 when there is no window). The
    // target is cleared first only when `clear_color` is given.
    void render(const node_ptr& scene, std::optional<vec4> clear_color = std::nullopt,
                std::optional<mat4> projection = std::nullopt);
    // As render with a clear, but only inside the pixel rectangle from (x, y) (from
    // the bottom-left) of w × h: cleared there and the scene clipped to it, while the
    // rest of the target keeps what it holds.
    void render_part(const node_ptr& scene, vec4 clear_color, int x, int y, int w, int h,
                     std::optional<mat4> projection = std::nullopt);
    // The target's pixels, top row first.
    rgba_image read_pixels() const;

    unsigned gl_framebuffer() const { return fbo_; }

private:
    mat4 default_projection() const;

    int width_ = 0, height_ = 0;
    texture_ptr texture_;
    unsigned fbo_ = 0, depth_rb_ = 0;
    unsigned generation_ = 0;
};
using render_target_ptr = std::shared_ptr<render_target>;

render_target_ptr make_render_target(int width, int height, bool depth = true,
                                     const texture_options& opts = {});

// One-shot: renders `scene` at width × height pixels and returns the image.
rgba_image render_to_image(const node_ptr& scene, int width, int height, vec4 clear_color,
                           std::optional<mat4> projection = std::nullopt);

}  // namespace vt
