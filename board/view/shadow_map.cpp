#include "board/view/shadow_map.h"

#include <algorithm>
#include <cmath>

#include "board/view/shader_text.h"
#include "platform/context_cache.h"
#include "platform/render_target.h"
#include "platform/window.h"

namespace vt {

namespace {

struct shadow_module {
    render_target_ptr target;
    program_ptr depth_program;
    node_ptr render_group;  // holds the caster for the time of one render
    node_ptr render_node;   // binds P and MV, selects the depth program
    bool has_matrices = false;
    mat4 view{1.0f};
    mat4 projection{1.0f};
    node_ptr debug_node;
    texture_ptr unshadowed;  // one white texel
};

// Counts every change of the map, over every window's map: a board that remembers the
// count of an earlier window's map never takes a new map for the one it drew.
unsigned map_generation = 0;

shadow_module& module() {
    static context_cache<shadow_module> m;
    return m.get([] {
        shadow_module s;
        texture_options o;
        o.min_filter = tex_filter::linear;
        o.mag_filter = tex_filter::linear;
        s.target = make_render_target(shadow_map_size, shadow_map_size, true, o);
        program_text t = shadow_depth_program_text();
        s.depth_program = make_program(t.vertex, t.fragment, "shadow_depth");
        s.render_group = make_group();
        // A map that was never rendered must not shadow anything.
        s.target->clear(vec4(1.0f), true);
        ++map_generation;
        rgba_image white(1, 1);
        std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
        s.unshadowed = make_texture(std::move(white));
        return s;
    });
}

}  // namespace

void load_shadow_map() { module(); }

void init_shadow_map(const view_settings& vs) {
    shadow_module& m = module();
    const view_window& w = vs.window;
    const bool mobile = vs.phone_layout;
    const float aspect = w.width / w.height;
    const float z = -(w.width / 2.0f) / std::tan(glm::radians(25.0f)) / aspect;
    const vec3 light(-200.0f, 200.0f, 0.0f);
    const vec3 target = mobile ? vec3(50.0f, -20.0f, z) : vec3(20.0f, -20.0f, z);
    m.view = look_at(light, target, vec3(0.0f, 1.0f, 0.0f));
    m.projection = perspective(mobile ? 40.0f : 45.0f, 1.0f, -z - 400.0f, -z + 550.0f);
    m.has_matrices = true;
    ++map_generation;
    // The pass keeps the caster nearest to the light: depth-tested, whatever the
    // state of the scene around it.
    auto bind = make_bind({{"P", m.projection}, {"MV", m.view}});
    bind->append(make_depth_test(depth_func::less, true, make_program_node(m.depth_program, m.render_group)));
    m.render_node = bind;
}

void render_shadowmap(const node_ptr& caster) {
    shadow_module& m = module();
    if (!m.has_matrices || !m.target || !m.target->ok()) return;
    m.render_group->replace_children(caster);
    m.target->render(m.render_node, vec4(1.0f));
    m.render_group->remove_all_children();
    ++map_generation;
}

void render_shadowmap_part(const node_ptr& caster, shadow_map_part part) {
    shadow_module& m = module();
    if (!m.has_matrices || !m.target || !m.target->ok()) return;
    m.render_group->replace_children(caster);
    m.target->render_part(m.render_node, vec4(1.0f), part.x, part.y, part.w, part.h);
    m.render_group->remove_all_children();
    ++map_generation;
}

void clear_shadow_map() {
    shadow_module& m = module();
    if (m.target) m.target->clear(vec4(1.0f), true);
    ++map_generation;
}

unsigned shadow_map_generation() {
    module();
    return map_generation;
}

rgba_image read_shadow_map() { return module().target ? module().target->read_pixels() : rgba_image(); }

texture_ptr shadow_tex() { return module().target ? module().target->texture() : nullptr; }

mat4 shadow_mat() {
    const shadow_module& m = module();
    return m.projection * m.view;
}

texture_ptr unshadowed_tex() { return module().unshadowed; }

mat4 unshadowed_mat() {
    // Every point to (0, 0, -1, 1): depth -1, at or before every depth the map holds.
    mat4 m(0.0f);
    m[3] = vec4(0.0f, 0.0f, -1.0f, 1.0f);
    return m;
}

mat4 shadow_view() { return module().view; }
mat4 shadow_projection() { return module().projection; }

node_ptr shadow_debug_node() {
    shadow_module& m = module();
    if (!m.debug_node) {
        auto sprite = make_sprite(shadow_tex(), vec4(-100.0f, -100.0f, 100.0f, 100.0f), vec4(0, 0, 1, 1));
        m.debug_node = make_blend(blend_mode::off, make_translate(-120.0f, 250.0f, 0.0f, sprite));
    }
    return m.debug_node;
}

vec2 pack_shadow_depth(float z) {
    // For z = 0.7 the floor of 179.2 gives r = 179 / 256 = 0.69922, and the remainder times 256
    // gives 0.2; unpacking adds 0.2 / 256 back.
    const float r = std::floor(z * 256.0f) / 256.0f;
    return vec2(r, (z - r) * 256.0f);
}

float unpack_shadow_depth(vec2 rg) { return rg.y / 256.0f + rg.x; }

}  // namespace vt
