// Small node helpers the game screen's parts share: colours, fades, moves,
// sprites and texts placed in window units.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "game/game_state.h"
#include "board/palette.h"
#include "localisation/localisation.h"
#include "platform/sprites.h"
#include "platform/actions.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/window.h"

namespace vt::screen_nodes {


inline vec4 ui_black(float alpha = 1.0f) {
    const color4& c = colors().ui_black;
    return vec4(c[0], c[1], c[2], alpha);
}
inline vec4 tile_color(int n) {
    const color3& c = colors().tile_colors[static_cast<std::size_t>(std::clamp(n, 0, 16))];
    return vec4(c[0], c[1], c[2], 1.0f);
}
inline vec4 white(float alpha) { return vec4(1.0f, 1.0f, 1.0f, alpha); }

inline float half_height() { return 355.0f; }
inline float win_right() { return has_window() ? win().right : 632.0f; }
inline float win_left() { return has_window() ? win().left : -632.0f; }
inline float win_bottom() { return has_window() ? win().bottom : -375.0f; }

// A colour fade of anything with a `color` field, from its colour when it starts.
template <class N>
inline action_ptr fade_to(const std::shared_ptr<N>& n, vec4 to, double seconds, ease e = ease::linear) {
    std::weak_ptr<N> w = n;
    auto from = std::make_shared<vec4>(n->color);
    return tween(
        seconds,
        [w, to, from](double u) {
            if (auto p = w.lock()) p->color = *from + (to - *from) * static_cast<float>(u);
        },
        e, [w, from] {
            if (auto p = w.lock()) *from = p->color;
        });
}

// A move of a translation node's x or y (axis 0 or 1) or z (2) to a value.
inline action_ptr move_to(const std::shared_ptr<translate_node>& n, int axis, float to, double seconds, ease e) {
    std::weak_ptr<translate_node> w = n;
    auto from = std::make_shared<float>(n->position[axis]);
    return tween(
        seconds,
        [w, axis, to, from](double u) {
            if (auto p = w.lock()) p->position[axis] = *from + (to - *from) * static_cast<float>(u);
        },
        e, [w, axis, from] {
            if (auto p = w.lock()) *from = p->position[axis];
        });
}

inline const sprite_record* ui_sprite(const char* name) { return sprites().find(name); }

// A sprite of the interface atlas at a scale, under a translation; an empty group
// when the atlas lacks it.
inline std::shared_ptr<translate_node> sprite_at(const char* name, float x, float y, float scale, vec4 color,
                                          std::shared_ptr<sprite_node>* out = nullptr) {
    auto t = make_translate(x, y, 0.0f);
    if (const sprite_record* rec = ui_sprite(name)) {
        auto sp = make_sprite(*rec);
        sp->tag = "sprite";
        sp->color = color;
        t->append(make_scale(scale, sp));
        if (out) *out = sp;
    }
    return t;
}

inline font_face_ptr face(const char* name) { return font(name); }

inline std::shared_ptr<translate_node> text_at(const char* face_name, const std::string& s, float x, float y, float scale,
                                        vec4 color, halign h, valign v, text_ptr* out = nullptr) {
    auto txt = make_text(face(face_name), s, color, h, v);
    if (out) *out = txt;
    return make_translate(x, y, 0.0f, make_scale(scale, txt));
}

template <class N>
inline std::shared_ptr<N> find_as(const node_ptr& n, const char* tag) {
    if (!n) return nullptr;
    return std::dynamic_pointer_cast<N>(n->find(tag));
}

inline std::shared_ptr<sprite_node> undo_sprite(game_state& gs) { return find_as<sprite_node>(gs.undo_button, "sprite"); }

// The text node inside a node built by text_at (tagged "text").
inline text_ptr text_in(const node_ptr& n) { return find_as<text_node>(n, "text"); }

inline bool has_drag(const game_state& gs) { return gs.drag.start_row > 0; }

inline void set_score_text(game_state& gs) {
    if (auto t = text_in(gs.score_node)) t->set_text(std::to_string(gs.view.state->score_value()));
}

inline bool same_move(const move& m, int r1, int c1, int r2, int c2) {
    return (m.row1 == r1 && m.col1 == c1 && m.row2 == r2 && m.col2 == c2) ||
           (m.row1 == r2 && m.col1 == c2 && m.row2 == r1 && m.col2 == c1);
}

}  // namespace vt::screen_nodes
