// A quad buffer: a scene node holding quads (four corners each, drawn as two
// triangles 0-1-2 and 0-2-3) whose corners carry named float attributes, drawn
// with the program selected by the nearest program node above it. The
// program's attributes are matched by name; its uniforms come from the binding
// nodes above. The same buffer may stand under several parents (the board's
// visible pass and its shadow pass draw one buffer).
//
//   auto q = make_quad_buffer({{"vert", 3}, {"uv", 2}, {"rand", 1}}, 256);
//   int i = q->add_quad();
//   q->set_corner(i, 0, "vert", vec3(-1, 1, 0));   // one corner
//   q->set_quad(i, "rand", 0.5f);                  // all four corners of quad i
//   q->set_all("rand", 0.0f);                      // every corner of every quad
//
// Attribute names can be resolved once with attribute() and passed as indices.
// Writes mark the buffer dirty; it uploads itself at its next draw.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace vt {

struct vertex_attribute {
    std::string name;
    int size = 1;  // floats: 1 to 4
};

class quad_buffer : public node {
public:
    quad_buffer(std::vector<vertex_attribute> layout, int capacity);
    ~quad_buffer() override;

    const std::vector<vertex_attribute>& layout() const { return layout_; }
    int floats_per_vertex() const { return stride_; }
    // Index of an attribute in the layout; -1 when absent.
    int attribute(std::string_view name) const;

    // Appends a quad with every attribute 0 and returns its index (0-based).
    int add_quad();
    int quad_count() const { return count_; }
    void clear();

    // One corner (0..3) of quad q. `values` holds the attribute's size floats.
    void set_corner(int q, int corner, int attr, const float* values);
    void set_corner(int q, int corner, std::string_view attr, float v);
    void set_corner(int q, int corner, std::string_view attr, vec2 v);
    void set_corner(int q, int corner, std::string_view attr, vec3 v);
    void set_corner(int q, int corner, std::string_view attr, vec4 v);
    // All four corners of quad q get the same value.
    void set_quad(int q, int attr, const float* values);
    void set_quad(int q, std::string_view attr, float v);
    void set_quad(int q, std::string_view attr, vec2 v);
    void set_quad(int q, std::string_view attr, vec3 v);
    // Four corners in order, each with the attribute's size floats (4 × size floats).
    void set_quad_corners(int q, int attr, const float* corner_values);
    void set_quad_corners(int q, std::string_view attr, std::initializer_list<float> corner_values);
    // Every corner of every quad.
    void set_all(int attr, const float* values);
    void set_all(std::string_view attr, float v);

    // Read access: the attribute's floats at one corner.
    const float* get(int q, int corner, int attr) const;
    // Raw vertex data (quad_count() × 4 × floats_per_vertex()); call mark_dirty() after writing.
    float* data() { return data_.data(); }
    void mark_dirty() { dirty_ = true; }

    void draw(render_context& rc) override;

private:
    float* slot(int q, int corner, int attr);
    std::vector<vertex_attribute> layout_;
    std::vector<int> offsets_;
    int stride_ = 0;
    int count_ = 0;
    std::vector<float> data_;
    bool dirty_ = true;
    unsigned vbo_ = 0;
    unsigned generation_ = 0;
    int uploaded_quads_ = 0;
};

using quad_buffer_ptr = std::shared_ptr<quad_buffer>;
quad_buffer_ptr make_quad_buffer(std::vector<vertex_attribute> layout, int capacity = 0);

}  // namespace vt
