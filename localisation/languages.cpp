/*
 * Holds the list of shipped language tags and reduces a system locale name to one tag. The list is
 * the single source for both joined strings and for is_supported_language.
 * language_tag_from_locale cuts the name into subtags, sorts them into language, script and
 * region, and then applies the rules of each language. The mapping does not read the list, so a
 * newly shipped language needs an entry in both places.
 */
#include "localisation/languages.h"

#include "platform/locale.h"

#include <cctype>
#include <cstdlib>


namespace vt {

namespace {

std::string join(const std::vector<std::string>& tags, char sep) {
    // The separator depends on the text so far being non-empty, which works because no tag in the
    // list is empty.
    std::string out;
    for (const std::string& t : tags) {
        if (!out.empty()) out += sep;
        out += t;
    }
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: the character functions are undefined for negative values, which a plain
    // char can hold for bytes from 0x80.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool all_alpha(std::string_view s) {
    // An empty text passes, here and in all_digit, so callers check the length as well.
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

bool all_digit(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

const std::vector<std::string>& get_supported_languages() {
    static const std::vector<std::string> tags = {"en", "en-GB", "de", "nl", "fr", "es", "pt-PT", "pt-BR",
                                                  "it", "el", "ru", "zh-Hans", "zh-Hant", "ja", "ko"};
    return tags;
}

const std::string& get_supported_languages_conf_str() {
    // Built at the first call and kept, so the returned reference stays valid.
    static const std::string s = join(get_supported_languages(), ',');
    return s;
}

const std::string& get_supported_languages_space_str() {
    static const std::string s = join(get_supported_languages(), ' ');
    return s;
}

bool is_supported_language(std::string_view tag) {
    for (const std::string& t : get_supported_languages())
        if (t == tag) return true;
    return false;
}

std::string language_tag_from_locale(std::string_view locale) {
    // Drop the encoding and the modifier: "sr_RS.UTF-8@latin" -> "sr_RS".
    std::size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";

    // Split into subtags at '_' or '-'.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The loop runs one step past the end to close the last subtag. Empty subtags are dropped, so
    // "pt__BR" still gives "pt" and "BR".
    for (std::size_t i = 0; i <= locale.size(); ++i) {
        if (i == locale.size() || locale[i] == '_' || locale[i] == '-') {
            if (i > start) parts.push_back(locale.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.empty() || !all_alpha(parts[0]) || parts[0].size() < 2 || parts[0].size() > 3) return "en";
    std::string lang = lower(parts[0]);
    std::string script, region;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::string_view p = parts[i];
        // A script counts only before a region, as in "zh_Hant_TW". Subtags that fit neither form
        // are skipped.
        if (script.empty() && region.empty() && p.size() == 4 && all_alpha(p)) {
            script = lower(p);
            script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
        } else if (region.empty() && ((p.size() == 2 && all_alpha(p)) || (p.size() == 3 && all_digit(p)))) {
            for (char c : p) region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }

    if (lang == "en") {
        if (region == "GB" || region == "UK" || region == "IE" || region == "AU" || region == "NZ") return "en-GB";
        return "en";
    }
    if (lang == "zh") {
        // An explicit script wins over the region: "zh-Hans-HK" gives "zh-Hans", though "zh_HK"
        // alone gives "zh-Hant".
        if (script == "Hant") return "zh-Hant";
        if (script == "Hans") return "zh-Hans";
        if (region == "TW" || region == "HK" || region == "MO") return "zh-Hant";
        return "zh-Hans";
    }
    // Portuguese without a region becomes "pt-PT".
    if (lang == "pt") return region == "BR" ? "pt-BR" : "pt-PT";
    if (lang == "de" || lang == "nl" || lang == "fr" || lang == "es" || lang == "it" || lang == "el" ||
        lang == "ru" || lang == "ja" || lang == "ko")
        return lang;
    // A language the game does not ship: keep it as a tag of its own, which selects
    // the English texts and faces.
    std::string tag = lang;
    // "sr_Latn_RS" comes out as "sr-Latn-RS".
    if (!script.empty()) tag += "-" + script;
    if (!region.empty()) tag += "-" + region;
    return tag;
}

std::string platform_language_tag() {
    const std::string locale = platform_locale();
    return locale.empty() ? "en" : language_tag_from_locale(locale);
}

}  // namespace vt
