/*
 * Keeps quad vertices as one interleaved float array in memory and copies it to a GL vertex buffer
 * when drawn. The layout given at construction fixes the stride and offsets used by later writes
 * and by the GL attribute pointers. The corner and quad setters end in the indexed set_corner,
 * which drops bad indices and marks the data dirty, while set_all writes to the array directly.
 * Drawing needs a usable program in the render context; it uploads changed data, pairs program
 * inputs with layout entries by name, and then goes on to the children.
 */
#include "platform/quad_buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gl_internal.h"
#include "platform/render.h"

namespace vt {

quad_buffer::quad_buffer(std::vector<vertex_attribute> layout, int capacity) : layout_(std::move(layout)) {
    for (auto& a : layout_) {
        // Offsets and stride count floats, not bytes: sizes 3, 2 and 1 give offsets 0, 3 and 5 and
        // a stride of 6. The clamp comes first because the setters copy this many floats, and the
        // named ones pass arrays of just four.
        a.size = std::clamp(a.size, 1, 4);
        offsets_.push_back(stride_);
        stride_ += a.size;
    }
    if (capacity > 0) data_.reserve(std::size_t(capacity) * 4 * stride_);
}

quad_buffer::~quad_buffer() {
    // After a context change the same number may name another object, so the buffer is deleted
    // only if its generation still owns it.
    if (vbo_ && gl::owns(generation_)) glDeleteBuffers(1, &vbo_);
}

quad_buffer_ptr make_quad_buffer(std::vector<vertex_attribute> layout, int capacity) {
    return std::make_shared<quad_buffer>(std::move(layout), capacity);
}

int quad_buffer::attribute(std::string_view name) const {
    for (std::size_t i = 0; i < layout_.size(); ++i) {
        if (layout_[i].name == name) return int(i);
    }
    return -1;
}

int quad_buffer::add_quad() {
    // Growing the array may move it, so pointers from data() or get() must not be kept across this
    // call.
    data_.resize(data_.size() + std::size_t(4) * stride_, 0.0f);
    dirty_ = true;
    return count_++;
}

void quad_buffer::clear() {
    data_.clear();
    count_ = 0;
    dirty_ = true;
}

float* quad_buffer::slot(int q, int corner, int attr) {
    // Does no range checks; callers make them first. With a stride of 6 and an offset of 3, corner
    // 1 of quad 2 starts at float (2 * 4 + 1) * 6 + 3 = 57.
    return data_.data() + (std::size_t(q) * 4 + std::size_t(corner)) * stride_ + offsets_[std::size_t(attr)];
}

const float* quad_buffer::get(int q, int corner, int attr) const {
    if (q < 0 || q >= count_ || corner < 0 || corner > 3 || attr < 0 || attr >= int(layout_.size())) return nullptr;
    return data_.data() + (std::size_t(q) * 4 + std::size_t(corner)) * stride_ + offsets_[std::size_t(attr)];
}

static bool valid(int q, int count, int attr, std::size_t attrs) {
    return q >= 0 && q < count && attr >= 0 && std::size_t(attr) < attrs;
}

void quad_buffer::set_corner(int q, int corner, int attr, const float* values) {
    if (!valid(q, count_, attr, layout_.size()) || corner < 0 || corner > 3) return;
    // The layout decides how much is copied: a vec2 written to a one-float attribute loses its y,
    // and a float written to a three-float attribute sets the other two to 0.
    std::memcpy(slot(q, corner, attr), values, sizeof(float) * std::size_t(layout_[std::size_t(attr)].size));
    dirty_ = true;
}

void quad_buffer::set_corner(int q, int corner, std::string_view attr, float v) {
    float a[4] = {v, 0, 0, 0};
    // An unknown name becomes index -1, which the indexed overload rejects, so nothing is written.
    set_corner(q, corner, attribute(attr), a);
}
void quad_buffer::set_corner(int q, int corner, std::string_view attr, vec2 v) {
    float a[4] = {v.x, v.y, 0, 0};
    set_corner(q, corner, attribute(attr), a);
}
void quad_buffer::set_corner(int q, int corner, std::string_view attr, vec3 v) {
    float a[4] = {v.x, v.y, v.z, 0};
    set_corner(q, corner, attribute(attr), a);
}
void quad_buffer::set_corner(int q, int corner, std::string_view attr, vec4 v) {
    float a[4] = {v.x, v.y, v.z, v.w};
    set_corner(q, corner, attribute(attr), a);
}

void quad_buffer::set_quad(int q, int attr, const float* values) {
    for (int c = 0; c < 4; ++c) set_corner(q, c, attr, values);
}
void quad_buffer::set_quad(int q, std::string_view attr, float v) {
    float a[4] = {v, 0, 0, 0};
    set_quad(q, attribute(attr), a);
}
void quad_buffer::set_quad(int q, std::string_view attr, vec2 v) {
    float a[4] = {v.x, v.y, 0, 0};
    set_quad(q, attribute(attr), a);
}
void quad_buffer::set_quad(int q, std::string_view attr, vec3 v) {
    float a[4] = {v.x, v.y, v.z, 0};
    set_quad(q, attribute(attr), a);
}

void quad_buffer::set_quad_corners(int q, int attr, const float* corner_values) {
    // Must precede the size lookup below, which would index layout_ out of range.
    if (!valid(q, count_, attr, layout_.size())) return;
    int n = layout_[std::size_t(attr)].size;
    for (int c = 0; c < 4; ++c) set_corner(q, c, attr, corner_values + c * n);
}

void quad_buffer::set_quad_corners(int q, std::string_view attr, std::initializer_list<float> corner_values) {
    int a = attribute(attr);
    if (a < 0 || corner_values.size() < std::size_t(4 * layout_[std::size_t(a)].size)) return;
    set_quad_corners(q, a, corner_values.begin());
}

void quad_buffer::set_all(int attr, const float* values) {
    if (attr < 0 || std::size_t(attr) >= layout_.size()) return;
    int n = layout_[std::size_t(attr)].size;
    int off = offsets_[std::size_t(attr)];
    for (std::size_t v = 0; v < std::size_t(count_) * 4; ++v)
        std::memcpy(data_.data() + v * stride_ + off, values, sizeof(float) * std::size_t(n));
    dirty_ = true;
}

void quad_buffer::set_all(std::string_view attr, float v) {
    // Repeats v in every component, unlike set_quad, which pads with zeros: on a three-float
    // attribute this gives v, v, v rather than v, 0, 0.
    float a[4] = {v, v, v, v};
    set_all(attribute(attr), a);
}

void quad_buffer::draw(render_context& rc) {
    if (count_ > 0 && rc.prog && rc.prog->ok()) {
        if (!vbo_ || generation_ != gl::context_generation()) {
            // First draw, or a buffer from an earlier window's context.
            glGenBuffers(1, &vbo_);
            generation_ = gl::context_generation();
            // The new buffer object has no storage yet, so an upload is forced even if the
            // vertices have not changed.
            dirty_ = true;
        }
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        if (dirty_ || uploaded_quads_ != count_) {
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.size() * sizeof(float)), data_.data(), GL_DYNAMIC_DRAW);
            uploaded_quads_ = count_;
            dirty_ = false;
        }
        rc.apply(rc.state);
        const program& p = *rc.prog;
        glUseProgram(p.gl_name());
        rc.set_uniforms(p);
        std::vector<GLuint> enabled;
        for (const auto& in : p.attributes()) {
            if (in.location < 0) continue;
            int a = attribute(in.name);
            if (a < 0) {
                glDisableVertexAttribArray(GLuint(in.location));
                // An input the layout lacks reads the constant (0, 0, 0, 1) at every vertex
                // instead of an array.
                glVertexAttrib4f(GLuint(in.location), 0, 0, 0, 1);
                continue;
            }
            glEnableVertexAttribArray(GLuint(in.location));
            // GL wants bytes: with sizes 3, 2 and 1 the second attribute has a stride of 24 and an
            // offset of 12. The pointer refers to the buffer bound to GL_ARRAY_BUFFER at this
            // moment.
            glVertexAttribPointer(GLuint(in.location), layout_[std::size_t(a)].size, GL_FLOAT, GL_FALSE,
                                  GLsizei(stride_ * sizeof(float)),
                                  reinterpret_cast<void*>(std::size_t(offsets_[std::size_t(a)]) * sizeof(float)));
            enabled.push_back(GLuint(in.location));
        }
        ensure_quad_indices(count_);
        glDrawElements(GL_TRIANGLES, count_ * 6, GL_UNSIGNED_INT, nullptr);
        // Enabled arrays are context state, so one left on would also be read by the next
        // program's draw.
        for (GLuint l : enabled) glDisableVertexAttribArray(l);
    }
    draw_children(rc);
}

}  // namespace vt
