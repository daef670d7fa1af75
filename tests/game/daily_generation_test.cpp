// A day's set made step by step: the calls and the progress of a fresh set, of a set
// that has its atlas and of one that has some puzzles; the atlas layout; the stored
// PNG/base64 text decoding to exactly the rendered pixels; the thumbnails' settings.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "board/palette.h"
#include "board/view/shadow_map.h"
#include "game/daily_generation.h"
#include "game/global_state.h"
#include "generator/daily.h"
#include "platform/sprites.h"
#include "platform/base64.h"
#include "platform/image.h"
#include "platform/png.h"
#include "platform/random.h"
#include "platform/render_target.h"
#include "platform/scene.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

namespace vt {
namespace {

constexpr std::int64_t test_seed = 202415500;  // 5 March 2024

daily_set fresh_set(std::int64_t seed = test_seed) {
    daily_set d;
    d.date = daily_date{2024, 3, 5, 3};
    d.seed = seed;
    d.version = 1;
    d.num_puzzles = 6;
    return d;
}

void save_png(const rgba_image& img, const std::string& name) {
    const char* dir = std::getenv("VT_RENDER_OUT");
    if (!dir) return;
    std::filesystem::create_directories(dir);
    write_png_file(std::string(dir) + "/" + name + ".png", img);
}

// Pixel (x, y) of cell `index` in a read-back image (y from the cell's bottom row).
const std::uint8_t* cell_pixel(const rgba_image& img, int index, int x, int y) {
    const auto [cx, cy] = thumbnail_cell_corner(index);
    return img.at(cx + x, img.height - 1 - (cy + y));
}

int cell_coverage(const rgba_image& img, int index) {
    int n = 0;
    for (int y = 0; y < thumb_cell_px; ++y)
        for (int x = 0; x < thumb_cell_px; ++x) n += cell_pixel(img, index, x, y)[3] > 0;
    return n;
}

TEST(DailyAtlasLayout, CellRectangles) {
    EXPECT_EQ(thumbnail_atlas_size(6), std::make_pair(1328, 166));
    EXPECT_EQ(thumbnail_atlas_size(7), std::make_pair(1328, 166));
    EXPECT_EQ(thumbnail_atlas_size(8), std::make_pair(1328, 332));
    EXPECT_EQ(thumbnail_atlas_size(0), std::make_pair(1328, 166));
    struct row {
        int index, puzzles;
        double s1, t1, s2, t2;
    };
    const row rows[] = {
        {1, 6, 0.0, 0.0, 0.125, 1.0},    // puzzle 1 of a set of six
        {7, 6, 0.75, 0.0, 0.875, 1.0},   // its overlay
        {8, 9, 0.875, 0.0, 1.0, 0.5},    // last cell of the first row of a two-row atlas
        {10, 9, 0.125, 0.5, 0.25, 1.0},  // the overlay of nine, second row
    };
    for (const row& r : rows) {
        const auto [w, h] = thumbnail_atlas_size(r.puzzles);
        const stored_sprite s = thumbnail_cell_sprite(r.index, w, h);
        EXPECT_DOUBLE_EQ(s.s1, r.s1) << r.index;
        EXPECT_DOUBLE_EQ(s.t1, r.t1) << r.index;
        EXPECT_DOUBLE_EQ(s.s2, r.s2) << r.index;
        EXPECT_DOUBLE_EQ(s.t2, r.t2) << r.index;
        EXPECT_EQ(s.x1, 0);
        EXPECT_EQ(s.y1, 0);
        EXPECT_EQ(s.x2, 166);
        EXPECT_EQ(s.y2, 166);
        EXPECT_EQ(s.width, 166);
        EXPECT_EQ(s.height, 166);
        EXPECT_FALSE(s.filename);
    }
}

TEST(DailyAtlasLayout, DamagedPuzzleCountsAreBounded) {
    daily_set d = fresh_set();
    d.num_puzzles = -3;
    EXPECT_EQ(atlas_puzzle_count(d), 0);
    d.num_puzzles = 100000;
    EXPECT_EQ(atlas_puzzle_count(d), max_atlas_puzzles);
    d.num_puzzles.reset();
    EXPECT_EQ(atlas_puzzle_count(d), 6);
}

// No GL needed: a set that has its atlas is complete at once.
TEST(DailyGeneratorNoWindow, SetWithItsAtlasIsNotRegenerated) {
    daily_set d = fresh_set();
    d.puzzles = std::vector<board_state>{gen_daily_board(test_seed, 1)};  // short on purpose
    const auto [w, h] = thumbnail_atlas_size(6);
    d.atlas_base64 = base64_encode(png_encode(rgba_image(w, h)));
    const daily_set before = d;
    daily_puzzles_generator g = create_daily_puzzles_generator(d);
    EXPECT_EQ(g.step, 0);
    EXPECT_EQ(g.num_steps, 16);
    EXPECT_TRUE(gen_daily_puzzles_inc(g));
    EXPECT_EQ(g.progress, 0.0);
    EXPECT_EQ(g.step, 0);
    EXPECT_EQ(d, before);
}

// Stored text that is no atlas of the set (not base64, not a PNG, a PNG of another
// size) is dropped, so the set draws its thumbnails again from its boards.
TEST(DailyGeneratorNoWindow, UnreadableAtlasIsDrawnAgain) {
    const auto [w, h] = thumbnail_atlas_size(6);
    for (const std::string& text : {std::string("not base64!"), std::string("AAAA"),
                                    base64_encode(png_encode(rgba_image(w, h + 166)))}) {
        SCOPED_TRACE(text.substr(0, 20));
        daily_set d = fresh_set();
        d.puzzles = std::vector<board_state>{gen_daily_board(test_seed, 1)};
        d.atlas_base64 = text;
        d.sprites = std::vector<stored_sprite>(6);
        d.complete_sprite = stored_sprite{};
        daily_puzzles_generator g = create_daily_puzzles_generator(d);
        EXPECT_FALSE(d.atlas_base64);
        EXPECT_FALSE(d.sprites);
        EXPECT_FALSE(d.complete_sprite);
        ASSERT_TRUE(g.thread);
        EXPECT_FALSE(gen_daily_puzzles_inc(g)) << "the missing puzzles come first";
        EXPECT_EQ(d.puzzles->size(), 2u);
        EXPECT_EQ((*d.puzzles)[0], gen_daily_board(test_seed, 1)) << "the kept boards stay";
    }
}

class DailyGeneration : public test::headless_window_test<> {
protected:
    void SetUp() override {
        seed_general_random(7);
        global = new_global_state();
        is_mobile = false;
    }
};

TEST_F(DailyGeneration, FreshSetCallsAndProgress) {
    daily_set d = fresh_set();
    daily_puzzles_generator g = create_daily_puzzles_generator(d);
    ASSERT_TRUE(g.thread);
    EXPECT_EQ(g.progress, 0.0);
    for (int call = 1; call <= 16; ++call) {
        ASSERT_FALSE(gen_daily_puzzles_inc(g)) << call;
        EXPECT_DOUBLE_EQ(g.progress, call / 16.0) << call;
        // The puzzles are in the set as soon as their step ends.
        EXPECT_EQ(d.puzzles->size(), static_cast<std::size_t>(std::min(call, 6)));
        EXPECT_FALSE(d.atlas_base64);
    }
    EXPECT_TRUE(gen_daily_puzzles_inc(g));
    EXPECT_EQ(g.progress, 1.0);
    ASSERT_EQ(d.puzzles->size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        const board_state& b = (*d.puzzles)[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(b.name, "DAILY-202415500-" + std::to_string(n));
        EXPECT_EQ(b.daily_num, n);
        EXPECT_EQ(b.seed, test_seed);
        EXPECT_TRUE(b.solution && !b.solution->empty());
    }
    ASSERT_TRUE(d.sprites);
    ASSERT_EQ(d.sprites->size(), 6u);
    ASSERT_TRUE(d.complete_sprite);
    EXPECT_DOUBLE_EQ(d.complete_sprite->s1, 0.75);
    EXPECT_DOUBLE_EQ((*d.sprites)[0].s2, 0.125);
    ASSERT_TRUE(d.atlas_base64);
    const std::optional<rgba_image> img = decode_daily_atlas_image(d);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1328);
    EXPECT_EQ(img->height, 166);
    save_png(*img, "daily_atlas");
    if (const char* dir = std::getenv("VT_RENDER_OUT")) {  // the stored bytes themselves
        std::FILE* f = std::fopen((std::string(dir) + "/daily_atlas_stored.png").c_str(), "wb");
        const std::optional<std::string> bytes = base64_decode(*d.atlas_base64);
        if (f && bytes) std::fwrite(bytes->data(), 1, bytes->size(), f);
        if (f) std::fclose(f);
    }
    // Every puzzle cell and the overlay hold a picture; the cell after stays clear.
    for (int c = 1; c <= 7; ++c) EXPECT_GT(cell_coverage(*img, c), 2000) << c;
    EXPECT_EQ(cell_coverage(*img, 8), 0);
    // Thumbnails are boards face-on with a margin: the corners are clear.
    EXPECT_EQ(cell_pixel(*img, 1, 1, 1)[3], 0);
    EXPECT_EQ(cell_pixel(*img, 1, 164, 164)[3], 0);
    EXPECT_EQ(cell_pixel(*img, 1, 83, 83)[3], 255);
    // Further calls do nothing.
    EXPECT_TRUE(gen_daily_puzzles_inc(g));
    EXPECT_EQ(d.sprites->size(), 6u);
    // The set is the same record a fresh generation of the same day gives.
    EXPECT_EQ((*d.puzzles)[2], gen_daily_board(test_seed, 3));
}

TEST_F(DailyGeneration, SetWithSomePuzzlesContinuesAtTheFirstMissing) {
    daily_set d = fresh_set();
    d.puzzles = std::vector<board_state>{gen_daily_board(test_seed, 1), gen_daily_board(test_seed, 2),
                                         gen_daily_board(test_seed, 3)};
    daily_puzzles_generator g = create_daily_puzzles_generator(d);
    for (int call = 1; call <= 3; ++call) {
        ASSERT_FALSE(gen_daily_puzzles_inc(g));
        EXPECT_EQ(d.puzzles->back().daily_num, 3 + call);
        EXPECT_DOUBLE_EQ(g.progress, call / 16.0);
    }
    int calls = 3;
    while (!gen_daily_puzzles_inc(g)) ++calls;
    EXPECT_EQ(calls + 1, 14);  // 3 puzzles + 11 atlas calls
    EXPECT_EQ(g.progress, 1.0);
    EXPECT_EQ(d.sprites->size(), 6u);
}

// A generation dropped during its atlas steps keeps its puzzles; the next one starts
// the atlas again from its first step.
TEST_F(DailyGeneration, AbandonedAtlasStartsAgain) {
    daily_set d = fresh_set();
    {
        daily_puzzles_generator g = create_daily_puzzles_generator(d);
        for (int call = 0; call < 9; ++call) ASSERT_FALSE(gen_daily_puzzles_inc(g));  // 6 puzzles, set-up, 2 thumbs
    }
    ASSERT_EQ(d.puzzles->size(), 6u);
    EXPECT_FALSE(d.atlas_base64);
    EXPECT_FALSE(d.sprites);
    daily_puzzles_generator g = create_daily_puzzles_generator(d);
    int calls = 1;
    while (!gen_daily_puzzles_inc(g)) ++calls;
    EXPECT_EQ(calls, 11);  // set-up, 6 thumbnails, overlay, PNG, base64, hand-over
    EXPECT_EQ(d.sprites->size(), 6u);
    EXPECT_EQ(d.puzzles->size(), 6u);
}

// The stored text decodes to exactly the pixels that were read back, and a cell of
// the decoded texture drawn through its rectangle shows what was rendered there.
TEST_F(DailyGeneration, AtlasRoundTrip) {
    std::vector<board_state> puzzles = {gen_daily_board(test_seed, 1), gen_daily_board(test_seed, 4)};
    auto co = gen_thumbnail_atlas_coroutine();
    int calls = 1;
    while (!co->resume(puzzles, 2)) ++calls;
    EXPECT_EQ(calls, 2 + 5);
    daily_set d;
    d.atlas_base64 = co->atlas_base64;
    const std::optional<rgba_image> img = decode_daily_atlas_image(d);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, co->image().width);
    EXPECT_EQ(img->height, co->image().height);
    EXPECT_TRUE(img->pixels == co->image().pixels);

    texture_ptr tex = decode_daily_atlas(d);
    ASSERT_TRUE(tex);
    tex->set_filter(tex_filter::nearest, tex_filter::nearest);
    for (int cell = 1; cell <= 3; ++cell) {
        const stored_sprite s = cell == 3 ? co->complete_sprite : co->sprites[static_cast<std::size_t>(cell - 1)];
        auto sprite = make_sprite(tex, vec4(-83, -83, 83, 83), vec4(s.s1, s.t1, s.s2, s.t2));
        const rgba_image out = render_to_image(make_blend(blend_mode::off, sprite), 166, 166, vec4(0.0f),
                                               ortho(-83, 83, -83, 83));
        const auto [cx, cy] = thumbnail_cell_corner(cell);
        int diff = 0;
        for (int y = 0; y < 166; ++y)
            for (int x = 0; x < 166; ++x) {
                const std::uint8_t* a = out.at(x, y);
                const std::uint8_t* b = img->at(cx + x, img->height - 166 - cy + y);
                for (int c = 0; c < 4; ++c) diff = std::max(diff, std::abs(a[c] - b[c]));
            }
        EXPECT_LE(diff, 1) << "cell " << cell;
    }

    // Damaged text reads as no atlas.
    d.atlas_base64 = "not base64!";
    EXPECT_FALSE(decode_daily_atlas(d));
    d.atlas_base64 = "AAAA";
    EXPECT_FALSE(decode_daily_atlas(d));
}

// A stored atlas larger than any set's is not decoded: its header could ask for
// gigabytes of pixels from a few kilobytes of text.
TEST_F(DailyGeneration, StoredAtlasLargerThanAnySetsIsNotDecoded) {
    const auto [w, h] = thumbnail_atlas_size(max_atlas_puzzles);
    for (auto [iw, ih, readable] : {std::tuple{w, h, true}, std::tuple{w + 1, 8, false}, std::tuple{8, h + 1, false}}) {
        rgba_image img(iw, ih);
        daily_set d;
        d.atlas_base64 = base64_encode(png_encode(img));
        EXPECT_EQ(decode_daily_atlas_image(d).has_value(), readable) << iw << "x" << ih;
    }
}

TEST_F(DailyGeneration, ThumbnailsUseThePhoneViewAndNormalPalette) {
    const board_state b = gen_daily_board(test_seed, 2);
    auto render_one = [&](bool colorblind, bool mobile) {
        global.colorblind_mode = colorblind;
        is_mobile = mobile;
        render_target rt(166, 166);
        rt.clear(vec4(0.0f));
        const thumbnail_info info = genthumb(b, rt, 0, 0);
        EXPECT_EQ(global.colorblind_mode, std::optional<bool>(colorblind));
        EXPECT_EQ(is_mobile, mobile);
        // Phone tiles: at most 32 units, 340 units across ten columns.
        EXPECT_DOUBLE_EQ(info.board_w, 2.0 * std::min(32.0, 340.0 / std::min(10, b.num_cols) / 2.0) * b.num_cols);
        return rt.read_pixels();
    };
    const rgba_image plain = render_one(false, false);
    const rgba_image cb = render_one(true, false);
    const rgba_image phone = render_one(true, true);
    EXPECT_TRUE(plain.pixels == cb.pixels);
    EXPECT_TRUE(plain.pixels == phone.pixels);
    save_png(plain, "daily_thumb");
    // The board face-on in the middle of the picture, its margin clear.
    EXPECT_EQ(plain.at(83, 83)[3], 255);
    EXPECT_EQ(plain.at(1, 1)[3], 0);
    EXPECT_EQ(plain.at(164, 164)[3], 0);
}

TEST_F(DailyGeneration, ProjectionSquareFitsLargeBoards) {
    board_state tall = gen_daily_board(test_seed, 1);
    tall.num_rows = 9;
    tall.num_cols = 5;
    tall.cells.assign(tall.cell_count(), 3);
    render_target rt(166, 166);
    const thumbnail_info info = genthumb(tall, rt, 0, 0);
    EXPECT_DOUBLE_EQ(info.board_h, 9 * 64.0);
    EXPECT_DOUBLE_EQ(info.square, 9 * 64.0 + 25.0);
    board_state small = tall;
    small.num_rows = 3;
    small.num_cols = 3;
    small.cells.assign(small.cell_count(), 3);
    EXPECT_DOUBLE_EQ(genthumb(small, rt, 0, 0).square, 400.0);
}

TEST_F(DailyGeneration, EveryStepRestoresFramebufferAndViewport) {
    render_target outer(64, 48);
    glBindFramebuffer(GL_FRAMEBUFFER, outer.gl_framebuffer());
    glViewport(3, 4, 50, 40);
    std::vector<board_state> puzzles = {gen_daily_board(test_seed, 1)};
    auto co = gen_thumbnail_atlas_coroutine();
    bool done = false;
    while (!done) {
        done = co->resume(puzzles, 1);
        GLint fb = 0, vp[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(static_cast<unsigned>(fb), outer.gl_framebuffer());
        EXPECT_EQ(vp[0], 3);
        EXPECT_EQ(vp[1], 4);
        EXPECT_EQ(vp[2], 50);
        EXPECT_EQ(vp[3], 40);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
}  // namespace vt
