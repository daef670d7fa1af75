// check_font_atlas <tag> <strings folder> <atlas folder>
//
// The build's glyph check: fails, naming each face and character, when the language's
// built atlas lacks a character that the game can draw with it (the texts of its
// table, English where it has none, and the characters the screens compose around
// them). A text face without a glyph would drop the character without a trace.
#include <cstdio>
#include <optional>
#include <string>

#include "localisation/glyphs.h"
#include "localisation/string_table.h"
#include "platform/data_file.h"
#include "platform/data_files.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: check_font_atlas <tag> <strings folder> <atlas folder>\n");
        return 1;
    }
    const std::string tag = argv[1], strings_dir = argv[2], atlas_dir = argv[3];
    std::string error;
    auto english = vt::read_string_table_in(strings_dir, "en", &error);
    auto lang = english ? vt::read_string_table_in(strings_dir, tag, &error) : std::nullopt;
    if (!lang) {
        std::fprintf(stderr, "check_font_atlas: %s\n", error.c_str());
        return 1;
    }
    const std::string path = atlas_dir + "/fonts_" + tag + ".dat";
    auto text = vt::read_file_text(path);
    if (!text) {
        std::fprintf(stderr, "check_font_atlas: cannot read %s\n", path.c_str());
        return 1;
    }
    auto atlas = vt::parse_data_file(*text);
    if (!atlas.ok()) {
        std::fprintf(stderr, "check_font_atlas: %s: %s\n", path.c_str(), atlas.error->to_string().c_str());
        return 1;
    }
    const auto faults = vt::atlas_glyph_faults(atlas.value, vt::drawn_characters(*lang, *english));
    for (const std::string& f : faults) std::fprintf(stderr, "check_font_atlas: %s: %s\n", path.c_str(), f.c_str());
    return faults.empty() ? 0 : 1;
}
