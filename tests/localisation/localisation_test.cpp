// The active language: texts merged over English, faces with the game's metrics,
// the fallbacks, label fitting, and a look at words of every script drawn through
// the game's own text nodes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "localisation/localisation.h"
#include "platform/data_files.h"
#include "platform/image.h"
#include "platform/render_target.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

namespace vt {
namespace {

// Brings an atlas up without the GPU (the faces' glyph records only).
std::optional<atlas> parse_only(std::string_view name) {
    auto d = load_data_file(name);
    if (!d) return std::nullopt;
    return parse_atlas(*d);
}

bool has_char(const font_set& f, const char* face, std::uint32_t code) {
    auto it = f.find(face);
    return it != f.end() && it->second->find(code) != nullptr;
}

TEST(LoadLanguage, GermanTextsAndFaces) {
    language_pack p = load_language("de", parse_only);
    EXPECT_EQ(p.language, "de");
    EXPECT_EQ(p.atlas_name, "fonts_de");
    EXPECT_EQ(p.strings.size(), 63u);
    EXPECT_EQ(p.strings["new"], "");
    EXPECT_NE(p.strings["resume"], "Resume");
    std::vector<std::string> names;
    for (const auto& [name, face] : p.font) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"bold32", "bold96", "digits96", "italic32", "italic64", "regular32",
                                               "regular64", "title32"}));
    ASSERT_EQ(p.font.at("digits96")->chars.size(), 11u);
    for (const auto& [code, g] : p.font.at("digits96")->chars) EXPECT_EQ(g.advance, 52) << code;
    EXPECT_EQ(p.font.at("regular32")->line_height, 40);
    EXPECT_EQ(p.font.at("title32")->line_height, 40);
    // The other faces keep the loader's line height.
    EXPECT_EQ(p.font.at("bold32")->line_height, parse_only("fonts_de")->faces.at("bold32")->line_height);
    EXPECT_TRUE(has_char(p.font, "bold96", 0xe4));  // ä
}

TEST(LoadLanguage, BritishEnglish) {
    language_pack p = load_language("en-GB", parse_only);
    EXPECT_EQ(p.atlas_name, "fonts_en-GB");
    EXPECT_EQ(p.strings["color_blind_mode"], "Colour-blind mode");
    EXPECT_NE(p.strings["puzzle_tutorial1"].find("colour"), std::string::npos);
    EXPECT_NE(p.strings["inf_tutorial1"].find("colour"), std::string::npos);
    EXPECT_EQ(p.strings["new"], "NEW");
    EXPECT_EQ(p.strings["resume"], "Resume");
}

TEST(LoadLanguage, FallbacksToEnglish) {
    for (const char* tag : {"sv-SE", "de-CH", "", "../fonts_de", "en-US"}) {
        language_pack p = load_language(tag, parse_only);
        EXPECT_EQ(p.language, tag);
        EXPECT_EQ(p.atlas_name, "fonts_en") << tag;
        EXPECT_EQ(p.strings["resume"], "Resume") << tag;
        EXPECT_EQ(p.strings.size(), 63u);
        EXPECT_FALSE(has_char(p.font, "bold96", 0xe4)) << tag;
        for (const auto& [code, g] : p.font.at("digits96")->chars) EXPECT_EQ(g.advance, 52);
    }
    // An atlas data file that exists but cannot be brought up gives the English one too.
    language_pack p = load_language("de", [](std::string_view name) -> std::optional<atlas> {
        if (name == "fonts_de") return std::nullopt;
        return parse_only(name);
    });
    EXPECT_EQ(p.atlas_name, "fonts_en");
    EXPECT_EQ(p.font.size(), 8u);
    EXPECT_EQ(p.strings["resume"], load_string_table("de")->texts.at("resume"));
}

TEST(LoadLanguage, MetricsApplyOncePerFreshLoad) {
    language_pack a = load_language("ko", parse_only);
    language_pack b = load_language("ko", parse_only);
    EXPECT_NE(a.font.at("digits96"), b.font.at("digits96"));  // fresh faces each time
    apply_face_metrics(b.font);
    for (const auto& [code, g] : b.font.at("digits96")->chars) EXPECT_EQ(g.advance, 52);
    EXPECT_EQ(b.font.at("title32")->line_height, 40);
    font_set partial;  // a set without the faces is left alone
    apply_face_metrics(partial);
    EXPECT_TRUE(partial.empty());
}

TEST(FitText, Scale) {
    EXPECT_FLOAT_EQ(fit_scale(1000, 0.38f, 340), 0.34f);
    EXPECT_FLOAT_EQ(fit_scale(0, 0.38f, 340), 0.38f);
    EXPECT_FLOAT_EQ(fit_scale(800, 0.5f, 400), 0.5f);  // exactly the maximum keeps the scale
    EXPECT_FLOAT_EQ(fit_scale(801, 0.5f, 400), 400.0f / 801.0f);
}

using WithWindow = test::headless_window_test<400, 711>;

TEST_F(WithWindow, SetLanguageFromTheStoredChoiceAndThePlatform) {
    set_language("de");
    EXPECT_EQ(language(), "de");
    EXPECT_EQ(strings()["new"], "");
    ASSERT_NE(font("digits96"), nullptr);
    ASSERT_NE(font("digits96")->texture, nullptr);
    set_language("de");  // twice in a row: still 52 and 40, on new faces
    for (const auto& [code, g] : font("digits96")->chars) EXPECT_EQ(g.advance, 52);
    EXPECT_EQ(font("regular32")->line_height, 40);
    EXPECT_EQ(font("title32")->line_height, 40);
    EXPECT_EQ(font("nonesuch"), nullptr);

    const char* old = std::getenv("LANGUAGE");
    std::string saved = old ? old : "";
    setenv("LANGUAGE", "sv_SE", 1);
    set_language(std::nullopt);
    EXPECT_EQ(language(), "sv-SE");
    EXPECT_EQ(strings()["resume"], "Resume");
    EXPECT_EQ(font("bold96")->find(0xe4), nullptr);
    setenv("LANGUAGE", "ja_JP", 1);
    set_language(std::nullopt);
    EXPECT_EQ(language(), "ja");
    EXPECT_NE(font("bold96")->find(0x30d1), nullptr);  // パ
    if (old)
        setenv("LANGUAGE", saved.c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

TEST_F(WithWindow, FitTextMeasuresOnce) {
    set_language("en");
    auto t = make_text(font("bold96"), strings()["new_relaxed_game"]);
    float w = t->width();
    ASSERT_GT(w, 0);
    auto s = fit_text(t, 0.38f, 100);
    EXPECT_FLOAT_EQ(s->factor.x, 100 / w);
    EXPECT_EQ(s->children().size(), 1u);
    t->set_text("x");
    EXPECT_FLOAT_EQ(s->factor.x, 100 / w);
}

// Draws the menu words of every language, one row each, and saves the picture for a
// person to look at; checks that every word put ink on the page.
TEST_F(WithWindow, MenuWordsOfEveryScript) {
    const char* keys[] = {"resume", "puzzles", "daily", "options", "confirm", "Tue", "Jan"};
    const int row_h = 44, width = 1400;
    int rows = int(get_supported_languages().size());
    auto scene = make_group();
    std::vector<std::pair<std::string, float>> words;  // for the ink check: text, row centre
    int r = 0;
    for (const std::string& tag : get_supported_languages()) {
        set_language(tag);
        float y = rows * row_h / 2.0f - row_h * (r + 0.5f);
        std::string line = tag + ":";
        for (const char* k : keys) line += "  " + strings()[k];
        auto t = make_text(font("regular32"), line, vec4(1.0f), halign::left, valign::middle);
        scene->append(make_translate(-width / 2.0f + 8, y, 0, t));
        auto score = make_text(font("digits96"), 1234L, vec4(1, 0.8f, 0.3f, 1), halign::right, valign::middle);
        scene->append(make_translate(width / 2.0f - 8, y, 0, make_scale(0.35f, score)));
        ++r;
    }
    const float h = float(rows * row_h);
    rgba_image img = render_to_image(scene, width, rows * row_h, vec4(0.1f, 0.1f, 0.15f, 1),
                                     ortho(-width / 2.0f, width / 2.0f, -h / 2, h / 2));
    ASSERT_GT(img.width, 0);
    std::string out = std::string(VT_DATA_DIR) + "/../test-home/localisation_words.png";
    EXPECT_TRUE(write_png_file(out, img));
    // Every row carries ink well to the right of its tag.
    for (int row = 0; row < rows; ++row) {
        int lit = 0;
        for (int y = row * row_h; y < (row + 1) * row_h; ++y)
            for (int x = 200; x < width - 200; ++x) lit += img.at(x, y)[0] > 128;
        EXPECT_GT(lit, 400) << get_supported_languages()[std::size_t(row)];
    }
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Tutorial texts over several lines in the title face, for a person to look at:
// the English title design is monospaced, the others the italic design.
TEST_F(WithWindow, TutorialLinesInTheTitleFace) {
    const char* tags[] = {"en", "fr", "el", "ru", "zh-Hant", "ja", "ko"};
    const int block_h = 140, width = 1200;
    const int blocks = int(std::size(tags));
    auto scene = make_group();
    int b = 0;
    for (const char* tag : tags) {
        set_language(tag);
        float y = blocks * block_h / 2.0f - block_h * b - 8;
        auto t = make_text(font("title32"), strings()["inf_tutorial1"], vec4(1.0f), halign::left, valign::top);
        scene->append(make_translate(-width / 2.0f + 8, y, 0, t));
        auto best = make_text(font("italic32"), strings()["best_relaxed"], vec4(0.7f, 0.9f, 1, 1), halign::right,
                              valign::top);
        scene->append(make_translate(width / 2.0f - 8, y, 0, best));
        EXPECT_EQ(t->line_count(), std::string(tag) == "fr" ? 3 : 2) << tag;
        ++b;
    }
    const float h = float(blocks * block_h);
    rgba_image img = render_to_image(scene, width, blocks * block_h, vec4(0.1f, 0.1f, 0.15f, 1),
                                     ortho(-width / 2.0f, width / 2.0f, -h / 2, h / 2));
    ASSERT_GT(img.width, 0);
    EXPECT_TRUE(write_png_file(std::string(VT_DATA_DIR) + "/../test-home/localisation_tutorials.png", img));
}

}  // namespace
}  // namespace vt
