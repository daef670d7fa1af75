/*
 * Checks how text is measured, aligned, laid out again and decoded from UTF-8, without a window or
 * texture. The layout tests share one small hand-made face, so expected widths are sums of its
 * advances and heights follow from its ascent, descent and line height.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

using namespace vt;

namespace {
// A face with two letters: "A" (ascent 70) and "g" (descent 20), no texture needed
// for measuring.
font_face_ptr test_face() {
    auto f = std::make_shared<font_face>();
    f->size = 96;
    f->line_height = 100;
    glyph a{0, 0, 60, 70, 0, 0, 0, 0, 62};
    glyph g{0, -20, 50, 50, 0, 0, 0, 0, 52};
    glyph space{-1, 0, 1, 2, 0, 0, 0, 0, 22};
    f->chars['A'] = a;
    f->chars['g'] = g;
    f->chars[' '] = space;
    // Must follow the glyphs: the ascent of 70 is the top of A and the descent of -20 the bottom
    // of g.
    f->compute_metrics();
    return f;
}
}  // namespace

TEST(Text, MeasuresAdvancesAndLinesSkippingUnknownCharacters) {
    auto f = test_face();
    EXPECT_FLOAT_EQ(f->ascent, 70);
    EXPECT_FLOAT_EQ(f->descent, -20);
    auto t = make_text(f, "Ag A?");  // '?' has no glyph: no room, nothing drawn
    EXPECT_FLOAT_EQ(t->width(), 62 + 52 + 22 + 62);
    EXPECT_FLOAT_EQ(t->height(), 90);
    EXPECT_EQ(t->line_count(), 1);
    auto two = make_text(f, "AA\ng");
    EXPECT_EQ(two->line_count(), 2);
    EXPECT_FLOAT_EQ(two->width(), 124);
    EXPECT_FLOAT_EQ(two->height(), 190);  // 70 above the first baseline, 100 + 20 below
    EXPECT_FLOAT_EQ(make_text(f, "")->width(), 0);
    EXPECT_FLOAT_EQ(make_text(f, "")->height(), 0);
}

TEST(Text, AlignmentPlacesTheBox) {
    auto f = test_face();
    struct row {
        halign h;
        valign v;
        // Left, bottom, right, top around the origin. AA is 2 * 62 = 124 wide and still 70 + 20 =
        // 90 high, though neither letter descends.
        vec4 box;
    } rows[] = {
        {halign::left, valign::baseline, {0, -20, 124, 70}},
        {halign::left, valign::top, {0, -90, 124, 0}},
        {halign::right, valign::bottom, {-124, 0, 0, 90}},
        {halign::center, valign::middle, {-62, -45, 62, 45}},
    };
    for (const row& r : rows) {
        auto t = make_text(f, "AA", vec4(1), r.h, r.v);
        EXPECT_EQ(t->bounds(), r.box) << int(r.h) << "/" << int(r.v);
    }
}

TEST(Text, ChangedAdvanceCountsForTextsLaidOutAfterwards) {
    auto f = test_face();
    auto before = make_text(f, "AA");
    EXPECT_FLOAT_EQ(before->width(), 124);
    f->chars['A'].advance = 52;
    EXPECT_FLOAT_EQ(make_text(f, "AA")->width(), 104);
    // Setting the text lays it out with the advance of that moment: 3 * 52 = 156.
    before->set_text("AAA");
    EXPECT_FLOAT_EQ(before->width(), 156);
}

TEST(Text, Utf8DecodingReplacesBadBytes) {
    EXPECT_EQ(utf8_decode("a\xc3\xa9\xe2\x82\xac"), U"a\u00e9\u20ac");
    // The literal is split because b is a hex digit and would otherwise join the escape.
    EXPECT_EQ(utf8_decode("\xff" "b"), U"\ufffdb");
    EXPECT_EQ(utf8_decode("\xe2\x82"), U"\ufffd");
}
