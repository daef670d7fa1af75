// The font atlases the build makes: the eight faces of every language, glyph sets
// as the glyph lister gives them, blanks, digits, texture coordinates on whole texels,
// and the same bytes on every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "localisation/glyphs.h"
#include "platform/storage.h"
#include "test_util.h"

namespace vt {
namespace {

std::string atlas_dir() { return std::string(VT_DATA_DIR) + "/fonts"; }

// EXPECT does not stop the test, so a missing file records a failure and still returns a default
// value. The face test therefore asserts is_table before it reads further.
data_value atlas_record(const std::string& tag) {
    auto text = read_file_text(atlas_dir() + "/fonts_" + tag + ".dat");
    EXPECT_TRUE(text) << tag;
    if (!text) return {};
    auto r = parse_data_file(*text);
    EXPECT_TRUE(r.ok()) << tag << ": " << (r.ok() ? "" : r.error->to_string());
    return r.value;
}

// Reads the size from the PNG header without decoding the image. Width and height are big-endian
// numbers at offsets 16 and 20, after the signature and the length and type of the IHDR chunk. A
// missing file leaves the buffer zeroed and gives 0 by 0, which the caller's check on W catches.
std::pair<int, int> png_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {0};
    in.read(reinterpret_cast<char*>(h), 24);
    auto be = [&](int o) { return int(h[o]) << 24 | int(h[o + 1]) << 16 | int(h[o + 2]) << 8 | int(h[o + 3]); };
    return {be(16), be(20)};
}

// The atlas text without the glyph line of `code` in the face that holds it the
// `nth` time (from 1).
std::string without_glyph(std::string text, unsigned code, int nth) {
    const std::string key = "            [" + std::to_string(code) + "] = {";
    std::size_t at = 0;
    for (int i = 0; i < nth; ++i) at = text.find(key, i ? at + 1 : 0);
    if (at == std::string::npos) return text;
    return text.erase(at, text.find('\n', at) + 1 - at);
}

// The order matters: each name is compared with the face at the same position in the record, and
// later checks pick faces by number, such as 3 for regular32, 5 for italic32 and 8 for title32.
const char* const face_names[] = {"bold96", "regular64", "regular32", "digits96",
                                  "italic32", "italic64", "bold32", "title32"};

TEST(FontAtlases, FacesGlyphSetsAndTexels) {
    auto english = load_string_table("en");
    ASSERT_TRUE(english);
    for (const std::string& tag : test::all_tags()) {
        SCOPED_TRACE(tag);
        data_value d = atlas_record(tag);
        ASSERT_TRUE(d.is_table());
        EXPECT_EQ(d["minfilter"].as_string(), "linear");
        EXPECT_EQ(d["magfilter"].as_string(), "linear");
        EXPECT_TRUE(d["is_premult"].as_bool());
        EXPECT_EQ(d["image"].as_string(), "fonts_" + tag + ".png");
        auto [W, H] = png_size(atlas_dir() + "/fonts_" + tag + ".png");
        ASSERT_GT(W, 0);
        EXPECT_EQ(W & (W - 1), 0);
        EXPECT_EQ(H & (H - 1), 0);

        const std::vector<char32_t> set = atlas_glyph_set(*load_string_table(tag), *english);

        const auto& faces = d.table()->numbers;
        ASSERT_EQ(faces.size(), 8u);
        int i = 0;
        for (const auto& [index, face] : faces) {
            const std::string name = face_names[i++];
            SCOPED_TRACE(name);
            EXPECT_TRUE(face["is_font"].as_bool());
            EXPECT_FALSE(face["mono"].as_bool(true));
            EXPECT_EQ(face["face"].as_int(-1), 0);
            const std::string filename = face["filename"].as_string();
            EXPECT_EQ(filename.substr(0, filename.find('.')) + std::to_string(face["size"].as_int()), name);
            const keyed_table* chars = face["chars"].table();
            ASSERT_NE(chars, nullptr);
            std::vector<char32_t> held;
            for (const auto& [code, g] : chars->numbers) {
                held.push_back(char32_t(code));
                // Quads cover whole texels, one texel per pixel.
                double s1 = g["s1"].as_number(), s2 = g["s2"].as_number();
                double t1 = g["t1"].as_number(), t2 = g["t2"].as_number();
                EXPECT_LT(s1, s2);
                EXPECT_LT(t1, t2);
                EXPECT_DOUBLE_EQ(s1 * W, std::round(s1 * W));
                EXPECT_DOUBLE_EQ(t2 * H, std::round(t2 * H));
                EXPECT_DOUBLE_EQ((s2 - s1) * W, double(g["x2"].as_int() - g["x1"].as_int()));
                EXPECT_DOUBLE_EQ((t2 - t1) * H, double(g["y2"].as_int() - g["y1"].as_int()));
                EXPECT_GE(s1, 0);
                EXPECT_LE(s2, 1);
                EXPECT_GE(t1, 0);
                EXPECT_LE(t2, 1);
                if (code == 0x20 || code == 0x0a) {
                    EXPECT_EQ((std::vector<std::int64_t>{g["x1"].as_int(), g["y1"].as_int(), g["x2"].as_int(),
                                                         g["y2"].as_int()}),
                              (std::vector<std::int64_t>{-1, 0, 1, 2}));
                }
            }
            if (name == "digits96") {
                EXPECT_EQ(filename, "digits.otf");
                EXPECT_EQ(held, (std::vector<char32_t>{' ', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
                for (const auto& [code, g] : chars->numbers) EXPECT_EQ(g["advance"].as_int(), 61);
            } else {
                EXPECT_EQ(held, set);
                const char* kind = name.rfind("bold", 0) == 0      ? "bold"
                                   : name.rfind("regular", 0) == 0 ? "regular"
                                   : name.rfind("italic", 0) == 0  ? "italic"
                                                                   : "title";
                std::string file = get_font(tag, kind);
                EXPECT_EQ(filename, std::string(kind) + file.substr(file.rfind('.')));
            }
        }
        // Every atlas holds the blank, also where the table has none (Japanese and
        // Chinese), and the line feed, every table breaking lines somewhere.
        const keyed_table* regular = faces.at(2)["chars"].table();
        EXPECT_EQ(regular->numbers.count(10), 1u);
        EXPECT_EQ(regular->numbers.count(32), 1u);
        EXPECT_GT(regular->numbers.at(32)["advance"].as_int(), 0);
    }
}

TEST(FontAtlases, SharedDesigns) {
    // English's title design advances 20 on every glyph; elsewhere title32 is the italic design.
    for (const char* tag : {"en", "en-GB"}) {
        data_value d = atlas_record(tag);
        for (const auto& [code, g] : d.table()->numbers.at(8)["chars"].table()->numbers)
            EXPECT_EQ(g["advance"].as_int(), 20) << tag << " " << code;
    }
    // Flattens a face to five numbers per glyph, so that two faces can be compared as plain lists.
    // Texture coordinates are left out because two faces of one design may sit at different places
    // in the atlas.
    auto quads = [](const data_value& face) {
        std::vector<std::int64_t> v;
        for (const auto& [code, g] : face["chars"].table()->numbers)
            for (const char* k : {"x1", "y1", "x2", "y2", "advance"}) v.push_back(g[k].as_int());
        return v;
    };
    for (const char* tag : {"de", "el", "ru", "fr"}) {
        data_value d = atlas_record(tag);
        EXPECT_EQ(quads(d.table()->numbers.at(8)), quads(d.table()->numbers.at(5))) << tag;
    }
    for (const char* tag : {"ja", "ko", "zh-Hans", "zh-Hant"}) {
        data_value d = atlas_record(tag);
        const auto& f = d.table()->numbers;
        EXPECT_EQ(quads(f.at(5)), quads(f.at(3))) << tag;  // italic32 = regular32
        EXPECT_EQ(quads(f.at(8)), quads(f.at(3))) << tag;  // title32 = regular32
        EXPECT_EQ(quads(f.at(6)), quads(f.at(2))) << tag;  // italic64 = regular64
    }
    // British English: the English atlas under another image name.
    auto en = read_file_text(atlas_dir() + "/fonts_en.dat");
    auto gb = read_file_text(atlas_dir() + "/fonts_en-GB.dat");
    ASSERT_TRUE(en && gb);
    std::string gb_as_en = *gb;
    // The image name is the one permitted difference, so it is put back to the English name before
    // the records are compared byte for byte. The 15 is the length of fonts_en-GB.png.
    gb_as_en.replace(gb_as_en.find("fonts_en-GB.png"), 15, "fonts_en.png");
    EXPECT_EQ(gb_as_en, *en);
}

// The build's glyph check passes every atlas the build made and stops on an atlas that
// lacks a character the game draws: a blank it composes into a Japanese date, a colon
// of the Continue entry, a digit of a score.
TEST(FontAtlases, GlyphCheck) {
    for (const std::string& tag : test::all_tags()) {
        auto r = test::run(test::tool("check_font_atlas") + " " + tag + " " + test::source_tables() + " " + atlas_dir(),
                           true);
        EXPECT_EQ(r.status, 0) << tag << ": " << r.out;
    }
    const std::string dir = std::string(VT_DATA_DIR) + "/../test-home/glyph-check";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    auto ja = read_file_text(atlas_dir() + "/fonts_ja.dat");
    ASSERT_TRUE(ja);
    struct row {
        unsigned code;
        int nth;  // faces in order: bold96, regular64, regular32, digits96, ...
        const char* says;
    };
    const row rows[] = {
        {0x20, 2, "regular64 lacks U+0020"},
        {0x3a, 1, "bold96 lacks U+003A"},
        {0x37, 4, "digits96 lacks U+0037"},
        {0x28, 5, "italic64 lacks U+0028"},
    };
    for (const row& r : rows) {
        const std::string cut = without_glyph(*ja, r.code, r.nth);
        ASSERT_NE(cut, *ja) << r.says;
        ASSERT_TRUE(write_file_atomic(dir + "/fonts_ja.dat", cut));
        auto out = test::run(test::tool("check_font_atlas") + " ja " + test::source_tables() + " '" + dir + "'", true);
        EXPECT_NE(out.status, 0) << r.says;
        EXPECT_NE(out.out.find(r.says), std::string::npos) << out.out;
        EXPECT_EQ(out.out.find("regular32"), std::string::npos) << out.out;  // only the face that lacks it
    }
    auto none = test::run(test::tool("check_font_atlas") + " ja " + test::source_tables() + " '" + dir + "/none'", true);
    EXPECT_NE(none.status, 0);
    EXPECT_NE(none.out.find("cannot read"), std::string::npos) << none.out;
}

TEST(FontAtlases, SameInputsSameBytes) {
    // The rebuilt files go to a folder of their own, so the atlases they are compared with are not
    // overwritten.
    std::string dir = std::string(VT_DATA_DIR) + "/../test-home/atlas-again";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    auto r = test::run(test::tool("make_font_atlas") + " ko " + test::source_tables() + " '" + dir + "'", true);
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* f : {"/fonts_ko.dat", "/fonts_ko.png"})
        EXPECT_EQ(read_file_text(dir + f), read_file_text(atlas_dir() + f)) << f;
    // A character no installed font draws stops the build rather than ship an empty box.
    auto tofu = test::run(test::tool("make_font_atlas") + " tofu " + test::fixtures() + " '" + dir + "'", true);
    // A nonzero status could come from some other failure, so the message is checked as well, here
    // and for the missing string table below.
    EXPECT_NE(tofu.status, 0);
    EXPECT_NE(tofu.out.find("U+E000 is missing"), std::string::npos) << tofu.out;
    auto missing = test::run(test::tool("make_font_atlas") + " qq " + test::fixtures() + " '" + dir + "'", true);
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.out.find("strings_qq"), std::string::npos) << missing.out;
}

}  // namespace
}  // namespace vt
