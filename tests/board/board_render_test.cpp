// Pictures of the board: an 8 x 10 board of three rings at rest, mid-flip, during a
// removal and during the opening, drawn off screen with the shadow pass. Each is
// written to $VT_RENDER_OUT for a look by eye; the checks here are coarse facts of
// the picture (the board is drawn where it should be, shade falls where it should).
#include "board_view_fixture.h"

#include "board/board_rules.h"
#include "board/view/shaders.h"
#include "board/view/scenery.h"

using namespace vt;
using namespace vt::test;

namespace {

// Pixel at logical window point (x, y), y up, origin at the centre.
const std::uint8_t* at_point(const rgba_image& img, double x, double y) {
    const window& w = win();
    const int px = static_cast<int>((x - w.left) / w.width * img.width);
    const int py = static_cast<int>((w.top - y) / w.height * img.height);
    return img.at(std::clamp(px, 0, img.width - 1), std::clamp(py, 0, img.height - 1));
}

int brightness(const std::uint8_t* p) { return p[0] + p[1] + p[2]; }

bool differs_from_bg(const std::uint8_t* p) {
    const color3 bg = colors().bg_color;
    return std::abs(p[0] - bg[0] * 255) + std::abs(p[1] - bg[1] * 255) + std::abs(p[2] - bg[2] * 255) > 40;
}

}  // namespace

TEST_F(BoardView, RendersABoardAtRest) {
    auto gs = build(random_board(8, 10, 3, 21));
    skip_opening(*gs);
    const rgba_image img = render(*gs);
    save(img, "board_rest");
    // Tiles are drawn over the whole board; outside it the background shows.
    for (int i = 1; i <= 8; i += 3)
        for (int j = 1; j <= 10; j += 3) {
            const auto [x, y] = get_board_center(*gs, i, j);
            EXPECT_TRUE(differs_from_bg(at_point(img, x, y))) << i << "," << j;
        }
    EXPECT_FALSE(differs_from_bg(at_point(img, -600, 350)));
    // The shadow falls below and to the right of the board, onto the plane behind it.
    const int beside = brightness(at_point(img, gs->board_right + 6, gs->board_bottom + 60));
    const int far_away = brightness(at_point(img, gs->board_right + 200, gs->board_top - 20));
    EXPECT_LT(beside, far_away - 10);
}

TEST_F(BoardView, RendersAFlipInProgress) {
    board_state s = random_board(8, 10, 3, 21);
    auto gs = build(s);
    skip_opening(*gs);
    gs->swappable = tiles_swappable(*gs, 4, 5, 4, 6);
    if (!gs->swappable) {
        set_ring(*gs->state, 4, 5, 1, {3, 3, 3, 3});
        set_ring(*gs->state, 4, 6, 1, {5, 5, 5, 5});
        refresh_tile_uvs_and_verts(*gs, 4, 5);
        refresh_tile_uvs_and_verts(*gs, 4, 6);
        gs->swappable = true;
    }
    gs->pending_matches = std::vector<match_record>{{4, 6, 1}, {2, 2, 1}, {2, 3, 2}};
    set_move_ani(*gs, 4, 5, 4, 6, 0.55);
    const rgba_image img = render(*gs);
    save(img, "board_flip");
    set_move_ani(*gs, 4, 5, 4, 6, 1.0);
    save(render(*gs), "board_flip_full");
}

TEST_F(BoardView, RendersARemoval) {
    board_state s = random_board(8, 10, 3, 21);
    // A row of five 3s across row 3 to remove.
    for (int j = 3; j <= 7; ++j) set_ring(s, 3, j, 1, {3, 3, 3, 3});
    auto gs = build(s);
    skip_opening(*gs);
    ASSERT_TRUE(resolve_matches(*gs));
    save(render(*gs), "board_remove_lifted");
    step_animation(*gs, 0.0);
    step_animation(*gs, 0.05);
    save(render(*gs), "board_remove_flying");
    step_animation(*gs, 1.0);  // the fly-away ends: growth starts
    step_animation(*gs, 0.2);
    save(render(*gs), "board_remove_growing");
    finish_animation(*gs);
    save(render(*gs), "board_remove_done");
}

TEST_F(BoardView, RendersTheOpening) {
    auto gs = build(random_board(8, 10, 3, 21));
    play_opening(*gs);
    frame(*gs, 0.3);  // p = 0.79
    save(render(*gs), "board_opening_early");
    frame(*gs, 0.4);  // p = 0.5
    const rgba_image mid = render(*gs);
    save(mid, "board_opening_mid");
    frame(*gs, 0.45);  // p = 0.18
    save(render(*gs), "board_opening_late");
    EXPECT_EQ(gs->board_prog->prog, shaders().board2);
    for (int n = 0; n < 10 && gs->running_opening_ani; ++n) frame(*gs, 0.1);
    ASSERT_FALSE(gs->running_opening_ani);
    // After the opening the shadow pass keeps the faces towards the light: no speckles
    // of self-shadow on the resting board.
    const rgba_image after = render(*gs);
    save(after, "board_after_opening");
    const rgba_image before = [&] {
        auto fresh = build(random_board(8, 10, 3, 21));
        skip_opening(*fresh);
        return render(*fresh);
    }();
    long differ = 0;
    for (std::size_t n = 0; n < after.pixels.size(); n += 4)
        differ += std::abs(after.pixels[n] - before.pixels[n]) > 24;
    EXPECT_LT(differ, static_cast<long>(after.pixels.size() / 4 / 100));
}

TEST_F(BoardView, RendersColorblindAndPhoneBoards) {
    view_hooks::colorblind_mode = [] { return true; };
    auto cb = build(random_board(6, 8, 2, 22));
    skip_opening(*cb);
    save(render(*cb), "board_colorblind");
    view_hooks::colorblind_mode = nullptr;
    board_state inf = random_board(5, 5, 3, 23, board_mode::inf);
    inf.color_picker = color_picker{};
    inf.color_picker->pallet = std::vector<int>{3, 6, 4, 5, 7, 11, 15, 9, 2};
    auto gs = build(inf);
    skip_opening(*gs);
    save(render(*gs), "board_inf");
}

TEST_F(BoardView, RendersDotAndFixedMarksAtEveryDepth) {
    // Three boards side by side in one picture would need three cameras; draw one board
    // whose rows show one, two and three filled rings, with dots and fixed markings.
    board_state s = uniform_board(3, 5, 3, std::vector<std::vector<int>>(15, {5, 4, 3}));
    for (int j = 1; j <= 5; ++j) {
        set_ring(s, 1, j, 2, {0, 0, 0, 0});
        set_ring(s, 1, j, 3, {0, 0, 0, 0});
        set_ring(s, 2, j, 3, {0, 0, 0, 0});
    }
    for (int i = 1; i <= 3; ++i) {
        set_ring(s, i, 2, 1, {make_color(5, 12, "tile2"), make_color(5, 12, "tile2"), 5, 5});
        set_ring(s, i, 3, 1, {make_color(5, 13, "tile3"), make_color(5, 13, "tile3"), 5, 5});
        set_ring(s, i, 4, 1, {make_color(5, 7, "tile2"), 5, make_color(5, 14, "tile3"), 5});
    }
    set_ring(s, 3, 5, 2, {make_color(4, 6, "tile2"), 4, 4, make_color(4, 13, "tile3")});
    auto gs = build(s);
    skip_opening(*gs);
    save(render(*gs), "board_marks");
}

TEST_F(BoardView, RendersTheSceneryExperiments) {
    auto gs = build(random_board(4, 4, 2, 24));
    skip_opening(*gs);
    create_bg(*gs);
    ASSERT_TRUE(gs->bg_node);
    bool sand_done = false;
    node_ptr sand = make_sand(0, 0, 300, 200, [&] { sand_done = true; });
    node_ptr scene = make_group();
    scene->append(gs->bg_node);
    scene->append(make_translate(100, 0, 0, sea_node()));
    scene->append(sand);
    for (int n = 0; n < 10; ++n) sand->step_actions(0.03, false);
    const color3 bg = colors().bg_color;
    const rgba_image img = render_to_image(scene, win().pixel_width, win().pixel_height, vec4(0, 0, 0, 1));
    save(img, "scenery");
    // The sea fills the left of x = 100 in its water colour.
    const std::uint8_t* water = img.at(100, 375);
    const color3 wc = colors().water;
    EXPECT_NEAR(water[0], wc[0] * 255, 2);
    EXPECT_NEAR(water[2], wc[2] * 255, 2);
    // The backdrop covers the rest.
    const std::uint8_t* back = img.at(1200, 100);
    EXPECT_NEAR(back[0], bg[0] * 255, 2);
    for (int n = 0; n < 100 && !sand_done; ++n) sand->step_actions(0.05, false);
    EXPECT_TRUE(sand_done);
}
