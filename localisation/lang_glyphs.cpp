// lang_glyphs <tag>: prints, as runs of code points, every character that the text
// faces of a language's font atlas must hold.
#include <cstdio>
#include <string>

#include "localisation/glyphs.h"
#include "localisation/string_table.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "missing arg\n");
        return 1;
    }
    std::string error;
    auto lang = vt::load_string_table(argv[1], &error);
    if (!lang) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto english = vt::load_string_table("en", &error);
    if (!english) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", vt::format_code_point_runs(vt::lang_glyph_set(*lang, *english)).c_str());
    return 0;
}
