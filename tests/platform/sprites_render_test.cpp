// The interface atlases loaded through the GL platform, and a contact sheet of
// every sprite drawn the way the screens tint it (written to $VT_RENDER_OUT).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sprite_button.h"
#include "platform/sprites.h"
#include "platform/render_target.h"
#include "platform/scene.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"

using namespace vt;

namespace {

const char* const sprite_keys[] = {
    "ostrel_logo", "hand",       "match_rect", "menu_shadow_corner", "menu_shadow_edge", "slash",
    "title",       "ui_back",    "ui_menu",    "ui_new_daily",       "ui_play",          "ui_reset",
    "ui_stop",     "ui_tick",    "ui_tickbox", "ui_undo",            "locked",           "ui_adventure_mode",
    "ui_daily_mode", "ui_exit",  "ui_hl",      "ui_inf_mode",        "ui_up_arrow"};
const char* const lang_keys[] = {"back", "en", "en-GB", "de", "nl",      "fr",      "es", "pt-PT",
                                 "pt-BR", "it", "el",   "ru", "zh-Hans", "zh-Hant", "ja", "ko"};

const vec4 bg = rgb_color(0xfff0e8), ui_black = rgba_color(0x232120FF), panel = rgb_color(0x83769C),
           panel2 = rgb_color(0xF176A6);

class Sprites : public test::headless_window_test<400, 300> {
protected:

    static void save(const rgba_image& img, const std::string& name) {
        const char* dir = std::getenv("VT_RENDER_OUT");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        write_png_file(std::string(dir) + "/" + name + ".png", img);
    }
    // Renders with one unit per pixel, origin at the bottom-left corner.
    static rgba_image render(const node_ptr& scene, int w, int h, vec4 clear) {
        return render_to_image(scene, w, h, clear, glm::ortho(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f));
    }
    // Pixels of the box (x1, y1)-(x2, y2), in units from the bottom-left corner, that
    // differ from `base` (an image of the same size) by more than a faint shade.
    static int ink(const rgba_image& img, const rgba_image& base, float x1, float y1, float x2, float y2) {
        int n = 0;
        for (int y = std::max(0, int(img.height - y2)); y < std::min(img.height, int(img.height - y1)); ++y)
            for (int x = std::max(0, int(x1)); x < std::min(img.width, int(x2)); ++x) {
                const std::uint8_t *p = img.at(x, y), *q = base.at(x, y);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12) ++n;
            }
        return n;
    }
};

}  // namespace

TEST_F(Sprites, EveryAtlasLoadsOnceWithEveryKey) {
    const sprite_atlas& s = sprites();
    ASSERT_TRUE(s.texture);
    EXPECT_EQ(s.texture->width(), 1024);
    EXPECT_EQ(s.texture->height(), 1024);
    EXPECT_EQ(s.sprites.size(), std::size(sprite_keys));
    for (const char* k : sprite_keys) {
        const sprite_record* r = s.find(k);
        ASSERT_NE(r, nullptr) << k;
        EXPECT_EQ(r->texture, s.texture) << k;
    }
    EXPECT_EQ(&sprites(), &s);

    const sprite_atlas& l = lang_sprites();
    ASSERT_TRUE(l.texture);
    EXPECT_EQ(l.texture->width(), 1024);
    EXPECT_EQ(l.texture->height(), 512);
    EXPECT_EQ(l.sprites.size(), std::size(lang_keys));
    for (const char* k : lang_keys) EXPECT_NE(l.find(k), nullptr) << k;

    const sprite_atlas& t = thumbnails();
    ASSERT_TRUE(t.texture);
    EXPECT_EQ(t.texture->width(), t.texture->height());
    EXPECT_NE(t.find("complete"), nullptr);
    EXPECT_EQ(s.find("no_such_sprite"), nullptr);
    EXPECT_THROW(s["no_such_sprite"], std::out_of_range);
}

TEST_F(Sprites, AButtonDrawsItsImageInsideItsHitBox) {
    const sprite_record& menu = sprites()["ui_menu"];
    auto scene = make_group();
    scene->append(ui_sprite_button(menu, 100, 80, [] {}));
    rgba_image out = render(scene, 200, 160, vec4(1, 1, 1, 1));
    save(out, "sprite_button");
    // The drawn pixels: the trimmed 64 × 51 image at half size, centred on the box
    // of the 128 × 101 source at (100, 80).
    int x1 = 200, y1 = 160, x2 = -1, y2 = -1;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (out.at(x, y)[0] < 200) {
                x1 = std::min(x1, x), x2 = std::max(x2, x);
                y1 = std::min(y1, y), y2 = std::max(y2, y);
            }
    // Half-size image in window units: x 100 + (32 − 64) / 2 = 84 to 116; y (up) 80 + (25 − 50.5) / 2 = 67.25
    // to 92.75, i.e. image rows 160 − 92.75 = 67.25 to 92.75.
    EXPECT_EQ(x1, 84);
    EXPECT_EQ(x2, 115);
    EXPECT_EQ(y1, 67);
    EXPECT_EQ(y2, 92);
    hit_box b = sprite_button_hit_box(menu, 100, 80);
    EXPECT_FLOAT_EQ(b.x1, 84 - 30);
    EXPECT_FLOAT_EQ(b.x2, 116 + 30);
    EXPECT_FLOAT_EQ(b.y1, 67.25f - 40);
    EXPECT_FLOAT_EQ(b.y2, 92.75f + 30);
}

TEST_F(Sprites, AMissingLevelPictureDrawsAsAnEmptyCell) {
    const sprite_record& blank = level_thumbnail("NO_SUCH_LEVEL");
    EXPECT_EQ(blank.width, 166);
    EXPECT_EQ(blank.height, 166);
    ASSERT_TRUE(blank.texture);
    // The level grid stretches a picture's texture rectangle over its whole cell.
    auto scene = make_group();
    scene->append(make_sprite(blank.texture, vec4(0, 0, 64, 64), vec4(blank.s1, blank.t1, blank.s2, blank.t2)));
    rgba_image out = render(scene, 64, 64, vec4(0.2f, 0.4f, 0.6f, 1));
    int changed = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t* p = out.at(x, y);
            if (std::abs(p[0] - 51) > 1 || std::abs(p[1] - 102) > 1 || std::abs(p[2] - 153) > 1) ++changed;
        }
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(&level_thumbnail("complete"), thumbnails().find("complete"));
}

// Every sprite once, tinted as the screens tint it, over the colour it is seen on.
TEST_F(Sprites, ContactSheet) {
    const int cell = 220, cols = 6, W = cell * cols;
    struct item {
        const sprite_record* rec;
        vec4 tint, under;
    };
    std::vector<item> items;
    auto tint_of = [&](const std::string& k, vec4& tint, vec4& under) {
        tint = vec4(1), under = bg;
        if (k == "match_rect") tint = ui_black;
        else if (k == "ui_new_daily") tint = vec4(vec3(rgb_color(0xFAA21B)) * 1.1f, 1), under = panel;
        else if (k == "ui_play") tint = rgb_color(0x5DBB4D);
        else if (k == "ui_stop") tint = rgb_color(0xED1B51);
        else if (k == "ui_tickbox") tint = vec4(1, 1, 1, 0.5f), under = panel;
        else if (k == "ui_tick" || k == "ui_back" || k == "slash" || k == "ui_hl") under = panel;
        else if (k.rfind("menu_shadow", 0) == 0) tint = vec4(0.45f, 0.42f, 0.4f, 1);
    };
    for (const char* k : sprite_keys) {
        item it{&sprites()[k], {}, {}};
        tint_of(k, it.tint, it.under);
        items.push_back(it);
    }
    for (const char* k : lang_keys) items.push_back({&lang_sprites()[k], vec4(1), panel2});
    items.push_back({&thumbnails()["complete"], vec4(1), panel2});
    const int rows = int((items.size() + cols - 1) / cols), H = rows * cell;
    auto scene = make_group();
    for (std::size_t i = 0; i < items.size(); ++i) {
        float cx = float(i % cols) * cell, cy = float(H - (int(i / cols) + 1) * cell);
        scene->append(make_rect(cx + 2, cy + 2, cx + cell - 2, cy + cell - 2, items[i].under));
        const sprite_record& r = *items[i].rec;
        float s = std::min({1.0f, (cell - 16) / r.width, (cell - 16) / r.height});
        auto sp = make_sprite(r);
        sp->color = items[i].tint;
        scene->append(make_translate(cx + cell / 2.0f, cy + cell / 2.0f, 0, make_scale(s, sp)));
    }
    rgba_image out = render(scene, W, H, vec4(0.85f, 0.83f, 0.8f, 1));
    save(out, "sprite_sheet");
    // Every cell shows its sprite over the colour it is seen on.
    auto under = make_group();
    for (std::size_t i = 0; i < items.size(); ++i) {
        float cx = float(i % cols) * cell, cy = float(H - (int(i / cols) + 1) * cell);
        under->append(make_rect(cx + 2, cy + 2, cx + cell - 2, cy + cell - 2, items[i].under));
    }
    const rgba_image bare = render(under, W, H, vec4(0.85f, 0.83f, 0.8f, 1));
    for (std::size_t i = 0; i < items.size(); ++i) {
        float cx = float(i % cols) * cell, cy = float(H - (int(i / cols) + 1) * cell);
        EXPECT_GT(ink(out, bare, cx + 2, cy + 2, cx + cell - 2, cy + cell - 2), 40) << "cell " << i;
    }
}

// A few sprites where the screens put them, at their sizes on a 1264 × 750 desktop
// window: title and hint hand over the first level, menu and undo buttons, the
// submenu's checkbox, the daily panel's badge and the infinite tutorial's frame.
TEST_F(Sprites, InPlaceOnADesktopWindow) {
    const float W = 1264, H = 750, R = W / 2;
    auto scene = make_group();
    struct placed {
        std::string key;
        float x1, y1, x2, y2;
    };
    std::vector<placed> boxes;
    auto at = [&](float x, float y, float s, const sprite_record& r, vec4 c = vec4(1)) {
        auto sp = make_sprite(r);
        sp->color = c;
        scene->append(make_translate(x + W / 2, y + H / 2, 0, make_scale(s, sp)));
        const float hw = r.width * s / 2, hh = r.height * s / 2;
        boxes.push_back({r.filename, x + W / 2 - hw, y + H / 2 - hh, x + W / 2 + hw, y + H / 2 + hh});
    };
    scene->append(make_rect(0, 0, W, H, bg));
    at(0, 130, 0.62f, sprites()["title"]);
    at(-30, -60, 0.5f, sprites()["hand"]);
    scene->append(ui_sprite_button(sprites()["ui_menu"], R - 50 + W / 2, 295 + H / 2, [] {}));
    at(0, -307, 0.5f, sprites()["ui_undo"]);
    at(-200, -275, 0.5f, sprites()["ui_reset"]);
    at(-R + 45, 292, 0.5f, sprites()["ui_play"], rgb_color(0x5DBB4D));
    at(-R + 45, 250, 0.5f, sprites()["ui_stop"], rgb_color(0xED1B51));
    // An options panel with a checkbox row and a daily row.
    scene->append(make_rect(W / 2 + 180, H / 2 - 200, W / 2 + 560, H / 2 + 40, panel));
    at(530, 20, 0.5f, sprites()["ui_tickbox"], vec4(1, 1, 1, 0.5f));
    at(530, 20, 0.5f, sprites()["ui_tick"]);
    at(530, -30, 0.5f, sprites()["ui_tickbox"], vec4(1, 1, 1, 0.5f));
    at(215, -80, 0.5f, sprites()["ui_new_daily"], vec4(vec3(rgb_color(0xFAA21B)) * 1.1f, 1));
    at(215, -140, 0.5f, sprites()["ui_tick"], vec4(vec3(rgb_color(0xFAA21B)) * 1.1f, 1));
    at(450, -80, 0.6f, sprites()["slash"]);
    at(530, -80, 0.5f, sprites()["ui_back"]);
    at(-420, -150, 0.48f, sprites()["match_rect"], ui_black);
    rgba_image out = render(scene, int(W), int(H), bg);
    save(out, "sprites_in_place");
    // Each sprite draws where it was put, over the backdrop and the panel.
    auto backdrop = make_group();
    backdrop->append(make_rect(0, 0, W, H, bg));
    backdrop->append(make_rect(W / 2 + 180, H / 2 - 200, W / 2 + 560, H / 2 + 40, panel));
    const rgba_image bare = render(backdrop, int(W), int(H), bg);
    for (const placed& b : boxes) EXPECT_GT(ink(out, bare, b.x1, b.y1, b.x2, b.y2), 20) << b.key;
    EXPECT_GT(ink(out, bare, R - 50 + W / 2 - 20, 295 + H / 2 - 20, R - 50 + W / 2 + 20, 295 + H / 2 + 20), 20)
        << "the menu button";
    // Away from them the backdrop shows untouched.
    EXPECT_EQ(ink(out, bare, 20, 20, 200, 120), 0);
}
