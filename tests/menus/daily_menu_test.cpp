// The Daily panel: which days it keeps and lists, where a press lands, and the way
// through a day: the slide out, the generation behind its bar, the grid, the start
// of a puzzle and the way back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "generator/daily.h"
#include "menu_fixture.h"
#include "menus/daily_menu.h"
#include "menus/daily_panel.h"
#include "menus/level_select.h"
#include "menus/main_menu.h"
#include "platform/sprites.h"
#include "platform/render_target.h"
#include "platform/text.h"
#include "tests/support/drawn_box.h"

namespace vt {
namespace {

const daily_date day5{2024, 3, 5, 3};  // Tue 5 Mar 2024

daily_date day_after(const daily_date& d, int n) { return {d.year, d.month, d.day + n, (d.weekday - 1 + n) % 7 + 1}; }

TEST(DailyPanelLayout, RowUnderAPress) {
    const daily_panel_layout L{-200, -300, 160, 200};  // y_top 190
    struct row {
        float x, y;
        int count, expect;
    };
    const row rows[] = {
        {0, 189.9f, 5, 1},     // just under the first row's top
        {0, 190.0f, 5, 0},     // at y_top: above the list
        {0, 135.1f, 5, 1},     // bottom of row 1
        {0, 135.0f, 5, 2},     // top of row 2
        {0, -29.9f, 5, 4},     // row 4
        {0, -30.1f, 5, 5},     // row 5
        {0, -85.1f, 5, 0},     // below the fifth row
        {0, 100.0f, 1, 0},     // a row not listed
        {-200.0f, 170, 5, 0},  // on the left border: outside
        {159.9f, 170, 5, 1},
        {160.0f, 170, 5, 0},
        {0, 250, 5, 0},  // above the panel
    };
    for (const row& r : rows) EXPECT_EQ(L.row_at({r.x, r.y}, r.count), r.expect) << r.x << "," << r.y;
}

TEST(DailyPanelLayout, BackZoneIsTheLeftHalfOfTheHeaderStrip) {
    const daily_panel_layout L{-200, -300, 160, 200};  // strip from 165 up; half at -20
    EXPECT_TRUE(L.in_back_zone({-190, 190}));
    EXPECT_TRUE(L.in_back_zone({-20.1f, 165}));
    EXPECT_FALSE(L.in_back_zone({-20, 190}));    // right half
    EXPECT_FALSE(L.in_back_zone({-190, 164.9f}));  // below the strip
    EXPECT_FALSE(L.in_back_zone({-190, 200}));     // the panel's top border
}

TEST(DailyPanelSets, TodayIsListedAndFiveAreKept) {
    global_state g = new_global_state();
    list_todays_daily_set(g, day5);
    ASSERT_TRUE(g.saved_dailies);
    ASSERT_EQ(g.saved_dailies->size(), 1u);
    const daily_set& first = g.saved_dailies->front();
    EXPECT_EQ(first.seed, get_date_seed(day5));
    EXPECT_EQ(first.date, day5);
    EXPECT_EQ(first.version, 1);
    EXPECT_EQ(first.num_puzzles, 6);
    EXPECT_TRUE(first.completed.empty());
    EXPECT_FALSE(first.puzzles);

    // The same day again adds nothing.
    list_todays_daily_set(g, day5);
    EXPECT_EQ(g.saved_dailies->size(), 1u);

    // Five more days: the first one listed goes, progress or not; newest first.
    g.saved_dailies->front().completed = {1, 2};
    for (int n = 1; n <= 5; ++n) list_todays_daily_set(g, day_after(day5, n));
    ASSERT_EQ(g.saved_dailies->size(), 5u);
    EXPECT_EQ(g.saved_dailies->front().seed, get_date_seed(day_after(day5, 5)));
    EXPECT_EQ(g.saved_dailies->back().seed, get_date_seed(day_after(day5, 1)));
    EXPECT_FALSE(find_daily_set(g, get_date_seed(day5)));

    // A record holding more than five (another build's) is trimmed on any build.
    for (int n = 0; n < 3; ++n) g.saved_dailies->push_back(g.saved_dailies->back());
    list_todays_daily_set(g, day_after(day5, 5));
    EXPECT_EQ(g.saved_dailies->size(), 5u);
}

// ---- The panel on a window ---------------------------------------------------------------

std::vector<std::string> texts_under(const node_ptr& n) {
    std::vector<std::string> out;
    if (auto t = std::dynamic_pointer_cast<text_node>(n)) out.push_back(t->text());
    for (const node_ptr& c : n->children()) {
        auto sub = texts_under(c);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

int sprites_like(const node_ptr& n, const char* name) {
    const sprite_record* rec = sprites().find(name);
    if (!rec) return -1;
    int count = 0;
    if (auto s = std::dynamic_pointer_cast<sprite_node>(n))
        count += s->tex_rect == vec4(rec->s1, rec->t1, rec->s2, rec->t2);
    for (const node_ptr& c : n->children()) count += sprites_like(c, name);
    return count;
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

class DailyPanel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::open_game_window(); }
    void SetUp() override {
        global = new_global_state();
        today = day5;
        saves = 0;
        started.clear();
        daily_menu_hooks().today = [this] { return today; };
        daily_menu_hooks().save = [this] {
            ++saves;
            return true;
        };
        daily_menu_hooks().start_daily = [this](const board_state& b) { started.push_back(b.name); };
        root_scene->remove_all_children();
    }
    void TearDown() override {
        root_scene->remove_all_children();
        daily_menu_hooks() = {};
    }
    std::shared_ptr<daily_panel_node> build() {
        auto p = create_daily_panel(L.x1, L.y1, L.x2, L.y2, nullptr);
        root_scene->append(p);
        return p;
    }
    // A set of today's seed that has been made already.
    void make_today_set() {
        list_todays_daily_set(global, today);
        daily_puzzles_generator g = create_daily_puzzles_generator(global.saved_dailies->front());
        while (!gen_daily_puzzles_inc(g)) {
        }
    }
    void save_render(const std::string& name) {
        const char* dir = std::getenv("VT_RENDER_OUT");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        const window& w = win();
        auto scene = create_viewport(L.x1, L.y1, L.x2, L.y2, root_scene);
        auto bg = make_group();
        bg->append(make_rect(L.x1, L.y1, L.x2, L.y2, vec4(colors().tile_colors[10][0], colors().tile_colors[10][1],
                                                             colors().tile_colors[10][2], 1.0f)));
        bg->append(scene);
        write_png_file(std::string(dir) + "/" + name + ".png",
                       render_to_image(bg, w.pixel_width, w.pixel_height, vec4(0.1f, 0.1f, 0.1f, 1.0f)));
    }

    // The Daily section's content rectangle on a desktop window.
    const daily_panel_layout L{win().right - 380, -335, win().right - 20, 95};
    daily_date today;
    int saves = 0;
    std::vector<std::string> started;
    test::frames frames;
};

TEST_F(DailyPanel, FirstBuildListsTodayWithItsNewBadge) {
    auto p = build();
    EXPECT_EQ(p->listed, 1);
    EXPECT_TRUE(p->in_top_menu());
    const auto texts = texts_under(p->list);
    EXPECT_TRUE(contains(texts, strings()["new"]));
    EXPECT_TRUE(contains(texts, "0"));
    EXPECT_TRUE(contains(texts, "6"));
    EXPECT_TRUE(contains(texts, strings()["Tue"] + " 5 " + strings()["Mar"]));
    EXPECT_FALSE(contains(texts, strings()["solutions_available"]));
    EXPECT_EQ(saves, 0);
    save_render("daily_panel_first");
}

TEST_F(DailyPanel, MarkersAndNotesByProgressAndDay) {
    // Three past days: one never made, one part solved, one all solved.
    for (int n = 0; n < 3; ++n) list_todays_daily_set(global, day_after(day5, n));
    std::vector<daily_set>& kept = *global.saved_dailies;  // newest first
    kept[1].puzzles = std::vector<board_state>(6);
    kept[1].completed = {2, 5};
    kept[2].puzzles = std::vector<board_state>(6);
    kept[2].completed = {1, 2, 3, 4, 5, 6};
    today = day_after(day5, 3);
    auto p = build();
    ASSERT_EQ(p->listed, 4);
    const auto& rows = p->list->children();
    ASSERT_EQ(rows.size(), 4u);
    // Today: NEW, no note. The untouched past day: NEW and the note.
    EXPECT_TRUE(contains(texts_under(rows[0]), strings()["new"]));
    EXPECT_FALSE(contains(texts_under(rows[0]), strings()["solutions_available"]));
    EXPECT_TRUE(contains(texts_under(rows[1]), strings()["new"]));
    EXPECT_TRUE(contains(texts_under(rows[1]), strings()["solutions_available"]));
    // Part solved: no marker; all solved: the tick.
    EXPECT_FALSE(contains(texts_under(rows[2]), strings()["new"]));
    EXPECT_EQ(sprites_like(rows[2], "ui_tick"), 0);
    EXPECT_TRUE(contains(texts_under(rows[2]), "2"));
    EXPECT_EQ(sprites_like(rows[3], "ui_tick"), 1);
    EXPECT_TRUE(contains(texts_under(rows[3]), strings()["solutions_available"]));
    save_render("daily_panel_rows");
}

node_ptr find_node(const node_ptr& n, const std::function<bool(const node_ptr&)>& is) {
    if (is(n)) return n;
    for (const node_ptr& c : n->children())
        if (auto f = find_node(c, is)) return f;
    return nullptr;
}

// The count of a row ("0", the slash, "6") and the arrow beside it: no two touch.
TEST_F(DailyPanel, ARowsCountAndArrowStandApart) {
    for (int n = 0; n < 2; ++n) list_todays_daily_set(global, day_after(day5, n));
    (*global.saved_dailies)[1].puzzles = std::vector<board_state>(6);
    (*global.saved_dailies)[1].completed = {1, 2, 3, 4, 5, 6};
    today = day_after(day5, 1);
    auto p = build();
    ASSERT_EQ(p->list->children().size(), 2u);
    for (const node_ptr& row : p->list->children()) {
        auto text_is = [](const char* s) {
            return [s](const node_ptr& n) {
                auto t = std::dynamic_pointer_cast<text_node>(n);
                return t && t->text() == s;
            };
        };
        auto sprite_is = [](const char* name) {
            const sprite_record* rec = sprites().find(name);
            return [rec](const node_ptr& n) {
                auto sp = std::dynamic_pointer_cast<sprite_node>(n);
                return rec && sp && sp->tex_rect == vec4(rec->s1, rec->t1, rec->s2, rec->t2);
            };
        };
        const bool done = static_cast<bool>(find_node(row, sprite_is("ui_tick")));
        const node_ptr solved = find_node(row, text_is(done ? "6" : "0"));
        node_ptr total;
        find_node(row, [&](const node_ptr& n) {
            if (text_is("6")(n) && n != solved) total = n;
            return static_cast<bool>(total);
        });
        const node_ptr slash = find_node(row, sprite_is("slash")), arrow = find_node(row, sprite_is("ui_back"));
        ASSERT_TRUE(solved && total && slash && arrow);
        const std::vector<std::vector<bool>> inks = {test::ink_of(root_scene, solved), test::ink_of(root_scene, slash),
                                                     test::ink_of(root_scene, total), test::ink_of(root_scene, arrow)};
        for (std::size_t a = 0; a < inks.size(); ++a)
            for (std::size_t b = a + 1; b < inks.size(); ++b)
                EXPECT_FALSE(test::inks_touch(inks[a], inks[b], 2)) << "pieces " << a << " and " << b;
    }
    save_render("daily_panel_counts");
}

TEST_F(DailyPanel, OpeningAFreshSetGeneratesBehindTheBarThenShowsTheGrid) {
    auto p = build();
    const float row1_y = L.y_top() - 20;
    frames.click({L.x1 + 100, row1_y});
    EXPECT_EQ(p->state, daily_panel_node::mode::opening);
    // The list slides out over 0.1 s; a press meanwhile does nothing.
    frames.click({L.x1 + 100, row1_y});
    int guard = 0;
    while (!p->bar && guard++ < 30) frames.idle(1);
    ASSERT_TRUE(p->bar);
    ASSERT_TRUE(p->generator);
    EXPECT_DOUBLE_EQ(p->generator->progress, 1.0 / 16.0);
    EXPECT_FLOAT_EQ(p->bar_fill->rect.z, L.x1 + 50 + (L.x2 - L.x1 - 100) / 16.0f);
    for (int f = 2; f <= 16; ++f) {
        frames.idle(1);
        ASSERT_TRUE(p->bar) << f;
        if (f == 8) save_render("daily_panel_opening");
    }
    EXPECT_DOUBLE_EQ(p->generator->progress, 1.0);
    EXPECT_EQ(saves, 0);
    frames.idle(1);  // the 17th call finishes: the bar goes, the record is saved once
    EXPECT_FALSE(p->bar);
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(p->grid);
    frames.idle(10);
    EXPECT_EQ(p->state, daily_panel_node::mode::grid);
    EXPECT_EQ(p->grid->position.x, 0.0f);
    EXPECT_EQ(p->in_puzzle_select, get_date_seed(day5));
    const daily_set& d = global.saved_dailies->front();
    EXPECT_TRUE(d.atlas_base64);
    EXPECT_TRUE(contains(texts_under(p->grid), strings()["Tue"] + " 5 " + strings()["Mar"]));
    save_render("daily_panel_grid");

    // A tap on the second cell starts puzzle 2 (no menu here to slide out first).
    const float c = (L.x2 - L.x1 - 50) / 3.0f;
    const vec2 cell2{L.x1 + 1.5f * c, L.y2 - daily_panel_layout::header - c / 2};
    frames.move(cell2);
    frames.idle(6);  // the pointer at rest there: a tap, not a flick
    frames.press(cell2);
    frames.release(cell2);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "DAILY-" + std::to_string(get_date_seed(day5)) + "-2");

    // Back: the right half of the strip does nothing, the left half slides the list in.
    frames.click({L.x2 - 30, L.y2 - 10});
    EXPECT_EQ(p->state, daily_panel_node::mode::grid);
    frames.press({L.x1 + 30, L.y2 - 10});
    EXPECT_EQ(p->state, daily_panel_node::mode::closing);
    frames.release({L.x1 + 30, L.y2 - 10});
    frames.idle(20);
    EXPECT_EQ(p->state, daily_panel_node::mode::list);
    EXPECT_EQ(p->list->position.x, 0.0f);
    EXPECT_EQ(saves, 1);
}

TEST_F(DailyPanel, OpeningASetWithItsAtlasShowsNoBarAndDoesNotSave) {
    make_today_set();
    const std::string atlas = *global.saved_dailies->front().atlas_base64;
    auto p = build();
    frames.click({L.x1 + 100, L.y_top() - 5});
    bool bar_seen = false;
    for (int f = 0; f < 30; ++f) {
        frames.idle(1);
        bar_seen = bar_seen || p->bar;
    }
    EXPECT_FALSE(bar_seen);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(p->state, daily_panel_node::mode::grid);
    EXPECT_EQ(*global.saved_dailies->front().atlas_base64, atlas);
}

TEST_F(DailyPanel, ADayWhoseAtlasIsDamagedIsDrawnAgainAndOpens) {
    make_today_set();
    const std::vector<board_state> puzzles = *global.saved_dailies->front().puzzles;
    global.saved_dailies->front().atlas_base64 = "this is not an atlas";
    auto p = build();
    frames.click({L.x1 + 100, L.y_top() - 5});
    bool bar_seen = false;
    for (int f = 0; f < 40 && p->state != daily_panel_node::mode::grid; ++f) {
        frames.idle(1);
        bar_seen = bar_seen || p->bar;
    }
    EXPECT_TRUE(bar_seen);
    EXPECT_EQ(p->state, daily_panel_node::mode::grid);
    EXPECT_EQ(saves, 1);
    const daily_set& d = global.saved_dailies->front();
    EXPECT_TRUE(decode_daily_atlas(d));
    EXPECT_EQ(*d.puzzles, puzzles) << "drawn from the set's own boards";
}

TEST_F(DailyPanel, DailyGameInProgressOpensItsGrid) {
    make_today_set();  // 5 March, played on the day after
    global.current_game_mode = game_mode::daily;
    global.current_daily_game = std::make_shared<board_state>((*global.saved_dailies->front().puzzles)[2]);
    today = day_after(day5, 1);
    auto p = build();
    EXPECT_EQ(p->state, daily_panel_node::mode::grid);
    ASSERT_TRUE(p->grid);
    EXPECT_EQ(p->children().front(), p->grid);
    EXPECT_EQ(p->in_puzzle_select, get_date_seed(day5));
    EXPECT_EQ(global.saved_dailies->size(), 2u);

    // Its set dropped from the list: the panel opens in the list.
    global.saved_dailies->pop_back();
    root_scene->remove_all_children();
    auto q = build();
    EXPECT_EQ(q->state, daily_panel_node::mode::list);
    EXPECT_EQ(q->children().front(), q->list);
}

// The panel inside the main menu's Daily section: a day opened, its grid drawn with
// the real thumbnails, and a puzzle started once the menu has slid out.
TEST_F(DailyPanel, InTheMainMenu) {
    global.last_menu_sel = 3;
    show_main_menu(true);
    frames.idle(2);
    auto menu = current_main_menu();
    ASSERT_TRUE(menu);
    node_ptr shown = menu->accordion->shown_content();
    ASSERT_TRUE(shown);
    std::shared_ptr<daily_panel_node> p;
    std::function<void(const node_ptr&)> seek = [&](const node_ptr& n) {
        if (auto d = std::dynamic_pointer_cast<daily_panel_node>(n)) p = d;
        for (const node_ptr& c : n->children()) seek(c);
    };
    seek(shown);
    ASSERT_TRUE(p);
    const daily_panel_layout M = p->layout;
    auto shoot = [&](const std::string& name) {
        const char* dir = std::getenv("VT_RENDER_OUT");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        const window& w = win();
        const color3 bg = colors().bg_color;
        write_png_file(std::string(dir) + "/" + name + ".png",
                       render_to_image(root_scene, w.pixel_width, w.pixel_height, vec4(bg[0], bg[1], bg[2], 1.0f)));
    };
    shoot("menu_daily_list");
    frames.click({M.x1 + 100, M.y_top() - 20});
    for (int f = 0; f < 40 && p->state != daily_panel_node::mode::grid; ++f) frames.idle(1);
    ASSERT_EQ(p->state, daily_panel_node::mode::grid);
    shoot("menu_daily_grid");

    const float c = (M.x2 - M.x1 - 50) / 3.0f;
    const vec2 cell4{M.x1 + 0.5f * c, M.y2 - daily_panel_layout::header - 1.5f * c};
    frames.move(cell4);
    frames.idle(6);
    frames.press(cell4);
    frames.release(cell4);
    EXPECT_TRUE(started.empty());  // the menu slides out first
    frames.idle(30);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "DAILY-" + std::to_string(get_date_seed(day5)) + "-4");
}

TEST_F(DailyPanel, PanelThroughTheMenuHook) {
    node_ptr n = create_daily_menu(L.x1, L.y1, L.x2, L.y2, nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<daily_panel_node>(n));
}

}  // namespace
}  // namespace vt
