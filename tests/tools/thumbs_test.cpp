// Level thumbnails: the camera's square, the render's own settings,
// the pixel-per-tile builder, and the thumbnail program's output.
#include "tools/thumbs/thumbgen.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "board/board_rules.h"
#include "board/palette.h"
#include "board/view/board_view.h"
#include "board/view/shadow_map.h"
#include "game/daily_generation.h"
#include "game/global_state.h"
#include "game/levels.h"
#include "platform/data_files.h"
#include "platform/png.h"
#include "platform/render_target.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

board_state filled_board(int rows, int cols, int depth, int color) {
    board_state s;
    s.name = "TEST";
    s.mode = board_mode::puzzle;
    s.num_rows = rows;
    s.num_cols = cols;
    s.depth = depth;
    s.cells.assign(s.cell_count(), 0);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            for (int e = 0; e < 4; ++e) s.edge(i, j, 1, e) = color + (i + j) % 3;
    return s;
}

class Thumbnails : public test::headless_window_test<> {
protected:
    void SetUp() override {
        is_mobile = false;
        global.colorblind_mode.reset();
    }
};

TEST(ThumbnailSquare, HoldsTheBoardWithAMargin) {
    // Phone layout: 10 columns of 34 units stay inside the 400-unit square; 8 rows of
    // 64 units (3 columns) need 512 + 25.
    EXPECT_DOUBLE_EQ(thumbnail_square(340, 34), 400);
    EXPECT_DOUBLE_EQ(thumbnail_square(192, 512), 537);
    EXPECT_DOUBLE_EQ(thumbnail_square(375, 375), 400);
    EXPECT_DOUBLE_EQ(thumbnail_square(376, 10), 401);
}

TEST_F(Thumbnails, RenderIsTransparentAroundTheBoardAndLeavesTheOptionsAlone) {
    const board_state s = filled_board(3, 3, 1, 4);
    is_mobile = false;
    global.colorblind_mode = true;
    const rgba_image with_cb = render_thumbnail(s);
    EXPECT_EQ(with_cb.width, thumbnail_size);
    EXPECT_EQ(with_cb.height, thumbnail_size);
    EXPECT_EQ(global.colorblind_mode, std::optional<bool>(true));
    EXPECT_FALSE(is_mobile);
    global.colorblind_mode = false;
    const rgba_image without_cb = render_thumbnail(s);
    // The colour-blind option never shows in a thumbnail.
    EXPECT_EQ(with_cb.pixels, without_cb.pixels);

    // A 3 x 3 phone board is 192 units in a 400-unit square: about 80 pixels wide,
    // centred. The corners are clear, the centre opaque.
    EXPECT_EQ(without_cb.at(0, 0)[3], 0);
    EXPECT_EQ(without_cb.at(165, 165)[3], 0);
    EXPECT_EQ(without_cb.at(20, 83)[3], 0);
    EXPECT_EQ(without_cb.at(83, 83)[3], 255);
    int opaque_cols = 0;
    for (int x = 0; x < thumbnail_size; ++x)
        if (without_cb.at(x, 83)[3] > 128) ++opaque_cols;
    EXPECT_NEAR(opaque_cols, 192.0 / 400.0 * 166.0, 3.0);

    // The same board on a desktop with colour-blind mode off renders the same: the
    // phone layout is forced.
    is_mobile = true;
    EXPECT_EQ(render_thumbnail(s).pixels, without_cb.pixels);
    EXPECT_TRUE(is_mobile);
}

TEST_F(Thumbnails, BackgroundSizeAndFile) {
    const board_state s = filled_board(2, 5, 1, 7);
    const rgba_image img = render_thumbnail(s, vec4(1, 1, 1, 1), 256);
    ASSERT_EQ(img.width, 256);
    EXPECT_EQ(img.at(0, 0)[0], 255);
    EXPECT_EQ(img.at(0, 0)[3], 255);

    const fs::path dir = fs::temp_directory_path() / ("vt_thumbs_test_" + std::to_string(::getpid())) / "debug";
    fs::remove_all(dir.parent_path());
    const std::string file = (dir / "debug001.png").string();
    ASSERT_TRUE(gen_thumbnail(s, file));
    std::optional<rgba_image> back = png_read_file(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, thumbnail_size);
    EXPECT_EQ(back->pixels, render_thumbnail(s).pixels);
    fs::remove_all(dir.parent_path());
}

// The level thumbnails and the daily sets' thumbnails share one camera: the same board
// gives the same picture (compared where it is opaque; the daily atlas keeps its
// pixels premultiplied).
TEST_F(Thumbnails, SameCameraAsTheDailyThumbnails) {
    const board_state s = filled_board(4, 6, 1, 3);
    const rgba_image mine = render_thumbnail(s);
    render_target target(thumbnail_size, thumbnail_size, true);
    target.clear(vec4(0.0f));
    genthumb(s, target, 0, 0);
    const rgba_image daily = target.read_pixels();
    ASSERT_EQ(daily.width, mine.width);
    int opaque = 0, differ = 0;
    for (int y = 0; y < thumbnail_size; ++y)
        for (int x = 0; x < thumbnail_size; ++x) {
            const std::uint8_t* a = mine.at(x, y);
            const std::uint8_t* b = daily.at(x, y);
            EXPECT_EQ(a[3] == 0, b[3] == 0) << x << "," << y;
            if (a[3] != 255 || b[3] != 255) continue;
            ++opaque;
            if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ++differ;
        }
    EXPECT_GT(opaque, 1000);
    EXPECT_EQ(differ, 0);
}

TEST(ThumbnailSprites, OnePixelPerTileInCellsOfSixtyFour) {
    std::vector<board_state> states;
    for (int n = 0; n < 11; ++n) states.push_back(filled_board(3, 7, 1, 2));
    // An empty tile stays clear.
    for (int e = 0; e < 4; ++e) states[0].edge(2, 3, 1, e) = 0;
    const rgba_image img = thumbnail_sprites_image(states);
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 128);  // eleven boards: two rows of cells
    const palette_data& pal = colors();
    const int c = states[0].edge(1, 1, 1, 0) % 20;
    EXPECT_EQ(img.at(0, 0)[0], static_cast<int>(pal.tile_colors[static_cast<std::size_t>(c)][0] * 255.0f + 0.5f));
    EXPECT_EQ(img.at(0, 0)[3], 255);
    EXPECT_EQ(img.at(6, 2)[3], 255);
    EXPECT_EQ(img.at(2, 1)[3], 0);   // the emptied tile (2, 3)
    EXPECT_EQ(img.at(7, 0)[3], 0);   // past the last column
    EXPECT_EQ(img.at(0, 3)[3], 0);   // the lower four rows of the 7 x 7 square
    EXPECT_EQ(img.at(0, 64)[3], 255);  // the eleventh board starts the second row of cells
    EXPECT_EQ(img.at(64 * 9, 0)[3], 255);

    // Board 1: the top left 7 x 7 pixels; t counted from the image's bottom row.
    const sprite_record r = thumbnail_sprite_record(0, 7, 128);
    EXPECT_FLOAT_EQ(r.s1, 0.0f);
    EXPECT_FLOAT_EQ(r.s2, 7.0f / 640.0f);
    EXPECT_FLOAT_EQ(r.t2, 1.0f);
    EXPECT_FLOAT_EQ(r.t1, 121.0f / 128.0f);
    EXPECT_FLOAT_EQ(r.x2, 7.0f);
    EXPECT_FLOAT_EQ(r.width, 7.0f);
    const sprite_record r11 = thumbnail_sprite_record(10, 7, 128);
    EXPECT_FLOAT_EQ(r11.s1, 0.0f);
    EXPECT_FLOAT_EQ(r11.t2, 64.0f / 128.0f);
}

TEST_F(Thumbnails, SpritesShareOneNearestTexture) {
    std::vector<board_state> states{filled_board(3, 7, 1, 2), filled_board(5, 5, 2, 3)};
    const std::vector<sprite_record> recs = gen_thumbnail_sprites(states);
    ASSERT_EQ(recs.size(), 2u);
    ASSERT_TRUE(recs[0].texture);
    EXPECT_EQ(recs[0].texture, recs[1].texture);
    EXPECT_EQ(recs[0].texture->options().mag_filter, tex_filter::nearest);
    EXPECT_FLOAT_EQ(recs[1].width, 5.0f);
}

// The program prints every campaign name in order and the count, and writes one
// 166-pixel picture for every level that has a data file.
TEST(ThumbnailProgram, PrintsEveryNameAndTheTotal) {
    const fs::path dir = fs::temp_directory_path() / ("vt_thumbs_program_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = "cd '" + dir.string() + "' && '" VT_BIN_DIR "/level_thumbs' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ASSERT_EQ(pclose(p), 0);

    const std::vector<std::string> names = campaign_levels(campaign_platform::desktop);
    ASSERT_EQ(names.size(), 126u);
    std::string expected;
    for (const auto& n : names) expected += n + "\n";
    expected += "TOTAL PUZZLES: 126\n";
    EXPECT_EQ(out, expected);

    for (const auto& n : names) {
        const fs::path png = dir / "level_thumbs" / (n + ".png");
        if (find_data_file(n).empty()) {
            EXPECT_FALSE(fs::exists(png)) << n;
            continue;
        }
        std::optional<rgba_image> img = png_read_file(png.string());
        ASSERT_TRUE(img) << n;
        EXPECT_EQ(img->width, 166);
        EXPECT_EQ(img->height, 166);
        EXPECT_EQ(img->at(0, 0)[3], 0) << n;
    }
    fs::remove_all(dir);
}

// A thumbnail draws the same picture over a cleared shadow map as right after a game
// board's shadow pass with its rings in flight, and the board's next frame (and its
// map) is the one it draws without the thumbnails in between.
TEST_F(Thumbnails, PicturesDoNotDependOnWhatWasDrawnBefore) {
    const board_state s = filled_board(4, 6, 1, 3);
    board_state g = filled_board(6, 8, 2, 5);
    for (int j = 1; j <= 8; ++j)
        for (int e = 0; e < 4; ++e) g.edge(3, j, 1, e) = 9;
    view_settings game;
    game.window = view_window_of(win());
    init_shadow_map(game);
    board_view board;
    board.state = std::make_shared<board_state>(g);
    board.main_scene = make_group();
    init_board_graphics(board, game);
    skip_opening(board);
    ASSERT_TRUE(resolve_matches(board));
    step_animation(board, 0.05);
    step_animation(board, 0.2);

    const window& w = win();
    auto frame = [&] {
        render_board_shadows(board);
        return render_to_image(board.board_node, w.pixel_width, w.pixel_height, vec4(0, 0, 0, 1));
    };
    auto daily = [&] {
        render_target target(thumbnail_size, thumbnail_size, true);
        target.clear(vec4(0.0f));
        genthumb(s, target, 0, 0);
        return target.read_pixels();
    };

    const rgba_image before = frame();
    const rgba_image daily_after_board = daily();
    const rgba_image level_after_board = render_thumbnail(s);
    EXPECT_TRUE(frame().pixels == before.pixels) << "the board's frame after the thumbnails";
    const rgba_image map = read_shadow_map();
    render_shadowmap(board.shadow_node);
    EXPECT_TRUE(map.pixels == read_shadow_map().pixels) << "the map after the thumbnails";

    clear_shadow_map();
    EXPECT_TRUE(daily().pixels == daily_after_board.pixels) << "daily";
    EXPECT_TRUE(render_thumbnail(s).pixels == level_after_board.pixels) << "level";
}

}  // namespace
}  // namespace vt
