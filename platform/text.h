// Text nodes: a UTF-8 text laid out in a font face, drawn one textured quad per
// glyph. Units are the face's pixels (scale the node to size it). A text node
// without a face draws in the platform's default face. Characters without a
// glyph in the face take no room and draw nothing. "\n" starts a new line
// line_height lower.
//
// The layout box: width = the widest line's advances; vertically from the first
// baseline + ascent down to the last baseline + descent (face metrics). Alignment
// places that box relative to the node's origin: left / centre / right edge, and
// top / middle / baseline (of the first line) / bottom edge.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atlas.h"
#include "platform/scene.h"

namespace vt {

enum class halign { left, center, right };
enum class valign { top, middle, baseline, bottom };

class text_node : public node {
public:
    void set_text(std::string utf8);
    const std::string& text() const { return text_; }
    void set_face(font_face_ptr f);
    const font_face_ptr& face() const { return face_; }  // the face in use (default face if none given)
    void set_align(halign h, valign v);
    halign h_align() const { return halign_; }
    valign v_align() const { return valign_; }

    vec4 color{1.0f};

    // Size of the laid-out text, in face pixels.
    float width() const;
    float height() const;
    int line_count() const;
    // The layout box in the node's own units after alignment: x1, y1, x2, y2.
    vec4 bounds() const;

    void draw(render_context& rc) override;

private:
    void layout() const;
    std::string text_;
    font_face_ptr face_;
    halign halign_ = halign::center;
    valign valign_ = valign::middle;
    mutable bool dirty_ = true;
    mutable float width_ = 0, height_ = 0;
    mutable vec4 bounds_{0.0f};
    mutable int lines_ = 0;
    mutable std::vector<float> quads_;  // per glyph: 4 corners of x, y, s, t

public:
    ~text_node() override;
};
using text_ptr = std::shared_ptr<text_node>;

text_ptr make_text(font_face_ptr face, std::string text, vec4 color = vec4(1.0f),
                   halign h = halign::center, valign v = valign::middle);
// Number text (whole numbers written in decimal).
text_ptr make_text(font_face_ptr face, long number, vec4 color = vec4(1.0f), halign h = halign::center,
                   valign v = valign::middle);

// The built-in face (size 32) drawn for texts without a face. Needs the window.
font_face_ptr default_face();

// Decodes UTF-8 into code points (bad bytes become U+FFFD).
std::u32string utf8_decode(std::string_view s);

}  // namespace vt
