// Drawing of the scene graph's built-in node kinds over GL ES 2.0.
#include "platform/render.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/context_cache.h"
#include "platform/gl_internal.h"

namespace vt {

namespace gl {
static bool g_context_ready = false;
static unsigned g_generation = 0;
bool context_ready() { return g_context_ready; }
void set_context_ready(bool r) {
    // Only a change from not ready to ready counts as a new context; repeated calls with true keep
    // the number. The first context gets 1, so a generation still at its initial 0 does not match
    // it.
    if (r && !g_context_ready) ++g_generation;
    g_context_ready = r;
}
unsigned context_generation() { return g_generation; }
}  // namespace gl

namespace {

// GL state as last applied (one context per run).
render_state g_applied;
// While false, g_applied says nothing about GL and the next apply sends the full state.
bool g_applied_valid = false;

GLenum gl_depth(depth_func f) {
    switch (f) {
        case depth_func::never: return GL_NEVER;
        case depth_func::less: return GL_LESS;
        case depth_func::lequal: return GL_LEQUAL;
        case depth_func::equal: return GL_EQUAL;
        case depth_func::greater: return GL_GREATER;
        case depth_func::gequal: return GL_GEQUAL;
        case depth_func::notequal: return GL_NOTEQUAL;
        default: return GL_ALWAYS;
    }
}

void set_blend(blend_mode m) {
    switch (m) {
        // Returns before the glEnable below, which the other modes share.
        case blend_mode::off: glDisable(GL_BLEND); return;
        case blend_mode::alpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        // For colours already multiplied by alpha: the result is source + destination * (1 -
        // alpha), so 0.5 at alpha 0.5 over 1.0 gives 1.0.
        case blend_mode::premult: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case blend_mode::add: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case blend_mode::multiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
    }
    glEnable(GL_BLEND);
}

void set_cull(cull_mode m) {
    if (m == cull_mode::none) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // Counter-clockwise triangles are the front, so cw drops the clockwise ones and the remaining
    // mode drops the counter-clockwise ones.
    glCullFace(m == cull_mode::cw ? GL_BACK : GL_FRONT);
}

// ---- Built-in programs for sprites, text and rectangles
const char* k_tex_vs = R"(#version 100
attribute vec2 pos;
attribute vec2 uv;
uniform mat4 MV;
uniform mat4 P;
varying vec2 v_uv;
void main() { v_uv = uv; gl_Position = P * MV * vec4(pos, 0.0, 1.0); }
)";
const char* k_tex_fs = R"(#version 100
precision mediump float;
uniform sampler2D tex;
uniform vec4 color;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(tex, v_uv) * color; }
)";
const char* k_col_vs = R"(#version 100
attribute vec2 pos;
uniform mat4 MV;
uniform mat4 P;
void main() { gl_Position = P * MV * vec4(pos, 0.0, 1.0); }
)";
const char* k_col_fs = R"(#version 100
precision mediump float;
uniform vec4 color;
void main() { gl_FragColor = color; }
)";

struct builtin {
    program_ptr prog;
    // A location stays -1 when the program has no such name, as with uv and tex in the plain
    // colour program.
    GLint pos = -1, uv = -1, mv = -1, p = -1, tex = -1, color = -1;
};
builtin g_tex, g_col;
GLuint g_stream_vbo = 0;
GLuint g_index_buffer = 0;
int g_index_quads = 0;

builtin& get_builtin(builtin& b, const char* vs, const char* fs, const char* label) {
    // Built on first use, when a context must be current, and kept until
    // release_renderer_resources resets it. Callers still have to check ok() before drawing.
    if (!b.prog) {
        b.prog = make_program(vs, fs, label);
        GLuint n = b.prog->gl_name();
        b.pos = glGetAttribLocation(n, "pos");
        b.uv = glGetAttribLocation(n, "uv");
        b.mv = glGetUniformLocation(n, "MV");
        b.p = glGetUniformLocation(n, "P");
        b.tex = glGetUniformLocation(n, "tex");
        b.color = glGetUniformLocation(n, "color");
    }
    return b;
}

// Scales the colour by its alpha to suit the default premult blending: (1, 0.5, 0, 0.5) becomes
// (0.5, 0.25, 0, 0.5).
vec4 premult(vec4 c) { return vec4(vec3(c) * c.a, c.a); }

}  // namespace

// Sends every setting without looking at the cache, then records it, so apply can work from
// differences afterwards. This is the way back to a known state after direct GL calls.
void apply_full_state(const render_state& s) {
    if (s.depth_test) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthFunc(gl_depth(s.depth));
    glDepthMask(s.depth_write ? GL_TRUE : GL_FALSE);
    set_cull(s.cull);
    set_blend(s.blend);
    glViewport(s.vp[0], s.vp[1], s.vp[2], s.vp[3]);
    if (s.scissor_on) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    glScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
    g_applied = s;
    g_applied_valid = true;
}

void invalidate_state_cache() { g_applied_valid = false; }

void release_renderer_resources() {
    drop_context_caches();
    g_tex = builtin{};
    g_col = builtin{};
    if (gl::context_ready()) {
        if (g_stream_vbo) glDeleteBuffers(1, &g_stream_vbo);
        if (g_index_buffer) glDeleteBuffers(1, &g_index_buffer);
    }
    g_stream_vbo = g_index_buffer = 0;
    g_index_quads = 0;
    g_applied_valid = false;
}

void ensure_quad_indices(int quads) {
    if (!g_index_buffer) glGenBuffers(1, &g_index_buffer);
    // Binds before the early return because callers rely on the binding for their glDrawElements
    // call, even when the buffer is already large enough.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_index_buffer);
    if (quads <= g_index_quads) return;
    // At least doubles, starting from 1024, so a slowly growing quad count causes few refills:
    // 1025 quads after 1024 gives 2048, while 5000 gives 5000.
    int n = std::max(quads, std::max(1024, g_index_quads * 2));
    // 16-bit indices reach 16384 quads; beyond that 32-bit (OES_element_index_uint).
    std::vector<unsigned> idx(std::size_t(n) * 6);
    for (int q = 0; q < n; ++q) {
        unsigned b = unsigned(q) * 4;
        unsigned* o = &idx[std::size_t(q) * 6];
        // Quad 1 starts at vertex 4 and gets 4, 5, 6 and 4, 6, 7. The pattern does not depend on
        // vertex contents, so all quad draws can share the buffer.
        o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(unsigned)), idx.data(), GL_STATIC_DRAW);
    g_index_quads = n;
}

render_context::render_context(int w, int h, const mat4& projection) : P(projection) {
    state.vp[0] = state.vp[1] = 0;
    state.vp[2] = w;
    state.vp[3] = h;
    state.scissor[2] = w;
    state.scissor[3] = h;
    // Sends everything at the start of a pass, so the pass does not depend on what was drawn
    // before. The clip box covers the target but clipping itself starts off.
    apply_full_state(state);
}

render_context::~render_context() = default;

const uniform_value* render_context::lookup(std::string_view name) const {
    // Searches from the newest binding back, so the binding node nearest to the drawing node wins
    // over outer ones with the same name. The list holds pointers, so names and values must stay
    // alive and in place until popped.
    for (auto it = bound_.rbegin(); it != bound_.rend(); ++it) {
        if (*it->first == name) return it->second;
    }
    return nullptr;
}

// Nodes only edit rc.state; GL sees the changes when something that draws calls this. Direct GL
// calls that change any of these settings must be followed by invalidate_state_cache or
// apply_full_state, or a needed change may be skipped here.
void render_context::apply(const render_state& s) {
    if (!g_applied_valid) {
        apply_full_state(s);
        return;
    }
    render_state& a = g_applied;
    if (s.depth_test != a.depth_test) s.depth_test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (s.depth != a.depth) glDepthFunc(gl_depth(s.depth));
    if (s.depth_write != a.depth_write) glDepthMask(s.depth_write ? GL_TRUE : GL_FALSE);
    if (s.cull != a.cull) set_cull(s.cull);
    if (s.blend != a.blend) set_blend(s.blend);
    if (std::memcmp(s.vp, a.vp, sizeof s.vp) != 0) glViewport(s.vp[0], s.vp[1], s.vp[2], s.vp[3]);
    if (s.scissor_on != a.scissor_on) s.scissor_on ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    if (std::memcmp(s.scissor, a.scissor, sizeof s.scissor) != 0)
        glScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
    a = s;
}

void render_context::set_uniforms(const program& p, const std::vector<std::pair<std::string, uniform_value>>*) {
    // The glUniform calls write to the program in use, so the caller must have called glUseProgram
    // for p. Texture units are handed out in the order of the program's uniforms, counting only
    // samplers that get a texture.
    int unit = 0;
    for (const auto& u : p.uniforms()) {
        if (u.location < 0) continue;
        if (u.name == "MV") {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(MV));
            continue;
        }
        if (u.name == "P") {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(P));
            continue;
        }
        const uniform_value* v = lookup(u.name);
        // An unbound uniform is left alone and keeps the value it last had in this program.
        if (!v) continue;
        // The type declared in the shader decides which value is accepted. A bound value of
        // another type is skipped without a message, except that a vec4 can feed a vec3 through
        // its first three components.
        switch (u.type) {
            case GL_FLOAT:
                if (auto f = std::get_if<float>(v)) glUniform1f(u.location, *f);
                break;
            case GL_FLOAT_VEC2:
                if (auto f = std::get_if<vec2>(v)) glUniform2fv(u.location, 1, glm::value_ptr(*f));
                break;
            case GL_FLOAT_VEC3:
                if (auto f = std::get_if<vec3>(v)) glUniform3fv(u.location, 1, glm::value_ptr(*f));
                else if (auto f4 = std::get_if<vec4>(v)) glUniform3fv(u.location, 1, glm::value_ptr(*f4));
                break;
            case GL_FLOAT_VEC4:
                if (auto f = std::get_if<vec4>(v)) glUniform4fv(u.location, 1, glm::value_ptr(*f));
                break;
            case GL_FLOAT_MAT4:
                if (auto f = std::get_if<mat4>(v)) glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(*f));
                break;
            case GL_SAMPLER_2D:
                // A null texture takes no unit, so with three samplers of which the second is
                // null, the others get units 0 and 1.
                if (auto t = std::get_if<texture_ptr>(v); t && *t) {
                    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                    glBindTexture(GL_TEXTURE_2D, (*t)->gl_name());
                    glUniform1i(u.location, unit);
                    ++unit;
                }
                break;
            default: break;
        }
    }
    // Other code binds textures without choosing a unit, so unit 0 is made active again.
    glActiveTexture(GL_TEXTURE0);
}

void render_context::draw_textured_quads(const float* verts, int quads, const texture_ptr& tex, vec4 color) {
    // Without a texture or quads nothing is touched, not even the cached state.
    if (!tex || quads <= 0) return;
    builtin& b = get_builtin(g_tex, k_tex_vs, k_tex_fs, "built-in sprite");
    if (!b.prog->ok()) return;
    apply(state);
    glUseProgram(b.prog->gl_name());
    glUniformMatrix4fv(b.mv, 1, GL_FALSE, glm::value_ptr(MV));
    glUniformMatrix4fv(b.p, 1, GL_FALSE, glm::value_ptr(P));
    glUniform4fv(b.color, 1, glm::value_ptr(color));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex->gl_name());
    glUniform1i(b.tex, 0);
    if (!g_stream_vbo) glGenBuffers(1, &g_stream_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g_stream_vbo);
    // Replaces the whole contents of the shared stream buffer on each call. A quad takes 4 corners
    // * 4 floats = 16 floats, or 64 bytes.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads) * 16 * sizeof(float), verts, GL_STREAM_DRAW);
    glEnableVertexAttribArray(GLuint(b.pos));
    glVertexAttribPointer(GLuint(b.pos), 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(GLuint(b.uv));
    // Each corner is 16 bytes: x and y at byte 0, then s and t at byte 8.
    glVertexAttribPointer(GLuint(b.uv), 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    ensure_quad_indices(quads);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    glDisableVertexAttribArray(GLuint(b.pos));
    glDisableVertexAttribArray(GLuint(b.uv));
}

void render_context::draw_colored_quad(const float* xy4, vec4 color) {
    builtin& b = get_builtin(g_col, k_col_vs, k_col_fs, "built-in rectangle");
    if (!b.prog->ok()) return;
    apply(state);
    glUseProgram(b.prog->gl_name());
    glUniformMatrix4fv(b.mv, 1, GL_FALSE, glm::value_ptr(MV));
    glUniformMatrix4fv(b.p, 1, GL_FALSE, glm::value_ptr(P));
    glUniform4fv(b.color, 1, glm::value_ptr(color));
    if (!g_stream_vbo) glGenBuffers(1, &g_stream_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g_stream_vbo);
    // Four corners of x and y only, so 8 floats with 8 bytes per corner. The buffer is the one
    // used for textured quads, hence the upload and pointer setup on every call.
    glBufferData(GL_ARRAY_BUFFER, 8 * sizeof(float), xy4, GL_STREAM_DRAW);
    glEnableVertexAttribArray(GLuint(b.pos));
    glVertexAttribPointer(GLuint(b.pos), 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    ensure_quad_indices(1);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glDisableVertexAttribArray(GLuint(b.pos));
}

// ---- Node kinds
void translate_node::draw(render_context& rc) {
    mat4 saved = rc.MV;
    // Multiplies on the right, so the children's coordinates are moved first and the outer
    // transforms apply afterwards. Restoring the saved matrix keeps siblings unaffected and avoids
    // the rounding drift of an inverse.
    rc.MV = glm::translate(rc.MV, position);
    draw_children(rc);
    rc.MV = saved;
}

void scale_node::draw(render_context& rc) {
    mat4 saved = rc.MV;
    rc.MV = glm::scale(rc.MV, factor);
    draw_children(rc);
    rc.MV = saved;
}

void rotate_node::draw(render_context& rc) {
    mat4 saved = rc.MV;
    // A zero axis cannot be normalized and would fill the matrix with NaN, so it means no
    // rotation. The angle is in radians.
    if (glm::length(axis) > 0.0f) rc.MV = glm::rotate(rc.MV, angle, glm::normalize(axis));
    draw_children(rc);
    rc.MV = saved;
}

void transform_node::draw(render_context& rc) {
    mat4 saved = rc.MV;
    rc.MV = rc.MV * matrix;
    draw_children(rc);
    rc.MV = saved;
}

void bind_node::draw(render_context& rc) {
    mat4 saved_p = rc.P, saved_mv = rc.MV;
    std::size_t pushed = 0;
    // P and MV replace the context's matrices outright instead of being pushed, because
    // set_uniforms takes those two names from the context and never looks them up. A value under
    // either name that is not a mat4 is ignored.
    for (auto& [name, v] : values) {
        if (name == "P") {
            if (auto m = std::get_if<mat4>(&v)) rc.P = *m;
        } else if (name == "MV") {
            if (auto m = std::get_if<mat4>(&v)) rc.MV = *m;
        } else {
            // Pushes pointers into this node's own values, so they must not be added to or removed
            // while the children draw.
            rc.push_uniform(name, v);
            ++pushed;
        }
    }
    draw_children(rc);
    // Pops just what was pushed: P and MV are not counted, so values for P, uv and tex pop two
    // entries.
    rc.pop_uniforms(pushed);
    rc.P = saved_p;
    rc.MV = saved_mv;
}

void program_node::draw(render_context& rc) {
    program_ptr saved = rc.prog;
    // Replaces the program for this subtree only; a nested program node takes over for its own
    // children.
    rc.prog = prog;
    draw_children(rc);
    rc.prog = saved;
}

void depth_node::draw(render_context& rc) {
    // Saves the whole state, not just the depth fields, so whatever is changed below is undone for
    // the siblings.
    render_state saved = rc.state;
    rc.state.depth_test = enabled;
    rc.state.depth = func;
    rc.state.depth_write = write;
    draw_children(rc);
    rc.state = saved;
}

void cull_node::draw(render_context& rc) {
    render_state saved = rc.state;
    rc.state.cull = mode;
    draw_children(rc);
    rc.state = saved;
}

void blend_node::draw(render_context& rc) {
    render_state saved = rc.state;
    rc.state.blend = mode;
    draw_children(rc);
    rc.state = saved;
}

void viewport_node::draw(render_context& rc) {
    render_state saved = rc.state;
    // The rectangle is in target pixels and is not offset by an enclosing viewport; only the clip
    // is combined with the outer one.
    rc.state.vp[0] = x, rc.state.vp[1] = y, rc.state.vp[2] = w, rc.state.vp[3] = h;
    // Clip to the rectangle, inside any clip already in force.
    int x1 = x, y1 = y, x2 = x + w, y2 = y + h;
    if (saved.scissor_on) {
        x1 = std::max(x1, saved.scissor[0]);
        y1 = std::max(y1, saved.scissor[1]);
        x2 = std::min(x2, saved.scissor[0] + saved.scissor[2]);
        y2 = std::min(y2, saved.scissor[1] + saved.scissor[3]);
    }
    rc.state.scissor_on = true;
    rc.state.scissor[0] = x1, rc.state.scissor[1] = y1;
    // A clip of x 50 to 200 around a viewport of x 0 to 100 leaves 50 to 100, a width of 50.
    // Disjoint rectangles would give a negative size, which glScissor rejects, so it is held at 0.
    rc.state.scissor[2] = std::max(0, x2 - x1), rc.state.scissor[3] = std::max(0, y2 - y1);
    if (rc.state.scissor[2] > 0 && rc.state.scissor[3] > 0) draw_children(rc);
    rc.state = saved;
}

void sprite_node::draw(render_context& rc) {
    // rect holds two opposite corners, not a size. The order runs counter-clockwise when y points
    // up: (0, 0, 2, 1) gives (0, 1), (0, 0), (2, 0), (2, 1). Each position is paired with the
    // matching corner of tex_rect.
    const float v[16] = {rect.x, rect.w, tex_rect.x, tex_rect.w, rect.x, rect.y, tex_rect.x, tex_rect.y,
                         rect.z, rect.y, tex_rect.z, tex_rect.y, rect.z, rect.w, tex_rect.z, tex_rect.w};
    rc.draw_textured_quads(v, 1, tex, premult(color));
    draw_children(rc);
}

void rect_node::draw(render_context& rc) {
    // Same corner order as the sprite, so both kinds react alike to culling.
    const float v[8] = {rect.x, rect.w, rect.x, rect.y, rect.z, rect.y, rect.z, rect.w};
    rc.draw_colored_quad(v, premult(color));
    draw_children(rc);
}

}  // namespace vt
