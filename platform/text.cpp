/*
 * Turns UTF-8 strings into textured quads and draws them as scene nodes. Setters store a value and
 * mark the layout stale; the next size query or draw rebuilds all cached results together, so
 * several setters in a row cost one layout. That layout places glyphs line by line, then shifts
 * them for alignment once the line widths are known. The caches are mutable, so even const queries
 * write to the node.
 */
#include "platform/text.h"

#include <algorithm>
#include <cstdio>

#include "platform/gl_internal.h"
#include "platform/render.h"

namespace vt {

// A pass either consumes at least one byte or stops, so malformed input cannot loop. For E2 82 AC
// the lead byte gives len 3 and cp 2; the next two bytes shift in six bits each, giving 0x82 and
// then 0x20AC.
std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6) len = 2, cp = c & 0x1F;
        else if ((c >> 4) == 14) len = 3, cp = c & 0x0F;
        else if ((c >> 3) == 30) len = 4, cp = c & 0x07;
        else len = 0;
        if (len == 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (len > 1) {
            if (i + std::size_t(len) > s.size()) {
                out.push_back(0xFFFD);
                break;
            }
            bool ok = true;
            for (int k = 1; k < len; ++k) {
                unsigned char d = static_cast<unsigned char>(s[i + std::size_t(k)]);
                if ((d >> 6) != 2) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (d & 0x3F);
            }
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a possible start: C3 41 gives U+FFFD, then 'A'.
            if (!ok) {
                out.push_back(0xFFFD);
                ++i;
                continue;
            }
        }
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

text_node::~text_node() = default;

void text_node::set_text(std::string utf8) {
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    dirty_ = true;
}

void text_node::set_face(font_face_ptr f) {
    face_ = std::move(f);
    dirty_ = true;
}

void text_node::set_align(halign h, valign v) {
    halign_ = h;
    valign_ = v;
    dirty_ = true;
}

void text_node::layout() const {
    if (!dirty_) return;
    dirty_ = false;
    quads_.clear();
    const font_face* f = face_.get();
    // Without a face there are no metrics: the box is zero, and non-empty text counts as one line
    // whatever newlines it holds.
    if (!f) {
        width_ = height_ = 0;
        bounds_ = vec4(0.0f);
        lines_ = text_.empty() ? 0 : 1;
        return;
    }
    // First pass: glyphs at pen positions, line widths.
    struct placed {
        float x1, y1, x2, y2, s1, t1, s2, t2;
        int line;
    };
    std::vector<placed> glyphs;
    std::vector<float> line_w{0.0f};
    float pen = 0;
    int line = 0;
    for (char32_t c : utf8_decode(text_)) {
        if (c == U'\n') {
            ++line;
            line_w.push_back(0.0f);
            pen = 0;
            continue;
        }
        const glyph* g = f->find(std::uint32_t(c));
        if (!g) continue;
        float y = -float(line) * f->line_height;
        glyphs.push_back({pen + g->x1, y + g->y1, pen + g->x2, y + g->y2, g->s1, g->t1, g->s2, g->t2, line});
        pen += g->advance;
        line_w[std::size_t(line)] = pen;
    }
    lines_ = text_.empty() ? 0 : line + 1;
    width_ = *std::max_element(line_w.begin(), line_w.end());
    // Descent is added, so it is negative for a face reaching below its baseline. With ascent 24,
    // descent -8, line_height 32 and two lines, top is 24, bottom -40 and height_ 64; middle
    // alignment then gives dy = 8 and a box from -32 to 32.
    float top = f->ascent;
    float bottom = -float(std::max(0, lines_ - 1)) * f->line_height + f->descent;
    height_ = lines_ > 0 ? top - bottom : 0;
    float dy = 0;
    switch (valign_) {
        case valign::top: dy = -top; break;
        case valign::middle: dy = -(top + bottom) / 2; break;
        case valign::baseline: dy = 0; break;
        case valign::bottom: dy = -bottom; break;
    }
    float widest_dx = halign_ == halign::left ? 0 : halign_ == halign::center ? -width_ / 2 : -width_;
    bounds_ = lines_ > 0 ? vec4(widest_dx, bottom + dy, widest_dx + width_, top + dy) : vec4(0.0f);
    for (auto& g : glyphs) {
        float lw = line_w[std::size_t(g.line)];
        float dx = halign_ == halign::left ? 0 : halign_ == halign::center ? -lw / 2 : -lw;
        const float q[16] = {g.x1 + dx, g.y2 + dy, g.s1, g.t2, g.x1 + dx, g.y1 + dy, g.s1, g.t1,
                             g.x2 + dx, g.y1 + dy, g.s2, g.t1, g.x2 + dx, g.y2 + dy, g.s2, g.t2};
        quads_.insert(quads_.end(), q, q + 16);
    }
}

float text_node::width() const {
    layout();
    return width_;
}
float text_node::height() const {
    layout();
    return height_;
}
vec4 text_node::bounds() const {
    layout();
    return bounds_;
}
int text_node::line_count() const {
    layout();
    return lines_;
}

void text_node::draw(render_context& rc) {
    if (!face_) set_face(default_face());
    layout();
    if (!quads_.empty() && face_ && face_->texture) {
        // The colour is passed with its RGB already multiplied by alpha.
        rc.draw_textured_quads(quads_.data(), int(quads_.size() / 16), face_->texture,
                               vec4(vec3(color) * color.a, color.a));
    }
    draw_children(rc);
}

text_ptr make_text(font_face_ptr face, std::string text, vec4 color, halign h, valign v) {
    auto t = std::make_shared<text_node>();
    t->set_face(face ? std::move(face) : default_face());
    t->set_text(std::move(text));
    t->color = color;
    t->set_align(h, v);
    return t;
}

text_ptr make_text(font_face_ptr face, long number, vec4 color, halign h, valign v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", number);
    return make_text(std::move(face), std::string(buf), color, h, v);
}

}  // namespace vt
