// The four localisation tools: their logic on fixture tables, and their exact
// output and errors as programs.
#include <gtest/gtest.h>

#include "localisation/languages.h"
#include "localisation/tools.h"
#include "test_util.h"

namespace vt {
namespace {

using test::run;
using test::tool;

// Tests the localisation tools on two levels: the functions behind them are called directly, and
// the built programs are run to compare exit status and output. The direct tests use small fixture
// tables passed in through a loader function, so they do not depend on the game's texts. The
// program tests run on the real tables, so changing an English text or its line breaks can change
// the output expected here.
TEST(MissingTranslations, ReportsKeysByTagInListOrder) {
    auto en = test::table_in(test::fixtures(), "en");
    ASSERT_TRUE(en);
    auto load = [](std::string_view tag) { return test::table_in(test::fixtures(), std::string(tag)); };
    // xx lacks only website and punct, which are never asked for; yy lacks new; zz lacks all.
    auto lines = missing_translation_lines("en,en-US,xx,yy,zz", *en, load);
    ASSERT_TRUE(lines);
    // Each line holds the key, the tags that lack it, each followed by a comma, and the English
    // text after three spaces. "new" is absent from yy and zz, which gives "(yy,zz,)".
    EXPECT_EQ(*lines, (std::vector<std::string>{"hello (zz,)   Hi there", "new (yy,zz,)   NEW"}));
    // A listed table that does not exist stops the check.
    std::string missing;
    EXPECT_FALSE(missing_translation_lines("xx,qq,yy", *en, load, &missing));
    EXPECT_EQ(missing, "qq");
    // en-GB must exist but is never reported.
    EXPECT_FALSE(missing_translation_lines("en-GB", *en, load));
    // Supplies an empty table for en-GB and leaves other tags to the fixtures. If en-GB were
    // reported, "hello" would add a second line to the one for yy.
    auto with_gb = [&](std::string_view tag) {
        return tag == "en-GB" ? std::optional<string_table>(string_table{}) : load(tag);
    };
    EXPECT_EQ(missing_translation_lines("en-GB,yy", *en, with_gb)->size(), 1u);
}

TEST(MissingTranslations, SplitsTagsAtAnythingButLettersAndHyphens) {
    // The lone 1 is a separator like the commas and blanks, and runs of separators produce no
    // empty tags.
    EXPECT_EQ(split_language_list("en, en-GB;;zh-Hans 1 ko"),
              (std::vector<std::string>{"en", "en-GB", "zh-Hans", "ko"}));
    EXPECT_EQ(split_language_list(get_supported_languages_conf_str()), get_supported_languages());
    EXPECT_TRUE(split_language_list("").empty());
}

TEST(Tools, LangGlyphs) {
    auto none = run(tool("lang_glyphs"), true);
    EXPECT_NE(none.status, 0);
    EXPECT_EQ(none.out, "missing arg\n");
    auto en = run(tool("lang_glyphs") + " en");
    EXPECT_EQ(en.status, 0);
    // Ranges include both ends, and a single character is written as a range onto itself, such as
    // 0x3f-0x3f. The first entry is the line feed from the texts with two lines.
    EXPECT_EQ(en.out, "0xa-0xa,0x20-0x21,0x27-0x29,0x2c-0x2e,0x30-0x3b,0x3f-0x3f,0x41-0x5a,0x5f-0x5f,0x61-0x7a\n");
    EXPECT_EQ(run(tool("lang_glyphs") + " en-GB").out, en.out);
    auto ja = run(tool("lang_glyphs") + " ja");
    EXPECT_EQ(ja.status, 0);
    // Japanese texts hold no blank, so no range may start at 0x20.
    EXPECT_EQ(ja.out.find("0x20-"), std::string::npos);
    EXPECT_NE(ja.out.find("0xff1f-0xff1f"), std::string::npos);
    // A tag without a table stops with the loader's error.
    auto bad = run(tool("lang_glyphs") + " xx-YY", true);
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.out.find("strings_xx-YY"), std::string::npos);
}

TEST(Tools, GetFont) {
    EXPECT_EQ(run(tool("get_font") + " de title").out, "fonts/Rubik-LightItalic.ttf\n");
    EXPECT_EQ(run(tool("get_font") + " en title").out, "fonts/SelectMono-Italic.otf\n");
    EXPECT_EQ(run(tool("get_font") + " ja italic").out, "fonts/NotoSansCJKjp-Regular.otf\n");
    EXPECT_EQ(run(tool("get_font") + " ru digits").out, "fonts/NotoSans-Italic.ttf\n");
    // Without arguments the tool succeeds and prints the same path as for "de title".
    auto none = run(tool("get_font"));
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "fonts/Rubik-LightItalic.ttf\n");
}

TEST(Tools, MissingTranslationsAndWordCount) {
    auto missing = run(tool("missing_translations"));
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.out, "");
    auto words = run(tool("word_count"));
    EXPECT_EQ(words.status, 0);
    auto en = load_string_table("en");
    ASSERT_TRUE(en);
    std::string expected;
    for (const auto& [key, text] : en->texts) expected += text + "\n";
    EXPECT_EQ(words.out, expected);
    int lines = 0;
    for (char c : words.out) lines += c == '\n';
    EXPECT_EQ(lines, 63 + 11);  // 63 texts, 11 of them on two lines
    EXPECT_EQ(run(tool("get_langs")).out, get_supported_languages_space_str() + "\n");
}

}  // namespace
}  // namespace vt
