// The glyph lister and the font-file lookup.
#include <gtest/gtest.h>

#include "localisation/glyphs.h"
#include "test_util.h"

namespace vt {
namespace {

const std::string base_runs = "0x21-0x21,0x28-0x29,0x2c-0x2e,0x30-0x3b,0x3f-0x3f,0x41-0x5a,0x5f-0x5f,0x61-0x7a";

TEST(GlyphLister, FixtureTables) {
    auto en = test::table_in(test::fixtures(), "en");
    auto xx = test::table_in(test::fixtures(), "xx");
    auto yy = test::table_in(test::fixtures(), "yy");
    ASSERT_TRUE(en && xx && yy);
    // A table that holds `punct` itself wins over the fixed punctuation, as on every key.
    EXPECT_EQ(format_code_point_runs(lang_glyph_set(*en, *en)), "0xa-0xa,0x20-0x20,0x30-0x39,0x41-0x5a,0x61-0x7a");
    // The language's texts win, an empty text adds nothing, its own extra keys play no part
    // (no U+03A9 from `extra`), and its no-break space comes through.
    EXPECT_EQ(format_code_point_runs(lang_glyph_set(*xx, *en)), base_runs + ",0xa0-0xa0,0xc7-0xc7");
    // A key the language lacks takes the English text: `new` brings nothing beyond
    // the letters, and the replaced `hello` drops the line break.
    EXPECT_EQ(format_code_point_runs(lang_glyph_set(*yy, *en)), base_runs + ",0x65e5-0x65e5,0x672c-0x672c");
}

TEST(GlyphLister, ShippedTables) {
    auto en = load_string_table("en");
    ASSERT_TRUE(en);
    const std::string english =
        "0xa-0xa,0x20-0x21,0x27-0x29,0x2c-0x2e,0x30-0x3b,0x3f-0x3f,0x41-0x5a,0x5f-0x5f,0x61-0x7a";
    EXPECT_EQ(format_code_point_runs(lang_glyph_set(*en, *en)), english);
    EXPECT_EQ(format_code_point_runs(lang_glyph_set(*load_string_table("en-GB"), *en)), english);
    for (const std::string& tag : test::all_tags()) {
        auto set = lang_glyph_set(*load_string_table(tag), *en);
        bool blank = std::find(set.begin(), set.end(), U' ') != set.end();
        bool no_blank_language = tag == "ja" || tag == "zh-Hans" || tag == "zh-Hant";
        EXPECT_EQ(blank, !no_blank_language) << tag;
        EXPECT_EQ(set.front(), U'\n') << tag;
        EXPECT_EQ(std::find(set.begin(), set.end(), U'\xa0') != set.end(), tag == "fr") << tag;
        EXPECT_TRUE(std::is_sorted(set.begin(), set.end()));
    }
}

TEST(GlyphLister, RunsAndDecoding) {
    EXPECT_EQ(format_code_point_runs({}), "");
    EXPECT_EQ(format_code_point_runs({0x41}), "0x41-0x41");
    EXPECT_EQ(format_code_point_runs({0x41, 0x42, 0x44, 0xff1f}), "0x41-0x42,0x44-0x44,0xff1f-0xff1f");
    EXPECT_EQ(decode_utf8("a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80"), (std::vector<char32_t>{0x61, 0xe9, 0x65e5, 0x1f600}));
    // Broken, overlong and surrogate sequences become U+FFFD, one per bad byte.
    EXPECT_EQ(decode_utf8("\xc3"), (std::vector<char32_t>{0xfffd}));
    EXPECT_EQ(decode_utf8("\xc0\xaf"), (std::vector<char32_t>{0xfffd, 0xfffd}));
    EXPECT_EQ(decode_utf8("\xed\xa0\x80x"), (std::vector<char32_t>{0xfffd, 0xfffd, 0xfffd, 'x'}));
}

TEST(FontFiles, Lookup) {
    struct row {
        const char *tag, *kind, *path;
    };
    const row rows[] = {
        {"de", "title", "fonts/Rubik-LightItalic.ttf"},
        {"en", "title", "fonts/SelectMono-Italic.otf"},
        {"en-GB", "", "fonts/SelectMono-Italic.otf"},
        {"en", "bold", "fonts/Rubik-Medium.ttf"},
        {"fr", "regular", "fonts/Rubik-Regular.ttf"},
        {"ja", "italic", "fonts/NotoSansCJKjp-Regular.otf"},
        {"ja", "bold", "fonts/NotoSansCJKjp-Bold.otf"},
        {"ko", "title", "fonts/NotoSansCJKkr-Regular.otf"},
        {"zh-Hans", "bold", "fonts/NotoSansCJKsc-Bold.otf"},
        {"zh-Hant", "regular", "fonts/NotoSansCJKtc-Regular.otf"},
        {"ru", "digits", "fonts/NotoSans-Italic.ttf"},
        {"el", "bold", "fonts/NotoSans-Bold.ttf"},
        {"", "", "fonts/Rubik-LightItalic.ttf"},
        {"xx", "italic", "fonts/Rubik-LightItalic.ttf"},
    };
    for (const row& r : rows) EXPECT_EQ(get_font(r.tag, r.kind), r.path) << r.tag << " " << r.kind;
}

}  // namespace
}  // namespace vt
