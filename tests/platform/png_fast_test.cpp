// The quick PNG writer: every image reads back exactly, whatever its content.
#include <gtest/gtest.h>

#include "platform/png.h"
#include "platform/png_fast.h"
#include "platform/random.h"

namespace vt {
namespace {

// Only kind 0 draws on the seed; the other kinds give the same picture for any seed.
rgba_image make_image(int w, int h, int kind, std::uint64_t seed) {
    rgba_image img(w, h);
    random_source r(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, y);
            switch (kind) {
            case 0:  // noise: nothing to match
                // r(256) gives 1 to 256, so taking one away fits a byte exactly.
                for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(r(256) - 1);
                break;
            case 1:  // flat squares on clear space, like a thumbnail atlas
                // In each 166-pixel cell only columns 21 to 145 can be painted, which leaves 41
                // clear columns between neighbours.
                if ((x / 20 + y / 20) % 3 == 0 && x % 166 > 20 && x % 166 < 146) {
                    p[0] = static_cast<std::uint8_t>(x / 20 * 37), p[1] = static_cast<std::uint8_t>(y / 20 * 53);
                    p[2] = 90, p[3] = 255;
                }
                break;
            case 2:  // short repeats and runs of every length
                // Row y holds each value for 1 + y % 7 pixels and cycles through three: row 0
                // repeats every 3 pixels, row 6 every 21.
                for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>((x / (1 + y % 7)) % 3 * 100 + c);
                break;
            default:  // all clear
                break;
            }
        }
    return img;
}

TEST(PngFast, EveryImageReadsBackExactly) {
    // A 9000-pixel row is 36000 bytes, more than the 32768 bytes a deflate match can reach back.
    const int sizes[][2] = {{1, 1}, {3, 2}, {166, 166}, {1328, 166}, {1328, 332}, {9000, 3}, {2, 700}};
    for (const auto& s : sizes)
        for (int kind = 0; kind < 4; ++kind) {
            const rgba_image img = make_image(s[0], s[1], kind, 11u + static_cast<unsigned>(kind));
            const std::string png = png_encode_fast(img);
            ASSERT_FALSE(png.empty());
            const std::optional<rgba_image> back = png_decode(png);
            ASSERT_TRUE(back) << s[0] << "x" << s[1] << " kind " << kind;
            EXPECT_EQ(back->width, img.width);
            EXPECT_EQ(back->height, img.height);
            EXPECT_TRUE(back->pixels == img.pixels) << s[0] << "x" << s[1] << " kind " << kind;
        }
}

TEST(PngFast, ClearAndFlatImagesShrink) {
    const rgba_image clear = make_image(1328, 166, 3, 1);
    // 1328 x 166 pixels at four bytes each are 881792 bytes, so the limit is 8817 here and 44089
    // for the flat picture.
    EXPECT_LT(png_encode_fast(clear).size(), clear.pixels.size() / 100);
    const rgba_image flat = make_image(1328, 166, 1, 1);
    EXPECT_LT(png_encode_fast(flat).size(), flat.pixels.size() / 20);
}

TEST(PngFast, BadImagesGiveNothing) {
    rgba_image empty;
    EXPECT_TRUE(png_encode_fast(empty).empty());
    rgba_image short_pixels(4, 4);
    // A 4 x 4 picture needs 64 bytes; with 10 left, size and buffer disagree and the writer must
    // return an empty string.
    short_pixels.pixels.resize(10);
    EXPECT_TRUE(png_encode_fast(short_pixels).empty());
}

}  // namespace
}  // namespace vt
