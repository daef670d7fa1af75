// The main menu and its widgets driven headless: the unlock rule, the
// accordion's hit borders and content cache, the submenu's hit rule, the level
// grid's first position, taps and flicks, and the credits' end and drag.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/levels.h"
#include "game/maker_name.h"
#include "menus/accordion.h"
#include "menus/credits.h"
#include "menus/level_select.h"
#include "menus/main_menu.h"
#include "menus/submenu.h"
#include "platform/text.h"
#include "localisation/languages.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/drawn_box.h"

// The phone build of this file names its suites apart (see menu.cmake).
#ifndef VT_SUITE_SUFFIX
#define VT_SUITE_SUFFIX
#endif
// The second level makes the suffix expand before ## pastes it; without it the literal macro name
// would end up in the suite name.
#define VT_CAT2(a, b) a##b
#define VT_CAT(a, b) VT_CAT2(a, b)
using namespace vt;
using vt::test::frames;

namespace {

class VT_CAT(Menus, VT_SUITE_SUFFIX) : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::open_game_window(); }
    void SetUp() override {
        global = new_global_state();
        global.fullscreen = false;
        menu_actions() = {};
        root_scene->remove_all_children();
        // No pointer held over from another test.
        input().begin_frame();
        input().pointer_button(vec2(0), false, is_mobile, 0);
        input().begin_frame();
    }
    frames f;
};

// The vector counts from 0, while the solved and open flags passed along with it count positions
// from 1.
std::vector<std::string> names(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("L" + std::to_string(i));
    return v;
}

// Returns the highest open position, or 0 when none is open. It also checks that there are no
// holes: with 1, 2 and 4 open, position 4 finds last = 2 instead of 3 and fails. Index 0 is
// skipped because positions start at 1.
int last_open(const std::vector<bool>& open) {
    int last = 0;
    for (std::size_t p = 1; p < open.size(); ++p) {
        if (open[p]) {
            EXPECT_EQ(last, int(p) - 1) << "open positions form one run from 1";
            last = int(p);
        }
    }
    return last;
}

}  // namespace

// The expected value is min(n, max(6, last solved) + 3). Nothing solved gives 6 + 3 = 9; solved 8
// and 20 give 23, so the gaps between solved levels do not matter; 125 of 126 would give 128 and
// is cut to 126; a list of 4 is open in full.
TEST(VT_CAT(UnlockRule, VT_SUITE_SUFFIX), OpensThreeBeyondTheLastSolvedFromPositionSix) {
    struct {
        int n;
        std::set<int> solved;
        int last_unlocked;
    } cases[] = {
        {126, {}, 9},           {126, {1, 2, 3, 4, 5}, 9}, {126, {6}, 9},       {126, {7}, 10},
        {126, {10, 20}, 23},    {126, {20, 8}, 23},        {126, {125}, 126},   {126, {126}, 126},
        {123, {121}, 123},      {4, {}, 4},                {8, {2}, 8},
    };
    for (const auto& c : cases) {
        // One more flag than there are levels, as positions run from 1 to n and index 0 stays
        // unused. The result has the same shape.
        std::vector<bool> solved(c.n + 1, false);
        for (int p : c.solved) solved[p] = true;
        auto open = compute_unlocked(names(c.n), solved);
        ASSERT_EQ(open.size(), std::size_t(c.n + 1));
        EXPECT_EQ(last_open(open), c.last_unlocked) << "n " << c.n << " first solved " << *c.solved.begin();
    }
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), UnlockRuleReadsTheRecord) {
    const auto& levels = puzzle_levels();
    ASSERT_GE(levels.size(), 20u);
    EXPECT_EQ(last_open(compute_unlocked()), 9);
    // Position 15 is the last solved one, so 15 + 3 = 18 are open.
    global.mark_puzzle_complete(levels[14]);  // position 15
    EXPECT_EQ(last_open(compute_unlocked()), 18);
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), AccordionBordersBelongToTheLowerItem) {
    // The main menu's items: six on desktop, five on phones; 310 units of content on both.
    const int n = is_mobile ? 5 : 6;
    // Half the widget's height, as it is centred on y = 0: six headers of 60 and 310 of content
    // make 670 on desktop, five headers make 610 on phones.
    const float top = is_mobile ? 305 : 335;
    accordion_layout l = accordion_geometry(n);
    EXPECT_FLOAT_EQ(l.x2, win().right - 20);
    EXPECT_FLOAT_EQ(l.x2 - l.x1, 360);
    EXPECT_FLOAT_EQ(l.y2, top);
    EXPECT_FLOAT_EQ(l.y1, -top);
    EXPECT_FLOAT_EQ(l.content_height(), 310);
    // With item 2 open, item 1 is a bare 60-unit header and item 2 takes 60 + 310 = 370. On
    // desktop item 2 runs from 275 down to -95.
    auto b = l.bounds(2);
    EXPECT_FLOAT_EQ(b[0].t, top);
    EXPECT_FLOAT_EQ(b[0].b, top - 60);
    EXPECT_FLOAT_EQ(b[1].b, top - 60 - 370);
    EXPECT_FLOAT_EQ(b[n - 1].b, -top);
    const float xm = (l.x1 + l.x2) / 2;
    // Items are numbered from 1 and 0 means no hit. A point on a border between two items goes to
    // the lower one, while a point exactly on the outer frame hits nothing.
    struct {
        vec2 p;
        int item;
    } cases[] = {
        {{xm, top - 60}, 2},  // the border of items 1 and 2
        {{xm, top - 59.99f}, 1},
        {{xm, top}, 0},  // the widget's own edges are outside
        {{xm, -top}, 0},
        {{l.x1, top - 30}, 0},
        {{l.x2, top - 30}, 0},
        {{l.x1 + 0.01f, top - 30}, 1},
        {{xm, top - 430}, 3},  // the open item's lower border
        {{xm, -top + 0.1f}, n},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accordion_layout::hit(b, l.x1, l.y1, l.x2, l.y2, c.p), c.item) << c.p.x << "," << c.p.y;
}

TEST(VT_CAT(Shadow, VT_SUITE_SUFFIX), StripsAlongTheBottomAndUpTheRight) {
    sprite_record edge, corner;
    // Both sprites are 41 wide and drawn at half size, so a segment is at most 20.5 units. The
    // different texture coordinates let the checks tell an edge from a corner, and a turned one
    // from an upright one.
    edge.width = corner.width = 41;
    edge.s1 = 0.1f, edge.t1 = 0.2f, edge.s2 = 0.3f, edge.t2 = 0.4f;
    corner.s1 = 0.5f, corner.t1 = 0.6f, corner.s2 = 0.7f, corner.t2 = 0.8f;
    // 360 × 670: m = ceil(360 / 20.5) = 18 along the bottom, n = ceil(670 / 20.5) = 33 up the side.
    auto q = make_shadow_quads(edge, corner, 0, -335, 360, 335);
    // 360 / 20.5 = 17.6 rounds up to 18 segments of 20 units; 670 / 20.5 = 32.7 rounds up to 33 of
    // about 20.3. The right strip leaves out its lowest segment, already covered by the last
    // bottom quad, so it has 32 quads, numbered 18 to 49.
    ASSERT_EQ(q->quad_count(), 18 + 33 - 1);
    const int vert = q->attribute("vert"), uv = q->attribute("uv");
    // Corner 1 of a quad is its bottom left, corner 0 lies above it and corner 2 is on the right.
    // The checks on positions and texture coordinates rely on this order.
    auto v = [&](int quad, int corner_index) {
        const float* p = q->get(quad, corner_index, vert);
        return vec2(p[0], p[1]);
    };
    auto t = [&](int quad, int corner_index) {
        const float* p = q->get(quad, corner_index, uv);
        return vec2(p[0], p[1]);
    };
    // First bottom quad: offset by 5, one segment high, the corner turned.
    EXPECT_FLOAT_EQ(v(0, 1).x, 5);
    EXPECT_FLOAT_EQ(v(0, 1).y, -340);
    EXPECT_NEAR(v(0, 0).y, -340 + 670.0f / 33, 1e-3);
    EXPECT_NEAR(v(0, 2).x, 5 + 20, 1e-3);
    // Upright, corner 0 would carry s1 and t1 (0.5, 0.6), as quad 17 does. Here it carries s1 and
    // t2, and corner 1 carries s2 and t2: the sprite is turned a quarter.
    EXPECT_EQ(t(0, 0), vec2(0.5f, 0.8f));
    EXPECT_EQ(t(0, 1), vec2(0.7f, 0.8f));
    EXPECT_EQ(t(1, 0), vec2(0.1f, 0.2f)) << "a middle bottom quad is an edge";
    EXPECT_EQ(t(17, 0), vec2(0.5f, 0.6f)) << "the last bottom quad is a corner";
    // Right strip from i = 2: x from x2 + 5 − dx to x2 + 5; the top one is a corner.
    EXPECT_NEAR(v(18, 1).x, 365 - 20, 1e-3);
    EXPECT_FLOAT_EQ(v(18, 2).x, 365);
    // One segment above the shadow's lower edge: -340 + 20.3 = -319.7.
    EXPECT_NEAR(v(18, 1).y, -340 + 670.0f / 33, 1e-3);
    EXPECT_EQ(t(18, 1), vec2(0.1f, 0.2f));
    // The strip ends at 330, 5 below the panel's top of 335, since the whole shadow is shifted
    // down by 5.
    EXPECT_NEAR(v(49, 0).y, 330, 1e-3);
    EXPECT_EQ(t(49, 0), vec2(0.5f, 0.8f));
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), AccordionBuildsContentOnceAndKeepsItsState) {
    // Indexed by item number from 1; element 0 is unused.
    int built[4] = {0, 0, 0, 0}, pressed[4] = {0, 0, 0, 0};
    // Makes a builder that counts its calls. The item number is captured by value because the
    // parameter is gone by the time the accordion calls the builder.
    auto content = [&](int i) {
        return [&built, i](float, float, float, float) {
            ++built[i];
            return make_group();
        };
    };
    std::vector<menu_item> items = {
        {"One", {1, 0, 0}, nullptr, [&] { ++pressed[1]; }},
        {"Two", {0, 1, 0}, content(2), [&] { ++pressed[2]; }},
        {"Three", {0, 0, 1}, content(3), [&] { ++pressed[3]; }},
    };
    auto acc = create_accordian(items, 2);
    root_scene->append(acc);
    const accordion_layout& l = acc->layout();
    const float xm = (l.x1 + l.x2) / 2;
    // The item open at creation has its content built at once, with no frame run.
    EXPECT_EQ(built[2], 1);
    node_ptr two = acc->shown_content();
    ASSERT_TRUE(two);

    // The open item's header: only its onpress.
    f.click({xm, acc->bounds()[1].t - 30});
    EXPECT_EQ(pressed[2], 1);
    EXPECT_FALSE(acc->animating());
    // An item without content: its onpress, nothing else.
    f.click({xm, acc->bounds()[0].t - 30});
    EXPECT_EQ(pressed[1], 1);
    EXPECT_EQ(acc->open_item(), 2);
    EXPECT_FALSE(acc->animating());

    // Item 3's header: opens with the animation, content after 1/8 s.
    const float three = acc->bounds()[2].t - 30;
    f.click({xm, three});
    EXPECT_EQ(pressed[3], 1);
    EXPECT_EQ(acc->open_item(), 3);
    // The click's own two frames are not enough for the content to appear. The eight that follow
    // are 0.133 s, just over the 1/8 s of the change.
    EXPECT_FALSE(acc->shown_content());
    f.idle(8);
    ASSERT_TRUE(acc->shown_content());
    EXPECT_EQ(built[3], 1);

    // Back to 2: the same node as before.
    f.click({xm, acc->bounds()[1].t - 30});
    f.idle(8);
    // Compares pointers: the content comes from the cache, so state such as a scroll position in
    // it survives a visit to another item.
    EXPECT_EQ(acc->shown_content(), two);
    EXPECT_EQ(built[2], 1);

    // After reset_content the shown node stays until the next change, then all is new.
    acc->reset_content();
    // Dropping the cache does not pull the visible node out of the scene. Each item is built anew
    // when it is next opened, which takes both counts to 2 below. Holding `two` keeps the old node
    // alive, so a new one cannot share its address.
    EXPECT_EQ(acc->shown_content(), two);
    f.click({xm, acc->bounds()[2].t - 30});
    f.idle(8);
    EXPECT_EQ(built[3], 2);
    f.click({xm, acc->bounds()[1].t - 30});
    f.idle(8);
    EXPECT_EQ(built[2], 2);
    EXPECT_NE(acc->shown_content(), two);
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), AccordionChangeMidAnimationJumpsToThePreviousTarget) {
    std::vector<menu_item> items;
    for (int i = 0; i < 4; ++i)
        items.push_back({"Item", {0.5f, 0.5f, 0.5f}, [](float, float, float, float) { return make_group(); }, nullptr});
    auto acc = create_accordian(items, 1);
    root_scene->append(acc);
    const accordion_layout& l = acc->layout();
    const float xm = (l.x1 + l.x2) / 2;
    // The resting bounds for each open item, taken from the layout before any click, to aim by and
    // to compare the end with.
    const auto target1 = l.bounds(1), target2 = l.bounds(2), target4 = l.bounds(4);
    f.click({xm, target1[1].t - 10});  // item 2's header
    EXPECT_TRUE(acc->animating());
    f.click({xm, target2[3].t - 10});  // item 4, hit on the bounds of the change just started
    EXPECT_EQ(acc->open_item(), 4);
    // Ten frames are 0.167 s, longer than one change of 1/8 s. The bounds must then be exactly
    // those of item 4 open, with nothing left over from the interrupted change to item 2.
    f.idle(10);
    EXPECT_FALSE(acc->animating());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(acc->bounds()[i].t, target4[i].t);
        EXPECT_FLOAT_EQ(acc->bounds()[i].b, target4[i].b);
    }
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), SubmenuPlainRowsReactOnTheirLabelSideCheckboxRowsAcross) {
    int plain = 0, checks = 0;
    bool ticked = false;
    std::string label = "Go";
    auto m = create_submenu({{[&] { return label; }, [&] { ++plain; label = "A much longer label than before"; }},
                             {[] { return std::string("Box"); }, [&] { ++checks; ticked = !ticked; }, true,
                              [&] { return ticked; }}},
                            100, 40);
    root_scene->append(m);
    // Two rows of 40 below a top of 100 end at 20, so row 1 covers 100 to 60 and row 2 covers 60
    // to 20.
    EXPECT_FLOAT_EQ(m->x2, win().right - 30);
    EXPECT_FLOAT_EQ(m->x1, m->x2 - 350);
    EXPECT_FLOAT_EQ(m->y1, 20);
    // A plain label starts 30 units in and is drawn at scale 0.45. Its right end, measured from
    // the text's unscaled width, is where the row stops reacting.
    const float label_end = m->x1 + 30 + 0.45f * m->rows[0].label->width();
    EXPECT_EQ(m->hit({label_end - 1, 80}), 1);
    EXPECT_EQ(m->hit({label_end + 1, 80}), 0) << "right of a plain label";
    EXPECT_EQ(m->hit({m->x2 - 5, 45}), 2) << "anywhere across a checkbox row";
    EXPECT_EQ(m->hit({m->x1 + 40, 100}), 0) << "the list's top edge is outside";
    EXPECT_EQ(m->hit({m->x1 + 40, 60}), 2) << "a row's top border belongs to it";
    EXPECT_EQ(m->hit({m->x1 + 40, 20}), 0);

    f.click({label_end + 1, 80});
    EXPECT_EQ(plain, 0);
    ASSERT_TRUE(m->rows[1].tick);
    // The tick node exists from the start and is only hidden or shown, following the row's getter.
    // The click flips `ticked`, and the tick must be visible right after it.
    EXPECT_TRUE(m->rows[1].tick->hidden);
    f.click({m->x2 - 5, 45});
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(m->rows[1].tick->hidden);

    // The longer label keeps the scale fitted to its first text.
    auto* fitted = dynamic_cast<scale_node*>(m->children()[0]->children()[0].get());
    ASSERT_NE(fitted, nullptr);
    // Copied before the click, which replaces "Go" with the long label. The text node must show
    // the new text while the factor stays at 0.45.
    const float scale = fitted->factor.x;
    f.click({m->x1 + 35, 80});
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(m->rows[0].label->text(), label);
    EXPECT_FLOAT_EQ(fitted->factor.x, scale);
    EXPECT_FLOAT_EQ(scale, 0.45f);
}

namespace {
// The campaign grid's rectangle in the desktop menu: Puzzles open, content top 215.
struct grid_rect {
    float x1, y1, x2, y2;
};
// Two headers of 60 (Puzzles and the item above it) lie over the content, which is 310 high: 215
// down to -95 on desktop, 185 down to -125 on phones.
grid_rect campaign_rect() {
    float x2 = win().right - 20;
    float top = (is_mobile ? 305 : 335) - 120;  // 215 on desktop
    return {x2 - 360, top - 310, x2, top};
}
// One frame of pointer input for level_grid_scroll. dt stays at 1/60 whatever `now` says, and the
// movement is not worked out from positions: a caller that moves the pointer has to pass the delta
// as well.
level_grid_scroll::frame_input at(vec2 p, bool pressed, bool released, bool down, double now, vec2 delta = vec2(0)) {
    level_grid_scroll::frame_input in;
    in.pos = p;
    in.delta = delta;
    in.pressed = pressed;
    in.released = released;
    in.down = down;
    in.dt = 1.0 / 60;
    in.now = now;
    return in;
}
}  // namespace

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), LevelGridFirstPositionFollowsTheFocusRow) {
    // The desktop menu's campaign grid: content top at 215, cells of 310 / 3.
    const grid_rect r{win().right - 380, 215 - 310, win().right - 20, 215};
    // Three columns share 310 of the 360 units of width; the other 50 are the arrow strip on the
    // right.
    const float c = 310.0f / 3;
    for (int focus : {1, 3, 9}) {
        level_grid_scroll s(r.x1, r.y1, r.x2, r.y2, 126, focus);
        EXPECT_FLOAT_EQ(s.y(), r.y2) << focus;
    }
    // y() is where the grid's top edge is drawn, and it grows as later rows come up. The focus
    // row's top is placed at y = 0 unless the grid's top would then drop below r.y2. Row 2 would
    // need 103.3, which is under 215, so the grid stays at its top.
    for (int focus : {4, 5, 6}) EXPECT_FLOAT_EQ(level_grid_scroll(r.x1, r.y1, r.x2, r.y2, 126, focus).y(), r.y2);
    // Entries 28 to 30 have nine rows above them, so the grid's top goes to 9 × 103.3 = 930.
    for (int focus : {28, 29, 30}) EXPECT_NEAR(level_grid_scroll(r.x1, r.y1, r.x2, r.y2, 126, focus).y(), 9 * c, 1e-3);
    // The last rows cannot come higher than the bottom edge.
    level_grid_scroll last(r.x1, r.y1, r.x2, r.y2, 126, 126);
    // Entry 126 is in row 42, with 41 rows above it: 4236.7. That is still below the limit of 215
    // + 4340 - 310 = 4245, so the focus rule decides here and not the limit.
    EXPECT_NEAR(last.y(), 41 * c, 1e-2);
    EXPECT_NEAR(last.max_y(), r.y2 + 42 * c - 310, 1e-2);

}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), LevelGridTapsSelectFlicksNever) {
    const grid_rect r = campaign_rect();
    const float c = 310.0f / 3;
    // Column 2, row 2 of the first screen: entry 5.
    const vec2 p(r.x1 + 1.5f * c, r.y2 - 1.5f * c);
    {
        level_grid_scroll s(r.x1, r.y1, r.x2, r.y2, 126, 1);
        // The pointer shifts by (2, 3), about 3.6 units, and rests before the release, so it
        // passes both as short and as slow.
        s.step(at(p, true, false, true, 0.0));
        s.step(at(p + vec2(2, 3), false, false, true, 0.1, vec2(2, 3)));
        auto res = s.step(at(p + vec2(2, 3), false, true, false, 0.2));
        EXPECT_EQ(res.tapped, 5) << "a slow drag of less than 10 units is a tap";
    }
    {
        // A quick click whose press and release land in one frame is a tap too.
        level_grid_scroll s(r.x1, r.y1, r.x2, r.y2, 126, 1);
        // The press and release flags are both set while `down` is already false. A grid that
        // looked only at `down` would miss this click.
        EXPECT_EQ(s.step(at(p, true, true, false, 0.0)).tapped, 5);
    }
    {
        // A flick: 8 units in one frame is 480 units per second.
        level_grid_scroll s(r.x1, r.y1, r.x2, r.y2, 126, 1);
        s.step(at(p, true, false, true, 0.0));
        // At 8 units the distance alone would still pass for a tap, so it is the speed at release
        // that rules it out.
        auto res = s.step(at(p + vec2(0, 8), false, true, false, 1 / 60.0, vec2(0, 8)));
        EXPECT_EQ(res.tapped, 0);
        EXPECT_GT(s.velocity(), 0);
        EXPECT_TRUE(s.coasting());
        double before = s.y();
        s.step(at(p, false, false, false, 3 / 60.0));
        EXPECT_GT(s.y(), before) << "it coasts towards later rows";
        // Any press stops it.
        s.step(at(vec2(-500, 0), true, false, true, 4 / 60.0));
        EXPECT_FALSE(s.coasting());
    }
    {
        // A long slow drag does not tap either.
        level_grid_scroll s(r.x1, r.y1, r.x2, r.y2, 126, 1);
        s.step(at(p, true, false, true, 0.0));
        // Thirty steps of 0.5 make 15 units at 30 units per second: slow enough for a tap but
        // beyond its 10 units.
        for (int i = 1; i <= 30; ++i) s.step(at(p + vec2(0, i * 0.5f), false, false, true, i / 60.0, vec2(0, 0.5f)));
        EXPECT_EQ(s.step(at(p + vec2(0, 15), false, true, false, 0.6)).tapped, 0);
    }
    {
        // Past the last entry: nothing.
        level_grid_scroll s(r.x1, r.y1, r.x2, r.y2, 4, 1);
        // Four entries fill two rows, 206.7 units of the 310, so there is nothing to scroll.
        EXPECT_FALSE(s.scrolling());
        const vec2 q(r.x1 + 2.5f * c, r.y2 - 1.5f * c);  // column 3 of row 2: entry 6
        s.step(at(q, true, false, true, 0.0));
        EXPECT_EQ(s.step(at(q, false, true, false, 0.1)).tapped, 0);
        const vec2 e4(r.x1 + 0.5f * c, r.y2 - 1.5f * c);
        s.step(at(e4, true, false, true, 0.2));
        EXPECT_EQ(s.step(at(e4, false, true, false, 0.3)).tapped, 4);
    }
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), LevelGridArrowZonesAndEnds) {
    const grid_rect r = campaign_rect();
    level_grid_scroll s(r.x1, r.y1, r.x2, r.y2, 126, 1);
    // The middle of the 50-unit strip on the right, 50 above the lower edge.
    const vec2 down_arrow(r.x2 - 25, r.y1 + 50);
    s.step(at(down_arrow, true, false, true, 0.0));
    EXPECT_FALSE(s.dragging()) << "the strip does not start a drag";
    int clicks = 0;
    for (int i = 1; i <= 30; ++i) clicks += s.step(at(down_arrow, false, false, true, i / 60.0)).click;
    // At this speed the clicks come at most every 0.05 s: every fourth frame of half a second.
    EXPECT_GE(clicks, 6);
    EXPECT_LE(clicks, 8);
    EXPECT_GT(s.velocity(), 700) << "800, less one frame of friction";
    EXPECT_GT(s.y(), r.y2 + 300);
    s.step(at(down_arrow, false, true, false, 31 / 60.0));
    int frames_to_stop = 0;
    // The bound of 100 ends the loop if the grid does not come to rest. The time allowed below,
    // 0.16 ± 0.03 s, is 8 to 11 frames.
    while (s.coasting() && frames_to_stop < 100) {
        s.step(at(down_arrow, false, false, false, (32 + frames_to_stop) / 60.0));
        ++frames_to_stop;
    }
    EXPECT_NEAR(frames_to_stop / 60.0, 0.16, 0.03);

    // Dragging past the top holds the grid there.
    level_grid_scroll t(r.x1, r.y1, r.x2, r.y2, 126, 1);
    const vec2 p(r.x1 + 50, 100);
    t.step(at(p, true, false, true, 0));
    // The grid already sits at its lowest y, so pulling down by 200 must leave it where it is.
    t.step(at(p - vec2(0, 200), false, false, true, 0.5, vec2(0, -200)));
    EXPECT_FLOAT_EQ(t.y(), r.y2);
    // Exactly as high as the rectangle: scrolling on, one value.
    level_grid_scroll exact(r.x1, r.y1, r.x2, r.y2, 9, 1);
    EXPECT_TRUE(exact.scrolling());
    EXPECT_FLOAT_EQ(exact.min_y(), exact.max_y());
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), LevelGridNodeSelectsUnlockedEntriesOnly) {
    const grid_rect r = campaign_rect();
    std::vector<sprite_record> entries(12);
    std::vector<int> chosen;
    // Entries count from 1 in all three callbacks: the first marks entry 1 as solved, the second
    // leaves entry 2 locked, the third records the choice.
    auto grid = make_level_select(nullptr, entries, sprite_record{}, [](int k) { return k == 1; },
                                  [](int k) { return k != 2; }, [&](int k) { chosen.push_back(k); }, r.x1, r.y1, r.x2,
                                  r.y2, 1);
    root_scene->append(grid);
    // The solved mark is a second quad in the same batch: 12 + 1 = 13.
    EXPECT_EQ(grid->quads->quad_count(), 13) << "one quad per entry and the overlay of the solved one";
    EXPECT_EQ(grid->children().size(), 3u) << "scroll node and two arrows";
    const float c = 310.0f / 3;
    f.click({r.x1 + 1.5f * c, r.y2 - 0.5f * c});  // entry 2, locked
    f.click({r.x1 + 2.5f * c, r.y2 - 0.5f * c});  // entry 3
    // The tap on locked entry 2 must not reach the callback at all; entry 3 shows that the same
    // kind of tap works on an open one.
    EXPECT_EQ(chosen, std::vector<int>{3});
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), LevelGridTapsAfterAPointerJumpWhileTheLoopRests) {
    // The frame loop only runs frames that some action asks for: after the pointer
    // jumps onto an entry, the click comes after a rest, in one long frame.
    const grid_rect r = campaign_rect();
    std::vector<sprite_record> entries(12);
    std::vector<int> chosen;
    auto grid = make_level_select(nullptr, entries, sprite_record{}, [](int) { return false; },
                                  [](int) { return true; }, [&](int k) { chosen.push_back(k); }, r.x1, r.y1, r.x2,
                                  r.y2, 1);
    root_scene->append(grid);
    const float c = 310.0f / 3;
    const vec2 entry3(r.x1 + 2.5f * c, r.y2 - 0.5f * c);
    f.move(entry3 - vec2(90, 70));
    f.idle(6);
    f.move(entry3);
    int asked = 0;
    while (rest_of_scene(root_scene).all <= 0 && asked < 30) {
        f.step();
        ++asked;
    }
    EXPECT_LT(asked, 30) << "the grid lets the loop rest once the pointer is still";
    f.step([&](input_tracker& in) { in.pointer_button(entry3, true, is_mobile, 0); }, 0.1);
    f.release(entry3);
    EXPECT_EQ(chosen, std::vector<int>{3});
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), CreditsRiseToTheirEndThenTheMenuComes) {
    show_credits();
    auto credits = current_credits();
    ASSERT_TRUE(credits);
    window& w = win();
    EXPECT_FLOAT_EQ(credits->scroll->position.y, w.bottom);
    EXPECT_GT(credits->depth, 1000);
    // The end is a strict comparison: exactly at the window's top plus the depth the credits are
    // still running, and 0.1 beyond it they are over.
    EXPECT_TRUE(credits_finished(w.bottom + w.height + credits->depth + 0.1f, w.bottom, w.height, credits->depth));
    EXPECT_FALSE(credits_finished(w.bottom + w.height + credits->depth, w.bottom, w.height, credits->depth));
    f.idle(60);
    // Sixty frames are one second, and the credits rise 40 units per second.
    EXPECT_NEAR(credits->scroll->position.y, w.bottom + 40, 1e-2);
    // Frames needed to rise by the window's height and the credits' depth; a sum of 4000 would
    // take 6000. Two frames before that the credits must still be there, and two frames after it
    // the menu must have come. The margin on each side takes up the cut to a whole number and
    // float rounding.
    const int frames_needed = int((w.height + credits->depth) / 40 * 60);
    f.idle(frames_needed - 62);
    EXPECT_EQ(root_scene->children().front(), credits);
    f.idle(4);
    EXPECT_TRUE(current_main_menu());
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), CreditsNameTheMakerOfTheBuild) {
    show_credits();
    std::vector<std::string> bylines;
    // A std::function, because a lambda has no name to call itself by. The rfind with position 0
    // tests for a prefix, and comparing the whole list below means exactly one such line may
    // exist.
    std::function<void(const node_ptr&)> walk = [&](const node_ptr& n) {
        if (auto t = std::dynamic_pointer_cast<text_node>(n); t && t->text().rfind("by ", 0) == 0)
            bylines.push_back(t->text());
        for (const auto& c : n->children()) walk(c);
    };
    walk(root_scene);
    EXPECT_EQ(bylines, std::vector<std::string>{std::string("by ") + maker_name()});
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), CreditsFollowTheDragAndEndWhenDraggedPastTheEnd) {
    show_credits();
    auto credits = current_credits();
    ASSERT_TRUE(credits);
    window& w = win();
    const float start = credits->scroll->position.y;
    f.press({0, 0});
    f.move({0, -100});
    // Exactly 100 lower: the credits do not rise while the pointer holds them, neither in the
    // press frame nor in the move.
    EXPECT_FLOAT_EQ(credits->scroll->position.y, start - 100) << "down has no limit";
    f.release({0, -100});
    f.idle(30);
    // The frame of the release already rises, so 1 + 30 = 31 frames count: 20.7 units.
    EXPECT_NEAR(credits->scroll->position.y, start - 100 + 40 * 31 / 60.0, 1e-2);
    f.press({0, -300});
    // The credits stand about 79 below their start by now, so the extra 200 carries them about 121
    // past the end. The menu must come in the same frame as the move.
    f.move({0, -300 + w.height + credits->depth + 200});
    EXPECT_TRUE(current_main_menu());
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), NewPlayerMenuOpensOnPuzzlesWithNineOpenLevels) {
    show_main_menu(true);
    auto menu = current_main_menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->accordion->open_item(), 2);
    EXPECT_EQ(menu->accordion->layout().count, is_mobile ? 5 : 6);
    // The grid sits two levels inside the panel's content. The cast gives null if something else
    // is there, and the next line stops the test.
    auto grid = std::dynamic_pointer_cast<level_grid_node>(menu->accordion->shown_content()->children()[0]->children()[0]);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->entries, int(puzzle_levels().size()));
    EXPECT_FLOAT_EQ(grid->scroll->y(), grid->scroll->top());
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), EscapeSlidesOutThenResumes) {
    int starts = 0;
    menu_actions().start_game = [&] { ++starts; };
    show_main_menu(false);
    auto menu = current_main_menu();
    f.idle(3);
    EXPECT_GT(menu->position.x, 0);
    f.key(keys::escape);
    f.idle(5);
    EXPECT_EQ(starts, 0);
    f.idle(10);
    EXPECT_EQ(starts, 1);
    // Two exits in a row: only the second's `after` runs.
    show_main_menu(true);
    menu = current_main_menu();
    int first = 0, second = 0;
    menu->exit([&] { ++first; });
    f.idle(2);
    menu->exit([&] { ++second; });
    f.idle(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(menu->position.x, 400);
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), InfinitePanelAsksTwiceOverAStoredGame) {
    std::vector<bool> started;
    menu_actions().start_inf_mode = [&](bool relaxed) { started.push_back(relaxed); };
    auto stored = std::make_shared<board_state>();
    stored->mode = board_mode::inf;
    stored->score = 12;
    stored->relaxed_mode = true;
    global.current_inf_game = stored;
    global.last_menu_sel = 4;
    show_main_menu(true);
    auto menu = current_main_menu();
    ASSERT_EQ(menu->accordion->open_item(), 4);
    auto list = std::dynamic_pointer_cast<submenu_node>(
        menu->accordion->shown_content()->children()[0]->children()[0]->children()[1]);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rows.size(), 3u);
    EXPECT_EQ(list->rows[0].label->text(), strings()["continue"] + " (" + strings()["relaxed"] + ": 12)");
    auto row_at = [&](int i) { return vec2(list->x1 + 35, list->rows[i].t - 20); };
    EXPECT_EQ(list->hit(row_at(1)), 2);
    f.click(row_at(1));
    EXPECT_EQ(list->rows[1].label->text(), strings()["confirm"]);
    EXPECT_TRUE(started.empty());
    f.click(row_at(2));
    EXPECT_EQ(list->rows[2].label->text(), strings()["confirm"]) << "the hard entry asks on its own";
    f.click(row_at(1));
    f.idle(15);
    EXPECT_EQ(started, std::vector<bool>{true});
    EXPECT_EQ(global.last_menu_sel, 4);
}

// The best-score labels run to two lines in the longer languages: neither touches the
// rule between the rows, nor the number beside it.
TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), InfinitePanelLabelsStandClearOfTheRuleInEveryLanguage) {
    global.best_relaxed_inf_score = 98;
    global.best_inf_score = 1234;
    for (const std::string& lang : get_supported_languages()) {
        SCOPED_TRACE(lang);
        set_language(lang);
        root_scene->remove_all_children();
        auto block = create_inf_score_display(win().right - 380, -335, win().right - 20, 95);
        root_scene->append(block);
        const auto& parts = block->children();
        ASSERT_EQ(parts.size(), 5u);
        const auto relaxed = test::ink_of(root_scene, parts[0]), relaxed_score = test::ink_of(root_scene, parts[1]);
        const auto rule = test::ink_of(root_scene, parts[2]);
        const auto hard = test::ink_of(root_scene, parts[3]), hard_score = test::ink_of(root_scene, parts[4]);
        EXPECT_FALSE(test::inks_touch(relaxed, rule, 3));
        EXPECT_FALSE(test::inks_touch(hard, rule, 3));
        EXPECT_FALSE(test::inks_touch(relaxed, relaxed_score, 3));
        EXPECT_FALSE(test::inks_touch(hard, hard_score, 3));
        EXPECT_FALSE(test::inks_touch(relaxed, hard, 3));
    }
    global.language.reset();
    set_language(global.language);
    root_scene->remove_all_children();
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), InfinitePanelWithoutStoredGameStartsAtOnce) {
    std::vector<bool> started;
    menu_actions().start_inf_mode = [&](bool relaxed) { started.push_back(relaxed); };
    global.last_menu_sel = 4;
    show_main_menu(true);
    auto list = std::dynamic_pointer_cast<submenu_node>(
        current_main_menu()->accordion->shown_content()->children()[0]->children()[0]->children()[1]);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rows.size(), 2u);
    f.click({list->x1 + 35, list->rows[1].t - 20});
    f.idle(15);
    EXPECT_EQ(started, std::vector<bool>{false});
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), StoredCampaignGameOutsideTheListStartsAtTheTop) {
    auto stored = std::make_shared<board_state>();
    stored->mode = board_mode::puzzle;
    stored->name = "NOT-A-LEVEL";
    global.current_puzzle_game = stored;
    EXPECT_EQ(main_menu_focus_entry(), 1);
    stored->name = puzzle_levels()[29];
    EXPECT_EQ(main_menu_focus_entry(), 30);
}

namespace {
// Null when there is no menu, and also when something other than the options list stands in the
// Options panel, such as the language grid.
std::shared_ptr<submenu_node> options_list() {
    auto menu = current_main_menu();
    return menu ? std::dynamic_pointer_cast<submenu_node>(menu->accordion->find("options")) : nullptr;
}
// Finds the row by its text, so the rows may sit at different numbers on desktop and phone. A
// missing label records a failure but does not stop the test, which goes on with the point (0, 0).
vec2 row_of(const submenu_node& list, const std::string& label) {
    for (const auto& r : list.rows)
        if (r.label->text() == label) return vec2(list.x1 + 35, r.t - 20);
    ADD_FAILURE() << "no row " << label;
    return vec2(0);
}
}  // namespace

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), LanguageGridChoosesAndRebuildsWithOptionsOpen) {
    global.last_menu_sel = 5;
    show_main_menu(true);
    auto before = current_main_menu();
    auto list = options_list();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rows.size(), is_mobile ? 6u : 7u) << "no Fullscreen entry on phones";
    f.click(row_of(*list, strings()["language"]));
    EXPECT_FALSE(before->accordion->find("options")) << "the grid took the list's place";
    // Entry 4 is the third tag of the language list (after the way back): German.
    const accordion_layout& l = before->accordion->layout();
    const float top = before->accordion->bounds()[4].t - 60, c = 310.0f / 3;
    f.click({l.x1 + 0.5f * c, top - 1.5f * c});
    EXPECT_EQ(global.language, std::optional<std::string>("de"));
    EXPECT_EQ(language(), "de");
    auto after = current_main_menu();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->accordion->open_item(), 5);
    EXPECT_FLOAT_EQ(after->position.x, 0) << "rebuilt in place";
    ASSERT_TRUE(options_list());
    EXPECT_EQ(options_list()->rows[0].label->text(), strings()["music"]);
    EXPECT_NE(strings()["music"], "Music");
    global.language.reset();
    set_language(global.language);
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), LanguageGridBackChangesNothing) {
    global.last_menu_sel = 5;
    global.language = "en";
    set_language(global.language);
    show_main_menu(true);
    auto before = current_main_menu();
    f.click(row_of(*options_list(), strings()["language"]));
    const accordion_layout& l = before->accordion->layout();
    const float top = before->accordion->bounds()[4].t - 60, c = 310.0f / 3;
    f.click({l.x1 + 0.5f * c, top - 0.5f * c});
    EXPECT_NE(current_main_menu(), before);
    EXPECT_EQ(global.language, std::optional<std::string>("en"));
    EXPECT_TRUE(options_list());
    global.language.reset();
    set_language(global.language);
}

TEST_F(VT_CAT(Menus, VT_SUITE_SUFFIX), UnlockAllDropsTheBuiltPanels) {
    global.last_menu_sel = 2;
    show_main_menu(true);
    auto menu = current_main_menu();
    auto acc = menu->accordion;
    // cached_content counts items from 1, bounds() from 0: 2 here and index 1 further down are
    // both Puzzles.
    auto grid_before = acc->cached_content(2);
    ASSERT_TRUE(grid_before);
    const float xm = (acc->layout().x1 + acc->layout().x2) / 2;
    f.click({xm, acc->bounds()[4].t - 30});  // Options
    f.idle(8);
    EXPECT_EQ(global.last_menu_sel, 5);
    f.click(row_of(*options_list(), strings()["unlock_all"]));
    EXPECT_TRUE(global.is_all_unlocked());
    // The cached grid was built with locked entries, so it has to go when everything is unlocked.
    // The options list stays on show, and its tick in row 4 appears without a rebuild.
    EXPECT_FALSE(acc->cached_content(2));
    EXPECT_FALSE(options_list()->rows[3].tick->hidden);
    f.click({xm, acc->bounds()[1].t - 30});  // Puzzles again: a new grid
    f.idle(8);
    ASSERT_TRUE(acc->cached_content(2));
    // `grid_before` keeps the old grid alive, so a different pointer means a newly built one.
    EXPECT_NE(acc->cached_content(2), grid_before);
    // Music and sound effects are ticked while not muted.
    global.last_menu_sel = 5;
    show_main_menu(true);
    auto list = options_list();
    EXPECT_FALSE(list->rows[0].tick->hidden);
    // The tick is the opposite of the stored flag: one click mutes the sound effects and hides the
    // tick.
    f.click(row_of(*list, strings()["sfx"]));
    EXPECT_TRUE(global.is_sfx_muted());
    EXPECT_TRUE(list->rows[1].tick->hidden);
}
