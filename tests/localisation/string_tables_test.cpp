// The committed string tables: they read, they hold the master's keys, and their
// texts keep the line breaks and the typography each language needs.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "localisation/glyphs.h"
#include "localisation/string_table.h"
#include "test_util.h"

namespace vt {
namespace {

using test::all_tags;
using test::source_tables;
using test::translations;

const std::vector<std::string> master_keys = {
    "resume", "puzzles", "infinite", "daily", "options", "quit", "score", "best", "best_relaxed", "best_hard",
    "continue", "relaxed", "hard", "new_relaxed_game", "new_hard_game", "confirm", "show_leaderboard", "new",
    "solutions_available", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "sfx", "music", "color_blind_mode", "credits", "unlock_all",
    "fullscreen", "language", "puzzle_tutorial1", "puzzle_tutorial2", "inf_tutorial1", "inf_tutorial2",
    "inf_tutorial3", "inf_tutorial4", "global", "friends", "show_solution", "end_solution", "thanks_for_playing",
    "record_from_previous", "record_new", "record_part_lost", "record_other_copy", "record_cannot_save",
    "record_save_failed", "record_list_separator"};

std::set<std::string> keys_of(const string_table& t) {
    std::set<std::string> k;
    for (const auto& [key, text] : t.texts) k.insert(key);
    return k;
}

// Counts line breaks plus one, so an empty text counts as one line and a trailing break would add
// another.
int lines(const std::string& s) {
    int n = 1;
    for (char c : s) n += c == '\n';
    return n;
}

// A table that can't be read is recorded as a failure, but the caller still gets an empty table
// and runs on, so one missing file may bring further failures after the first.
string_table table(const std::string& tag) {
    auto t = test::table_in(source_tables(), tag);
    EXPECT_TRUE(t.has_value()) << tag;
    return t.value_or(string_table{});
}

TEST(StringTables, EveryTableReadsAndHoldsOnlyTexts) {
    for (const std::string& tag : all_tags()) {
        auto text = read_file_text(source_tables() + "/strings_" + tag + ".dat");
        ASSERT_TRUE(text) << tag;
        auto r = parse_data_file(*text);
        ASSERT_TRUE(r.ok()) << tag << ": " << r.error->to_string();
        ASSERT_TRUE(r.value.is_table()) << tag;
        // Entries may only sit under names; a value stored under a number, as in a plain list,
        // fails here.
        EXPECT_TRUE(r.value.table()->numbers.empty()) << tag;
        for (const auto& [key, value] : r.value.table()->names) EXPECT_TRUE(value.is_string()) << tag << " " << key;
        // Found through the data roots as the game finds it.
        EXPECT_TRUE(load_string_table(tag).has_value()) << tag;
    }
}

TEST(StringTables, KeySets) {
    const std::set<std::string> master(master_keys.begin(), master_keys.end());
    ASSERT_EQ(master.size(), 63u);
    string_table en = table("en");
    EXPECT_EQ(keys_of(en), master);
    for (const auto& [key, text] : en.texts) EXPECT_FALSE(text.empty()) << key;
    for (const std::string& tag : translations()) {
        string_table t = table(tag);
        EXPECT_EQ(keys_of(t), master) << tag;
        for (const auto& [key, text] : t.texts) EXPECT_EQ(text.empty(), key == "new") << tag << " " << key;
    }
    string_table gb = table("en-GB");
    EXPECT_EQ(keys_of(gb), (std::set<std::string>{"color_blind_mode", "puzzle_tutorial1", "inf_tutorial1"}));
    EXPECT_EQ(gb["color_blind_mode"], "Colour-blind mode");
}

TEST(StringTables, EnglishTextsThatScreensCompose) {
    string_table en = table("en");
    const std::map<std::string, std::string> fixed = {
        {"resume", "Resume"}, {"infinite", "Infinite"}, {"best_relaxed", "Best relaxed\nscore"},
        {"best_hard", "Best hard\nscore"}, {"continue", "Continue"}, {"relaxed", "relaxed"}, {"hard", "hard"},
        {"confirm", "Confirm?"}, {"new", "NEW"}, {"Tue", "Tue"}, {"Jan", "Jan"},
        {"color_blind_mode", "Colorblind mode"}, {"end_solution", "Stop"}};
    for (const auto& [key, text] : fixed) EXPECT_EQ(en[key], text) << key;
    // British English changes only the spelling of colour.
    string_table gb = table("en-GB");
    for (const char* key : {"puzzle_tutorial1", "inf_tutorial1"}) {
        EXPECT_NE(en[key].find("color"), std::string::npos) << key;
        std::string british = en[key];
        // The loop ends because "colour" does not contain "color", so each pass removes one match
        // and search can start from the beginning again.
        for (std::size_t p; (p = british.find("color")) != std::string::npos;) british.replace(p, 5, "colour");
        EXPECT_EQ(gb[key], british) << key;
    }
}

TEST(StringTables, LineBreaksPerLanguage) {
    auto two_lines_in = [](std::initializer_list<const char*> tags, const std::string& tag) {
        for (const char* t : tags)
            if (tag == t) return 2;
        return 1;
    };
    std::map<std::string, int> english = {{"best_relaxed", 2}, {"best_hard", 2}, {"puzzle_tutorial1", 2},
                                          {"inf_tutorial1", 2}, {"inf_tutorial2", 2}, {"inf_tutorial4", 2}};
    // The notices about the saved game: what happened, then what it means.
    const char* const notices[] = {"record_from_previous", "record_new", "record_part_lost", "record_other_copy",
                                   "record_cannot_save"};
    for (const char* key : notices) english[key] = 2;
    string_table en = table("en");
    for (const std::string& key : master_keys) EXPECT_EQ(lines(en[key]), english.count(key) ? 2 : 1) << key;

    for (const std::string& tag : translations()) {
        string_table t = table(tag);
        std::map<std::string, int> want;
        want["best_relaxed"] = want["best_hard"] = two_lines_in({"nl", "fr", "it", "el", "ru"}, tag);
        if (tag == "ja") want["best_relaxed"] = 2;  // the relaxed label alone would be shrunk on one line
        want["puzzle_tutorial1"] = want["inf_tutorial2"] = want["inf_tutorial4"] = 2;
        want["puzzle_tutorial2"] = two_lines_in({"fr", "es", "pt-BR", "ru"}, tag);
        want["inf_tutorial1"] = tag == "fr" ? 3 : 2;
        for (const char* key : notices) want[key] = 2;
        for (const std::string& key : master_keys) {
            int expected = want.count(key) ? want[key] : 1;
            EXPECT_EQ(lines(t[key]), expected) << tag << " " << key << ": " << t[key];
        }
        // No line of a text starts or ends with a blank, and no line is empty.
        for (const auto& [key, text] : t.texts) {
            if (text.empty()) continue;
            std::size_t start = 0;
            for (;;) {
                std::size_t end = text.find('\n', start);
                std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
                EXPECT_FALSE(line.empty()) << tag << " " << key;
                if (!line.empty()) {
                    EXPECT_NE(line.front(), ' ') << tag << " " << key;
                    EXPECT_NE(line.back(), ' ') << tag << " " << key;
                }
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
    }
}

TEST(StringTables, Typography) {
    const char nbsp[] = "\xc2\xa0";
    // French: a no-break space before the closing ? and !, written as the bytes 194 160.
    string_table fr = table("fr");
    // Three bytes are compared because the no-break space takes two in UTF-8 and the question mark
    // one.
    EXPECT_EQ(fr["confirm"].substr(fr["confirm"].size() - 3), std::string(nbsp) + "?");
    const std::string& thanks = fr["thanks_for_playing"];
    EXPECT_EQ(thanks.substr(thanks.size() - 3), std::string(nbsp) + "!");
    EXPECT_NE(thanks.find("Vantreller"), std::string::npos);
    auto fr_text = read_file_text(source_tables() + "/strings_fr.dat");
    ASSERT_TRUE(fr_text);
    // This looks at the raw file text, since parsing turns the escape into the two bytes and hides
    // how it was written. The doubled backslashes stand for single ones in the file.
    EXPECT_NE(fr_text->find("\\194\\160?"), std::string::npos);
    EXPECT_EQ(fr_text->find(nbsp), std::string::npos) << "the no-break space stands as an escape";
    // Every other table writes its characters as plain UTF-8, with no no-break space.
    for (const std::string& tag : all_tags()) {
        if (tag == "fr") continue;
        // Looping over the member of a temporary table works because the range binding keeps the
        // whole table alive; a function returning a reference into it would not do that.
        for (const auto& [key, text] : table(tag).texts) EXPECT_EQ(text.find(nbsp), std::string::npos) << tag;
    }
    // Japanese and Chinese texts hold no blank; their punctuation is full width.
    for (const char* tag : {"ja", "zh-Hans", "zh-Hant"}) {
        string_table t = table(tag);
        for (const auto& [key, text] : t.texts) {
            // These three searches are for the ASCII characters only; full-width forms have other
            // bytes and pass.
            EXPECT_EQ(text.find(' '), std::string::npos) << tag << " " << key;
            EXPECT_EQ(text.find('!'), std::string::npos) << tag << " " << key;
            EXPECT_EQ(text.find('?'), std::string::npos) << tag << " " << key;
        }
        EXPECT_NE(t["confirm"].find("\xef\xbc\x9f"), std::string::npos) << tag;  // U+FF1F
    }
    // Greek asks with the semicolon; Spanish opens its questions and exclamations.
    EXPECT_EQ(table("el")["confirm"].back(), ';');
    // A reverse search limited to position 0 tests for a prefix: it gives 0 on a match at the
    // start and npos otherwise.
    EXPECT_EQ(table("es")["confirm"].rfind("\xc2\xbf", 0), 0u);
    EXPECT_EQ(table("es")["thanks_for_playing"].rfind("\xc2\xa1", 0), 0u);
    // Japanese and Korean month names carry the month's number.
    for (const char* tag : {"ja", "ko"}) {
        string_table t = table(tag);
        // Only the leading digit is compared here, so a text starting with 10 would pass as well.
        EXPECT_EQ(t["Jan"].rfind("1", 0), 0u) << tag;
        EXPECT_EQ(t["Dec"].rfind("12", 0), 0u) << tag;
    }
}

TEST(StringTables, ScriptsMatchTheirLanguage) {
    // Every letter beyond ASCII lies in the script block of its language.
    struct range {
        const char* tag;
        char32_t lo, hi;
    };
    // The ranges include both ends. The Greek range leaves out the extended Greek block at U+1F00,
    // so a letter with an old-style accent from there fails.
    const std::vector<range> scripts = {{"el", 0x370, 0x3ff}, {"ru", 0x400, 0x4ff}, {"ko", 0xac00, 0xd7a3}};
    for (const range& r : scripts) {
        int in_script = 0;
        for (const auto& [key, text] : table(r.tag).texts)
            for (char32_t c : decode_utf8(text)) {
                // Spaces, ASCII punctuation and Latin letters are allowed in any of these tables.
                if (c < 0x80) continue;
                EXPECT_TRUE(c >= r.lo && c <= r.hi) << r.tag << " " << key << " U+" << std::hex << unsigned(c);
                ++in_script;
            }
        // Without a minimum, a table left in English would pass, as its ASCII characters are
        // skipped above.
        EXPECT_GT(in_script, 200) << r.tag;
    }
    // Japanese uses kana; Chinese does not.
    auto has_kana = [](const string_table& t) {
        // The range U+3040 to U+30FF covers the hiragana and katakana blocks; one such character
        // is enough.
        for (const auto& [key, text] : t.texts)
            for (char32_t c : decode_utf8(text))
                if (c >= 0x3040 && c <= 0x30ff) return true;
        return false;
    };
    EXPECT_TRUE(has_kana(table("ja")));
    EXPECT_FALSE(has_kana(table("zh-Hans")));
    EXPECT_FALSE(has_kana(table("zh-Hant")));
    // The two Chinese scripts differ where they should.
    EXPECT_NE(table("zh-Hans")["music"], table("zh-Hant")["music"]);
}

TEST(StringTables, MergedOverEnglish) {
    string_table de = load_merged_strings("de");
    EXPECT_EQ(de.size(), 63u);
    EXPECT_EQ(de["new"], "");
    EXPECT_EQ(de["resume"], table("de")["resume"]);
    string_table gb = load_merged_strings("en-GB");
    EXPECT_EQ(gb.size(), 63u);
    EXPECT_EQ(gb["color_blind_mode"], "Colour-blind mode");
    EXPECT_EQ(gb["new"], "NEW");
    EXPECT_EQ(gb["resume"], "Resume");
    // A tag without a table, or one that is no valid name, shows English.
    for (const char* tag : {"sv-SE", "../en", ""}) {
        string_table t = load_merged_strings(tag);
        EXPECT_EQ(t.size(), 63u) << tag;
        EXPECT_EQ(t["resume"], "Resume") << tag;
    }
}

}  // namespace
}  // namespace vt
