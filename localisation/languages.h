// The languages the game ships, and how the system's locale picks one of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The 15 language tags in the order of the language grid.
const std::vector<std::string>& get_supported_languages();
// The tags joined by single commas ("en,en-GB,de,..."), as the build configuration stores them.
const std::string& get_supported_languages_conf_str();
// The tags joined by single blanks.
const std::string& get_supported_languages_space_str();

bool is_supported_language(std::string_view tag);

// Turns a locale name as the system writes it ("de_DE.UTF-8", "zh_TW", "pt-BR",
// "sr_RS@latin", "C") into a language tag. Languages the game ships map onto their tag
// ("de_AT" gives "de", "en_IE" gives "en-GB", "zh_HK" gives "zh-Hant", "pt_AO" gives
// "pt-PT"); other languages keep their language and region ("sv_SE" gives "sv-SE"),
// which selects no translation. "C", "POSIX" and an empty name give "en".
std::string language_tag_from_locale(std::string_view locale);

// The player's language as the system reports it: the first entry of LANGUAGE, else
// LC_ALL, LC_MESSAGES or LANG (the first that is set and not empty), through
// language_tag_from_locale. In the browser build, the browser's language.
std::string platform_language_tag();

}  // namespace vt
