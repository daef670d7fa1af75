// The image button's hit box and its reaction to presses.
#include <gtest/gtest.h>

#include "platform/sprite_button.h"
#include "platform/input.h"

using namespace vt;

namespace {

sprite_record sprite_with_trim(float x1, float y1, float x2, float y2, float w, float h) {
    sprite_record r;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.width = w, r.height = h;
    r.s2 = r.t2 = 1;
    return r;
}
const sprite_record ui_menu = sprite_with_trim(32, 25, 96, 76, 128, 101);
const sprite_record ui_reset = sprite_with_trim(35, 25, 102, 106, 128, 128);

// One frame in which the mouse goes down at p (and comes up between frames).
void press_at(const node_ptr& scene, vec2 p) {
    input_tracker& in = input();
    in.mobile = false;
    in.begin_frame();
    in.pointer_button(p, true, false);
    run_scene_actions(scene, 1.0 / 60, false);
    in.begin_frame();
    in.pointer_button(p, false, false);
}

}  // namespace

TEST(SpriteButton, HitBoxesOfTheGamesButtons) {
    const float right = 632;  // a desktop window's right edge
    struct {
        const sprite_record& sprite;
        float x, y;
        hit_box want;
    } cases[] = {
        {ui_menu, right - 50, 295, {right - 96, 242.25f, right - 4, 337.75f}},
        {ui_reset, 0, -275, {-46.75f, -335.25f, 46.75f, -224.75f}},
    };
    for (const auto& c : cases) {
        hit_box b = sprite_button_hit_box(c.sprite, c.x, c.y);
        EXPECT_FLOAT_EQ(b.x1, c.want.x1);
        EXPECT_FLOAT_EQ(b.y1, c.want.y1);
        EXPECT_FLOAT_EQ(b.x2, c.want.x2);
        EXPECT_FLOAT_EQ(b.y2, c.want.y2);
    }
}

TEST(SpriteButton, PressesInsideTheBoxBordersIncludedReachTheButton) {
    int presses = 0;
    auto root = make_group();
    root->append(ui_sprite_button(ui_reset, 0, -275, [&] { ++presses; }));
    // The half-size image spans x ±16.75 and y −275 ± 20.25.
    struct {
        vec2 p;
        bool hits;
    } cases[] = {
        {{0, -275}, true},
        {{16.75f + 30, -275}, true},            // 30 beside the image: the right border
        {{-16.75f - 30, -275}, true},           // and the left
        {{0, -275 + 20.25f + 30}, true},        // 30 above: the top border
        {{0, -275 - 20.25f - 40}, true},        // 40 below: the bottom border
        {{46.75f, -224.75f}, true},             // a corner
        {{46.80f, -275}, false},
        {{0, -224.70f}, false},
        {{0, -335.30f}, false},
        {{-46.80f, -335.25f}, false},
    };
    for (const auto& c : cases) {
        int before = presses;
        press_at(root, c.p);
        EXPECT_EQ(presses - before, c.hits ? 1 : 0) << c.p.x << ", " << c.p.y;
    }
    // Holding or releasing is not a press.
    int before = presses;
    input().begin_frame();
    input().pointer_move({0, -275}, false);
    run_scene_actions(root, 1.0 / 60, false);
    EXPECT_EQ(presses, before);
}

TEST(SpriteButton, IsBuiltAtHalfSizeAndStillReactsWhenFadedOut) {
    int presses = 0;
    node_ptr b = ui_sprite_button(ui_menu, 582, 295, [&] { ++presses; });
    auto* t = dynamic_cast<translate_node*>(b.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, vec3(582, 295, 0));
    ASSERT_EQ(t->children().size(), 1u);
    auto* s = dynamic_cast<scale_node*>(t->children()[0].get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->factor, vec3(0.5f));
    auto sprite = std::dynamic_pointer_cast<sprite_node>(b->find("sprite"));
    ASSERT_TRUE(sprite);
    // Centred: the trimmed rectangle keeps its place in the 128 × 101 box around the origin.
    EXPECT_EQ(sprite->rect, vec4(32 - 64, 25 - 50.5f, 96 - 64, 76 - 50.5f));
    sprite->color = vec4(1, 1, 1, 0);
    auto root = make_group();
    root->append(b);
    press_at(root, {582, 295});
    EXPECT_EQ(presses, 1);
}

TEST(LangSelect, IsARedRectangleOverItsArea) {
    auto r = std::dynamic_pointer_cast<rect_node>(create_lang_select(-10, -20, 30, 40));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rect, vec4(-10, -20, 30, 40));
    EXPECT_EQ(r->color, vec4(1, 0, 0, 1));
}
