#include "platform/render_target.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gl_checks.h"
#include "platform/gl_internal.h"
#include "platform/render.h"
#include "platform/window.h"

namespace vt {

namespace {
// Remembers the bound framebuffer, viewport and clip, and puts them back.
struct saved_target {
    GLint fbo = 0;
    GLint vp[4] = {0, 0, 0, 0};
    GLint sc[4] = {0, 0, 0, 0};
    GLboolean scissor = GL_FALSE;
    saved_target() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
        glGetIntegerv(GL_VIEWPORT, vp);
        glGetIntegerv(GL_SCISSOR_BOX, sc);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~saved_target() {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(fbo));
        glViewport(vp[0], vp[1], vp[2], vp[3]);
        glScissor(sc[0], sc[1], sc[2], sc[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        else glDisable(GL_SCISSOR_TEST);
        // The pass inside left its own blend, depth and cull settings in GL. They are not restored
        // here, so the cache is dropped and the next apply sends them all.
        invalidate_state_cache();
    }
};
}  // namespace

render_target::render_target(int width, int height, bool depth, const texture_options& opts)
    : width_(width), height_(height) {
    if (!gl::context_ready() || width <= 0 || height <= 0) return;
    saved_target keep;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    texture_ = std::make_shared<vt::texture>(tex, width, height, opts);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    texture_->set_filter(opts.min_filter, opts.mag_filter);
    texture_->set_wrap(opts.wrap_s, opts.wrap_t);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (depth) {
        glGenRenderbuffers(1, &depth_rb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
        static const bool depth24 = [] {
            const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
            return ext && std::strstr(ext, "GL_OES_depth24") != nullptr;
        }();
        glRenderbufferStorage(GL_RENDERBUFFER, depth24 ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "render target %dx%d: incomplete framebuffer (0x%x)\n", width, height, status);
        gl::check_errors("making a render target");
        glDeleteFramebuffers(1, &fbo);
        return;
    }
    fbo_ = fbo;
    generation_ = gl::context_generation();
    gl::check_errors("making a render target");
}

render_target::~render_target() {
    // Framebuffer names of a lost context may have been given out again in the new one, so they
    // are deleted only if this generation still owns them.
    if (!gl::owns(generation_)) return;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_rb_) glDeleteRenderbuffers(1, &depth_rb_);
}

render_target_ptr make_render_target(int width, int height, bool depth, const texture_options& opts) {
    return std::make_shared<render_target>(width, height, depth, opts);
}

void render_target::clear(vec4 color, bool depth) {
    if (!fbo_) return;
    saved_target keep;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    gl::check_errors("clearing a render target");
}

mat4 render_target::default_projection() const {
    return has_window() ? ortho(win().left, win().right, win().bottom, win().top)
                        : ortho(-width_ / 2.0f, width_ / 2.0f, -height_ / 2.0f, height_ / 2.0f);
}

void render_target::render(const node_ptr& scene, std::optional<vec4> clear_color, std::optional<mat4> projection) {
    if (!fbo_) return;
    saved_target keep;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    render_context rc(width_, height_, projection ? *projection : default_projection());
    if (clear_color) {
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(clear_color->r, clear_color->g, clear_color->b, clear_color->a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        apply_full_state(rc.state);
    }
    if (scene && !scene->hidden) scene->draw(rc);
    gl::check_errors("drawing into a render target");
}

void render_target::render_part(const node_ptr& scene, vec4 clear_color, int x, int y, int w, int h,
                                std::optional<mat4> projection) {
    if (!fbo_) return;
    x = std::clamp(x, 0, width_), y = std::clamp(y, 0, height_);
    w = std::clamp(w, 0, width_ - x), h = std::clamp(h, 0, height_ - y);
    if (w == 0 || h == 0) return;
    saved_target keep;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    render_context rc(width_, height_, projection ? *projection : default_projection());
    rc.state.scissor_on = true;
    rc.state.scissor[0] = x, rc.state.scissor[1] = y, rc.state.scissor[2] = w, rc.state.scissor[3] = h;
    apply_full_state(rc.state);
    glDepthMask(GL_TRUE);
    glClearColor(clear_color.r, clear_color.g, clear_color.b, clear_color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    apply_full_state(rc.state);
    if (scene && !scene->hidden) scene->draw(rc);
    gl::check_errors("drawing into part of a render target");
}

rgba_image render_target::read_pixels() const {
    rgba_image img(width_, height_);
    if (!fbo_) return img;
    saved_target keep;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    gl::check_errors("reading a render target");
    flip_rows(img);  // GL reads bottom row first
    return img;
}

rgba_image render_to_image(const node_ptr& scene, int width, int height, vec4 clear_color,
                           std::optional<mat4> projection) {
    render_target rt(width, height, true);
    rt.render(scene, clear_color, projection);
    // The pixels are copied into the returned image before rt and its GL objects are destroyed.
    return rt.read_pixels();
}

}  // namespace vt
