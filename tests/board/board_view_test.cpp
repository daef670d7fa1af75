// The board view on an off-screen window: the built mesh, placement, the ring writes,
// the programs and the shadow map.
#include "board_view_fixture.h"

#include "board/board_rules.h"
#include "board/view/shaders.h"

using namespace vt;
using namespace vt::test;

TEST_F(BoardView, SizesAndPlacesTheBoard) {
    struct size_case {
        int rows, cols;
        bool mobile;
        double tile_r;
    } cases[] = {{5, 5, false, 44}, {8, 10, false, 30}, {3, 5, true, 32}, {3, 10, true, 17}, {3, 20, true, 17}};
    for (const size_case& c : cases) {
        auto gs = build(uniform_board(c.rows, c.cols, 1, std::vector<std::vector<int>>(c.rows * c.cols, {3})),
                        settings(false, c.mobile));
        EXPECT_DOUBLE_EQ(gs->tile_r, c.tile_r) << c.rows << "x" << c.cols;
        EXPECT_DOUBLE_EQ(gs->board_w, c.tile_r * 2 * c.cols);
        EXPECT_DOUBLE_EQ(gs->board_h, c.tile_r * 2 * c.rows);
        EXPECT_DOUBLE_EQ(gs->tile_d, 8);
    }
    auto puzzle = build(uniform_board(5, 5, 1, std::vector<std::vector<int>>(25, {3})));
    auto inf = build(uniform_board(5, 5, 1, std::vector<std::vector<int>>(25, {3}), board_mode::inf));
    EXPECT_DOUBLE_EQ(puzzle->board_y, 0);
    EXPECT_DOUBLE_EQ(inf->board_y, -40);
    EXPECT_DOUBLE_EQ(inf->board_top, -40 + 220);
    EXPECT_DOUBLE_EQ(inf->board_left, -220);
    // Row 1 at the top, column 1 at the left.
    auto [x, y] = get_board_center(*puzzle, 1, 1);
    EXPECT_DOUBLE_EQ(x, -176);
    EXPECT_DOUBLE_EQ(y, 176);
}

TEST_F(BoardView, RowColOfWindowPoints) {
    auto gs = build(uniform_board(2, 3, 1, std::vector<std::vector<int>>(6, {3})));
    // 3 x 2 tiles of 88 units: x -132..132, y -88..88.
    auto rc = [&](double x, double y) { return get_rowcol(*gs, x, y); };
    EXPECT_EQ(rc(0, 0).first, 1);  // y = 0 is the boundary: row 2 starts below it
    EXPECT_EQ(rc(0, -1).first, 2);
    EXPECT_EQ(rc(131.9, 87.9), std::make_pair(std::optional<int>(1), std::optional<int>(3)));
    EXPECT_FALSE(rc(132, 0).second);   // exactly at the right edge
    EXPECT_FALSE(rc(-132, 0).second);  // exactly at the left edge
    EXPECT_FALSE(rc(0, 88).first);     // exactly at the top edge
    EXPECT_FALSE(rc(0, -88).first);
    // Row and column are worked out independently, so a point beside the board still has a row. A
    // caller must check both halves of the pair before using it as a tile.
    auto beside = rc(200, 10);
    EXPECT_EQ(beside.first, 1);
    EXPECT_FALSE(beside.second);
}

TEST_F(BoardView, BuildsSixteenQuadsPerRingInBoardOrder) {
    board_state s = uniform_board(2, 2, 3, {{3, 5, 6}, {4, 4}, {7}, {}});
    auto gs = build(s);
    EXPECT_EQ(gs->quads->quad_count(), 2 * 2 * 3 * 16);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(gs->tables->quadlookup[gs->tables->ring_slot(i, j, k)], (((i - 1) * 2 + (j - 1)) * 3 + (k - 1)) * 16);
    // Filled rings at rest, empty ones off screen.
    EXPECT_TRUE(at_rest(*gs, 1, 1, 3));
    EXPECT_TRUE(at_rest(*gs, 1, 2, 2));
    EXPECT_TRUE(offscreen(*gs, 1, 2, 3));
    EXPECT_TRUE(offscreen(*gs, 2, 2, 1));
    // Colours: each edge's four quads carry its base and second colour.
    const board_vertex* r = ring(*gs, 1, 1, 2);
    for (int n = 0; n < 64; ++n) {
        EXPECT_EQ(r[n].color1, 5.0f);
        EXPECT_EQ(r[n].color2, 0.0f);
    }
    // Rest geometry of ring 1 of tile (1, 1): outer half-size tile_r.
    const auto [cx, cy] = get_board_center(*gs, 1, 1);
    EXPECT_FLOAT_EQ(ring(*gs, 1, 1, 1)[0].vert.x, static_cast<float>(cx - gs->tile_r));
    EXPECT_FLOAT_EQ(ring(*gs, 1, 1, 1)[0].vert.y, static_cast<float>(cy + gs->tile_r));
    EXPECT_FLOAT_EQ(ring(*gs, 1, 1, 1)[2].vert.x, static_cast<float>(cx - gs->tile_r * 2 / 3) + 0.05f);
}

TEST_F(BoardView, RandIsPerRingAndSharedByEqualNeighbours) {
    board_state s = random_board(6, 6, 3, 9);
    // Tile (1, 1): rings 2 and 3 equal.
    for (int e = 0; e < 4; ++e) s.edge(1, 1, 3, e) = s.edge(1, 1, 2, e);
    auto gs = build(s);
    std::set<float> seen;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            for (int k = 1; k <= 3; ++k) {
                const board_vertex* v = ring(*gs, i, j, k);
                for (int n = 1; n < 64; ++n) ASSERT_EQ(v[n].rand, v[0].rand);
                seen.insert(v[0].rand);
            }
    // The exact set is compared, so the board needs enough rings for each of the three values to
    // turn up; 6 x 6 x 3 gives 108.
    EXPECT_EQ(seen, (std::set<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(ring(*gs, 1, 1, 3)[0].rand, ring(*gs, 1, 1, 2)[0].rand);
}

TEST_F(BoardView, ThumbnailSettingsBuildTheFaceOnCameraAndLeaveTheGameAlone) {
    seed_general_random(77);
    const double first_draw = general_random()();
    seed_general_random(77);
    auto gs = build(random_board(4, 6, 2, 31), thumbnail_view_settings(win()));
    // The game's random stream is not drawn from, and no ring flashes.
    EXPECT_EQ(general_random()(), first_draw);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 6; ++j)
            for (int k = 1; k <= 2; ++k) ASSERT_EQ(ring(*gs, i, j, k)[0].rand, 0.0f);
    // Phone tiles, no backdrop, the board at depth 0 under the square's projection,
    // no caster for a shadow pass, the normal palette's program.
    EXPECT_DOUBLE_EQ(gs->tile_r, 340.0 / 6 / 2);
    EXPECT_TRUE(gs->board_node->find("bg")->hidden);
    auto t = std::dynamic_pointer_cast<translate_node>(gs->board_node->find("translate"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->position.z, 0.0f);
    const float h = static_cast<float>(thumbnail_square(gs->board_w, gs->board_h) / 2.0);
    auto bind = std::dynamic_pointer_cast<bind_node>(gs->board_node->find("bind"));
    EXPECT_EQ(*bind->get_if<mat4>("P"), oblique(-45.0f, 0.0f, -h, h, -h, h, -1500.0f, 300.0f));
    EXPECT_FALSE(gs->shadow_node);
    EXPECT_EQ(gs->board_prog->prog, shaders().board);
}

TEST_F(BoardView, DotEdgesSampleTheSmallDotsOnlyInTheEndlessMode) {
    board_state s = uniform_board(1, 3, 1, {{3}, {3}, {3}});
    s.edge(1, 2, 1, 0) = make_color(3, 7, "tile2");
    s.color_picker = color_picker{};
    s.color_picker->pallet = std::vector<int>{3, 6, 4, 5, 7, 11, 15, 9, 2};
    board_state inf = s;
    inf.mode = board_mode::inf;
    auto a = build(s);
    auto b = build(inf);
    const float t_puzzle = ring(*a, 1, 2, 1)[0].uv.y, t_inf = ring(*b, 1, 2, 1)[0].uv.y;
    EXPECT_FLOAT_EQ(t_puzzle, 0.5f);   // top of the "tile2" sprite (t2 = 0.5)
    EXPECT_FLOAT_EQ(t_inf, 1.0f);      // top of the "tile4" sprite
    EXPECT_EQ(ring(*a, 1, 2, 1)[0].color2, 7.0f);
}

// A board drawn with settings of its own (a thumbnail: the phone layout, the normal
// palette) changes nothing the game's next board is drawn with.
TEST_F(BoardView, SettingsOfOneBoardLeaveTheNextAlone) {
    const board_state s = uniform_board(3, 5, 1, std::vector<std::vector<int>>(15, {3}));
    auto thumb = build(s, thumbnail_view_settings(win()));
    EXPECT_FLOAT_EQ(thumb->tables->eps, 0.025f);
    EXPECT_DOUBLE_EQ(thumb->tile_r, 32);
    EXPECT_EQ(thumb->board_prog->prog, shaders().board);

    auto game = build(s, settings(true));  // the game's settings: a desktop, colour-blind
    EXPECT_FLOAT_EQ(game->tables->eps, 0.05f);
    EXPECT_DOUBLE_EQ(game->tile_r, 44);
    EXPECT_EQ(game->board_prog->prog, shaders().board_colorblind);
}

TEST_F(BoardView, ColorblindModeWritesSlots) {
    board_state s = uniform_board(1, 3, 1, {{5}, {5}, {5}});
    s.edge(1, 1, 1, 0) = make_color(3, 7, "tile2");
    auto gs = build(s, settings(true));
    EXPECT_EQ(gs->tables->colorblind_map[7], 1);
    EXPECT_EQ(gs->tables->colorblind_map[3], 2);
    EXPECT_EQ(gs->tables->colorblind_map[5], 3);
    EXPECT_EQ(ring(*gs, 1, 1, 1)[0].color1, 2.0f);
    EXPECT_EQ(ring(*gs, 1, 1, 1)[0].color2, 1.0f);
    EXPECT_EQ(ring(*gs, 1, 2, 1)[0].color1, 3.0f);
    EXPECT_EQ(gs->board_prog->prog, shaders().board_colorblind);
}

TEST_F(BoardView, RefreshBringsAFilledRingBackAndEmptyColoursStay) {
    board_state s = uniform_board(1, 1, 2, {{3}});
    auto gs = build(s);
    EXPECT_TRUE(offscreen(*gs, 1, 1, 2));
    set_ring(*gs->state, 1, 1, 2, {6, 6, 6, 6});
    refresh_tile_uvs_and_verts(*gs, 1, 1);
    EXPECT_TRUE(at_rest(*gs, 1, 1, 2));
    EXPECT_EQ(ring(*gs, 1, 1, 2)[0].color1, 6.0f);
    // Emptied again: off screen, its colours untouched.
    set_ring(*gs->state, 1, 1, 2, {0, 0, 0, 0});
    refresh_tile_uvs_and_verts(*gs, 1, 1);
    EXPECT_TRUE(offscreen(*gs, 1, 1, 2));
    EXPECT_EQ(ring(*gs, 1, 1, 2)[0].color1, 6.0f);
}

TEST_F(BoardView, SceneHasTheTaggedNodes) {
    auto gs = build(random_board(2, 2, 2, 3));
    auto bind = std::dynamic_pointer_cast<bind_node>(gs->board_node->find("bind"));
    ASSERT_TRUE(bind);
    EXPECT_TRUE(bind->get_if<mat4>("P"));
    EXPECT_TRUE(bind->get_if<texture_ptr>("stex"));
    EXPECT_TRUE(bind->get_if<mat4>("SH"));
    ASSERT_TRUE(bind->get_if<float>("t"));
    EXPECT_EQ(*bind->get_if<float>("t"), 0.0f);
    EXPECT_EQ(gs->board_node->find("translate"), gs->board_translate);
    // 375 / tan 25° is about 804. At that distance a view of 50 degrees takes in exactly 750 units
    // of height.
    EXPECT_FLOAT_EQ(gs->board_translate->position.z, -(750.0f / 2) / std::tan(glm::radians(25.0f)));
    EXPECT_TRUE(gs->board_node->find("bg"));
    auto cull = std::dynamic_pointer_cast<cull_node>(gs->shadow_node->find("cullface"));
    ASSERT_TRUE(cull);
    EXPECT_EQ(cull->mode, cull_mode::ccw);
    auto st = std::dynamic_pointer_cast<translate_node>(gs->shadow_node->find("translate"));
    ASSERT_TRUE(st);
    EXPECT_EQ(st->position, gs->board_translate->position);
    EXPECT_TRUE(std::dynamic_pointer_cast<bind_node>(gs->shadow_node->find("bind")));
}

TEST_F(BoardView, EveryProgramCompiles) {
    const shader_table& t = shaders();
    for (const program_ptr& p : {t.board, t.board2, t.board_colorblind, t.board2_colorblind, t.bg,
                                 shader("level_select"), shader("menu"), shader("menu_shadow")}) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->ok()) << p->label() << "\n" << p->log();
    }
    // Each is built once: a second ask gives the same program.
    EXPECT_EQ(shader("menu"), shader("menu"));
    EXPECT_EQ(shader("board"), t.board);
    EXPECT_FALSE(shader("no such program"));
}

TEST_F(BoardView, ShadowDepthPacksIntoTwoChannels) {
    vec2 half = pack_shadow_depth(0.5f);
    EXPECT_FLOAT_EQ(half.x, 0.5f);
    EXPECT_FLOAT_EQ(half.y, 0.0f);
    // 0.56 * 256 = 143.36: the whole part goes to x as 143 / 256 and the fraction, 0.36, to y.
    vec2 p = pack_shadow_depth(0.56f);
    EXPECT_FLOAT_EQ(p.x, 143.0f / 256.0f);
    EXPECT_NEAR(p.y, 0.36f, 1e-4f);
    // Rounds both channels as an 8-bit texture would: x becomes 142 / 255 and y 92 / 255, which
    // unpack to about 0.5583. The error of 0.0017 stays inside the tolerance.
    EXPECT_NEAR(unpack_shadow_depth(vec2(std::round(p.x * 255) / 255, std::round(p.y * 255) / 255)), 0.56f, 0.004f);
    // A white texel unpacks to slightly more than 1, which is farther than a depth between 0 and 1
    // can be.
    EXPECT_FLOAT_EQ(unpack_shadow_depth(vec2(1, 1)), 1.0f + 1.0f / 256.0f);
}

TEST_F(BoardView, ShadowMatrixFollowsTheWindow) {
    init_shadow_map(settings());
    const mat4 a = shadow_mat();
    EXPECT_NE(a, mat4(1.0f));
    // The board's binding keeps the matrix of its build.
    auto gs = build(random_board(2, 2, 1, 4));
    auto bind = std::dynamic_pointer_cast<bind_node>(gs->board_node->find("bind"));
    EXPECT_EQ(*bind->get_if<mat4>("SH"), a);
}

TEST_F(BoardView, ClearedShadowMapLightsEverything) {
    auto gs = build(random_board(4, 4, 2, 5));
    // Both pictures have to show the board after its opening, so that the contents of the shadow
    // map are what differs between them.
    skip_opening(*gs);
    clear_shadow_map();
    const rgba_image lit = render(*gs, false);
    render_shadowmap(gs->shadow_node);
    const rgba_image shaded = render(*gs, false);
    // Somewhere the shadow pass darkens the picture, nowhere does it brighten it.
    long darker = 0, brighter = 0;
    for (std::size_t n = 0; n < lit.pixels.size(); n += 4) {
        const int dl = lit.pixels[n] + lit.pixels[n + 1] + lit.pixels[n + 2];
        const int ds = shaded.pixels[n] + shaded.pixels[n + 1] + shaded.pixels[n + 2];
        // Each comparison adds 0 or 1 per pixel, and the margin of 6 on the sum of three channels
        // keeps rounding noise out. The final check tolerates a small share of brighter pixels:
        // with 5000 darker ones the count must stay below 110.
        darker += ds < dl - 6;
        brighter += ds > dl + 6;
    }
    EXPECT_GT(darker, 1000);
    EXPECT_LT(brighter, darker / 50 + 10);
}

namespace {

// One window-filling quad drawn with `prog`, every corner carrying the attributes
// given, over a blank (alpha 0, no grain) tile texture and a white shadow map.
vec4 draw_flat(const program_ptr& prog, float color1, float color2, float rand, float t = 0.0f) {
    const window& w = win();
    auto q = make_quad_buffer({{"vert", 3}, {"uv", 2}, {"rand", 1}, {"color1", 1}, {"color2", 1}}, 1);
    const int i = q->add_quad();
    q->set_quad_corners(i, "vert", {w.left, w.top, 0, w.left, w.bottom, 0, w.right, w.bottom, 0, w.right, w.top, 0});
    q->set_quad(i, "color1", color1);
    q->set_quad(i, "color2", color2);
    q->set_quad(i, "rand", rand);
    const texture_ptr blank = make_texture(1, 1);
    clear_shadow_map();
    const color3 bg = colors().bg_color;
    auto bind = make_bind({{"tile_tex", blank},
                           {"stex", shadow_tex()},
                           {"SH", mat4(1.0f)},
                           {"t", t},
                           {"bg_color", vec3(bg[0], bg[1], bg[2])}},
                          make_program_node(prog, q));
    const rgba_image img = render_to_image(bind, 8, 8, vec4(0, 0, 0, 1));
    const std::uint8_t* p = img.at(4, 4);
    return vec4(p[0], p[1], p[2], p[3]);
}

vec4 bytes(const color3& c) { return vec4(std::round(c[0] * 255), std::round(c[1] * 255), std::round(c[2] * 255), 255); }

void expect_near(const vec4& got, const vec4& want, const char* what) {
    // The tolerance of 1.5 lets a channel be one step off, since the program and the expected
    // value may round differently.
    for (int n = 0; n < 4; ++n) EXPECT_NEAR(got[n], want[n], 1.5) << what << " channel " << n;
}

}  // namespace

TEST_F(BoardView, ProgramsDrawTheirPalettes) {
    const shader_table& sh = shaders();
    const palette_data& pal = colors();
    // A lit face without grain shows its palette colour exactly.
    expect_near(draw_flat(sh.board, 5, 0, 0), bytes(pal.tile_colors[5]), "colour 5");
    // The program rounds the colour to the nearest whole number, so a value slightly off after
    // interpolation still finds its palette entry.
    expect_near(draw_flat(sh.board, 15.6f, 0, 0), bytes(pal.tile_colors[16]), "15.6 is colour 16");
    expect_near(draw_flat(sh.board, 16.4f, 0, 0), bytes(pal.tile_colors[16]), "16.4 is colour 16");
    expect_near(draw_flat(sh.board, 17, 0, 0), vec4(255, 0, 0, 255), "beyond the palette: red");
    expect_near(draw_flat(sh.board, 5, 0, 1), bytes(pal.bg_color), "full flash: background");
    // The colour-blind palette: 0 is black, slot 2 orange, slot 10 orange striped.
    expect_near(draw_flat(sh.board_colorblind, 0, 0, 0), vec4(0, 0, 0, 255), "colour-blind 0");
    expect_near(draw_flat(sh.board_colorblind, 2, 0, 0), vec4(230, 159, 0, 255), "colour-blind 2");
    // Past the end of its palette this program gives black, where the normal one gives red.
    expect_near(draw_flat(sh.board_colorblind, 17, 0, 0), vec4(0, 0, 0, 255), "colour-blind beyond");
    // The opening program at its start: the background colour on a lit face.
    expect_near(draw_flat(sh.board2, 5, 0, 0, 1.0f), bytes(pal.bg_color), "opening start");
    expect_near(draw_flat(sh.board2, 5, 0, 0, 0.0f), bytes(pal.tile_colors[5]), "opening end");
    // The plane behind the board: the background colour, lit.
    expect_near(draw_flat(sh.bg, 5, 0, 0), bytes(pal.bg_color), "background plane");
}
