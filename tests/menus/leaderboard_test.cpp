// The leaderboard table: the global column's merge and the screen with a fake
// storefront that answers at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "board/palette.h"
#include "menus/leaderboard_table.h"
#include "platform/png.h"
#include "platform/render_target.h"
#include "menus/main_menu.h"
#include "tests/menus/menu_fixture.h"

using namespace vt;

namespace {

// Ranks run from `from` to `to` inclusive and scores fall as ranks rise, rank 3 scoring 9997.
// Ranks here begin at 1, so the default user of 0 matches no row and gives a list without the
// player.
std::vector<leaderboard_entry> ranks(int from, int to, int user = 0) {
    std::vector<leaderboard_entry> v;
    for (int r = from; r <= to; ++r) v.push_back({std::to_string(r), "p" + std::to_string(r), std::to_string(10000 - r), r == user});
    return v;
}
std::vector<std::string> rank_column(const std::vector<leaderboard_entry>& v) {
    std::vector<std::string> out;
    for (auto& e : v) out.push_back(e.rank);
    return out;
}
std::vector<std::string> seq(int from, int to) {
    std::vector<std::string> v;
    for (int r = from; r <= to; ++r) v.push_back(std::to_string(r));
    return v;
}
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Calls `done` before query_leaderboard returns, so a screen built on it has its answers without a
// frame being run.
class fake_store : public leaderboard_query_service {
public:
    std::string kind() const override { return "steam"; }
    bool available() override { return true; }
    void submit_score(const std::string&, long) override {}
    void query_leaderboard(const std::string& board, leaderboard_query kind, int, int,
                           std::function<void(std::optional<std::vector<leaderboard_entry>>)> done) override {
        boards.push_back(board);
        if (kind == leaderboard_query::friends) done(ranks(3, 5, 4));
        if (kind == leaderboard_query::global) done(ranks(1, 20));
        if (kind == leaderboard_query::global_neighbourhood) done(ranks(101, 121, 111));
    }
    // One board name per query, in the order asked.
    std::vector<std::string> boards;
};

}  // namespace

TEST(Leaderboard, GlobalColumnMerge) {
    // The player's neighbourhood (5 to 25) overlaps the top 20, so the top list stands alone with
    // no gap row.
    EXPECT_EQ(rank_column(merge_scores(ranks(1, 20, 15), ranks(5, 25, 15))), seq(1, 20));
    // Ten top rows, a gap row, then the player's rank 111 with four rows on either side: 20 rows
    // in all.
    EXPECT_EQ(rank_column(merge_scores(ranks(1, 20), ranks(101, 121, 111))),
              join(join(seq(1, 10), {"..."}), seq(107, 115)));
    // Indices 0 to 9 hold ranks 1 to 10, index 10 the gap and index 11 rank 107, which puts rank
    // 111 at index 15.
    auto m = merge_scores(ranks(1, 20), ranks(101, 121, 111));
    EXPECT_TRUE(m[15].is_user) << "the player's row is the fifth after the gap";
    // Four rows above rank 33 would be 29, but the neighbourhood begins at 31, so the nine rows
    // start there and end at 39.
    EXPECT_EQ(rank_column(merge_scores(ranks(1, 20), ranks(31, 51, 33))), join(join(seq(1, 10), {"..."}), seq(31, 39)));
    EXPECT_EQ(rank_column(merge_scores(ranks(1, 20), ranks(31, 51))), seq(1, 20)) << "no score on the board";
    // A short top list is not padded: 6 rows, the gap and 9 rows make 16.
    EXPECT_EQ(rank_column(merge_scores(ranks(1, 6), ranks(40, 60, 50))), join(join(seq(1, 6), {"..."}), seq(46, 54)));
}

TEST(Leaderboard, ScreenAsksTheHardBoardAndDrawsBothColumns) {
    test::open_game_window();
    auto store = std::make_shared<fake_store>();
    install_store_service(store);
    display_leaderboard();
    EXPECT_EQ(store->boards, (std::vector<std::string>{"infinite_hard", "infinite_hard", "infinite_hard"}));
    // Title, two headings, the button, then 3 friends rows and 20 global rows of three texts each.
    auto content = root_scene->children().front()->children().front()->children().front();
    EXPECT_EQ(content->children().size(), 4u + 3 * 3 + 20 * 3);
    const color3 bg = colors().bg_color;
    const rgba_image img = render_to_image(root_scene, win().pixel_width, win().pixel_height, vec4(bg[0], bg[1], bg[2], 1));
    if (const char* dir = std::getenv("VT_RENDER_OUT")) {
        std::filesystem::create_directories(dir);
        write_png_file(std::string(dir) + "/leaderboard.png", img);
    }
    // Lines of text below the headings in a column (x from x1 to x2, parts of the width).
    const auto lines_in = [&](double x1, double x2) {
        int lines = 0;
        bool in_line = false;
        for (int y = int(img.height * 0.265); y < int(img.height * 0.9); ++y) {
            bool ink = false;
            for (int x = int(img.width * x1); x < int(img.width * x2) && !ink; ++x) {
                const std::uint8_t* p = img.at(x, y);
                ink = p[0] + p[1] + p[2] < 400;
            }
            lines += ink && !in_line;
            in_line = ink;
        }
        return lines;
    };
    EXPECT_EQ(lines_in(0.17, 0.48), 20) << "the global column: ten, the gap, nine around the player";
    EXPECT_EQ(lines_in(0.49, 0.80), 3) << "the friends column";
    test::frames f;
    f.key(keys::escape);
    EXPECT_TRUE(current_main_menu());
    install_store_service(nullptr);
}
