// Pictures of the board: an 8 x 10 board of three rings at rest, mid-flip, during a
// removal and during the opening, colour-blind and infinite boards, marks at every
// depth, drawn off screen with the shadow pass. Each is written to $VT_RENDER_OUT for
// a look by eye; the checks here are what each picture must show (the board drawn
// where it should be, shade where it falls, tiles that move or change and those that
// stay as they were).
#include "board_view_fixture.h"

#include <set>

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

int distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The colour two pictures show at the centre of tile (i, j), or `at` units from it.
int change_at(const board_view& gs, const rgba_image& a, const rgba_image& b, int i, int j, double dx = 0,
              double dy = 0) {
    const auto [x, y] = get_board_center(gs, i, j);
    return distance(at_point(a, x + dx, y + dy), at_point(b, x + dx, y + dy));
}

// Pixels off the background in the bands left of and above the board.
long drawn_around(const board_view& gs, const rgba_image& img) {
    const window& w = win();
    long n = 0;
    for (double y = w.bottom; y < w.top; y += 4)
        for (double x = w.left; x < w.right; x += 4)
            if ((x < gs.board_left - 20 || y > gs.board_top + 20) && differs_from_bg(at_point(img, x, y))) ++n;
    return n;
}

// Pixels that differ between two pictures within the square of tile (i, j).
long changed_on_tile(const board_view& gs, const rgba_image& a, const rgba_image& b, int i, int j) {
    const auto [x, y] = get_board_center(gs, i, j);
    const auto [x2, y2] = get_board_center(gs, i, j + 1);
    const double half = std::abs(x2 - x) * 0.5;
    long n = 0;
    for (double v = y - half; v < y + half; v += 1)
        for (double u = x - half; u < x + half; u += 1) n += distance(at_point(a, u, v), at_point(b, u, v)) > 40;
    return n;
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
    drag.swappable = tiles_swappable(*gs, 4, 5, 4, 6);
    if (!drag.swappable) {
        set_ring(*gs->state, 4, 5, 1, {3, 3, 3, 3});
        set_ring(*gs->state, 4, 6, 1, {5, 5, 5, 5});
        refresh_tile_uvs_and_verts(*gs, 4, 5);
        refresh_tile_uvs_and_verts(*gs, 4, 6);
        drag.swappable = true;
    }
    const rgba_image rest = render(*gs);
    drag.pending_matches = std::vector<match_record>{{4, 6, 1}, {2, 2, 1}, {2, 3, 2}};
    set_move_ani(*gs, drag, 4, 5, 4, 6, 0.55);
    const rgba_image img = render(*gs);
    save(img, "board_flip");
    set_move_ani(*gs, drag, 4, 5, 4, 6, 1.0);
    const rgba_image full = render(*gs);
    save(full, "board_flip_full");
    // Halfway the pair stands on its edge: neither place shows what it shows at rest
    // or at the end. At the end the two tiles have changed places.
    for (int j : {5, 6}) {
        EXPECT_GT(change_at(*gs, img, rest, 4, j), 60) << j;
        EXPECT_GT(change_at(*gs, img, full, 4, j), 60) << j;
    }
    const auto [x5, y5] = get_board_center(*gs, 4, 5);
    const auto [x6, y6] = get_board_center(*gs, 4, 6);
    EXPECT_LT(distance(at_point(full, x5, y5), at_point(rest, x6, y6)), 40);
    EXPECT_LT(distance(at_point(full, x6, y6), at_point(rest, x5, y5)), 40);
    // Tiles away from the flip and its groups stay as they were.
    for (auto [i, j] : {std::pair{8, 1}, std::pair{7, 9}, std::pair{1, 10}}) {
        EXPECT_LT(change_at(*gs, img, rest, i, j), 12) << i << "," << j;
        EXPECT_LT(change_at(*gs, full, rest, i, j), 12) << i << "," << j;
    }
}

TEST_F(BoardView, RendersARemoval) {
    board_state s = random_board(8, 10, 3, 21);
    // A row of five 3s across row 3 to remove.
    for (int j = 3; j <= 7; ++j) set_ring(s, 3, j, 1, {3, 3, 3, 3});
    auto gs = build(s);
    skip_opening(*gs);
    const rgba_image rest = render(*gs);
    std::set<std::pair<int, int>> grouped;
    for (const match_record& m : detect_matches(*gs->state)) grouped.insert({m.row, m.col});
    ASSERT_TRUE(grouped.count({3, 5}));
    ASSERT_TRUE(resolve_matches(*gs));
    save(render(*gs), "board_remove_lifted");
    step_animation(*gs, 0.0);
    step_animation(*gs, 0.05);
    const rgba_image flying = render(*gs);
    save(flying, "board_remove_flying");
    step_animation(*gs, 1.0);  // the fly-away ends: growth starts
    step_animation(*gs, 0.2);
    save(render(*gs), "board_remove_growing");
    finish_animation(*gs);
    const rgba_image done = render(*gs);
    save(done, "board_remove_done");
    // The removed rings fly out over the background around the board; before and after,
    // nothing is drawn there.
    EXPECT_EQ(drawn_around(*gs, rest), 0);
    EXPECT_GT(drawn_around(*gs, flying), 200);
    EXPECT_EQ(drawn_around(*gs, done), 0);
    // Once done, the row of 3s has lost its outer ring and every tile outside a group
    // looks as it did.
    const auto [x5, y5] = get_board_center(*gs, 3, 5);
    const auto [x6, y6] = get_board_center(*gs, 3, 6);
    const double ring_out = std::abs(x6 - x5) * 0.42;
    for (int j = 3; j <= 7; ++j) EXPECT_GT(change_at(*gs, done, rest, 3, j, ring_out, 0), 40) << j;
    int untouched = 0;
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 10; ++j)
            if (!grouped.count({i, j})) {
                ++untouched;
                EXPECT_LT(change_at(*gs, done, rest, i, j), 12) << i << "," << j;
            }
    EXPECT_GT(untouched, 0);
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

TEST_F(BoardView, RendersColorblindAndInfiniteBoards) {
    auto plain = build(random_board(6, 8, 2, 22));
    skip_opening(*plain);
    const rgba_image seen = render(*plain);
    auto cb = build(random_board(6, 8, 2, 22), settings(true));
    skip_opening(*cb);
    const rgba_image hatched = render(*cb);
    save(hatched, "board_colorblind");
    // Colour-blind mode draws the same board in its own colours, some of them hatched
    // with dark lines; around the board nothing changes.
    const auto dark = [](const rgba_image& img) {
        long n = 0;
        for (std::size_t p = 0; p + 3 < img.pixels.size(); p += 4) n += img.pixels[p] + img.pixels[p + 1] + img.pixels[p + 2] < 150;
        return n;
    };
    EXPECT_GT(dark(hatched), dark(seen) + 2000);
    EXPECT_GT(changed_on_tile(*cb, hatched, seen, 3, 4) + changed_on_tile(*cb, hatched, seen, 4, 5), 100);
    EXPECT_EQ(drawn_around(*cb, hatched), 0);
    board_state inf = random_board(5, 5, 3, 23, board_mode::inf);
    inf.color_picker = color_picker{};
    inf.color_picker->pallet = std::vector<int>{3, 6, 4, 5, 7, 11, 15, 9, 2};
    auto gs = build(inf);
    skip_opening(*gs);
    const rgba_image img = render(*gs);
    save(img, "board_inf");
    // The infinite board draws every tile, and only within its place.
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) {
            const auto [x, y] = get_board_center(*gs, i, j);
            EXPECT_TRUE(differs_from_bg(at_point(img, x, y))) << i << "," << j;
        }
    EXPECT_EQ(drawn_around(*gs, img), 0);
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
    const rgba_image img = render(*gs);
    save(img, "board_marks");
    // The same board with plain edges only.
    board_state bare = uniform_board(3, 5, 3, std::vector<std::vector<int>>(15, {5, 4, 3}));
    for (int j = 1; j <= 5; ++j) {
        set_ring(bare, 1, j, 2, {0, 0, 0, 0});
        set_ring(bare, 1, j, 3, {0, 0, 0, 0});
        set_ring(bare, 2, j, 3, {0, 0, 0, 0});
    }
    auto plain = build(bare);
    skip_opening(*plain);
    const rgba_image without = render(*plain);
    // Every marked tile shows its marks, at every depth; the tiles of plain edges
    // far from any mark look as they do without them.
    for (int i = 1; i <= 3; ++i)
        for (int j = 2; j <= 4; ++j) EXPECT_GT(changed_on_tile(*gs, img, without, i, j), 30) << i << "," << j;
    EXPECT_GT(changed_on_tile(*gs, img, without, 3, 5), 30);
    EXPECT_LT(change_at(*gs, img, without, 1, 1), 12);
    EXPECT_LT(change_at(*gs, img, without, 2, 5), 12);
    // One, two and three rings: each depth shows another colour at the tile's centre
    // (the plane behind, the second ring, the third).
    const auto centre = [&](int i) {
        const auto [x, y] = get_board_center(*gs, i, 1);
        return at_point(img, x, y);
    };
    EXPECT_GT(distance(centre(1), centre(2)), 60);
    EXPECT_GT(distance(centre(2), centre(3)), 60);
    EXPECT_GT(distance(centre(1), centre(3)), 60);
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

// The background is shaded only where shadows can fall: at rest, during a flip and
// while removed rings lift and fly, the fitted plane draws the picture the whole
// plane draws (a board built alike whose plane is never fitted), and at rest it is a
// good deal smaller than the whole plane.
TEST_F(BoardView, BackgroundShadedOnlyWhereShadowsFall) {
    board_state s = random_board(8, 10, 3, 21);
    for (int j = 3; j <= 7; ++j) set_ring(s, 3, j, 1, {3, 3, 3, 3});
    seed_general_random(7);
    auto gs = build(s);
    seed_general_random(7);
    auto whole = build(s);
    const window& w = win();
    const color3 bg = colors().bg_color;
    const vec4 clear(bg[0], bg[1], bg[2], 1.0f);
    auto shaded_area = [&] {
        const board_vertex* v = reinterpret_cast<const board_vertex*>(gs->tables->bg_quad->data());
        return (v[2].vert.x - v[0].vert.x) * (v[0].vert.y - v[1].vert.y);
    };
    const std::array<float, 4> all = gs->tables->bg_rect;
    const float whole_area = (all[2] - all[0]) * (all[3] - all[1]);
    auto compare = [&](const char* when) {
        SCOPED_TRACE(when);
        render_board_shadows(*gs);
        const rgba_image fitted = render_to_image(gs->board_node, w.pixel_width, w.pixel_height, clear);
        render_shadowmap(whole->shadow_node);
        const rgba_image ref = render_to_image(whole->board_node, w.pixel_width, w.pixel_height, clear);
        long off = 0;
        for (std::size_t n = 0; n < ref.pixels.size(); n += 4) off += distance(&ref.pixels[n], &fitted.pixels[n]) > 12;
        EXPECT_LE(off, 8);  // a dithered shadow edge may round a pixel the other way
        EXPECT_LE(shaded_area(), whole_area);
    };
    for (auto* g : {gs.get(), whole.get()}) skip_opening(*g);
    compare("rest");
    EXPECT_LT(shaded_area(), 0.8f * whole_area);
    EXPECT_GT(shaded_area(), 0.0f);
    for (auto* g : {gs.get(), whole.get()}) set_move_ani(*g, drag, 4, 5, 4, 6, 0.5);
    compare("mid-flip");
    for (auto* g : {gs.get(), whole.get()}) {
        reset_tile(*g, 4, 5);
        reset_tile(*g, 4, 6);
        ASSERT_TRUE(resolve_matches(*g));
    }
    compare("lifted");
    for (double t : {0.0, 0.05, 0.1, 0.3}) {
        for (auto* g : {gs.get(), whole.get()}) step_animation(*g, t);
        compare("flying");
    }
}

// The shadow pass redraws only the part of the map where casters moved, and the map
// comes out as a whole pass would draw it: at rest nothing is drawn again, a flip
// draws a small part, and through the removal every map equals the whole pass's.
TEST_F(BoardView, ShadowPassRedrawsOnlyWhereCastersMoved) {
    board_state s = random_board(8, 10, 3, 21);
    for (int j = 3; j <= 7; ++j) set_ring(s, 3, j, 1, {3, 3, 3, 3});
    auto gs = build(s);
    skip_opening(*gs);
    drag.swappable = true;
    const long map_area = long(shadow_map_size) * shadow_map_size;
    auto area = [](const shadow_map_part& p) { return long(p.w) * p.h; };
    auto pass = [&](const char* when) {
        SCOPED_TRACE(when);
        const shadow_map_part part = render_board_shadows(*gs);
        const rgba_image drawn = read_shadow_map();
        render_shadowmap(gs->shadow_node);
        EXPECT_TRUE(drawn.pixels == read_shadow_map().pixels);
        return part;
    };
    EXPECT_EQ(area(pass("first")), map_area);
    // The whole pass in between was not this board's own: the next one is whole too.
    EXPECT_EQ(area(pass("after another pass")), map_area);
    render_board_shadows(*gs);
    EXPECT_EQ(area(render_board_shadows(*gs)), 0);
    for (double t : {0.2, 0.5, 0.9}) {
        set_move_ani(*gs, drag, 4, 5, 4, 6, t);
        render_board_shadows(*gs);
        set_move_ani(*gs, drag, 4, 5, 4, 6, t + 0.05);
        const shadow_map_part part = pass("flip");
        EXPECT_GT(area(part), 0);
        EXPECT_LT(area(part), map_area / 8);
        render_board_shadows(*gs);
    }
    reset_tile(*gs, 4, 5);
    reset_tile(*gs, 4, 6);
    ASSERT_TRUE(resolve_matches(*gs));
    // Rings that fly past the light's near plane leave the map without drawing it whole.
    long partial = 0, whole = 0;
    for (int n = 0; n < 200 && gs->animation; ++n) {
        render_board_shadows(*gs);
        step_animation(*gs, 1.0 / 60.0);
        const long a = area(pass("removal"));
        partial += a > 0 && a < map_area;
        whole += a == map_area;
        render_board_shadows(*gs);
    }
    EXPECT_FALSE(gs->animation);
    EXPECT_GT(partial, 10);
    EXPECT_EQ(whole, 0);
}
