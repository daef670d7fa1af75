// The renderer's state while a scene is drawn (platform layer only).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gl_program.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

struct render_state {
    bool depth_test = false;
    depth_func depth = depth_func::less;
    bool depth_write = true;
    cull_mode cull = cull_mode::none;
    blend_mode blend = blend_mode::premult;
    int vp[4] = {0, 0, 0, 0};       // viewport
    int scissor[4] = {0, 0, 0, 0};  // clip rectangle
    bool scissor_on = false;
};

class render_context {
public:
    // Starts a pass over a target of w × h pixels with projection P.
    render_context(int w, int h, const mat4& projection);
    ~render_context();

    mat4 P{1.0f}, MV{1.0f};
    program_ptr prog;
    render_state state;

    void push_uniform(const std::string& name, const uniform_value& v) { bound_.push_back({&name, &v}); }
    void pop_uniforms(std::size_t n) { bound_.resize(bound_.size() - n); }
    const uniform_value* lookup(std::string_view name) const;

    // Applies `s` to GL (only what differs from the current state).
    void apply(const render_state& s);

    // Sets every uniform of `p` from MV, P and the bound values; binds textures.
    void set_uniforms(const program& p, const std::vector<std::pair<std::string, uniform_value>>* extra = nullptr);

    // Built-in drawing of textured / coloured quads (sprites, rectangles, text).
    // `verts` holds 4 floats per corner (x, y, s, t), 4 corners per quad.
    void draw_textured_quads(const float* verts, int quads, const texture_ptr& tex, vec4 premult_color);
    void draw_colored_quad(const float* xy4, vec4 premult_color);

private:
    std::vector<std::pair<const std::string*, const uniform_value*>> bound_;
};

// GL enum helpers shared by the renderer's files.
void apply_full_state(const render_state& s);
// Binds a shared index buffer holding at least `quads` quads.
void ensure_quad_indices(int quads);
// Forget the cached GL state (after GL calls made outside a render pass).
void invalidate_state_cache();
// Frees the renderer's own GL objects and every context_cache's value (before the
// context goes).
void release_renderer_resources();
// Lets the built-in face's texture go (before the context goes).
void release_default_face();

}  // namespace vt
