// The active language: its tag, its texts and its font faces, published for every
// screen, plus the label fitting that the menus use.
//
// set_language() picks the tag (the player's stored choice, else the system's language),
// loads the tag's string table over a fresh English one and brings up the tag's
// font atlas (the English atlas when the tag has none; a later window brings it up
// again at its first use of font()). Screens read strings() and font() when they
// build their nodes; a node built before a change of language keeps its text and
// face until its screen is rebuilt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "localisation/label_fit.h"
#include "localisation/languages.h"
#include "localisation/string_table.h"
#include "platform/atlas.h"
#include "platform/scene.h"
#include "platform/text.h"

namespace vt {

// Replaces language(), strings() and font() from the player's stored choice of
// language (the game keeps it in its record) or, without one, the system's language.
void set_language(const std::optional<std::string>& stored);
// The font atlas set_language(stored) reads (its data file name).
std::string language_font_atlas(const std::optional<std::string>& stored);

// The active tag as obtained, also when no table or atlas exists for it.
const std::string& language();
// The active texts: English with the active language's table written over it.
const string_table& strings();
// The active faces: bold96, regular64, regular32, digits96, italic32, italic64, bold32, title32.
const font_set& font();
// One active face by name; nullptr when the set lacks it.
font_face_ptr font(std::string_view face_name);

// A uniform scale node holding `text`: `scale`, or less when the text measured now
// would grow wider than `max_width` at that scale. The scale stays as chosen when the
// text changes later.
std::shared_ptr<scale_node> fit_text(const text_ptr& text, float scale, float max_width);
// The scale fit_text picks for a text `width` units wide.
float fit_scale(float width, float scale, float max_width);

// ---- The steps of set_language, for tools and tests.

// What set_language publishes.
struct language_pack {
    std::string language;
    string_table strings;
    font_set font;
    std::string atlas_name;  // the atlas data file the faces came from
};

// Brings up an atlas data file by name; nothing when it cannot.
using atlas_loader = std::function<std::optional<atlas>(std::string_view name)>;

// "fonts_" + tag when that data file exists, else "fonts_en".
std::string font_atlas_name(std::string_view tag);

// Loads the texts and faces of a tag and applies the face metrics.
language_pack load_language(std::string_view tag, const atlas_loader& load_atlas);

// The metrics the game sets on freshly loaded faces: every digits96 glyph advances
// 52 (the blank too), and regular32 and title32 space their lines 40 apart.
void apply_face_metrics(font_set& faces);

}  // namespace vt
