// missing_translations: one line per key that some translation lacks.
#include <cstdio>
#include <string>

#include "localisation/languages.h"
#include "localisation/string_table.h"
#include "localisation/tools.h"
#include "platform/data_files.h"

int main() {
    std::string error;
    auto english = vt::load_string_table("en", &error);
    if (!english) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The languages as the build configuration lists them; a build without the
    // configuration record (the game folder not configured) takes the same list here.
    std::string supported = vt::get_supported_languages_conf_str();
    if (auto conf = vt::load_data_file("conf"); conf && conf->get("supported_languages").is_string())
        supported = conf->get("supported_languages").as_string();
    auto lines = vt::missing_translation_lines(
        supported, *english, [&](std::string_view tag) { return vt::load_string_table(tag, &error); });
    if (!lines) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (const std::string& line : *lines) std::printf("%s\n", line.c_str());
    return 0;
}
