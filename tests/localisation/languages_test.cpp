// The language list and the mapping of system locales onto it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "localisation/languages.h"

namespace vt {
namespace {

// Checks the supported language list, the mapping from system locale names to language tags, and
// the choice of a tag from the environment. The first two tests call functions with fixed inputs.
// The environment tests go through the PlatformLanguage fixture, which clears the locale variables
// before a test and puts them back afterwards, so neither the machine's own settings nor an
// earlier test can change the result.
TEST(Languages, ListAndJoinedForms) {
    const auto& l = get_supported_languages();
    ASSERT_EQ(l.size(), 15u);
    // Comparing addresses shows that repeated calls hand out the same list object, not a fresh
    // copy.
    EXPECT_EQ(&l, &get_supported_languages());
    EXPECT_EQ(get_supported_languages_conf_str(), "en,en-GB,de,nl,fr,es,pt-PT,pt-BR,it,el,ru,zh-Hans,zh-Hant,ja,ko");
    EXPECT_EQ(get_supported_languages_space_str(), "en en-GB de nl fr es pt-PT pt-BR it el ru zh-Hans zh-Hant ja ko");
    EXPECT_TRUE(is_supported_language("zh-Hant"));
    // Tags match by exact case here, although the locale mapping below accepts "EN_gb" and yields
    // "en-GB".
    EXPECT_FALSE(is_supported_language("zh-hant"));
}

TEST(Languages, LocaleMapping) {
    struct row {
        const char *locale, *tag;
    };
    const row rows[] = {
        {"de_DE.UTF-8", "de"}, {"de-AT", "de"}, {"de", "de"}, {"nl_BE", "nl"}, {"fr_CA.utf8", "fr"},
        {"es_MX", "es"}, {"it_IT@euro", "it"}, {"el_GR", "el"}, {"ru_RU.KOI8-R", "ru"}, {"ja_JP.eucJP", "ja"},
        {"ko_KR", "ko"}, {"en_US.UTF-8", "en"}, {"en", "en"}, {"en_CA", "en"}, {"en_GB.UTF-8", "en-GB"},
        {"en-UK", "en-GB"}, {"en_IE", "en-GB"}, {"en_AU", "en-GB"}, {"en_NZ", "en-GB"}, {"zh_CN.GB18030", "zh-Hans"},
        {"zh-CN", "zh-Hans"}, {"zh_SG", "zh-Hans"}, {"zh", "zh-Hans"}, {"zh-Hans", "zh-Hans"},
        {"zh-Hans-HK", "zh-Hans"}, {"zh_TW", "zh-Hant"}, {"zh-HK", "zh-Hant"}, {"zh_MO", "zh-Hant"},
        {"zh-Hant", "zh-Hant"}, {"zh-Hant-TW", "zh-Hant"}, {"pt_BR.UTF-8", "pt-BR"}, {"pt-BR", "pt-BR"},
        {"pt_PT", "pt-PT"}, {"pt", "pt-PT"}, {"pt_AO", "pt-PT"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"},
        {"C.UTF-8", "en"}, {"sv_SE.UTF-8", "sv-SE"}, {"sr_RS@latin", "sr-RS"}, {"fil_PH", "fil-PH"},
        {"EN_gb", "en-GB"}, {"1234", "en"}, {"_", "en"},
    };
    // The locale is quoted in the failure message so that the empty row stays visible.
    for (const row& r : rows) EXPECT_EQ(language_tag_from_locale(r.locale), r.tag) << "\"" << r.locale << "\"";
}

class PlatformLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : vars) {
            const char* old = std::getenv(v);
            // The value is copied into a string because the pointer from getenv may no longer be
            // valid after the unsetenv below; nullopt keeps "was unset" apart from "was empty".
            saved.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    static constexpr const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(PlatformLanguage, FirstSetVariableWins) {
    EXPECT_EQ(platform_language_tag(), "en");
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(platform_language_tag(), "fr");
    setenv("LC_MESSAGES", "pt_BR", 1);
    EXPECT_EQ(platform_language_tag(), "pt-BR");
    setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(platform_language_tag(), "pt-BR");
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(platform_language_tag(), "ja");
    // Of a colon-separated list the first entry decides here: zh_TW gives zh-Hant, although LC_ALL
    // still says Japanese.
    setenv("LANGUAGE", "zh_TW:zh_CN:en", 1);
    EXPECT_EQ(platform_language_tag(), "zh-Hant");
}

}  // namespace
}  // namespace vt
