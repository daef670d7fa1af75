// The trailer reels: the carousel's sweep and bar, the falling column, the montage's
// fixed order and cards, and Escape.
#include "tools/reels/reels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "board/view/board_view.h"
#include "game/levels.h"
#include "game/startup.h"
#include "game/global_state.h"
#include "localisation/localisation.h"
#include "platform/actions.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/render_target.h"
#include "platform/text.h"
#include "platform/window.h"

namespace vt {
namespace {

using namespace reels;
constexpr double pi = 3.14159265358979323846;
// Degrees to radians, the unit the carousel angles are in.
double deg(double d) { return d * pi / 180.0; }

TEST(ReelMotion, CarouselBarHidesTheEdgeOnBoard) {
    EXPECT_DOUBLE_EQ(carousel_bar_alpha(0), 0);
    EXPECT_DOUBLE_EQ(carousel_bar_alpha(deg(87)), 0);
    EXPECT_DOUBLE_EQ(carousel_bar_alpha(-deg(87)), 0);
    // The bar fades in over the last three degrees before edge-on, on either side: 87 gives 0,
    // 88.5 gives 0.5 and 90 gives 1.
    EXPECT_NEAR(carousel_bar_alpha(deg(88.5)), 0.5, 1e-9);
    EXPECT_NEAR(carousel_bar_alpha(-deg(90)), 1.0, 1e-9);

    // One sweep takes pi / 1.2 seconds; then the next board (or the same one again)
    // starts edge-on behind an opaque bar.
    carousel_motion m;
    int changes = 0;
    double t = 0;
    // The limit on t ends the loop if step() never reports a change, so a failure shows up in the
    // checks below and not as a hang.
    while (changes == 0 && t < 10) {
        t += 1.0 / 60;
        if (m.step(1.0 / 60, 1)) ++changes;
    }
    // The change can only be seen at a frame boundary, hence the tolerance of one frame. With a
    // single board the index wraps back to 0.
    EXPECT_NEAR(t, pi / 1.2, 1.0 / 60);
    EXPECT_EQ(m.current, 0u);
    EXPECT_DOUBLE_EQ(m.angle, -deg(90));
    EXPECT_DOUBLE_EQ(m.alpha, 1.0);
    // Half a second turns the board by 0.6 rad, from -90 to about -56 degrees, well clear of the
    // bar's range.
    m.step(0.5, 3);
    EXPECT_DOUBLE_EQ(m.alpha, 0.0);
    // Three more seconds bring the total to 3.5 s, or 4.2 rad: past one sweep of pi but short of
    // two, so exactly one change is expected.
    for (int n = 0; n < 30; ++n) m.step(0.1, 3);
    EXPECT_EQ(m.current, 1u);
}

TEST(ReelMotion, ColumnFallsAndComesBackAtTheTopTurningOnSmoothly) {
    // Each board takes 600 units of the column, centred on zero, and board numbers start at 1. The
    // angle runs linearly from 0 at the bottom (-900) to two whole turns at the top (900).
    const double h = column_height(3);
    EXPECT_DOUBLE_EQ(h, 1800);
    EXPECT_DOUBLE_EQ(column_start_y(1, 3), 900);
    EXPECT_DOUBLE_EQ(column_start_y(3, 3), -300);
    EXPECT_DOUBLE_EQ(column_angle(-900, h), 0);
    EXPECT_DOUBLE_EQ(column_angle(900, h), 4 * pi);
    // The fall is 200 units per second, so half a second covers the 100.
    EXPECT_DOUBLE_EQ(column_fall(100, 0.5, h), 0);
    // Past the bottom: back at the top, by the same step, and the angle differs from
    // the one it would have had by exactly two whole turns.
    const double y = column_fall(-890, 0.1, h);
    // A step of 20 from -890 reaches -910, below the bottom at -900; adding the full height gives
    // 890 and keeps the 10 units of overshoot.
    EXPECT_DOUBLE_EQ(y, -910 + 1800);
    EXPECT_NEAR(column_angle(y, h) - column_angle(-910, h), 4 * pi, 1e-9);
}

TEST(ReelMotion, MontageOrderIsFixedAndShowsEveryLevel) {
    const std::vector<std::string> campaign = campaign_levels(campaign_platform::desktop);
    const std::vector<std::string> a = montage_order(campaign), b = montage_order(campaign);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, campaign);
    std::vector<std::string> sa = a, sc = campaign;
    std::sort(sa.begin(), sa.end());
    std::sort(sc.begin(), sc.end());
    EXPECT_EQ(sa, sc);
    EXPECT_EQ(card_before(20), std::optional<double>(1.0));
    EXPECT_EQ(card_before(40), std::optional<double>(1.0));
    EXPECT_EQ(card_before(60), std::optional<double>(1.6));
    EXPECT_FALSE(card_before(1));
    EXPECT_FALSE(card_before(21));
}

// Small boards by name: "B<cols>".
std::shared_ptr<board_state> fake_level(const std::string& name) {
    if (name.empty() || name[0] != 'B') return nullptr;
    auto s = std::make_shared<board_state>();
    s->name = name;
    s->mode = board_mode::puzzle;
    s->num_rows = 2;
    s->num_cols = std::max(1, std::atoi(name.c_str() + 1));
    s->depth = 1;
    s->cells.assign(s->cell_count(), 0);
    for (std::size_t p = 0; p < s->cells.size(); ++p) s->cells[p] = 1 + static_cast<int>(p / 4) % 5;
    return s;
}

class Reels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        init_window_module();
        set_language(global.language);
        load_board_view();
    }
    void SetUp() override { set_input_script(nullptr); }
    void TearDown() override {
        set_input_script(nullptr);
        // Escape ends the reel before its key comes up: the next case starts with the
        // window open and no key held.
        win().cancel_close();
        input() = input_tracker();
        win().set_scene(root_scene);
    }
    static void snapshot(const node_ptr& scene, const std::string& name) {
        const char* out = std::getenv("VT_RENDER_OUT");
        if (!out || !*out) return;
        std::filesystem::create_directories(out);
        const window& w = win();
        write_png_file(std::string(out) + "/" + name + ".png",
                       render_to_image(scene, w.pixel_width, w.pixel_height, w.clear_color));
    }
};

TEST_F(Reels, TurningLevelAndCarouselScenes) {
    reel one = ani1({"B3", "B4"}, fake_level);
    ASSERT_EQ(one.boards.size(), 1u);
    EXPECT_EQ(win().scene(), one.scene);
    EXPECT_TRUE(one.boards[0].view->board_node->find("bg")->hidden);
    EXPECT_FLOAT_EQ(one.boards[0].view->board_translate->position.z, 0.0f);
    EXPECT_LT(one.boards[0].z, 0.0f);
    run_scene_actions(one.scene, 0.5, false);
    EXPECT_NEAR(one.boards[0].turn->angle, 0.2, 1e-6);
    snapshot(one.scene, "reel1");

    // A level without a file is left out.
    reel two = ani2({"B3", "nothing", "B5"}, fake_level);
    ASSERT_EQ(two.boards.size(), 2u);
    ASSERT_EQ(two.scene->children().size(), 2u);
    EXPECT_EQ(two.scene->children()[0], two.boards[0].move);
    for (int n = 0; n < 10; ++n) run_scene_actions(two.scene, 0.1, false);
    EXPECT_EQ(two.bar->color.a, 0.0f);
    EXPECT_NEAR(two.boards[0].turn->angle, -deg(90) + 1.2, 1e-5);
    snapshot(two.scene, "reel2");
    // Past 90 degrees the second board takes the first one's place, before the bar.
    for (int n = 0; n < 17; ++n) run_scene_actions(two.scene, 0.1, false);
    EXPECT_EQ(two.carousel->current, 1u);
    ASSERT_EQ(two.scene->children().size(), 2u);
    EXPECT_EQ(two.scene->children()[0], two.boards[1].move);
    EXPECT_EQ(two.bar->color.a, 1.0f);
}

TEST_F(Reels, FallingColumn) {
    reel three = ani3({"B3", "B4", "B2"}, fake_level);
    ASSERT_EQ(three.boards.size(), 3u);
    EXPECT_FLOAT_EQ(three.boards[0].move->position.y, 900.0f);
    EXPECT_FLOAT_EQ(three.boards[2].move->position.y, -300.0f);
    // Two mirrored copies, the veil, the column.
    EXPECT_EQ(three.scene->children().size(), 4u);
    run_scene_actions(three.scene, 0.5, false);
    EXPECT_FLOAT_EQ(three.boards[0].move->position.y, 800.0f);
    EXPECT_NEAR(three.boards[0].turn->angle, column_angle(800, 1800), 1e-5);
    EXPECT_NEAR(glm::length(three.boards[1].turn->axis), 1.0f, 1e-5);
    snapshot(three.scene, "reel3");
}

TEST_F(Reels, MontageShowsCardsBeforeTwentyFortySixty) {
    std::vector<std::string> names;
    // 62 levels leave boards to show after the card before the sixtieth.
    for (int n = 0; n < 62; ++n) names.push_back("B" + std::to_string(3 + n % 5));
    reel four = ani4(names, fake_level);
    // Step by 0.1 s: 19 boards, then the title card for 1 s.
    std::map<int, std::string> seen;  // step -> what the group shows
    for (int step = 0; step < 200; ++step) {
        run_scene_actions(four.scene, 0.1, false);
        const auto& kids = four.group->children();
        if (kids.empty()) continue;
        // A board's subtree has a node named "bind", which tells it from a card.
        const bool board = kids[0]->find("bind") != nullptr;
        if (!board) {
            std::string text;
            // Walks the card's subtree with an explicit stack to find its text; a card with no
            // text node leaves the string empty.
            std::vector<node_ptr> todo{kids[0]};
            while (!todo.empty()) {
                node_ptr n = todo.back();
                todo.pop_back();
                if (auto t = std::dynamic_pointer_cast<text_node>(n)) text = t->text();
                for (const auto& c : n->children()) todo.push_back(c);
            }
            // A card stays up for many steps, so it is recorded only when its text differs from
            // the last card recorded. Boards in between are not recorded.
            if (seen.empty() || seen.rbegin()->second != "card:" + text) seen[step] = "card:" + text;
            if (text == "Inventive\npuzzles") snapshot(four.scene, "reel4_card40");
        }
    }
    std::vector<std::string> cards;
    for (const auto& [step, what] : seen) cards.push_back(what);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0], "card:");  // the title image
    EXPECT_EQ(cards[1], "card:Inventive\npuzzles");
    EXPECT_EQ(cards[2].substr(0, 5), "card:");
    // Only the blank line inside the third card's text is checked, not its wording.
    EXPECT_NE(cards[2].find("\n\n"), std::string::npos);
    // After the last level its board stays.
    ASSERT_EQ(four.group->children().size(), 1u);
    EXPECT_NE(four.group->children()[0]->find("bind"), nullptr);
}

TEST_F(Reels, ArgumentsAreChecked) {
    EXPECT_FALSE(reel_args_ok("5", {"B3"}));
    EXPECT_FALSE(reel_args_ok("1", {}));
    // Reel 4 is the one accepted here without level names.
    EXPECT_TRUE(reel_args_ok("4", {}));
    EXPECT_TRUE(reel_args_ok("3", {"B3"}));
}

// Last: it closes the window.
TEST_F(Reels, EscapeEndsTheReel) {
    ASSERT_TRUE(start_reel("2", {"B3"}, fake_level));
    win().run_frames(2);
    auto s = std::make_shared<input_script>();
    // The key is scheduled for the next frame, counted after the reel has already run two.
    s->key(frame_number() + 1, keys::escape);
    set_input_script(s);
    win().run_frames(2);
    EXPECT_TRUE(win().closing());
}

}  // namespace
}  // namespace vt
