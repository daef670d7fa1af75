// The characters a language's text faces must hold, and the font files they come from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "localisation/string_table.h"
#include "platform/data_value.h"

namespace vt {

// Decodes UTF-8; a malformed sequence gives U+FFFD for its first byte.
std::vector<char32_t> decode_utf8(std::string_view text);

// Every code point of the language's texts, ascending: for each key of the English
// table, and of the three fixed entries `digits`, `punct` and `alpha`, the language's
// text where its table holds the key (an empty text included), else the English text.
// Keys only the language holds play no part.
std::vector<char32_t> lang_glyph_set(const string_table& lang, const string_table& english);

// The characters the screens put into texts of their own around the tables' texts:
// the blank, the digits, the colon, parentheses, hyphen and full stop, and the Latin
// letters of the names and addresses the code writes (a date's "weekday day month",
// the Continue entry's "(relaxed: 12)", the by-line, the credits' testers).
std::u32string_view composed_characters();

// The characters of the seven text faces of a language's atlas: the glyph lister's set
// with every composed character added (so the blank is always there). A line feed is
// held where the texts break lines; it draws nothing, the text layout breaks the line.
std::vector<char32_t> atlas_glyph_set(const string_table& lang, const string_table& english);

// Every character the game can draw with a language's text faces: each character of
// every English key's text as the language writes it (English where it has no text)
// and every composed character, ascending.
std::vector<char32_t> drawn_characters(const string_table& lang, const string_table& english);

// The characters of `needed` that `held` lacks (both ascending).
std::vector<char32_t> missing_characters(const std::vector<char32_t>& needed, const std::vector<char32_t>& held);

// The glyph check of a built font atlas (its data-file record): one line per face that
// lacks characters the game draws with it, "regular64 lacks U+0020 U+003A". The digits
// face must hold the ten digits, every other face `drawn`; an atlas whose faces cannot
// be read is one line too. Nothing when every face holds its characters.
std::vector<std::string> atlas_glyph_faults(const data_value& atlas, const std::vector<char32_t>& drawn);

// The set as runs of consecutive code points: "0xa-0xa,0x20-0x21,...".
std::string format_code_point_runs(const std::vector<char32_t>& sorted_code_points);

// The font file that the face kind ("bold", "regular", "italic"; anything else is the
// title kind) of a language is drawn from, as a path under "fonts/".
std::string get_font(std::string_view tag, std::string_view kind);

}  // namespace vt
