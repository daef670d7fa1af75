#include "localisation/localisation.h"

#include <cstdio>

#include "platform/context_cache.h"
#include "platform/data_files.h"

namespace vt {

namespace {

// The active language; its faces are kept apart, in faces().
language_pack& active() {
    // Before the first set_language this is an empty pack, and face lookups give nullptr.
    static language_pack pack;
    return pack;
}

// The active faces draw from the atlas's texture, which goes with the window: the next
// window loads them again from the same atlas.
context_cache<font_set>& faces() {
    static context_cache<font_set> f;
    return f;
}

std::optional<atlas> load_font_atlas(std::string_view name) {
    std::string error;
    std::optional<atlas> a = load_atlas_data(name, &error);
    if (!a) std::fprintf(stderr, "font atlas %.*s: %s\n", int(name.size()), name.data(), error.c_str());
    return a;
}

// The faces of a loaded atlas with the game's metrics; none without one.
font_set faces_of(std::optional<atlas> a) {
    font_set f;
    if (a) f = std::move(a->faces);
    apply_face_metrics(f);
    return f;
}

}  // namespace

std::string font_atlas_name(std::string_view tag) {
    std::string name = "fonts_" + std::string(tag);
    if (!find_data_file(name).empty()) return name;
    return "fonts_en";
}

void apply_face_metrics(font_set& faces) {
    // make_font_atlas writes 61 as the advance of these glyphs, so this value replaces it at every
    // load.
    if (auto it = faces.find("digits96"); it != faces.end() && it->second)
        for (auto& [code, g] : it->second->chars) g.advance = 52;
    for (const char* name : {"regular32", "title32"})
        if (auto it = faces.find(name); it != faces.end() && it->second) it->second->line_height = 40;
}

language_pack load_language(std::string_view tag, const atlas_loader& load_atlas) {
    language_pack pack;
    pack.language = std::string(tag);
    pack.strings = load_merged_strings(tag);
    pack.atlas_name = font_atlas_name(tag);
    std::optional<atlas> a = load_atlas(pack.atlas_name);
    if (!a && pack.atlas_name != "fonts_en") {
        pack.atlas_name = "fonts_en";
        a = load_atlas(pack.atlas_name);
    }
    pack.font = faces_of(std::move(a));
    return pack;
}

namespace {
std::string language_tag_of(const std::optional<std::string>& stored) {
    return stored ? *stored : platform_language_tag();
}
}  // namespace

std::string language_font_atlas(const std::optional<std::string>& stored) {
    return font_atlas_name(language_tag_of(stored));
}

void set_language(const std::optional<std::string>& stored) {
    std::string tag = language_tag_of(stored);
    language_pack pack = load_language(tag, load_font_atlas);
    faces().set(std::move(pack.font));
    active() = std::move(pack);
}

const std::string& language() { return active().language; }
const string_table& strings() { return active().strings; }
const font_set& font() {
    return faces().get([] {
        const std::string& name = active().atlas_name;
        if (name.empty()) return font_set{};  // no language set yet
        return faces_of(load_font_atlas(name));
    });
}

font_face_ptr font(std::string_view face_name) {
    const font_set& f = font();
    auto it = f.find(face_name);
    return it == f.end() ? nullptr : it->second;
}

float fit_scale(float width, float scale, float max_width) {
    // With width 400, scale 0.5 and limit 150, 200 is too wide and the result is 150 / 400 =
    // 0.375.
    return width * scale > max_width ? max_width / width : scale;
}

std::shared_ptr<scale_node> fit_text(const text_ptr& text, float scale, float max_width) {
    // A null text counts as width 0, which keeps the scale for any limit that is not negative.
    float s = fit_scale(text ? text->width() : 0.0f, scale, max_width);
    return make_scale(s, text);
}

}  // namespace vt
