// get_langs: prints the shipped language tags on one line, separated by blanks (the
// form shell loops over the languages take).
#include <cstdio>

#include "localisation/languages.h"

int main() {
    std::printf("%s\n", vt::get_supported_languages_space_str().c_str());
    return 0;
}
