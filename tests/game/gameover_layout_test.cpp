// The infinite game-over panel laid out over the board that has moved back, in the
// desktop window and in the phone layout (the same cases, built twice), in languages
// whose words run long: nothing covers a tile, nothing leaves the window, the rows
// keep their order, and the panel stands where it stood once rebuilt after a resize.
#include "game_screen_fixture.h"

#include <filesystem>

#include "board/palette.h"
#include "platform/png.h"
#include "platform/render_target.h"
#include "platform/text.h"

#ifndef VT_SUITE_SUFFIX
#define VT_SUITE_SUFFIX
#endif
#define VT_CAT2(a, b) a##b
#define VT_CAT(a, b) VT_CAT2(a, b)

namespace vt {
void continue_editing() {}
}  // namespace vt

namespace vt::test {
namespace {

struct box {
    float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
    bool empty() const { return x1 > x2; }
    void add(const box& b) {
        x1 = std::min(x1, b.x1), y1 = std::min(y1, b.y1), x2 = std::max(x2, b.x2), y2 = std::max(y2, b.y2);
    }
    bool overlaps(const box& b, float margin) const {
        return x1 < b.x2 + margin && b.x1 < x2 + margin && y1 < b.y2 + margin && b.y1 < y2 + margin;
    }
};

// The window-space box of what `n` draws, under translations and scales from `n`
// down (offset and factor are those of the path above it).
box drawn_box(const node_ptr& n, vec2 offset, vec2 factor) {
    box out;
    if (!n || n->hidden) return out;
    auto corner = [&](float x, float y) { return vec2(offset.x + x * factor.x, offset.y + y * factor.y); };
    auto add_rect = [&](vec4 r) {
        const vec2 a = corner(r.x, r.y), b = corner(r.z, r.w);
        out.add(box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    };
    if (auto t = std::dynamic_pointer_cast<translate_node>(n)) offset = corner(t->position.x, t->position.y);
    if (auto s = std::dynamic_pointer_cast<scale_node>(n)) factor = vec2(factor.x * s->factor.x, factor.y * s->factor.y);
    if (auto t = std::dynamic_pointer_cast<text_node>(n)) add_rect(t->bounds());
    if (auto s = std::dynamic_pointer_cast<sprite_node>(n)) add_rect(s->rect);
    if (auto r = std::dynamic_pointer_cast<rect_node>(n)) add_rect(r->rect);
    for (const node_ptr& c : n->children()) out.add(drawn_box(c, offset, factor));
    return out;
}

// The path's offset and factor down to `target` (the node itself not applied).
bool place_of(const node_ptr& n, const node_ptr& target, vec2& offset, vec2& factor) {
    if (n == target) return true;
    const vec2 o = offset, f = factor;
    vec2 no = o, nf = f;
    if (auto t = std::dynamic_pointer_cast<translate_node>(n)) no = vec2(o.x + t->position.x * f.x, o.y + t->position.y * f.y);
    if (auto s = std::dynamic_pointer_cast<scale_node>(n)) nf = vec2(f.x * s->factor.x, f.y * s->factor.y);
    for (const node_ptr& c : n->children()) {
        offset = no, factor = nf;
        if (place_of(c, target, offset, factor)) return true;
    }
    offset = o, factor = f;
    return false;
}

box box_of(const node_ptr& target) {
    vec2 offset(0.0f), factor(1.0f);
    if (!target || !place_of(root_scene, target, offset, factor)) return {};
    return drawn_box(target, offset, factor);
}

// The board's tiles as the camera sees them: their near faces (z 0 in board space)
// under the board's translation.
box board_on_screen(const game_state& gs) {
    const float d = -gs.view->camera_z;
    const vec3 p = gs.board_translate->position;
    const float s = d / (d - (p.z + d));
    return box{(static_cast<float>(gs.board_left) + p.x) * s, (static_cast<float>(gs.board_bottom) + p.y) * s,
               (static_cast<float>(gs.board_right) + p.x) * s, (static_cast<float>(gs.board_top) + p.y) * s};
}

struct panel_boxes {
    box board, score_label, score, line, best_label, best, reset;
};

class VT_CAT(GameOverPanel, VT_SUITE_SUFFIX) : public GameScreen {
protected:
    static void SetUpTestSuite() {
        use_own_save_folder("gameover-layout");
        init_platform();
        window_settings s = game_window_settings(is_mobile, false, platform_name(), colors().bg_color_hex);
        s.msaa_samples = 0;
        s.high_dpi = false;
        open_headless_window(s);
        view_hooks::is_mobile = [] { return is_mobile; };
        view_hooks::colorblind_mode = [] { return global.is_colorblind(); };
    }
    void SetUp() override {
        GameScreen::SetUp();
        input().mobile = is_mobile;
    }

    panel_boxes boxes(const game_state& gs) {
        panel_boxes b;
        b.board = board_on_screen(gs);
        const auto& parts = gs.gameover_node->children();
        // The panel's parts in the order they are added: the line, the two labels, the best score.
        b.line = box_of(parts.at(0));
        b.score_label = box_of(parts.at(1));
        b.best_label = box_of(parts.at(2));
        b.best = box_of(parts.at(3));
        b.score = box_of(gs.score_node);
        b.reset = box_of(find_as_sprite(gs.gameover_node->find("reset_button")));
        return b;
    }
    static node_ptr find_as_sprite(const node_ptr& button) { return button ? button->find("sprite") : nullptr; }

    void shoot(const std::string& name) {
        const char* dir = std::getenv("VT_RENDER_OUT");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        const color3 bg = colors().bg_color;
        const window& w = win();
        write_png_file(std::string(dir) + "/gameover_" + (is_mobile ? "phone_" : "desktop_") + name + ".png",
                       render_to_image(root_scene, w.pixel_width, w.pixel_height, vec4(bg[0], bg[1], bg[2], 1)));
    }
};

// A 5 × 5 infinite board as the game deals it, ended by hand.
board_state five_by_five(int score) {
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < 5; ++i) {
        rows.emplace_back();
        for (int j = 0; j < 5; ++j) rows.back().push_back((i * 3 + j * 2) % 7 + 1);
    }
    rows[0] = {1, 1, 2, 1, 3};  // one flip left, so the game over comes from the test
    board_state b = plain_board("INF", rows, "inf");
    b.score = score;
    return b;
}

TEST_F(VT_CAT(GameOverPanel, VT_SUITE_SUFFIX), ClearsTheBoardAndKeepsItsRowsInEveryLanguage) {
    for (const char* lang : {"en", "de", "ru", "el", "ja", "fr"}) {
        SCOPED_TRACE(lang);
        set_language(std::string(lang));
        global = new_global_state();
        global.best_inf_score = 1234;
        auto gs = continue_game(std::make_shared<board_state>(five_by_five(987)));
        settle();
        end_inf_game(*gs);
        frames(180);
        ASSERT_TRUE(gs->gameover_node);
        const panel_boxes b = boxes(*gs);
        ASSERT_FALSE(b.reset.empty());
        const window& w = win();
        const box screen{w.left, w.bottom, w.right, w.top};
        for (const box* part : {&b.score_label, &b.score, &b.line, &b.best_label, &b.best, &b.reset}) {
            EXPECT_FALSE(part->overlaps(b.board, 8.0f))
                << "part " << part->x1 << "," << part->y1 << " " << part->x2 << "," << part->y2 << " board top "
                << b.board.y2 << " bottom " << b.board.y1;
            EXPECT_GE(part->x1, screen.x1);
            EXPECT_LE(part->x2, screen.x2);
            EXPECT_GE(part->y1, screen.y1);
            EXPECT_LE(part->y2, screen.y2);
        }
        // Score row, the line, the best row, the board, the reset button, top to bottom;
        // each label clear of the number beside it.
        EXPECT_GT(b.score.y1, b.line.y2);
        EXPECT_GT(b.score_label.y1, b.line.y2);
        EXPECT_LT(b.best_label.y2, b.line.y1);
        EXPECT_LT(b.best.y2, b.line.y1);
        EXPECT_GT(b.best.y1, b.board.y2);
        EXPECT_LT(b.reset.y2, b.board.y1);
        EXPECT_FALSE(b.score_label.overlaps(b.score, 4.0f));
        EXPECT_FALSE(b.best_label.overlaps(b.best, 4.0f));
        shoot(lang);

        // Rebuilt after a resize, the panel stands in the same place at once.
        resized = true;
        frame();
        resized = false;
        auto rebuilt = current_game();
        ASSERT_NE(rebuilt, gs);
        ASSERT_TRUE(rebuilt->gameover_node);
        const panel_boxes r = boxes(*rebuilt);
        for (auto [a, c] : {std::pair{&b.line, &r.line}, {&b.best, &r.best}, {&b.score, &r.score}, {&b.reset, &r.reset},
                            {&b.board, &r.board}}) {
            EXPECT_NEAR(a->y1, c->y1, 0.5f);
            EXPECT_NEAR(a->x2, c->x2, 0.5f);
        }
    }
    set_language(std::string("en"));
}

}  // namespace
}  // namespace vt::test
