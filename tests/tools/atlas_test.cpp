// The interface art and the atlas packer: every rendered source image has the size
// and visible rectangle the screens are laid out for, the packed atlases describe
// them faithfully, and pack_atlas handles its inputs and errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data_file.h"
#include "platform/png.h"

namespace fs = std::filesystem;

namespace {

// Half-open: x2 and y2 lie one past the last pixel, so x2 - x1 is the width. Whether y counts up
// or down depends on the use: up for trimmed rectangles, down from the top row for places in an
// atlas.
struct rect {
    int x1, y1, x2, y2;
};
bool operator==(const rect& a, const rect& b) { return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2; }
// Lets a failed comparison print both rectangles as coordinates.
std::ostream& operator<<(std::ostream& o, const rect& r) {
    return o << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
}

// What one source image must look like: its key (the file name without folder and extension), its
// full size and the box of its visible pixels.
struct art {
    const char* key;
    int width, height;
    rect trimmed;  // y counted upward from the image's bottom edge
};

// The interface atlas must hold exactly as many entries as this table, so a sprite added there
// needs a row here. For example, hand is 128 x 256 with a visible part of 84 x 102 pixels whose
// lower edge is 36 above the bottom.
const art sprite_art[] = {
    {"ostrel_logo", 608, 143, {3, 3, 605, 140}},       {"hand", 128, 256, {34, 36, 118, 138}},
    {"match_rect", 454, 456, {21, 22, 426, 432}},      {"menu_shadow_corner", 41, 41, {0, 0, 41, 41}},
    {"menu_shadow_edge", 41, 41, {0, 0, 41, 41}},      {"slash", 56, 56, {9, 5, 48, 53}},
    {"title", 973, 164, {63, 33, 910, 137}},           {"ui_back", 32, 57, {1, 3, 31, 54}},
    {"ui_menu", 128, 101, {32, 25, 96, 76}},           {"ui_new_daily", 92, 93, {5, 5, 87, 88}},
    {"ui_play", 50, 50, {3, 0, 47, 50}},               {"ui_reset", 128, 128, {35, 25, 102, 106}},
    {"ui_stop", 50, 50, {4, 4, 46, 46}},               {"ui_tick", 100, 100, {31, 31, 90, 81}},
    {"ui_tickbox", 64, 65, {3, 3, 61, 62}},            {"ui_undo", 128, 104, {28, 22, 100, 82}},
    {"locked", 256, 256, {65, 35, 190, 231}},          {"ui_adventure_mode", 186, 116, {14, 14, 184, 112}},
    {"ui_daily_mode", 186, 116, {15, 13, 163, 107}},   {"ui_exit", 72, 80, {10, 15, 50, 57}},
    {"ui_hl", 528, 30, {12, 10, 516, 22}},             {"ui_inf_mode", 186, 116, {14, 13, 170, 106}},
    {"ui_up_arrow", 128, 128, {18, 17, 109, 110}},
};

// The order counts: the language atlas must list its tiles in this order, right after back.png.
const char* const lang_tags[] = {"en", "en-GB", "de", "nl",      "fr",      "es", "pt-PT", "pt-BR",
                                 "it", "el",    "ru", "zh-Hans", "zh-Hant", "ja", "ko"};

std::string data_dir() { return VT_DATA_DIR; }

// An unreadable file is recorded as a failure without ending the test; the caller goes on with a
// default image.
vt::rgba_image read_png(const std::string& path) {
    auto img = vt::png_read_file(path);
    if (!img) ADD_FAILURE() << "cannot read " << path;
    return img ? *img : vt::rgba_image();
}

// Bounding box of the pixels with alpha > 0, y counted upward.
rect visible_rect(const vt::rgba_image& im) {
    // The bounds start inside out, so the first visible pixel sets all four; x2 still at -1
    // afterwards means that none was found.
    int x1 = im.width, top = im.height, x2 = -1, bottom = -1;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            if (im.at(x, y)[3] != 0) {
                x1 = std::min(x1, x), x2 = std::max(x2, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (x2 < 0) return {0, 0, 0, 0};
    // Turns rows counted from the top into y counted upward, with exclusive upper ends. In an
    // image 10 high with visible rows 1 to 3, y runs from 10 - 1 - 3 = 6 to 10 - 1 = 9.
    return {x1, im.height - 1 - bottom, x2 + 1, im.height - top};
}

// A parse error is recorded with its position text, and the result's value is returned all the
// same, so later checks may fail as well.
vt::data_value read_description(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    auto r = vt::parse_data_file(ss.str());
    EXPECT_TRUE(r.ok()) << path << ": " << (r.error ? r.error->to_string() : "");
    return r.value;
}

// The description's entries 1..n.
std::vector<vt::data_value> entries(const vt::data_value& d) {
    std::vector<vt::data_value> out;
    // Stops at the first missing index, so entries after a gap in the numbering would not be seen;
    // the callers' size checks rely on this count.
    for (double i = 1; !d.get(i).is_nil(); ++i) out.push_back(d.get(i));
    return out;
}

std::string key_of(const std::string& filename) { return fs::path(filename).stem().string(); }

// Checks an atlas description against its image and its sources: every entry's
// texture rectangle lies inside the atlas, no two overlap, and the atlas holds the
// source's kept rectangle with premultiplied colours.
void check_atlas(const std::string& dat, const std::string& png, int aw, int ah) {
    vt::data_value d = read_description(dat);
    EXPECT_EQ(d.get("minfilter").as_string(), "linear");
    EXPECT_EQ(d.get("magfilter").as_string(), "linear");
    EXPECT_TRUE(d.get("is_premult").as_bool(false));
    EXPECT_EQ(d.get("image").as_string(), fs::path(png).filename().string());
    vt::rgba_image atlas = read_png(png);
    // A failed ASSERT leaves check_atlas only; the calling test carries on after it.
    ASSERT_EQ(atlas.width, aw);
    ASSERT_EQ(atlas.height, ah);
    std::vector<rect> placed;
    for (const auto& e : entries(d)) {
        std::string filename = e.get("filename").as_string();
        // Names the entry in each failure below, as the checks themselves show only numbers.
        SCOPED_TRACE(filename);
        int x1 = int(e.get("x1").as_int()), y1 = int(e.get("y1").as_int());
        int x2 = int(e.get("x2").as_int()), y2 = int(e.get("y2").as_int());
        double s1 = e.get("s1").as_number(), s2 = e.get("s2").as_number();
        // Texture t counts upward from the bottom of the atlas, so the top row of the rectangle
        // comes from t2: with t2 = 0.75 in an atlas 1024 high it is row 256. Adding 0.5 before the
        // cast rounds to the nearest pixel instead of cutting off a tiny floating-point shortfall.
        double t1 = e.get("t1").as_number(), t2 = e.get("t2").as_number();
        // The strict comparisons also rule out empty rectangles, so a source without a visible
        // pixel would fail here.
        ASSERT_TRUE(0 <= s1 && s1 < s2 && s2 <= 1 && 0 <= t1 && t1 < t2 && t2 <= 1);
        // Pixel columns and rows (top first) of the rectangle in the atlas.
        int ax = int(s1 * aw + 0.5), ay = int((1 - t2) * ah + 0.5);
        // The atlas must give the sprite as many pixels as its kept rectangle has, in both
        // directions; the pixel comparison below relies on this one-to-one scale.
        ASSERT_DOUBLE_EQ((s2 - s1) * aw, x2 - x1);
        ASSERT_DOUBLE_EQ((t2 - t1) * ah, y2 - y1);
        rect r{ax, ay, ax + (x2 - x1), ay + (y2 - y1)};
        // Two rectangles are apart if one ends before the other begins on either axis. Comparing
        // each new one with those placed before it covers every pair once.
        for (const rect& o : placed)
            EXPECT_TRUE(r.x2 <= o.x1 || o.x2 <= r.x1 || r.y2 <= o.y1 || o.y2 <= r.y1) << r << " overlaps " << o;
        placed.push_back(r);

        // The description's file names are relative to the data folder, so they lead straight back
        // to the sources.
        vt::rgba_image src = read_png(data_dir() + "/" + filename);
        ASSERT_EQ(src.width, e.get("width").as_int());
        ASSERT_EQ(src.height, e.get("height").as_int());
        // Differences are counted and reported once per sprite; an expectation for each channel
        // could flood the output with thousands of lines.
        int bad = 0;
        for (int y = 0; y < y2 - y1; ++y)
            for (int x = 0; x < x2 - x1; ++x) {
                // y2 is the upper edge counted from the bottom, so the first kept row from the top
                // is height - y2: for hand, 256 - 138 = 118.
                const std::uint8_t* p = src.at(x1 + x, src.height - y2 + y);
                const std::uint8_t* q = atlas.at(ax + x, ay + y);
                // The packer must round to nearest in the same way: a colour of 3 at alpha 128
                // gives (384 + 127) / 255 = 2, where plain division would give 1. Alpha itself is
                // stored unchanged.
                for (int k = 0; k < 3; ++k)
                    if (q[k] != (unsigned(p[k]) * p[3] + 127) / 255) ++bad;
                if (q[3] != p[3]) ++bad;
            }
        EXPECT_EQ(bad, 0) << "atlas pixels differ from the premultiplied source";
    }
}

// Runs the packer through the shell and returns its exit code, or -1 if it did not exit normally.
// Error output is joined to standard output so that tests can search the messages. The arguments
// are not quoted here: the shell splits them at spaces.
int run(const std::string& args, std::string* output = nullptr) {
    std::string cmd = std::string(VT_PACK_ATLAS) + " " + args + " 2>&1";
    std::FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // Closed only after reading to the end, so the packer can write all its output before its
    // status is collected.
    int rc = pclose(p);
    if (output) *output = out;
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace

TEST(InterfaceArt, SpriteSourcesHaveTheirSizeAndVisibleRectangle) {
    for (const art& a : sprite_art) {
        SCOPED_TRACE(a.key);
        vt::rgba_image im = read_png(data_dir() + "/images/" + a.key + ".png");
        EXPECT_EQ(im.width, a.width);
        EXPECT_EQ(im.height, a.height);
        // The same table is compared with the packed description further down, so source, table
        // and atlas have to agree.
        EXPECT_EQ(visible_rect(im), a.trimmed);
    }
}

TEST(InterfaceArt, LanguageTilesAndBackTile) {
    for (const char* tag : lang_tags) {
        SCOPED_TRACE(tag);
        vt::rgba_image im = read_png(data_dir() + "/lang_images/" + tag + ".png");
        EXPECT_EQ(im.width, 166);
        EXPECT_EQ(im.height, 166);
        // The parentheses around the rectangle are needed: the preprocessor would take the commas
        // inside the braces as separate macro arguments.
        EXPECT_EQ(visible_rect(im), (rect{5, 4, 161, 162}));
    }
    vt::rgba_image back = read_png(data_dir() + "/lang_images/back.png");
    EXPECT_EQ(visible_rect(back), (rect{0, 0, 166, 166}));
    // The completion overlay is stretched over a whole cell, so it must keep its whole box.
    vt::rgba_image complete = read_png(data_dir() + "/images/complete.png");
    EXPECT_EQ(visible_rect(complete), (rect{0, 0, 166, 166}));
}

TEST(InterfaceArt, InterfaceAtlasDescribesEverySprite) {
    const std::string dat = data_dir() + "/images/sprites.dat";
    check_atlas(dat, data_dir() + "/images/sprites.png", 1024, 1024);
    vt::data_value d = read_description(dat);
    auto es = entries(d);
    // Equal counts, together with finding every key below, leave no room for an extra or repeated
    // entry.
    ASSERT_EQ(es.size(), std::size(sprite_art));
    for (const art& a : sprite_art) {
        SCOPED_TRACE(a.key);
        // Points into es, which must stay alive and unchanged while the entry is used. Entries are
        // looked up by key, so their order in this atlas is free.
        const vt::data_value* found = nullptr;
        for (const auto& e : es)
            if (key_of(e.get("filename").as_string()) == a.key) found = &e;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->get("filename").as_string(), std::string("images/") + a.key + ".png");
        EXPECT_EQ(found->get("width").as_int(), a.width);
        EXPECT_EQ(found->get("height").as_int(), a.height);
        rect r{int(found->get("x1").as_int()), int(found->get("y1").as_int()), int(found->get("x2").as_int()),
               int(found->get("y2").as_int())};
        EXPECT_EQ(r, a.trimmed);
    }
}

TEST(InterfaceArt, LanguageAtlasHoldsBackThenEveryTag) {
    const std::string dat = data_dir() + "/lang_images/lang_sprites.dat";
    check_atlas(dat, data_dir() + "/lang_images/lang_sprites.png", 1024, 512);
    auto es = entries(read_description(dat));
    // back.png and the 15 language tags.
    ASSERT_EQ(es.size(), 16u);
    EXPECT_EQ(es[0].get("filename").as_string(), "lang_images/back.png");
    for (std::size_t i = 0; i < std::size(lang_tags); ++i) {
        EXPECT_EQ(es[i + 1].get("filename").as_string(), std::string("lang_images/") + lang_tags[i] + ".png");
        // The visible box that the tile test above demands of each source, here as the packer
        // recorded it.
        EXPECT_EQ(es[i + 1].get("x1").as_int(), 5);
        EXPECT_EQ(es[i + 1].get("y1").as_int(), 4);
        EXPECT_EQ(es[i + 1].get("x2").as_int(), 161);
        EXPECT_EQ(es[i + 1].get("y2").as_int(), 162);
    }
}

TEST(InterfaceArt, ThumbnailAtlasHoldsTheOverlayAndEveryPictureUntrimmed) {
    const std::string dat = data_dir() + "/images/thumbnails.dat";
    vt::data_value d = read_description(dat);
    vt::rgba_image atlas = read_png(data_dir() + "/images/thumbnails.png");
    // No fixed side is expected, only a square. The image's own size is then passed on, because
    // check_atlas needs it to turn texture coordinates into pixels.
    ASSERT_EQ(atlas.width, atlas.height);
    check_atlas(dat, data_dir() + "/images/thumbnails.png", atlas.width, atlas.height);
    bool has_complete = false;
    for (const auto& e : entries(d)) {
        // Apart from the overlay, every name must start with level_thumbs/; rfind from position 0
        // can match only at the very beginning.
        std::string f = e.get("filename").as_string();
        if (f == "images/complete.png") has_complete = true;
        else EXPECT_EQ(f.rfind("level_thumbs/", 0), 0u) << f;
        // The kept rectangle must be the full image, transparent margins included.
        EXPECT_EQ(e.get("x1").as_int(), 0) << f;
        EXPECT_EQ(e.get("y1").as_int(), 0) << f;
        EXPECT_EQ(e.get("x2").as_int(), e.get("width").as_int()) << f;
        EXPECT_EQ(e.get("y2").as_int(), e.get("height").as_int()) << f;
    }
    EXPECT_TRUE(has_complete);
}

// Gives each test a scratch folder, with sources under in and the atlas files beside it, so that
// packing the whole in folder cannot pick up an atlas written earlier.
class PackAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("pack_atlas_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir / "in");
    }
    void TearDown() override { fs::remove_all(dir); }
    // A w × h image, transparent but for an opaque block over columns x1..x2-1 and rows y1..y2-1 (top first).
    std::string image(const std::string& name, int w, int h, int x1, int y1, int x2, int y2,
                      std::uint8_t alpha = 255) {
        vt::rgba_image im(w, h);
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                std::uint8_t* p = im.at(x, y);
                // Blue changes with the position, so a block copied one pixel off is noticed: (3,
                // 1) holds 22 and (4, 1) holds 29.
                p[0] = 200, p[1] = 100, p[2] = std::uint8_t(x * 7 + y), p[3] = alpha;
            }
        std::string path = (dir / "in" / name).string();
        EXPECT_TRUE(vt::png_write_file(path, im));
        return path;
    }
    std::string out(const char* ext) const { return (dir / (std::string("atlas.") + ext)).string(); }
    std::string outputs() const { return "--image " + out("png") + " --data " + out("dat"); }
    fs::path dir;
};

TEST_F(PackAtlas, TrimsCountingYUpAndKeepsUntrimmedSourcesWhole) {
    std::string a = image("a.png", 20, 10, 3, 1, 9, 4);   // rows 1..3 of 10 from the top
    std::string b = image("b.png", 8, 8, 2, 2, 4, 4, 1);  // faint pixels still count
    std::string c = image("c.png", 12, 12, 5, 5, 6, 6);
    std::string msg;
    // The option --no-trim acts from its place onward: a and b before it are trimmed, c after it
    // stays whole. Entries keep the order of the command line.
    ASSERT_EQ(run(outputs() + " --size 64x32 --prefix pics/ " + a + " " + b + " --no-trim " + c, &msg), 0) << msg;
    auto es = entries(read_description(out("dat")));
    ASSERT_EQ(es.size(), 3u);
    EXPECT_EQ(es[0].get("filename").as_string(), "pics/a.png");
    EXPECT_EQ((rect{int(es[0]["x1"].as_int()), int(es[0]["y1"].as_int()), int(es[0]["x2"].as_int()),
                    int(es[0]["y2"].as_int())}),
              (rect{3, 6, 9, 9}));
    // Rows 2 and 3 of 8 from the top become y 4 to 6; alpha 1 is enough to count as visible.
    EXPECT_EQ((rect{int(es[1]["x1"].as_int()), int(es[1]["y1"].as_int()), int(es[1]["x2"].as_int()),
                    int(es[1]["y2"].as_int())}),
              (rect{2, 4, 4, 6}));
    EXPECT_EQ((rect{int(es[2]["x1"].as_int()), int(es[2]["y1"].as_int()), int(es[2]["x2"].as_int()),
                    int(es[2]["y2"].as_int())}),
              (rect{0, 0, 12, 12}));
    vt::data_value d = read_description(out("dat"));
    EXPECT_FALSE(d.get("is_premult").as_bool(true));  // stored as given without --premultiply
    vt::rgba_image atlas = read_png(out("png"));
    EXPECT_EQ(atlas.width, 64);
    EXPECT_EQ(atlas.height, 32);
    // The texture rectangle of a holds a's kept pixels, unchanged.
    int ax = int(es[0]["s1"].as_number() * 64 + 0.5), ay = int((1 - es[0]["t2"].as_number()) * 32 + 0.5);
    auto src = read_png(a);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 4; ++k) ASSERT_EQ(atlas.at(ax + x, ay + y)[k], src.at(3 + x, 1 + y)[k]);
    // Its one-pixel ring repeats the edge; beyond that, transparency.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(atlas.at(ax - 1, ay - 1)[k], src.at(3, 1)[k]);
    // For its 100-pixel pictures the next test expects 104-pixel cells, which fits two pixels of
    // padding on each side: the repeated edge and this clear one.
    EXPECT_EQ(atlas.at(ax - 2, ay)[3], 0);
}

TEST_F(PackAtlas, SquareModeGrowsToAPowerOfTwoAndDirectoriesMayBeMissing) {
    // Five cells of 104 pixels: a square of 256 takes only 2 * 2 = 4, so the side must double to
    // 512. There four fit in a row (416 pixels) and the fifth starts a second one.
    for (int i = 0; i < 5; ++i) image("t" + std::to_string(i) + ".png", 100, 100, 0, 0, 100, 100);
    std::string msg;
    // The second folder does not exist, yet the run must succeed with the pictures of the first.
    ASSERT_EQ(run(outputs() + " --square --no-trim --prefix level_thumbs/ --dir " + (dir / "in").string() +
                      " --dir " + (dir / "absent").string(),
                  &msg),
              0)
        << msg;
    auto es = entries(read_description(out("dat")));
    ASSERT_EQ(es.size(), 5u);
    EXPECT_EQ(es[0].get("filename").as_string(), "level_thumbs/t0.png");
    EXPECT_EQ(es[4].get("filename").as_string(), "level_thumbs/t4.png");
    EXPECT_EQ(read_png(out("png")).width, 512);  // 104-pixel cells: 4 in a row of 512, not 256
}

TEST_F(PackAtlas, ReportsBadInputClearly) {
    std::string big = image("big.png", 100, 100, 0, 0, 100, 100);
    // Holds a second file named big.png, since the key leaves out the folder; the last case needs
    // two sources that differ in path but share a key.
    std::string other = (dir / "other").string();
    fs::create_directories(other);
    std::string same = image("big2.png", 10, 10, 0, 0, 10, 10);
    fs::copy_file(same, other + "/big.png");
    // Arguments that must make the packer fail, with a piece of the message that it must print.
    struct bad_case {
        std::string args, says;
    } cases[] = {
        {outputs() + " --size 64x64 " + big, "do not fit into 64x64"},
        {outputs() + " " + (dir / "in" / "nothing.png").string(), "cannot read PNG"},
        {outputs() + " --size 12 " + big, "bad --size"},
        {outputs() + " --filter cubic " + big, "bad --filter"},
        {outputs() + " --frobnicate " + big, "unknown option"},
        {outputs(), "no source images"},
        {outputs() + " " + big + " " + other + "/big.png", "share the key \"big\""},
    };
    for (const auto& c : cases) {
        std::string msg;
        EXPECT_NE(run(c.args, &msg), 0) << c.args;
        // The exit code alone would let a crash pass as a refusal, as run returns -1 for it; the
        // message shows that the right check stopped the packer.
        EXPECT_NE(msg.find(c.says), std::string::npos) << c.args << "\n" << msg;
    }
    // None of the refused runs may leave a description behind. This has to stand before the
    // successful run below, which writes that file.
    EXPECT_FALSE(fs::exists(out("dat")));
    // A fully transparent source is kept with an empty rectangle and a warning.
    std::string empty = image("empty.png", 16, 16, 0, 0, 0, 0);
    std::string msg;
    ASSERT_EQ(run(outputs() + " " + empty, &msg), 0) << msg;
    EXPECT_NE(msg.find("no visible pixel"), std::string::npos);
    auto es = entries(read_description(out("dat")));
    ASSERT_EQ(es.size(), 1u);
    // Only the extent is checked, so the position given to an empty rectangle is left open.
    EXPECT_EQ(es[0]["x2"].as_int() - es[0]["x1"].as_int(), 0);
    EXPECT_EQ(es[0]["y2"].as_int() - es[0]["y1"].as_int(), 0);
}
