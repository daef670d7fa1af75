// get_font [tag] [kind]: prints the font file a face kind of a language is drawn from.
#include <cstdio>

#include "localisation/glyphs.h"

int main(int argc, char** argv) {
    const char* tag = argc > 1 ? argv[1] : "";
    const char* kind = argc > 2 ? argv[2] : "";
    std::printf("%s\n", vt::get_font(tag, kind).c_str());
    return 0;
}
