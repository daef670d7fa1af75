#include <gtest/gtest.h>

#include "generator/shape_templates.h"

namespace vt {
namespace {

std::string rows_of(const shape_template& t) {
    std::string out;
    for (int r = 1; r <= t.height; ++r) {
        if (r > 1) out += " / ";
        for (int c = 1; c <= t.width; ++c) out += t.has_tile(r, c) ? '#' : '.';
    }
    return out;
}

TEST(ShapeTemplates, TheTwentyOneTemplatesInOrder) {
    const char* expected[] = {
        "###",           "# / # / #",     "#. / ##",       ".# / ##",     "## / #.",     "## / .#",
        "# / # / # / #", "####",          "### / ..#",     "..# / ###",   "## / #. / #.", "## / .# / .#",
        "#. / ## / #.",  ".# / ## / .#",  ".#. / ###",     "### / .#.",   "## / ##",     "##. / .##",
        ".## / ##.",     "#. / ## / .#",  ".# / ## / #.",
    };
    const auto& ts = generator_templates();
    ASSERT_EQ(ts.size(), 21u);
    for (std::size_t i = 0; i < ts.size(); ++i) {
        EXPECT_EQ(rows_of(ts[i]), expected[i]) << "template " << i + 1;
        EXPECT_EQ(ts[i].tiles.size(), i < 6 ? 3u : 4u) << "template " << i + 1;
    }
}

TEST(ShapeTemplates, TilesInReadingOrderAndEdgesAroundThem) {
    const auto& t4 = generator_templates()[3];  // .# / ##
    ASSERT_EQ(t4.tiles.size(), 3u);
    EXPECT_EQ(t4.tiles[0].row, 1);
    EXPECT_EQ(t4.tiles[0].col, 2);
    EXPECT_EQ(t4.tiles[1].row, 2);
    EXPECT_EQ(t4.tiles[1].col, 1);
    EXPECT_EQ(t4.tiles[2].row, 2);
    EXPECT_EQ(t4.tiles[2].col, 2);

    // A straight three has 8 outside neighbours, in the order above, below, left, right
    // of each tile, each once.
    const auto& t1 = generator_templates()[0];
    ASSERT_EQ(t1.edges.size(), 8u);
    EXPECT_EQ(t1.edges[0].row, 0);
    EXPECT_EQ(t1.edges[0].col, 1);
    EXPECT_EQ(t1.edges[1].row, 2);
    EXPECT_EQ(t1.edges[2].col, 0);
    for (const auto& e : t1.edges) EXPECT_FALSE(t1.has_tile(e.row, e.col));
    // The square: 8 outside cells; a T: 8 as well; S shapes 8; L of four 9? count them.
    EXPECT_EQ(generator_templates()[16].edges.size(), 8u);
    EXPECT_EQ(generator_templates()[8].edges.size(), 9u);
}

TEST(ShapeTemplates, ParserRules) {
    // Line breaks before the first tile do not move it down; extra dashes change
    // nothing; other characters are ignored; a template without dashes after it is
    // not taken.
    auto ts = parse_ascii_shape_templates("\n\n x#\n##\n------\n-----\n#a#\n---\n###\n");
    ASSERT_EQ(ts.size(), 2u);
    EXPECT_EQ(rows_of(ts[0]), ".# / ##");
    EXPECT_EQ(rows_of(ts[1]), "##");  // "a" is ignored, so the second tile is at column 2
    EXPECT_TRUE(parse_ascii_shape_templates("").empty());
    EXPECT_TRUE(parse_ascii_shape_templates("---\n---\n").empty());
}

}  // namespace
}  // namespace vt
