/*
 * Works out which characters a language's faces must hold and which font files they are drawn
 * from. lang_glyph_set runs each chosen text through decode_utf8 and gathers the results in an
 * ordered set, so its list comes out ascending and without duplicates. format_code_point_runs
 * depends on that order to find its ranges. get_font stands apart and looks at nothing but the tag
 * and the kind.
 */
#include "localisation/glyphs.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace vt {

std::vector<char32_t> decode_utf8(std::string_view s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x82 matches no pattern and gets length 0, which counts as
        // malformed.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xc0) != 0x80) ok = false;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) |
            // 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static const char32_t min_for_len[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < min_for_len[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
        if (!ok) {
            out.push_back(0xfffd);
            // Step over one byte only, so that a good character after a broken sequence survives:
            // E2 82 41 gives U+FFFD, U+FFFD, "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::vector<char32_t> lang_glyph_set(const string_table& lang, const string_table& english) {
    // The fixed entries go into a copy, which leaves the caller's English table unchanged.
    string_table base = english;
    base.texts["digits"] = "0123456789";
    base.texts["punct"] = "();:.,-_!?";
    base.texts["alpha"] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::set<char32_t> set;
    for (const auto& [key, english_text] : base.texts) {
        auto it = lang.texts.find(key);
        const std::string& text = it != lang.texts.end() ? it->second : english_text;
        for (char32_t cp : decode_utf8(text)) set.insert(cp);
    }
    return std::vector<char32_t>(set.begin(), set.end());
}

std::string format_code_point_runs(const std::vector<char32_t>& cps) {
    std::string out;
    std::size_t i = 0;
    while (i < cps.size()) {
        // i and j are the first and last index of a run; 41, 42, 43, 61 (hex) gives
        // "0x41-0x43,0x61-0x61".
        std::size_t j = i;
        while (j + 1 < cps.size() && cps[j + 1] == cps[j] + 1) ++j;
        char buf[40];
        std::snprintf(buf, sizeof buf, "0x%x-0x%x", static_cast<unsigned>(cps[i]), static_cast<unsigned>(cps[j]));
        if (!out.empty()) out += ',';
        out += buf;
        i = j + 1;
    }
    return out;
}

std::string get_font(std::string_view tag, std::string_view kind) {
    enum { bold, regular, italic, title } k = kind == "bold"      ? bold
                                              : kind == "regular" ? regular
                                              : kind == "italic"  ? italic
                                                                  : title;
    auto pick = [&](const char* b, const char* r, const char* i, const char* t) {
        return std::string(k == bold ? b : k == regular ? r : k == italic ? i : t);
    };
    if (tag == "en" || tag == "en-GB")
        return pick("fonts/Rubik-Medium.ttf", "fonts/Rubik-Regular.ttf", "fonts/Rubik-LightItalic.ttf",
                    "fonts/SelectMono-Italic.otf");
    if (tag == "el" || tag == "ru")
        return pick("fonts/NotoSans-Bold.ttf", "fonts/NotoSans-Regular.ttf", "fonts/NotoSans-Italic.ttf",
                    "fonts/NotoSans-Italic.ttf");
    auto cjk = [&](const char* code) {
        std::string stem = std::string("fonts/NotoSansCJK") + code;
        // These families have no italic or title file here, so both kinds use the regular one.
        return k == bold ? stem + "-Bold.otf" : stem + "-Regular.otf";
    };
    if (tag == "ja") return cjk("jp");
    if (tag == "zh-Hans") return cjk("sc");
    if (tag == "zh-Hant") return cjk("tc");
    if (tag == "ko") return cjk("kr");
    // Tags not matched above, unshipped languages included, end here.
    return pick("fonts/Rubik-Medium.ttf", "fonts/Rubik-Regular.ttf", "fonts/Rubik-LightItalic.ttf",
                "fonts/Rubik-LightItalic.ttf");
}

}  // namespace vt
