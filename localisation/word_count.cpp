// word_count: prints every English text, so that its words can be counted.
#include <cstdio>
#include <string>

#include "localisation/string_table.h"

int main() {
    std::string error;
    auto english = vt::load_string_table("en", &error);
    if (!english) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (const auto& [key, text] : english->texts) {
        (void)key;
        std::printf("%s\n", text.c_str());
    }
    return 0;
}
