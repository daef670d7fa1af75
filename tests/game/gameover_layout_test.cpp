// The infinite game-over panel laid out over the board that has moved back, in the
// desktop window and in the phone layout (the same cases, built twice), in languages
// whose words run long: nothing covers a tile, nothing leaves the window, the rows
// keep their order, and the panel stands where it stood once rebuilt after a resize.
#include "game_screen_fixture.h"
#include "tests/support/drawn_box.h"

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

// The board's tiles as the camera sees them: their near faces (z 0 in board space)
// under the board's translation.
box board_on_screen(const game_state& gs) {
    const float d = -gs.view.tables->camera_z;
    const vec3 p = gs.view.board_translate->position;
    const float s = d / (d - (p.z + d));
    return box{(static_cast<float>(gs.view.board_left) + p.x) * s, (static_cast<float>(gs.view.board_bottom) + p.y) * s,
               (static_cast<float>(gs.view.board_right) + p.x) * s, (static_cast<float>(gs.view.board_top) + p.y) * s};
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
        b.line = box_of(parts.at(0), root_scene);
        b.score_label = box_of(parts.at(1), root_scene);
        b.best_label = box_of(parts.at(2), root_scene);
        b.best = box_of(parts.at(3), root_scene);
        b.score = box_of(gs.score_node, root_scene);
        b.reset = box_of(find_as_sprite(gs.gameover_node->find("reset_button")), root_scene);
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
    board_state b = plain_board("INF", rows, board_mode::inf);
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
