// The scene graph: a tree of nodes drawn depth-first, children in order.
//
// Nodes are held by std::shared_ptr (`node_ptr`). One node may stand under
// several parents; it is then drawn once under each, and its actions still run
// once per frame. Transform nodes (translate, scale, rotate, transform) multiply
// the model-view matrix `MV` for their subtree; state nodes (depth test, face
// culling, blending, viewport, program, uniform binding) set their state for
// their subtree and restore it afterwards.
//
// Default state at the top of the window's scene: `P` = an orthographic
// projection over the window's logical edges (origin at the centre, y up),
// `MV` = identity, depth test off, no face culling, premultiplied-alpha blending
// (colour × 1 + destination × (1 − alpha)), the whole window as viewport.
//
// Actions (see platform/actions.h) run on every node reachable from the window's
// scene, hidden or not; a node taken out of the scene stops running them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gl_program.h"
#include "platform/gl_texture.h"
#include "platform/math.h"

namespace vt {

class node;
class action;
class render_context;
struct sprite_record;
using node_ptr = std::shared_ptr<node>;
using action_ptr = std::shared_ptr<action>;

class node : public std::enable_shared_from_this<node> {
public:
    node() = default;
    virtual ~node();
    node(const node&) = delete;
    node& operator=(const node&) = delete;

    // ---- Children
    const std::vector<node_ptr>& children() const { return children_; }
    // Appends `child` (nullptr is ignored) and returns it, keeping its type.
    template <class T>
    std::shared_ptr<T> append(std::shared_ptr<T> child) {
        add_child(children_.size(), child);
        return child;
    }
    template <class T>
    std::shared_ptr<T> prepend(std::shared_ptr<T> child) {
        add_child(0, child);
        return child;
    }
    template <class T>
    std::shared_ptr<T> insert(std::size_t index, std::shared_ptr<T> child) {
        add_child(index, child);
        return child;
    }
    // Removes every occurrence of `child`.
    void remove(const node_ptr& child);
    void remove_all_children();
    // remove_all_children() then append(child).
    void replace_children(node_ptr child);

    // ---- Tags: a node carries at most one tag.
    std::string tag;
    // First node with this tag in depth-first order, this node included; nullptr if none.
    node_ptr find(std::string_view tag_name);
    std::vector<node_ptr> find_all(std::string_view tag_name);

    // A hidden node and its subtree are not drawn (their actions still run).
    bool hidden = false;

    // ---- Actions in named slots. Starting an action under a name that is running
    // replaces it. The unnamed forms pick a fresh slot name.
    void run(const std::string& slot, action_ptr a);
    void run(action_ptr a);
    // Late actions run after every node's ordinary actions of the frame.
    void run_late(const std::string& slot, action_ptr a);
    void run_late(action_ptr a);
    void stop(std::string_view slot);
    void stop_all_actions();
    bool is_running(std::string_view slot) const;

    // ---- Drawing (for the platform layer and for custom node kinds).
    virtual void draw(render_context& rc);
    void draw_children(render_context& rc);

    // Runs this node's actions of one phase (platform layer).
    void step_actions(double dt, bool late);
    bool has_actions() const { return !slots_.empty(); }
    // The shortest rest (platform/actions.h) of this node's actions, of all of them
    // and of those that draw.
    void action_rest(double& all, double& drawing) const;

private:
    struct slot {
        std::string name;
        action_ptr act;
        bool late = false;
    };
    void start(const std::string& name, action_ptr a, bool late);
    void add_child(std::size_t index, node_ptr child);
    std::vector<node_ptr> children_;
    std::vector<slot> slots_;
    unsigned next_anon_ = 0;

public:
    unsigned long visit_mark = 0;  // scratch for scene passes (platform layer)
};

// Increments on every change of any node's children (the frame loop uses it to
// notice that an action changed the scene).
unsigned scene_change_count();
// Increments whenever an action is started on any node.
unsigned action_start_count();

// Steps one phase (ordinary or late) of the actions of every node reachable from
// `root`, each node once, in depth-first order. Nodes that an action takes out of
// the scene are skipped for the rest of the pass; nodes added during the pass
// start on the next one. The window's frame loop calls it; tests may too.
void run_scene_actions(const node_ptr& root, double dt, bool late);

// How long the actions of every node reachable from `root` can do without a frame:
// `all` for any of them, `drawing` for those that change the picture (0 = the next
// frame is needed; rest_forever = only input wakes them).
struct scene_rest {
    double all = 0, drawing = 0;
};
scene_rest rest_of_scene(const node_ptr& root);

// ---- Plain group
node_ptr make_group();

// ---- Transforms
class translate_node : public node {
public:
    vec3 position{0.0f};
    void draw(render_context& rc) override;
};
class scale_node : public node {
public:
    vec3 factor{1.0f};
    void draw(render_context& rc) override;
};
// Rotation by `angle` (radians, counter-clockwise seen from +axis) about `axis`.
class rotate_node : public node {
public:
    float angle = 0.0f;
    vec3 axis{0.0f, 0.0f, 1.0f};
    void set_rotation(const quat& q);
    quat rotation() const;
    void draw(render_context& rc) override;
};
// An arbitrary matrix applied to MV.
class transform_node : public node {
public:
    mat4 matrix{1.0f};
    void draw(render_context& rc) override;
};

std::shared_ptr<translate_node> make_translate(float x, float y, float z = 0.0f, node_ptr child = nullptr);
std::shared_ptr<translate_node> make_translate(vec3 p, node_ptr child = nullptr);
std::shared_ptr<scale_node> make_scale(float s, node_ptr child = nullptr);
std::shared_ptr<scale_node> make_scale(vec3 s, node_ptr child = nullptr);
std::shared_ptr<rotate_node> make_rotate(float angle, vec3 axis = {0, 0, 1}, node_ptr child = nullptr);
std::shared_ptr<rotate_node> make_rotate(const quat& q, node_ptr child = nullptr);
std::shared_ptr<transform_node> make_transform(const mat4& m, node_ptr child = nullptr);

// ---- Uniform binding: named values seen by every program drawn below.
// Binding "P" replaces the projection and "MV" the model-view matrix for the subtree.
using uniform_value = std::variant<float, vec2, vec3, vec4, mat4, texture_ptr>;

class bind_node : public node {
public:
    void set(const std::string& name, uniform_value v) { values[name] = std::move(v); }
    // nullptr when not bound here, or bound to another type.
    template <class T>
    T* get_if(const std::string& name) {
        auto it = values.find(name);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }
    void unset(const std::string& name) { values.erase(name); }
    std::map<std::string, uniform_value, std::less<>> values;
    void draw(render_context& rc) override;
};
std::shared_ptr<bind_node> make_bind(std::map<std::string, uniform_value, std::less<>> values = {},
                                     node_ptr child = nullptr);

// ---- Program selection: quad buffers below draw with `prog`.
class program_node : public node {
public:
    program_ptr prog;
    void draw(render_context& rc) override;
};
std::shared_ptr<program_node> make_program_node(program_ptr p, node_ptr child = nullptr);

// ---- Render state
enum class depth_func { never, less, lequal, equal, greater, gequal, notequal, always };
class depth_node : public node {
public:
    bool enabled = true;
    depth_func func = depth_func::less;
    bool write = true;
    void draw(render_context& rc) override;
};
std::shared_ptr<depth_node> make_depth_test(depth_func f = depth_func::less, bool write = true,
                                            node_ptr child = nullptr);
// Turns depth testing off (and depth writes) for the subtree.
std::shared_ptr<depth_node> make_no_depth_test(node_ptr child = nullptr);

// Face culling by on-screen winding: `cw` removes faces whose corners run
// clockwise on screen, `ccw` those that run counter-clockwise, `none` keeps all.
enum class cull_mode { none, cw, ccw };
cull_mode parse_cull_mode(std::string_view name);  // "none", "cw", "ccw"
class cull_node : public node {
public:
    cull_mode mode = cull_mode::none;
    void draw(render_context& rc) override;
};
std::shared_ptr<cull_node> make_cull_face(cull_mode m, node_ptr child = nullptr);

// Blending: `off`; `alpha` (straight: src × a + dst × (1 − a)); `premult`
// (src × 1 + dst × (1 − a)); `add` (src × a + dst); `multiply` (src × dst).
enum class blend_mode { off, alpha, premult, add, multiply };
class blend_node : public node {
public:
    blend_mode mode = blend_mode::premult;
    void draw(render_context& rc) override;
};
std::shared_ptr<blend_node> make_blend(blend_mode m, node_ptr child = nullptr);

// ---- Viewport: draws its subtree into the pixel rectangle (x, y from the
// bottom-left of the window or render target, w × h), clipped to it. It does not
// change P; bind one below it (see create_viewport in platform/window.h).
class viewport_node : public node {
public:
    int x = 0, y = 0, w = 0, h = 0;
    void draw(render_context& rc) override;
};
std::shared_ptr<viewport_node> make_viewport(int x, int y, int w, int h, node_ptr child = nullptr);

// ---- Drawables. Colours are straight (not premultiplied) RGBA; drawn with the
// blending in force (premultiplied by default), the platform premultiplies them.

// A textured quad from (x1, y1) to (x2, y2) in local units, textured from
// (s1, t1) to (s2, t2), its texels multiplied by `color`. Textures are taken as
// premultiplied.
class sprite_node : public node {
public:
    texture_ptr tex;
    vec4 rect{0.0f};      // x1, y1, x2, y2
    vec4 tex_rect{0.0f, 0.0f, 1.0f, 1.0f};  // s1, t1, s2, t2
    vec4 color{1.0f};
    void draw(render_context& rc) override;
};
std::shared_ptr<sprite_node> make_sprite(texture_ptr tex, vec4 rect, vec4 tex_rect = {0, 0, 1, 1});
// A sprite of an atlas, one pixel = one unit, its full width × height box centred
// on the origin (the trimmed rectangle keeps its place in that box).
std::shared_ptr<sprite_node> make_sprite(const sprite_record& rec);
// A whole texture, one texel = one unit, centred.
std::shared_ptr<sprite_node> make_sprite(texture_ptr tex);

// A filled rectangle from (x1, y1) to (x2, y2).
class rect_node : public node {
public:
    vec4 rect{0.0f};
    vec4 color{1.0f};
    void draw(render_context& rc) override;
};
std::shared_ptr<rect_node> make_rect(float x1, float y1, float x2, float y2, vec4 color = vec4(1.0f));

// Colour from 0xRRGGBB (alpha 1) or 0xRRGGBBAA.
vec4 rgb_color(unsigned rgb);
vec4 rgba_color(unsigned rgba);

}  // namespace vt
