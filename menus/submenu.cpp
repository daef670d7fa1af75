#include "menus/submenu.h"

#include "localisation/localisation.h"
#include "platform/sprites.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/window.h"

namespace vt {

namespace {
constexpr float label_scale = submenu_label_fit.scale;
constexpr float label_indent = 30.0f;
}  // namespace

int submenu_node::hit(vec2 p) const {
    if (!(p.x > x1 && p.x < x2 && p.y > y1 && p.y < y2)) return 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const row& r = rows[i];
        // Half-open spans give a shared edge to the lower row: with y = 300 and spacing 40, a
        // press at 260 misses (260, 300] and lands in (220, 260], row 2.
        if (!(r.b < p.y && p.y <= r.t)) continue;
        // A plain row reacts on its label's side only, measured at the build's scale.
        if (r.item.checkbox || p.x < x1 + label_indent + label_scale * r.label->width())
            return static_cast<int>(i) + 1;
        return 0;
    }
    return 0;
}

void submenu_node::press(vec2 p) {
    // The callback may drop the last outside reference to this list, so keep holds it until label
    // and tick are updated. The callback must not change rows, since r refers into it.
    auto keep = shared_from_this();
    const int k = hit(p);
    if (k == 0) return;
    row& r = rows[k - 1];
    if (r.item.onpress) r.item.onpress();
    if (r.item.get_label) r.label->set_text(r.item.get_label());
    if (r.item.checkbox && r.tick) r.tick->hidden = !(r.item.is_checked && r.item.is_checked());
}

std::shared_ptr<submenu_node> create_submenu(std::vector<submenu_item> items, float y, float spacing) {
    auto m = std::make_shared<submenu_node>();
    m->x2 = win().right - 30;
    m->x1 = m->x2 - submenu_width;
    m->spacing = spacing;
    m->y2 = y;
    m->y1 = y - spacing * static_cast<float>(items.size());
    const sprite_record* box = sprites().find("ui_tickbox");
    const sprite_record* tick = sprites().find("ui_tick");
    float t = y;
    for (auto& item : items) {
        submenu_node::row r;
        r.t = t;
        r.b = t - spacing;
        r.label = make_text(font(submenu_label_fit.face), item.get_label ? item.get_label() : std::string(),
                            vec4(1.0f), halign::left, valign::top);
        m->append(make_translate(m->x1 + label_indent, t, 0.0f,
                                 fit_text(r.label, label_scale, submenu_label_fit.max_width)));
        if (item.checkbox) {
            auto holder = make_translate(m->x2 - 30, t - 20, 0.0f);
            if (box) {
                auto b = make_sprite(*box);
                b->color = vec4(1.0f, 1.0f, 1.0f, 0.5f);
                holder->append(make_scale(0.5f, b));
            }
            if (tick) {
                r.tick = holder->append(make_scale(0.5f, make_sprite(*tick)));
                r.tick->hidden = !(item.is_checked && item.is_checked());
            }
            m->append(holder);
        }
        r.item = std::move(item);
        m->rows.push_back(std::move(r));
        t -= spacing;
    }
    std::weak_ptr<submenu_node> weak = m;
    m->run("input", on_input([weak](double) {
               auto self = weak.lock();
               if (self && pointer_pressed()) self->press(pointer_position());
           }));
    return m;
}

}  // namespace vt
