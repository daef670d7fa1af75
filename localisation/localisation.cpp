#include "localisation/localisation.h"

#include <cstdio>

#include "platform/data_files.h"

namespace vt {

namespace {

language_pack& active() {
    static language_pack pack;
    return pack;
}

}  // namespace

std::string font_atlas_name(std::string_view tag) {
    std::string name = "fonts_" + std::string(tag);
    if (!find_data_file(name).empty()) return name;
    return "fonts_en";
}

void apply_face_metrics(font_set& faces) {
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
    if (a) pack.font = std::move(a->faces);
    apply_face_metrics(pack.font);
    return pack;
}

void set_language(const std::optional<std::string>& stored) {
    std::string tag = stored ? *stored : platform_language_tag();
    active() = load_language(tag, [](std::string_view name) {
        std::string error;
        std::optional<atlas> a = load_atlas_data(name, &error);
        if (!a) std::fprintf(stderr, "font atlas %.*s: %s\n", int(name.size()), name.data(), error.c_str());
        return a;
    });
}

const std::string& language() { return active().language; }
const string_table& strings() { return active().strings; }
const font_set& font() { return active().font; }

font_face_ptr font(std::string_view face_name) {
    auto it = active().font.find(face_name);
    return it == active().font.end() ? nullptr : it->second;
}

float fit_scale(float width, float scale, float max_width) {
    return width * scale > max_width ? max_width / width : scale;
}

std::shared_ptr<scale_node> fit_text(const text_ptr& text, float scale, float max_width) {
    float s = fit_scale(text ? text->width() : 0.0f, scale, max_width);
    return make_scale(s, text);
}

}  // namespace vt
