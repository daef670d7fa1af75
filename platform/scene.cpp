#include "platform/scene.h"

#include <algorithm>
#include <cstdio>

#include "platform/actions.h"
#include "platform/atlas.h"

namespace vt {

static unsigned g_scene_changes = 0;
unsigned scene_change_count() { return g_scene_changes; }
static unsigned g_action_starts = 0;
unsigned action_start_count() { return g_action_starts; }

node::~node() = default;

// An index past the end is clamped: asking for position 9 among two children appends at position
// 2. The same child may be inserted more than once.
void node::add_child(std::size_t index, node_ptr child) {
    if (!child) return;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(child));
    ++g_scene_changes;
}

void node::remove(const node_ptr& child) {
    // std::remove shifts the kept children forward in their old order; when nothing matched it
    // returns end(), and the change counter stays as it was.
    auto it = std::remove(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it, children_.end());
        ++g_scene_changes;
    }
}

void node::remove_all_children() {
    if (children_.empty()) return;
    // Move out first: destroying a child may run code that touches this node.
    std::vector<node_ptr> old;
    // After the swap this node is already empty; the old children are released when `old` goes out
    // of scope, after the counter has moved.
    old.swap(children_);
    ++g_scene_changes;
}

// `child` is held by value, so it survives the clearing even if it was one of the old children.
// With nullptr this just empties the node.
void node::replace_children(node_ptr child) {
    remove_all_children();
    append(std::move(child));
}

// Checks this node before its children, and each child's whole subtree before the next sibling.
// shared_from_this() needs the node to be owned by a shared_ptr.
node_ptr node::find(std::string_view tag_name) {
    if (tag == tag_name) return shared_from_this();
    for (auto& c : children_) {
        if (auto f = c->find(tag_name)) return f;
    }
    return nullptr;
}

// Keeps no visit marks, so a node standing under two parents is listed once for each path to it.
static void find_all_into(node& n, std::string_view tag_name, std::vector<node_ptr>& out) {
    if (n.tag == tag_name) out.push_back(n.shared_from_this());
    for (auto& c : n.children()) find_all_into(*c, tag_name, out);
}

std::vector<node_ptr> node::find_all(std::string_view tag_name) {
    std::vector<node_ptr> out;
    find_all_into(*this, tag_name, out);
    return out;
}

// ---- Actions
void node::start(const std::string& name, action_ptr a, bool late) {
    if (!a) return;
    ++g_action_starts;
    for (auto& s : slots_) {
        if (s.name == name) {
            s.act = std::move(a);
            s.late = late;
            return;
        }
    }
    slots_.push_back(slot{name, std::move(a), late});
}

void node::run(const std::string& slot_name, action_ptr a) { start(slot_name, std::move(a), false); }
void node::run_late(const std::string& slot_name, action_ptr a) { start(slot_name, std::move(a), true); }
// The leading \x01 byte keeps generated names apart from ordinary text names, and the per-node
// counter keeps them apart from each other.
void node::run(action_ptr a) { start("\x01" + std::to_string(next_anon_++), std::move(a), false); }
void node::run_late(action_ptr a) { start("\x01" + std::to_string(next_anon_++), std::move(a), true); }

void node::stop(std::string_view slot_name) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
        if (it->name == slot_name) {
            slots_.erase(it);
            return;
        }
    }
}

void node::stop_all_actions() { slots_.clear(); }

bool node::is_running(std::string_view slot_name) const {
    for (auto& s : slots_) {
        if (s.name == slot_name) return true;
    }
    return false;
}

// Steps the slots of one phase in the order they were first started; slots added during the pass
// wait for the next one.
void node::step_actions(double dt, bool late) {
    if (slots_.empty()) return;
    // Snapshot: actions may start, replace or stop slots (their own included).
    std::vector<std::pair<std::string, action_ptr>> todo;
    for (auto& s : slots_) {
        if (s.late == late) todo.emplace_back(s.name, s.act);
    }
    // An update may drop the last outside reference to this node, and slots_ is still read after
    // it.
    auto keep_alive = shared_from_this();
    for (auto& entry : todo) {
        const std::string& name = entry.first;
        const action_ptr& act = entry.second;
        // Skip an action that was stopped or replaced earlier in this pass.
        auto it = std::find_if(slots_.begin(), slots_.end(), [&](const slot& s) { return s.name == name; });
        // The action is compared as well as the name, since the slot may by now hold a different
        // action.
        if (it == slots_.end() || it->act != act) continue;
        double left = act->update(dt);
        // A result of 0 or more means the action has finished and frees its slot; a negative one
        // keeps it running.
        if (left >= 0) {
            // Look the slot up again, as the update may have changed slots_ and invalidated `it`.
            // If the action started a successor under its own name, the pointer check leaves that
            // successor in place.
            it = std::find_if(slots_.begin(), slots_.end(), [&](const slot& s) { return s.name == name; });
            if (it != slots_.end() && it->act == act) slots_.erase(it);
        }
    }
}

void node::action_rest(double& all, double& drawing) const {
    for (auto& s : slots_) {
        const double r = s.act ? s.act->rest() : 0.0;
        all = std::min(all, r);
        if (!s.act || s.act->draws()) drawing = std::min(drawing, r);
    }
}

void node::draw(render_context& rc) { draw_children(rc); }

void node::draw_children(render_context& rc) {
    // Indexing with a fresh size check, and holding a copy of the pointer, keeps the loop valid if
    // a draw changes this child list.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        node_ptr c = children_[i];
        if (!c->hidden) c->draw(rc);
    }
}

namespace {
// Incremented before use, so the first pass is 1 and a new node's mark of 0 doesn't look visited.
unsigned long g_pass = 0;

// Marks a node before descending, so a shared node is taken once. A null `out` only refreshes the
// marks. `hidden` is not consulted.
void collect(const node_ptr& n, std::vector<node_ptr>* out, unsigned long pass) {
    if (!n || n->visit_mark == pass) return;
    n->visit_mark = pass;
    if (out) out->push_back(n);
    for (auto& c : n->children()) collect(c, out, pass);
}
}  // namespace

void run_scene_actions(const node_ptr& root, double dt, bool late) {
    std::vector<node_ptr> nodes;
    unsigned long live = ++g_pass;
    // The list holds shared pointers, so nodes removed during the pass stay alive until it ends.
    collect(root, &nodes, live);
    unsigned version = scene_change_count();
    for (auto& n : nodes) {
        if (scene_change_count() != version) {
            // An action changed the scene: skip nodes that left it.
            live = ++g_pass;
            collect(root, nullptr, live);
            version = scene_change_count();
        }
        // Say pass 7 marked A, B and C, and A's action removes C: the re-walk marks A and B with
        // 8, C keeps 7 and is skipped.
        if (n->visit_mark != live) continue;
        // Slots are looked at when the node's turn comes, so an action started on a later node of
        // the list already runs in this pass if its phase matches.
        if (n->has_actions()) n->step_actions(dt, late);
    }
}

namespace {
void gather_rest(const node_ptr& n, scene_rest& r, unsigned long pass) {
    if (!n || n->visit_mark == pass) return;
    n->visit_mark = pass;
    if (n->has_actions()) n->action_rest(r.all, r.drawing);
    for (auto& c : n->children()) gather_rest(c, r, pass);
}
}  // namespace

scene_rest rest_of_scene(const node_ptr& root) {
    scene_rest r{rest_forever, rest_forever};
    gather_rest(root, r, ++g_pass);
    return r;
}

node_ptr make_group() { return std::make_shared<node>(); }

// Returns the concrete node type, so callers can go on setting its fields; a null child leaves the
// node without children.
template <class T>
static std::shared_ptr<T> with_child(std::shared_ptr<T> n, node_ptr child) {
    if (child) n->append(std::move(child));
    return n;
}

std::shared_ptr<translate_node> make_translate(float x, float y, float z, node_ptr child) {
    return make_translate(vec3(x, y, z), std::move(child));
}
std::shared_ptr<translate_node> make_translate(vec3 p, node_ptr child) {
    auto n = std::make_shared<translate_node>();
    n->position = p;
    return with_child(n, std::move(child));
}
std::shared_ptr<scale_node> make_scale(float s, node_ptr child) { return make_scale(vec3(s, s, s), std::move(child)); }
std::shared_ptr<scale_node> make_scale(vec3 s, node_ptr child) {
    auto n = std::make_shared<scale_node>();
    n->factor = s;
    return with_child(n, std::move(child));
}
std::shared_ptr<rotate_node> make_rotate(float angle, vec3 axis, node_ptr child) {
    auto n = std::make_shared<rotate_node>();
    n->angle = angle;
    n->axis = axis;
    return with_child(n, std::move(child));
}
std::shared_ptr<rotate_node> make_rotate(const quat& q, node_ptr child) {
    auto n = std::make_shared<rotate_node>();
    n->set_rotation(q);
    return with_child(n, std::move(child));
}
std::shared_ptr<transform_node> make_transform(const mat4& m, node_ptr child) {
    auto n = std::make_shared<transform_node>();
    n->matrix = m;
    return with_child(n, std::move(child));
}

// Normalises first, because the angle and axis are extracted on the assumption of a unit
// quaternion. The negated comparison also catches a NaN axis, which falls back to z.
void rotate_node::set_rotation(const quat& q) {
    quat n = glm::normalize(q);
    angle = glm::angle(n);
    axis = glm::axis(n);
    if (!(glm::length(axis) > 0.0f)) axis = vec3(0, 0, 1);
}
// `axis` is a public field of any length, so it is normalised here; it must not be zero.
quat rotate_node::rotation() const { return glm::angleAxis(angle, glm::normalize(axis)); }

std::shared_ptr<bind_node> make_bind(std::map<std::string, uniform_value, std::less<>> values, node_ptr child) {
    auto n = std::make_shared<bind_node>();
    n->values = std::move(values);
    return with_child(n, std::move(child));
}

std::shared_ptr<program_node> make_program_node(program_ptr p, node_ptr child) {
    auto n = std::make_shared<program_node>();
    n->prog = std::move(p);
    return with_child(n, std::move(child));
}

std::shared_ptr<depth_node> make_depth_test(depth_func f, bool write, node_ptr child) {
    auto n = std::make_shared<depth_node>();
    n->func = f;
    n->write = write;
    return with_child(n, std::move(child));
}
std::shared_ptr<depth_node> make_no_depth_test(node_ptr child) {
    auto n = std::make_shared<depth_node>();
    n->enabled = false;
    n->write = false;
    return with_child(n, std::move(child));
}

// Matching is case-sensitive, and an unknown name gives `none`, the same as "none" itself.
cull_mode parse_cull_mode(std::string_view name) {
    if (name == "cw") return cull_mode::cw;
    if (name == "ccw") return cull_mode::ccw;
    return cull_mode::none;
}
std::shared_ptr<cull_node> make_cull_face(cull_mode m, node_ptr child) {
    auto n = std::make_shared<cull_node>();
    n->mode = m;
    return with_child(n, std::move(child));
}

std::shared_ptr<blend_node> make_blend(blend_mode m, node_ptr child) {
    auto n = std::make_shared<blend_node>();
    n->mode = m;
    return with_child(n, std::move(child));
}

std::shared_ptr<viewport_node> make_viewport(int x, int y, int w, int h, node_ptr child) {
    auto n = std::make_shared<viewport_node>();
    n->x = x, n->y = y, n->w = w, n->h = h;
    return with_child(n, std::move(child));
}

std::shared_ptr<sprite_node> make_sprite(texture_ptr tex, vec4 rect, vec4 tex_rect) {
    auto n = std::make_shared<sprite_node>();
    n->tex = std::move(tex);
    n->rect = rect;
    n->tex_rect = tex_rect;
    return n;
}

std::shared_ptr<sprite_node> make_sprite(const sprite_record& r) {
    // The source's full box is centred on the origin; the kept rectangle counts y up
    // from the box's bottom-left corner.
    float ox = -r.width / 2, oy = -r.height / 2;
    // For a 100 × 60 box with a kept rectangle from (10, 5) to (90, 55), the offsets are -50 and
    // -30, giving a quad from (-40, -25) to (40, 25).
    return make_sprite(r.texture, vec4(ox + r.x1, oy + r.y1, ox + r.x2, oy + r.y2), vec4(r.s1, r.t1, r.s2, r.t2));
}

std::shared_ptr<sprite_node> make_sprite(texture_ptr tex) {
    // The size is read before `tex` is moved away. A 64 × 32 texture spans (-32, -16) to (32, 16);
    // a null one gives an empty rectangle.
    float w = tex ? float(tex->width()) : 0.0f, h = tex ? float(tex->height()) : 0.0f;
    return make_sprite(std::move(tex), vec4(-w / 2, -h / 2, w / 2, h / 2));
}

std::shared_ptr<rect_node> make_rect(float x1, float y1, float x2, float y2, vec4 color) {
    auto n = std::make_shared<rect_node>();
    n->rect = vec4(x1, y1, x2, y2);
    n->color = color;
    return n;
}

// 0xFF8000 gives (1, 0.502, 0, 1); bits above the low 24 are ignored.
vec4 rgb_color(unsigned rgb) {
    return vec4(float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, 1.0f);
}
// Needs all eight digits: 0xFF8000 passed here reads as 0x00FF8000, so red is 0 and alpha is 0.
vec4 rgba_color(unsigned rgba) {
    return vec4(float((rgba >> 24) & 255) / 255.0f, float((rgba >> 16) & 255) / 255.0f,
                float((rgba >> 8) & 255) / 255.0f, float(rgba & 255) / 255.0f);
}

}  // namespace vt
