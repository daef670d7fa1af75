// The characters a language's text faces must hold, and the font files they come from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "localisation/string_table.h"

namespace vt {

// Decodes UTF-8; a malformed sequence gives U+FFFD for its first byte.
std::vector<char32_t> decode_utf8(std::string_view text);

// Every code point of the language's texts, ascending: for each key of the English
// table, and of the three fixed entries `digits`, `punct` and `alpha`, the language's
// text where its table holds the key (an empty text included), else the English text.
// Keys only the language holds play no part.
std::vector<char32_t> lang_glyph_set(const string_table& lang, const string_table& english);

// The set as runs of consecutive code points: "0xa-0xa,0x20-0x21,...".
std::string format_code_point_runs(const std::vector<char32_t>& sorted_code_points);

// The font file that the face kind ("bold", "regular", "italic"; anything else is the
// title kind) of a language is drawn from, as a path under "fonts/".
std::string get_font(std::string_view tag, std::string_view kind);

}  // namespace vt
