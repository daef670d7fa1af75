// Renders every panel of the main menu and the credits the way a player walks
// through them, in English, German and Russian, to PNG files in $VT_RENDER_OUT,
// and checks that the panels draw something over the background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/palette.h"
#include "game/levels.h"
#include "localisation/languages.h"
#include "menus/credits.h"
#include "menus/main_menu.h"
#include "platform/png.h"
#include "platform/render_target.h"
#include "tests/menus/menu_fixture.h"

// The phone build of this file names its suites apart (see menu.cmake).
#ifndef VT_SUITE_SUFFIX
#define VT_SUITE_SUFFIX
#endif
// Operands of ## are pasted unexpanded. The extra level lets VT_SUITE_SUFFIX expand first; pasting
// directly would give the name MenuRenderVT_SUITE_SUFFIX. An empty suffix leaves the plain name.
#define VT_CAT2(a, b) a##b
#define VT_CAT(a, b) VT_CAT2(a, b)
using namespace vt;

namespace {

class VT_CAT(MenuRender, VT_SUITE_SUFFIX) : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::open_game_window(); }
    void SetUp() override {
        global = new_global_state();
        global.fullscreen = false;
        menu_actions() = {};
        input().begin_frame();
        input().pointer_button(vec2(0), false, is_mobile, 0);
        input().begin_frame();
    }
    void TearDown() override {
        global.language.reset();
        set_language(global.language);
    }
    // Renders the root scene; returns how many pixels differ from the background.
    int shoot(const std::string& name) {
        window& w = win();
        const color3 bg = colors().bg_color;
        rgba_image img = render_to_image(root_scene, w.pixel_width, w.pixel_height, vec4(bg[0], bg[1], bg[2], 1));
        if (const char* dir = std::getenv("VT_RENDER_OUT")) {
            std::filesystem::create_directories(dir);
            write_png_file(std::string(dir) + "/menu_" + (is_mobile ? "phone_" : "desktop_") + name + ".png", img);
        }
        int differ = 0;
        const unsigned char want[3] = {static_cast<unsigned char>(bg[0] * 255 + 0.5f),
                                       static_cast<unsigned char>(bg[1] * 255 + 0.5f),
                                       static_cast<unsigned char>(bg[2] * 255 + 0.5f)};
        for (std::size_t i = 0; i + 3 < img.pixels.size(); i += 4)
            if (std::abs(img.pixels[i] - want[0]) > 2 || std::abs(img.pixels[i + 1] - want[1]) > 2 ||
                std::abs(img.pixels[i + 2] - want[2]) > 2)
                ++differ;
        return differ;
    }
    void open(int item) {
        global.last_menu_sel = item;
        show_main_menu(true);
        f.idle(2);
    }
    test::frames f;
};

}  // namespace

TEST_F(VT_CAT(MenuRender, VT_SUITE_SUFFIX), EveryPanelInSixLanguages) {
    // A player part-way through: some levels solved, a stored campaign game and infinite game.
    const auto& levels = puzzle_levels();
    for (int i = 0; i < 14; ++i) global.mark_puzzle_complete(levels[i]);
    auto puzzle = std::make_shared<board_state>();
    puzzle->mode = board_mode::puzzle;
    puzzle->name = levels[13];
    global.current_puzzle_game = puzzle;
    auto inf = std::make_shared<board_state>();
    inf->mode = board_mode::inf;
    inf->score = 57;
    global.current_inf_game = inf;
    global.best_inf_score = 1234;
    global.best_relaxed_inf_score = 98;
    for (const char* lang : {"en", "de", "ru", "ja", "zh-Hans", "ko"}) {
        global.language = lang;
        set_language(global.language);
        const std::string l = lang;
        for (int item : {2, 3, 4, 5}) {
            open(item);
            EXPECT_GT(shoot(l + "_item" + std::to_string(item)), 10000) << lang << " item " << item;
        }
    }
}

TEST_F(VT_CAT(MenuRender, VT_SUITE_SUFFIX), TextPanelsInEveryLanguage) {
    auto inf = std::make_shared<board_state>();
    inf->mode = board_mode::inf;
    inf->score = 123;
    global.current_inf_game = inf;
    for (const std::string& tag : get_supported_languages()) {
        global.language = tag;
        set_language(global.language);
        for (int item : {4, 5}) {
            open(item);
            EXPECT_GT(shoot("lang_" + tag + "_item" + std::to_string(item)), 10000) << tag;
        }
    }
}

TEST_F(VT_CAT(MenuRender, VT_SUITE_SUFFIX), CampaignGridScrolledToTheLockedLevels) {
    // With position 7 the last one solved, levels up to 10 are open, so the rows further down show
    // locked entries.
    for (int i = 0; i < 7; ++i) global.mark_puzzle_complete(puzzle_levels()[i]);
    open(2);
    // The point pressed below lies under two 60-unit headers and 40 units above the lower edge of
    // the 310-unit content. On desktop y2 is 335, which gives 335 - 120 - 310 + 40 = -55.
    const accordion_layout& l = current_main_menu()->accordion->layout();
    // Hold the lower arrow zone, then let the grid coast to a stop.
    const vec2 arrow(l.x2 - 25, l.y2 - 60 * 2 - 310 + 40);
    f.press(arrow);
    f.idle(20);
    f.release(arrow);
    f.idle(20);
    EXPECT_GT(shoot("puzzles_locked"), 10000);
}

TEST_F(VT_CAT(MenuRender, VT_SUITE_SUFFIX), HalfwayThroughTheSlideIn) {
    global.last_menu_sel = 5;
    show_main_menu(false);
    // Six frames are 0.1 s, so the menu must be caught on its way to x = 0. Part of it is still
    // off the window, hence the lower pixel count asked for below.
    f.idle(6);
    auto menu = current_main_menu();
    ASSERT_TRUE(menu);
    EXPECT_GT(menu->position.x, 100);
    EXPECT_LT(menu->position.x, 300);
    EXPECT_GT(shoot("slide_in"), 5000);
}

TEST_F(VT_CAT(MenuRender, VT_SUITE_SUFFIX), LanguageGridAndCredits) {
    open(5);
    auto menu = current_main_menu();
    ASSERT_TRUE(menu);
    // The Language entry of the Options list.
    auto options = menu->accordion->find("options");
    ASSERT_TRUE(options);
    const accordion_layout& l = menu->accordion->layout();
    // bounds() counts from 0, so index 4 is item 5, Options.
    const auto b = menu->accordion->bounds()[4];
    // Phones have no Fullscreen entry, which moves Language up one row.
    const int language_row = is_mobile ? 5 : 6;
    // Down from the item's top: 60 for the header, 10 of margin, 40 for each row above, and 20 to
    // the middle of the row. Row 6 is at 60 + 10 + 200 + 20 = 290.
    f.click({l.x1 + 40, b.t - 60 - 10 - (language_row - 1) * 40 - 20});
    EXPECT_GT(shoot("language_grid"), 10000);

    show_credits();
    auto credits = current_credits();
    ASSERT_TRUE(credits);
    // Jumps to a part of the credits instead of waiting for them to rise; the frame after it runs
    // their action at the new place. All three positions are short of the end, where the main menu
    // would take over.
    credits->scroll->position.y = 200;
    f.idle(1);
    EXPECT_GT(shoot("credits_top"), 1000);
    credits->scroll->position.y = 1200;
    f.idle(1);
    EXPECT_GT(shoot("credits_testers"), 1000);
    credits->scroll->position.y = credits->depth - 200;
    f.idle(1);
    EXPECT_GT(shoot("credits_end"), 1000);
}
