// The view's pure arithmetic: ring corners, texture coordinates, the colour-blind map,
// the program texts, the tile sheet and the grain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "board/view/ring_mesh.h"
#include "board/view/shader_text.h"
#include "board/view/tile_sheet.h"
#include "platform/random.h"

using namespace vt;

namespace {

constexpr float eps = 0.05f;

}  // namespace

TEST(RingMesh, CornersFollowTheQuadTableWithInsets) {
    // Ring 2 of a 3-ring tile of half-size 30 centred at (100, 50).
    const ring_box b = rest_ring_box(100, 50, 20, 10, 8);
    const ring_corners c = make_ring_corners(b, eps);
    // Left near face: (o_l, o_t, n), (o_l, o_b, n), (i_l, i_b, n), (i_l, i_t, n), inner ε inwards.
    EXPECT_EQ(c[0], glm::vec3(80, 70, 0));
    EXPECT_EQ(c[1], glm::vec3(80, 30, 0));
    EXPECT_EQ(c[2], glm::vec3(90 + eps, 40 + eps, 0));
    EXPECT_EQ(c[3], glm::vec3(90 + eps, 60 - eps, 0));
    // Left far face starts at the inner top corner, at the far depth.
    EXPECT_EQ(c[4], glm::vec3(90 + eps, 60 - eps, -8));
    // Left outer wall: ε inside the outer square, ε short of both faces.
    EXPECT_EQ(c[8], glm::vec3(80 + eps, 70 - eps, -eps));
    EXPECT_EQ(c[9], glm::vec3(80 + eps, 70 - eps, -8 + eps));
    // Left inner wall sits on the inner square.
    EXPECT_EQ(c[12], glm::vec3(90, 40, -eps));
    // Top near face (offset 4) and bottom inner wall (offset 15, last corner).
    EXPECT_EQ(c[16], glm::vec3(80, 70, 0));
    EXPECT_EQ(c[17], glm::vec3(90 + eps, 60 - eps, 0));
    EXPECT_EQ(c[63], glm::vec3(90, 40, -eps));
    // Right near face's third corner is the outer bottom-right one.
    EXPECT_EQ(c[8 * 4 + 2], glm::vec3(120, 30, 0));
}

TEST(RingMesh, CentreSquareFacesReachPastTheCentre) {
    const ring_corners c = make_ring_corners(rest_ring_box(0, 0, 10, 0, 8), eps);
    EXPECT_FLOAT_EQ(c[2].x, eps);    // left faces' inner corners at x + ε
    EXPECT_FLOAT_EQ(c[32].x, -eps);  // right faces' at x − ε
    EXPECT_FLOAT_EQ(c[17].y, -eps);  // top faces' at y − ε
    EXPECT_FLOAT_EQ(c[48].y, eps);   // bottom faces' at y + ε
}

TEST(RingMesh, EveryQuadIsPlanarAndFacesOutwards) {
    const ring_box b = rest_ring_box(0, 0, 30, 20, 8);
    const ring_corners c = make_ring_corners(b, eps);
    for (int q = 0; q < 16; ++q) {
        const glm::vec3 a = c[q * 4], p = c[q * 4 + 1], r = c[q * 4 + 2], d = c[q * 4 + 3];
        const glm::vec3 n = glm::cross(p - a, r - a);
        EXPECT_NEAR(glm::dot(n, d - a), 0.0f, 1e-3f) << "quad " << q;
        // Outward: near faces +z, far faces -z, outer walls away from the centre,
        // inner walls towards it.
        const glm::vec3 centre = (a + p + r + d) / 4.0f;
        const int part = q % 4;
        if (part == part_near) {
            EXPECT_GT(n.z, 0) << q;
        }
        if (part == part_far) {
            EXPECT_LT(n.z, 0) << q;
        }
        const float radial = glm::dot(glm::vec2(n.x, n.y), glm::vec2(centre.x, centre.y));
        if (part == part_outer_wall) {
            EXPECT_GT(radial, 0) << q;
        }
        if (part == part_inner_wall) {
            EXPECT_LT(radial, 0) << q;
        }
    }
}

TEST(RingMesh, BoundsReplaceOnlyWhatTheyHold) {
    const ring_box rest = rest_ring_box(0, 0, 30, 20, 8);
    const ring_box lifted = apply_bounds(rest, depth_bounds(30, 22));
    EXPECT_EQ(lifted.o_l, rest.o_l);
    EXPECT_EQ(lifted.i_t, rest.i_t);
    EXPECT_EQ(lifted.n, 30);
    EXPECT_EQ(lifted.f, 22);
    const ring_box off = apply_bounds(rest, offscreen_bounds());
    EXPECT_EQ(off.n, 10000);
    EXPECT_EQ(off.f, 10000);
}

TEST(RingMesh, TextureRecordsSliceTheSprite) {
    // Sprite (0.0025, 0) - (0.2475, 0.25), three rings.
    const ring_uv_record r1 = make_ring_uv_record(0.0025f, 0.0f, 0.2475f, 0.25f, 3, 1);
    const ring_uv_record r3 = make_ring_uv_record(0.0025f, 0.0f, 0.2475f, 0.25f, 3, 3);
    const float h = 0.25f / 6.0f;
    EXPECT_FLOAT_EQ(r1.s1, 0.0025f);
    EXPECT_FLOAT_EQ(r1.s2, 0.0025f + 0.245f / 3.0f);
    EXPECT_FLOAT_EQ(r3.s2, r1.s2);  // the same first slice for every ring
    EXPECT_FLOAT_EQ(r1.t1, 0.0f);
    EXPECT_FLOAT_EQ(r1.t2, 0.25f);
    EXPECT_FLOAT_EQ(r1.t1_i, h);
    EXPECT_FLOAT_EQ(r3.t1, 2 * h);
    EXPECT_FLOAT_EQ(r3.t1_i, 3 * h);  // the centre's inner line is the middle line
    EXPECT_FLOAT_EQ(r3.t2_i, r3.mid_t);
    // Walls: right half of the sprite, full height.
    const float S0 = (0.0025f + 0.2475f) / 2.0f;
    EXPECT_EQ(r1.side, (std::array<float, 8>{0.2475f, 0.25f, S0, 0.25f, S0, 0.0f, 0.2475f, 0.0f}));
    EXPECT_EQ(r1.l, (std::array<float, 8>{r1.s1, r1.t2, r1.s1, r1.t1, r1.s2, r1.t1_i, r1.s2, r1.t2_i}));
}

TEST(RingMesh, EdgeUvsPickListsByEdgeAndBlendTowardsTheInnerRing) {
    const tile_uv_table t = make_tile_uvs({0, 0, 0.25f, 0.25f}, {0.25f, 0.25f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.75f, 0.75f}, 2);
    const ring_uv_record& outer = t[1][0];
    const ring_uv_record& inner = t[1][1];
    // Left edge: near face = l, far face = r; right edge: near = r, far = l.
    auto left = edge_uvs(edge_left, outer, 1.0f, &inner);
    auto right = edge_uvs(edge_right, outer, 1.0f, &inner);
    EXPECT_EQ(left[0], glm::vec2(outer.l[0], outer.l[1]));
    EXPECT_EQ(left[4], glm::vec2(outer.r[0], outer.r[1]));
    EXPECT_EQ(right[0], left[4]);
    EXPECT_EQ(left[8], glm::vec2(outer.side[0], outer.side[1]));
    // Blend at w = 0: the inner ring's t values with the outer ring's s values.
    auto blended = edge_uvs(edge_top, outer, 0.0f, &inner);
    EXPECT_EQ(blended[0], glm::vec2(outer.s1, inner.t1));
    EXPECT_EQ(blended[8], glm::vec2(outer.side[0], outer.side[1]));  // walls never blend
    // The innermost ring blends from the middle line.
    auto centre = edge_uvs(edge_top, inner, 0.0f, nullptr);
    EXPECT_EQ(centre[0], glm::vec2(inner.s1, inner.mid_t));
    // Empty edges sample nothing.
    for (const glm::vec2& uv : edge_uvs(edge_bottom, t[0][0], 1.0f, &t[0][1])) EXPECT_EQ(uv, glm::vec2(0));
}

TEST(RingMesh, TileKeysByEdgeValue) {
    const std::pair<int, int> cases[] = {{0, 0}, {5, 1}, {19, 1}, {20, 2}, {265, 2}, {399, 2}, {400, 3}, {1865, 3}};
    for (auto [v, key] : cases) EXPECT_EQ(tile_key_of(v), key) << v;
}

TEST(RingMesh, ColorblindMapNumbersMarksFirst) {
    // A dot 7 on base 3, then plain 5s.
    const colorblind_map_t m = compute_colorblind_map(false, {}, {143, 143, 143, 143, 5, 5, 5, 5, 0, 0, 0, 0});
    EXPECT_EQ(m[0], 0);
    EXPECT_EQ(m[7], 1);
    EXPECT_EQ(m[3], 2);
    EXPECT_EQ(m[5], 3);
    const int rest[] = {1, 2, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int n = 0; n < 13; ++n) EXPECT_EQ(m[rest[n]], 4 + n) << rest[n];
    // Infinite boards: palette order.
    const colorblind_map_t inf = compute_colorblind_map(true, {3, 6, 4}, {143});
    EXPECT_EQ(inf[3], 1);
    EXPECT_EQ(inf[6], 2);
    EXPECT_EQ(inf[4], 3);
    EXPECT_EQ(inf[1], 4);
    std::set<int> slots(inf.begin() + 1, inf.end());
    EXPECT_EQ(slots.size(), 16u);
}

TEST(ShaderText, GeneratedProgramsCarryTheirFeatures) {
    std::array<shader_color, 16> pal{};
    for (int i = 0; i < 16; ++i) pal[i] = {i / 16.0f, 0.5f, 1.0f};
    const program_text board = gen_shader_text(*generated_program_features("board"), pal);
    const program_text board2 = gen_shader_text(*generated_program_features("board2"), pal);
    const program_text cb = gen_shader_text(*generated_program_features("board_colorblind"), pal);
    const program_text bg = gen_shader_text(*generated_program_features("bg"), pal);
    for (const program_text* p : {&board, &board2, &cb, &bg})
        EXPECT_EQ(p->fragment.rfind("#extension GL_OES_standard_derivatives : enable\n", 0), 0u);
    EXPECT_NE(board.vertex.find("attribute float rand;"), std::string::npos);
    EXPECT_NE(board.fragment.find("sign(dp) * sqrt(abs(dp))"), std::string::npos);
    EXPECT_NE(board.vertex.find("if (c < 16.5) return vec3(0.938, 0.500, 1.000);"), std::string::npos);
    EXPECT_NE(board.vertex.find("return vec3(1.0, 0.0, 0.0);"), std::string::npos);
    EXPECT_EQ(board2.vertex.find("rand"), std::string::npos);
    EXPECT_NE(board2.vertex.find("uniform float t;"), std::string::npos);
    EXPECT_NE(board2.fragment.find("min(1.0, min(F, dp) + v_t)"), std::string::npos);
    EXPECT_NE(cb.vertex.find("colorblind_func"), std::string::npos);
    EXPECT_NE(cb.fragment.find("mod(v_pos.x - v_pos.y, 8.0)"), std::string::npos);
    EXPECT_EQ(cb.vertex.find(" color_func("), std::string::npos);
    EXPECT_NE(cb.vertex.find("vec3(0.902, 0.624, 0.000)"), std::string::npos);
    EXPECT_EQ(bg.vertex.find("color1"), std::string::npos);
    EXPECT_NE(bg.fragment.find("vec3 C = bg_color;"), std::string::npos);
    EXPECT_NE(bg.fragment.find("pow(C, vec3(X));"), std::string::npos);  // no grain added
    EXPECT_NE(board.fragment.find("vec3 H = vec3(0.900, 0.900, 0.920);"), std::string::npos);
    EXPECT_NE(board.fragment.find("1.0 + 0.8 * (1.0 - l)"), std::string::npos);
    for (const char* n : {"level_select", "menu", "menu_shadow"}) EXPECT_TRUE(fixed_program_text(n)) << n;
    EXPECT_FALSE(generated_program_features("menu"));
    EXPECT_FALSE(fixed_program_text("board"));
}

TEST(TileSheet, FourTemplatesGiveTheAtlasCoordinates) {
    random_source r(1);
    const auto templates = make_tile_templates();
    ASSERT_EQ(templates.size(), 4u);
    const tile_sheet sheet = make_tile_sheet(templates, tile_sprite_names(), "tiles.png", r);
    EXPECT_EQ(sheet.image.width, 400);
    EXPECT_EQ(sheet.image.height, 800);
    const data_value& d = sheet.description;
    EXPECT_EQ(d["minfilter"].as_string(), "linear");
    EXPECT_EQ(d["magfilter"].as_string(), "linear");
    EXPECT_TRUE(d["is_premult"].as_bool());
    EXPECT_EQ(d["image"].as_string(), "tiles.png");
    const double expect[4][4] = {{0.0025, 0, 0.2475, 0.25},
                                 {0.2525, 0.25, 0.4975, 0.5},
                                 {0.5025, 0.5, 0.7475, 0.75},
                                 {0.7525, 0.75, 0.9975, 1}};
    for (int k = 0; k < 4; ++k) {
        const data_value& e = d.get(double(k + 1));
        EXPECT_EQ(e["filename"].as_string(), tile_sprite_names()[k]);
        EXPECT_DOUBLE_EQ(e["s1"].as_number(), expect[k][0]);
        EXPECT_DOUBLE_EQ(e["t1"].as_number(), expect[k][1]);
        EXPECT_DOUBLE_EQ(e["s2"].as_number(), expect[k][2]);
        EXPECT_DOUBLE_EQ(e["t2"].as_number(), expect[k][3]);
        EXPECT_EQ(e["x2"].as_int(), 99);
        EXPECT_EQ(e["y2"].as_int(), 200);
        EXPECT_EQ(e["width"].as_int(), 99);
        EXPECT_EQ(e["height"].as_int(), 200);
    }
}

TEST(TileSheet, TemplatesSitOnTheDiagonalWithAGutter) {
    random_source r(2);
    const auto templates = make_tile_templates();
    const tile_sheet sheet = make_tile_sheet(templates, tile_sprite_names(), "tiles.png", r);
    // Sheet rows count from the bottom (t = 0) in the band order; the image is top first.
    for (int k = 0; k < 4; ++k) {
        const int X = k * 100;
        for (int row = 0; row < 200; row += 7) {
            const int sheet_row_up = k * 200 + row;
            const int y = 799 - sheet_row_up;
            const int tpl_y = 199 - row;
            EXPECT_EQ(sheet.image.at(X, y)[3], templates[k].at(0, tpl_y)[3]) << k << " gutter " << row;
            for (int x = 0; x < 99; x += 11)
                EXPECT_EQ(sheet.image.at(X + 1 + x, y)[3], templates[k].at(x, tpl_y)[3]) << k << " " << x;
        }
    }
    // Outside the templates the alpha is the grain itself; every colour is grain.
    for (int y = 0; y < 800; y += 13)
        for (int x = 0; x < 400; x += 3) {
            const std::uint8_t* p = sheet.image.at(x, y);
            EXPECT_EQ(p[0], p[1]);
            EXPECT_EQ(p[1], p[2]);
            EXPECT_LE(p[0], 10);
            const int band = (799 - y) / 200;
            if (x < band * 100 || x > band * 100 + 99) {
                EXPECT_EQ(p[3], p[0]);
            }
        }
}

TEST(TileSheet, MasksMeanWhatTheySay) {
    const auto t = make_tile_templates();
    auto alpha = [&](int k, int x, int y) { return t[k].at(x, y)[3]; };
    for (int y = 0; y < 200; y += 5)
        for (int x = 0; x < 99; x += 3) EXPECT_EQ(alpha(0, x, y), 0);
    // Dots sit in the middle of the band, the endless mode's smaller; the walls (right
    // half) stay plain.
    EXPECT_EQ(alpha(1, 16, 100), 255);
    EXPECT_EQ(alpha(3, 16, 100), 255);
    EXPECT_EQ(alpha(1, 16, 60), 0);
    int big = 0, small = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 99; ++x) {
            big += alpha(1, x, y) > 127;
            small += alpha(3, x, y) > 127;
            if (x >= 49) {
                EXPECT_EQ(alpha(1, x, y), 0);
                EXPECT_EQ(alpha(2, x, y), 0);
            }
        }
    EXPECT_GT(big, small);
    EXPECT_EQ(alpha(2, 16, 100), 255);
}

TEST(TileSheet, GrainIsHalfZeroAndSmall) {
    random_source r(3);
    const pixel_image g = make_grain_image(64, 64, r);
    int zeros = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t* p = g.at(x, y);
            EXPECT_EQ(p[3], 0);
            EXPECT_EQ(p[0], p[1]);
            EXPECT_EQ(p[0], p[2]);
            EXPECT_LE(p[0], static_cast<int>(std::lround(255 * grain_scale / 2)));
            zeros += p[0] == 0;
        }
    EXPECT_NEAR(zeros / 4096.0, 0.5 + 0.5 / 19.0, 0.05);
}
