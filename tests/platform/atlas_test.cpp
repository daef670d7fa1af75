#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/atlas.h"
#include "platform/data_file.h"
#include "platform/image.h"

using namespace vt;

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
// function that returns one.
static data_value parse(const char* text) {
    auto r = parse_data_file(text);
    EXPECT_TRUE(r.ok());
    return r.value;
}

TEST(Atlas, SpriteKeysDropFolderAndExtension) {
    EXPECT_EQ(sprite_key("lang_images/en-GB.png"), "en-GB");
    EXPECT_EQ(sprite_key("tiles/tile4.png"), "tile4");
    EXPECT_EQ(sprite_key("plain"), "plain");
}

TEST(Atlas, ParsesSpritesAndFaces) {
    // Named settings and unnamed entries share one table; is_font tells a face from a sprite.
    data_value d = parse(R"({
        minfilter = "nearest", magfilter = "linear", is_premult = true,
        { filename = "tiles/tile1.png", x1 = 0, y1 = 0, x2 = 99, y2 = 200,
          s1 = 0.0025, t1 = 0, s2 = 0.2475, t2 = 0.25, width = 99, height = 200 },
        { is_font = true, size = 96, mono = false, filename = "bold.ttf", face = 0,
          chars = { [32] = { x1 = -1, y1 = 0, x2 = 1, y2 = 2, s1 = 0.5, t1 = 0.5, s2 = 0.502, t2 = 0.502, advance = 22 },
                    [65] = { x1 = 1, y1 = 0, x2 = 60, y2 = 70, s1 = 0, t1 = 0, s2 = 0.1, t2 = 0.1, advance = 62 },
                    [103] = { x1 = 1, y1 = -20, x2 = 50, y2 = 50, s1 = 0, t1 = 0, s2 = 0.1, t2 = 0.1, advance = 52 } } },
    })");
    std::string err;
    auto a = parse_atlas(d, &err);
    ASSERT_TRUE(a) << err;
    EXPECT_EQ(a->min_filter, tex_filter::nearest);
    EXPECT_EQ(a->mag_filter, tex_filter::linear);
    const sprite_record& t = a->sprites["tile1"];
    EXPECT_FLOAT_EQ(t.s2, 0.2475f);
    EXPECT_FLOAT_EQ(t.height, 200);
    // Looking up an unknown sprite throws instead of inserting an empty record as a std::map
    // would.
    EXPECT_THROW(a->sprites["tile9"], std::out_of_range);
    // A face's key joins the file's stem and its size: "bold" and 96.
    ASSERT_EQ(a->faces.count("bold96"), 1u);
    auto f = a->faces["bold96"];
    EXPECT_EQ(f->chars.size(), 3u);
    EXPECT_FLOAT_EQ(f->find(32)->advance, 22);
    EXPECT_FLOAT_EQ(f->line_height, 120);  // the loader's default
    // Matches the highest y2 among the characters, and the descent below matches the lowest y1.
    EXPECT_FLOAT_EQ(f->ascent, 70);
    EXPECT_FLOAT_EQ(f->descent, -20);
}

TEST(Atlas, RejectsMalformedEntries) {
    std::string err;
    EXPECT_FALSE(parse_atlas(parse("{ { filename = \"a.png\", x1 = 0 } }"), &err));
    // The message must name the file, so that a bad entry can be found in a large atlas.
    EXPECT_NE(err.find("a.png"), std::string::npos);
    EXPECT_FALSE(parse_atlas(parse("{ 5 }"), &err));
    // Here the root itself is a number, not a table.
    EXPECT_FALSE(parse_atlas(data_value(3), &err));
}

TEST(Atlas, ImageNamesFromTheDataFileStayInsideTheDataFolders) {
    char tmpl[] = "/tmp/vt_atlas_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    std::filesystem::create_directories(root + "/images");
    std::ofstream(root + "/secret.png") << "not for an atlas";
    setenv("VANTRELLER_DATA", root.c_str(), 1);
    for (const char* image : {"../secret.png", "/etc/passwd", "images/../../secret.png", "a//b.png"}) {
        std::ofstream(root + "/images/sneaky.dat") << "return { image = \"" << image << "\", sprites = {} }";
        std::string err;
        EXPECT_FALSE(load_atlas_data("sneaky", &err)) << image;
        EXPECT_NE(err.find("not a plain path"), std::string::npos) << image << ": " << err;
        EXPECT_EQ(atlas_image_file("sneaky"), "") << image;
    }
    // The file loading reads (and a prefetch is started for): the named image beside
    // the description, by default the atlas's own name; none when it is missing.
    ASSERT_TRUE(write_png_file(root + "/images/pics.png", rgba_image(2, 2)));
    std::ofstream(root + "/images/named.dat") << "return { image = \"pics.png\", sprites = {} }";
    std::ofstream(root + "/images/pics.dat") << "return { sprites = {} }";
    std::ofstream(root + "/images/lost.dat") << "return { image = \"gone.png\", sprites = {} }";
    EXPECT_EQ(atlas_image_file("named"), root + "/images/pics.png");
    EXPECT_EQ(atlas_image_file("pics"), root + "/images/pics.png");
    for (const char* none : {"lost", "no_such_atlas"}) EXPECT_EQ(atlas_image_file(none), "") << none;
    unsetenv("VANTRELLER_DATA");
    std::filesystem::remove_all(root);
}

TEST(PngPrefetch, PrefetchedFilesReadAsTheyWouldDirectly) {
    char tmpl[] = "/tmp/vt_prefetch_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    std::vector<rgba_image> pics;
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        rgba_image img(40 + i, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40 + i; ++x) set_pixel(img, x, y, std::uint8_t(x * 5 + i), std::uint8_t(y * 7), 90, 255);
        files.push_back(root + "/p" + std::to_string(i) + ".png");
        ASSERT_TRUE(write_png_file(files.back(), img));
        pics.push_back(img);
    }
    const std::string missing = root + "/missing.png";
    std::ofstream(root + "/broken.png") << "not a picture";
    prefetch_png_files({files[0], missing, files[1], root + "/broken.png", files[2], ""});
    // Taken out of order, each is its own picture; a file that cannot be read fails as a direct read does.
    EXPECT_EQ(read_png_file(files[2]).pixels, pics[2].pixels);
    std::string err;
    EXPECT_TRUE(image_empty(read_png_file(missing, &err)));
    EXPECT_EQ(err, missing + ": missing or not a readable PNG");
    EXPECT_TRUE(image_empty(read_png_file(root + "/broken.png")));
    const rgba_image first = read_png_file(files[0]);
    EXPECT_EQ(first.width, 40);
    EXPECT_EQ(first.pixels, pics[0].pixels);
    EXPECT_EQ(read_png_file(files[1]).pixels, pics[1].pixels);
    // Read again: from the file, as always.
    EXPECT_EQ(read_png_file(files[0]).pixels, pics[0].pixels);
    std::filesystem::remove_all(root);
}
