// The level editor: names and the store, opening and saving, painting and the undo
// list on a small board, the board input driven by the scripted pointer, and the
// play-test round trip through the game screen.
#include "tools/editor/level_editor.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "board/view/board_view.h"
#include "game/game_modules.h"
#include "game/game_screen.h"
#include "game/levels.h"
#include "game/startup.h"
#include "platform/actions.h"
#include "platform/data_files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/render_target.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "tests/support/own_save_folder.h"
#include "tools/editor/editor_sprites.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using namespace editor;

std::vector<int> cells_of(const data_value& v) {
    std::vector<int> out;
    for (const auto& c : v.get("cells").items()) out.push_back(static_cast<int>(c.as_int()));
    return out;
}

ring_edges ring(const board_state& s, int i, int j, int k) {
    return {s.edge(i, j, k, 0), s.edge(i, j, k, 1), s.edge(i, j, k, 2), s.edge(i, j, k, 3)};
}
ring_edges uniform(int v) { return {v, v, v, v}; }

// The window's scene as the next frame would show it, written to VT_RENDER_OUT for
// a look by eye.
void snapshot(const std::string& name) {
    const char* out = std::getenv("VT_RENDER_OUT");
    if (!out || !*out) return;
    fs::create_directories(out);
    const window& w = win();
    rgba_image img = render_to_image(w.scene(), w.pixel_width, w.pixel_height, w.clear_color);
    write_png_file(std::string(out) + "/" + name + ".png", img);
}

class Editor : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The game's modules take the save folder's lock: each case's process has its own
        // folder, or a case running beside another is told the game is open elsewhere.
        test::use_own_save_folder("vt_editor_test");
        init_window_module();
        load_game_modules();
    }

    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vt_editor_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        store_ = std::make_unique<record_store>(dir_.string());
        set_input_script(nullptr);
    }
    void TearDown() override {
        set_input_script(nullptr);
        // Escape closes the program before its key comes up: the next case starts with
        // the window open and no key held.
        win().cancel_close();
        input() = input_tracker();
        context() = editor_context{};
        root_scene->remove_all_children();
        store_.reset();
        fs::remove_all(dir_);
    }

    // A small level stored under `name`: 2 rows of 3 tiles, 3 rings, empty.
    void store_level(const std::string& name, int rows = 2, int cols = 3, int depth = 3,
                     std::vector<int> cells = {}) {
        board_state s;
        s.name = name;
        s.mode = board_mode::puzzle;
        s.version = 2;
        s.num_rows = rows;
        s.num_cols = cols;
        s.depth = depth;
        s.cells = cells.empty() ? std::vector<int>(s.cell_count(), 0) : cells;
        ASSERT_TRUE(store_->save_data(name, board_to_data(s)));
    }

    editor_screen& screen() { return *context().screen; }
    board_state& level() { return *context().screen->gs->view.state; }
    std::optional<board_state> stored(const std::string& name) {
        auto v = store_->load_data(name);
        if (!v) return std::nullopt;
        return board_from_data(*v);
    }
    std::size_t undo_count() { return undo_list(level()).items().size(); }

    // Runs frames until the editor's flip has finished (or the limit).
    void settle(int limit = 300) {
        for (int n = 0; n < limit && context().screen && context().screen->animating; ++n) win().run_frames(1);
    }
    std::shared_ptr<input_script> script() {
        auto s = std::make_shared<input_script>();
        set_input_script(s);
        return s;
    }
    vec2 center(int i, int j) {
        auto [x, y] = get_board_center(screen().gs->view, i, j);
        return vec2(static_cast<float>(x), static_cast<float>(y));
    }

    fs::path dir_;
    std::unique_ptr<record_store> store_;
};

TEST(EditorNames, CountInBaseTwentySixWithTheLastLetterFastest) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"AAAA", "AAAB"}, {"AAAZ", "AABA"}, {"AZZZ", "BAAA"}, {"ZZZY", "ZZZZ"},
        {"ZZZZ", std::nullopt}, {"AAA", std::nullopt}, {"aaaa", std::nullopt}, {"AA1A", std::nullopt}};
    for (const auto& [in, out] : cases) EXPECT_EQ(following_name(in), out) << in;
}

TEST_F(Editor, FirstStartCreatesAnEmptyLevelAndTheIndex) {
    start(*store_);
    EXPECT_EQ(level().name, "AAAA");
    EXPECT_EQ(level().num_rows, 10);
    EXPECT_EQ(level().num_cols, 20);
    EXPECT_EQ(level().depth, 3);
    EXPECT_TRUE(level().is_editor());

    auto entry = store_->load_data("AAAA");
    ASSERT_TRUE(entry);
    EXPECT_EQ(cells_of(*entry), std::vector<int>(2400, 0));
    EXPECT_EQ(entry->get("mode").as_string(), "puzzle");
    EXPECT_EQ(entry->get("version").as_int(), 2);
    EXPECT_TRUE(entry->get("editor_mode").as_bool());
    EXPECT_FALSE(entry->has("color_picker"));
    auto index = store_->load_data("save_index");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->get("next_name").as_string(), "AAAB");
    EXPECT_EQ(index->get("last_open").as_string(), "AAAA");
    // The editing screen is what the root shows.
    ASSERT_EQ(root_scene->children().size(), 1u);
    EXPECT_EQ(root_scene->children()[0], screen().scene);

    // The next start opens the level saved last; New hands out the next name.
    start(*store_);
    EXPECT_EQ(level().name, "AAAA");
    new_puzzle();
    EXPECT_EQ(level().name, "AAAB");
    EXPECT_EQ(store_->load_data("save_index")->get("next_name").as_string(), "AAAC");
}

TEST_F(Editor, TheLastNameIsZZZYAndThenNewStops) {
    data_value index = data_value::make_table();
    index.set("next_name", "ZZZY");
    ASSERT_TRUE(store_->save_data("save_index", index));
    start(*store_);  // no last_open: a new level
    EXPECT_EQ(level().name, "ZZZY");
    const std::string before = *store_->load("save_index");
    EXPECT_THROW(
        {
            try {
                new_puzzle();
            } catch (const editor_error& e) {
                EXPECT_STREQ(e.what(), "reached name limit");
                throw;
            }
        },
        editor_error);
    EXPECT_EQ(*store_->load("save_index"), before);
    EXPECT_FALSE(store_->exists("ZZZZ"));
    EXPECT_EQ(level().name, "ZZZY");  // still editing
}

TEST_F(Editor, NewNeverTakesTheNameOfAnExistingLevel) {
    // The index is lost but the level AAAA is there; a campaign level's name is
    // passed over too.
    store_level("AAAA", 1, 1, 1, {4, 4, 4, 4});
    const std::string kept = *store_->load("AAAA");
    start(*store_);
    EXPECT_EQ(level().name, "AAAB");
    EXPECT_EQ(*store_->load("AAAA"), kept);
    const std::vector<std::string> campaign = campaign_levels(campaign_platform::desktop);
    for (const std::string& n : campaign)
        if (!find_data_file(n).empty()) {
            EXPECT_TRUE(name_taken(n)) << n;
            break;
        }
}

TEST_F(Editor, OpeningUpgradesOldEntriesAndWritesNothingUntilTheFirstChange) {
    // A version-1 entry with an older editor flag and an unknown key.
    data_value v = data_value::make_table();
    v.set("name", "OLDA");
    v.set("version", 1);
    v.set("mode", "adventure");
    v.set("puzzle_mode", true);
    v.set("bg_color1", 4);
    v.set("num_rows", 1);
    v.set("num_cols", 1);
    v.set("depth", 1);
    data_value cells = data_value::make_list();
    for (int c : {101, 100, 5, 479}) cells.push_back(c);
    v.set("cells", cells);
    ASSERT_TRUE(store_->save_data("OLDA", v));
    const std::string raw = *store_->load("OLDA");

    start(*store_, std::string("OLDA"));
    EXPECT_EQ(level().version, std::optional<int>(2));
    EXPECT_EQ(level().cells, (std::vector<int>{1621, 100, 5, 1999}));
    EXPECT_EQ(level().mode, board_mode::puzzle);
    EXPECT_TRUE(level().is_editor());
    EXPECT_EQ(*store_->load("OLDA"), raw);  // opening writes nothing
    EXPECT_FALSE(store_->exists("save_index"));

    screen().edge = 1;
    click(screen(), 1, 1);
    auto back = store_->load_data("OLDA");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get("version").as_int(), 2);
    EXPECT_EQ(cells_of(*back), (std::vector<int>{1621, 2, 5, 1999}));
    EXPECT_EQ(back->get("bg_color1").as_int(), 4);       // keys are never removed
    EXPECT_TRUE(back->get("puzzle_mode").as_bool());
    EXPECT_EQ(store_->load_data("save_index")->get("last_open").as_string(), "OLDA");
}

TEST_F(Editor, LevelFilesOpenWhenTheStoreLacksThemAndTheStoreWins) {
    const std::string name = "AABA";
    std::optional<data_value> file = load_data_file(name);
    if (!file) GTEST_SKIP() << "no level data file " << name;
    start(*store_, name);
    EXPECT_EQ(level().cells, board_from_data(*file).cells);
    EXPECT_TRUE(undo_list(level()).items().empty());
    EXPECT_FALSE(store_->exists(name));
    EXPECT_FALSE(store_->exists("save_index"));

    // Once saved, the store copy is what opens.
    store_level(name, 1, 1, 1, {3, 3, 3, 3});
    ASSERT_TRUE(load_puzzle(name));
    EXPECT_EQ(level().cells, (std::vector<int>{3, 3, 3, 3}));

    // A name that is nowhere stops the start with one message, the one the program
    // prints: the reason is not also written to standard error.
    testing::internal::CaptureStderr();
    try {
        start(*store_, std::string("QQQQ"));
        ADD_FAILURE() << "a level that is nowhere opened";
    } catch (const editor_error& e) {
        EXPECT_STREQ(e.what(), "no level named QQQQ in the store or the data files");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(load_puzzle("../etc"));
}

TEST_F(Editor, PlaceDeleteAndTheirUndo) {
    store_level("TEST");
    start(*store_, std::string("TEST"));
    editor_screen& es = screen();
    board_state& s = level();
    EXPECT_EQ(paint_value(es), 2);

    // Place on an empty tile: a one-ring tile; each push is saved at once.
    click(es, 1, 1);
    EXPECT_EQ(ring(s, 1, 1, 1), uniform(2));
    EXPECT_EQ(ring(s, 1, 1, 2), uniform(0));
    EXPECT_EQ(stored("TEST")->cells, s.cells);
    // Two more rings push the first inward; the dot kind paints 20 x colour 2 + colour 1.
    es.curr_mask = "tile2";
    click(es, 1, 1);
    es.curr_mask = "tile3";
    es.curr_color1 = 5;
    click(es, 1, 1);
    EXPECT_EQ(ring(s, 1, 1, 1), uniform(1600 + 60 + 5));
    EXPECT_EQ(ring(s, 1, 1, 2), uniform(62));
    EXPECT_EQ(ring(s, 1, 1, 3), uniform(2));
    // A fourth ring on the full tile pushes the deepest out; undo gives it back.
    es.curr_mask = "tile1";
    es.curr_color1 = 7;
    click(es, 1, 1);
    EXPECT_EQ(ring(s, 1, 1, 3), uniform(62));
    const std::vector<int> full = {1665, 1665, 1665, 1665, 62, 62, 62, 62, 2, 2, 2, 2};
    ASSERT_TRUE(undo(es));
    EXPECT_EQ(std::vector<int>(s.cells.begin(), s.cells.begin() + 12), full);
    EXPECT_EQ(undo_count(), 3u);
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(undo(es));
    EXPECT_TRUE(tile_is_empty(s, 1, 1));
    EXPECT_EQ(s.cells, std::vector<int>(s.cell_count(), 0));
    EXPECT_EQ(stored("TEST")->cells, s.cells);

    // Delete: nothing on an empty tile; a one-ring tile empties and undo restores it.
    es.edge = -1;
    click(es, 2, 2);
    EXPECT_EQ(undo_count(), 0u);
    es.edge.reset();
    click(es, 2, 2);
    es.edge = -1;
    click(es, 2, 2);
    EXPECT_TRUE(tile_is_empty(s, 2, 2));
    EXPECT_EQ(undo_count(), 2u);
    const data_value& erase = undo_list(s).items().back();
    EXPECT_EQ(erase.get("kind").as_string(), "erase");
    ASSERT_TRUE(undo(es));
    EXPECT_EQ(ring(s, 2, 2, 1), uniform(7));

    // The list is saved with the level.
    EXPECT_EQ(stored("TEST")->editor_undo->items().size(), 1u);
}

TEST_F(Editor, EdgeToolsAndTheirUndoOrder) {
    store_level("TEST");
    start(*store_, std::string("TEST"));
    editor_screen& es = screen();
    board_state& s = level();
    // One edge on an empty tile: written, and the tile still counts as empty.
    es.edge = 1;
    es.curr_color1 = 9;
    click(es, 1, 2);
    EXPECT_EQ(ring(s, 1, 2, 1), (ring_edges{0, 9, 0, 0}));
    EXPECT_TRUE(tile_is_empty(s, 1, 2));
    es.edge = -1;
    click(es, 1, 2);  // delete sees an empty tile
    EXPECT_EQ(undo_count(), 1u);

    // All edges: four items, four saves; undone bottom edge first.
    es.edge = 4;
    es.curr_color1 = 4;
    click(es, 1, 2);
    EXPECT_EQ(ring(s, 1, 2, 1), uniform(4));
    ASSERT_EQ(undo_count(), 5u);
    const std::vector<ring_edges> steps{{4, 4, 4, 0}, {4, 4, 0, 0}, {4, 9, 0, 0}, {0, 9, 0, 0}, {0, 0, 0, 0}};
    for (const ring_edges& r : steps) {
        ASSERT_TRUE(undo(es));
        EXPECT_EQ(ring(s, 1, 2, 1), r);
        EXPECT_EQ(stored("TEST")->cells, s.cells);
    }

    // Undo with an empty list changes and saves nothing.
    ASSERT_TRUE(store_->remove("TEST"));
    EXPECT_FALSE(undo(es));
    EXPECT_FALSE(store_->exists("TEST"));
}

TEST_F(Editor, TransformRewritesBaseOrSecondColour) {
    store_level("TEST", 1, 2, 1, {5, 65, 1713, 105, 3, 0, 1605, 25});
    start(*store_, std::string("TEST"));
    editor_screen& es = screen();
    es.from_color = 5;
    es.to_color = 11;
    transform(es);
    EXPECT_EQ(level().cells, (std::vector<int>{11, 71, 1833, 111, 3, 0, 1611, 31}));
    ASSERT_TRUE(undo(es));
    EXPECT_EQ(level().cells, (std::vector<int>{5, 65, 1713, 105, 3, 0, 1605, 25}));
    // The same colour both ways changes nothing and still pushes an item.
    es.to_color = 5;
    transform(es);
    EXPECT_EQ(level().cells, (std::vector<int>{5, 65, 1713, 105, 3, 0, 1605, 25}));
    EXPECT_EQ(undo_count(), 1u);
    EXPECT_EQ(undo_list(level()).items().back().get("kind").as_string(), "transform");
}

TEST_F(Editor, CorruptUndoItemsAreDroppedWithoutHarm) {
    store_level("TEST");
    start(*store_, std::string("TEST"));
    data_value bad = data_value::make_table();
    bad.set("kind", "swap");
    bad.set("row1", 40);
    bad.set("col1", 1);
    bad.set("row2", 41);
    bad.set("col2", 1);
    undo_list(level()).push_back(bad);
    data_value bad2 = data_value::make_table();
    bad2.set("kind", "transform");
    bad2.set("cells", data_value::make_list());
    undo_list(level()).push_back(bad2);
    const std::vector<int> before = level().cells;
    EXPECT_TRUE(undo(screen()));
    EXPECT_TRUE(undo(screen()));
    EXPECT_EQ(level().cells, before);
    EXPECT_EQ(undo_count(), 0u);
}

// ---- The scripted pointer -------------------------------------------------------------

TEST_F(Editor, ClicksAndFlipsFromThePointer) {
    store_level("TEST", 2, 3, 2,
                {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    start(*store_, std::string("TEST"));
    win().run_frames(1);
    const vec2 a = center(1, 1);
    long f = frame_number() + 1;

    // A drag of exactly half a flip to the right commits after its animation.
    script()->press(f, a).move(f + 1, a + vec2(20, 0)).move(f + 2, a + vec2(50, 0)).release(f + 3, a + vec2(50, 0));
    win().run_frames(3);
    EXPECT_EQ(screen().gs->drag.end_col, 2);
    EXPECT_DOUBLE_EQ(*screen().gs->drag.move_amt, 0.5);
    win().run_frames(1);
    EXPECT_TRUE(screen().animating);
    EXPECT_EQ(undo_count(), 0u);
    settle();
    EXPECT_FALSE(screen().animating);
    ASSERT_EQ(undo_count(), 1u);
    const data_value& swap = undo_list(level()).items().back();
    EXPECT_EQ(swap.get("kind").as_string(), "swap");
    EXPECT_EQ(swap.get("col2").as_int(), 2);
    EXPECT_EQ(ring(level(), 1, 2, 1), uniform(1));  // mirrored ring exchange
    EXPECT_EQ(ring(level(), 1, 1, 1), uniform(3));
    EXPECT_EQ(stored("TEST")->cells, level().cells);

    // Halfway through a drag the two tiles stand on edge.
    f = frame_number() + 1;
    script()->press(f, a).move(f + 1, a + vec2(20, 0)).move(f + 2, a + vec2(45, 0));
    win().run_frames(3);
    snapshot("editor_drag");
    f = frame_number() + 1;
    script()->release(f, a + vec2(10, 0));
    win().run_frames(1);
    settle();
    EXPECT_EQ(undo_count(), 1u);

    // 0.49 turns back and pushes nothing.
    f = frame_number() + 1;
    script()->press(f, a).move(f + 1, a + vec2(49, 0)).release(f + 2, a + vec2(49, 0));
    win().run_frames(3);
    settle();
    EXPECT_EQ(undo_count(), 1u);
    EXPECT_EQ(ring(level(), 1, 1, 1), uniform(3));

    // A drag that never picks a neighbour (towards the empty tile below) is a click
    // on the tile where it began: a ring of colour 2 placed on top.
    f = frame_number() + 1;
    script()->press(f, a).move(f + 1, a + vec2(0, -60)).release(f + 2, a + vec2(0, -60));
    win().run_frames(3);
    EXPECT_EQ(undo_count(), 2u);
    EXPECT_EQ(ring(level(), 1, 1, 1), uniform(2));
    EXPECT_EQ(ring(level(), 1, 1, 2), uniform(3));

    // A drag from an empty tile up onto a filled one commits a swap that changes nothing.
    const std::vector<int> before = level().cells;
    const vec2 b = center(2, 1);
    f = frame_number() + 1;
    script()->press(f, b).move(f + 1, b + vec2(0, 30)).move(f + 2, b + vec2(0, 80)).release(f + 3, b + vec2(0, 80));
    win().run_frames(4);
    settle();
    EXPECT_EQ(undo_count(), 3u);
    EXPECT_EQ(level().cells, before);
    ASSERT_TRUE(undo(screen()));
    EXPECT_EQ(level().cells, before);
}

TEST_F(Editor, ToolButtonsAndColourRows) {
    store_level("TEST");
    start(*store_, std::string("TEST"));
    win().run_frames(1);
    auto at_button = [](const char* icon) {
        for (const button_spec& b : button_layout())
            if (std::string(b.icon) == icon) return vec2(b.x + 22.5f, b.y + 22.5f);
        return vec2(0.0f);
    };
    auto box_center = [](int r, int c) {
        const vec4 b = color_box(r, c);
        return vec2((b.x + b.z) / 2, (b.y + b.w) / 2);
    };
    long f = frame_number() + 1;
    script()
        ->press(f, at_button("edge_right")).release(f + 1, at_button("edge_right"))
        .press(f + 2, at_button("fixed")).release(f + 3, at_button("fixed"))
        .press(f + 4, box_center(2, 6)).release(f + 5, box_center(2, 6))
        .press(f + 6, box_center(3, 16)).release(f + 7, box_center(3, 16))
        .press(f + 8, box_center(0, 5)).release(f + 9, box_center(0, 5))
        .press(f + 10, center(2, 3)).release(f + 11, center(2, 3));
    win().run_frames(12);
    editor_screen& es = screen();
    EXPECT_EQ(es.edge, std::optional<int>(2));
    EXPECT_EQ(es.curr_mask, "tile3");
    EXPECT_EQ(es.curr_color1, 6);
    EXPECT_EQ(es.curr_color2, 16);
    EXPECT_EQ(es.from_color, 5);
    EXPECT_EQ(ring(level(), 2, 3, 1), (ring_edges{0, 0, 1600 + 320 + 6, 0}));
    // The markers stand on the chosen icons.
    const vec2 tool = at_button("edge_right"), kind = at_button("fixed");
    EXPECT_FLOAT_EQ(es.tool_marker->position.x, tool.x);
    EXPECT_FLOAT_EQ(es.tool_marker->position.y, tool.y);
    EXPECT_FLOAT_EQ(es.kind_marker->position.y, kind.y);

    // Undo and New from their buttons.
    f = frame_number() + 1;
    script()->press(f, at_button("undo")).release(f + 1, at_button("undo"));
    win().run_frames(2);
    EXPECT_EQ(ring(level(), 2, 3, 1), uniform(0));
    f = frame_number() + 1;
    script()->press(f, at_button("new")).release(f + 1, at_button("new"));
    win().run_frames(2);
    EXPECT_EQ(level().name, "AAAA");
    EXPECT_EQ(screen().curr_mask, "tile1");  // tools back at their defaults
    EXPECT_FALSE(screen().edge);
}

TEST_F(Editor, AResizedWindowRebuildsTheScreenKeepingTheTools) {
    store_level("TEST");
    start(*store_, std::string("TEST"));
    std::shared_ptr<editor_screen> before = context().screen;
    before->edge = 3;
    before->curr_color1 = 9;
    before->needs_rebuild = true;  // as a size change sets it
    win().run_frames(2);
    ASSERT_NE(context().screen, before);
    EXPECT_EQ(screen().gs, before->gs);
    EXPECT_EQ(screen().edge, std::optional<int>(3));
    EXPECT_EQ(screen().curr_color1, 9);
    EXPECT_EQ(root_scene->children()[0], screen().scene);
    EXPECT_FALSE(screen().needs_rebuild);
}

TEST_F(Editor, IconAtlasHoldsEveryIcon) {
    const sprite_atlas& a = editor_sprites();
    EXPECT_EQ(a.sprites.size(), 33u);
    for (const char* name : {"undo", "delete", "dot", "edge_bottom", "edge_left", "edge_right", "edge_top", "fixed",
                             "new", "place_outside", "plain", "play", "all_edges", "transform"}) {
        const sprite_record* r = a.find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_FLOAT_EQ(r->width, 45.0f);
        EXPECT_FLOAT_EQ(r->x2 - r->x1, 45.0f);
    }
    const sprite_record* p = a.find("player_pos");
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->x1, 15.0f);
    EXPECT_FLOAT_EQ(p->y1, 15.0f);
    EXPECT_FLOAT_EQ(p->x2, 31.0f);
    EXPECT_FLOAT_EQ(p->y2, 31.0f);
    ASSERT_TRUE(a.texture);
    EXPECT_EQ(a.texture->width(), 512);
    EXPECT_EQ(a.texture->height(), 256);
}

// ---- The play-test ------------------------------------------------------------------------

TEST_F(Editor, PlayTestTrimsAndComesBackToTheSavedLevel) {
    start(*store_);  // AAAA, 10 x 20
    editor_screen& es = screen();
    es.curr_color1 = 4;
    click(es, 3, 5);
    click(es, 3, 6);
    const board_state saved = *stored("AAAA");
    ASSERT_EQ(saved.num_cols, 20);

    // Play from its button.
    win().run_frames(1);
    vec2 play_at(0.0f);
    for (const button_spec& b : button_layout())
        if (std::string(b.icon) == "play") play_at = vec2(b.x + 22.5f, b.y + 22.5f);
    long f = frame_number() + 1;
    script()->press(f, play_at).release(f + 1, play_at);
    win().run_frames(2);
    ASSERT_TRUE(context().test);
    EXPECT_FALSE(context().screen);
    const board_state& tested = *context().test->view.state;
    EXPECT_EQ(tested.num_rows, 1);
    EXPECT_EQ(tested.num_cols, 2);
    EXPECT_EQ(tested.depth, 1);
    EXPECT_TRUE(tested.is_editor());
    EXPECT_TRUE(screen_is_shown(*context().test));
    win().run_frames(90);
    snapshot("editor_playtest");
    // The trimmed record never reaches the store.
    EXPECT_EQ(stored("AAAA")->num_cols, 20);

    // Escape in the game screen hands back: the level as last saved, untrimmed.
    win().run_frames(5);
    f = frame_number() + 1;
    script()->key(f, keys::escape);
    win().run_frames(3);
    ASSERT_TRUE(context().screen);
    EXPECT_FALSE(win().closing());
    EXPECT_EQ(level().name, "AAAA");
    EXPECT_EQ(level().num_cols, 20);
    EXPECT_EQ(level().cells, saved.cells);
    EXPECT_EQ(undo_count(), 2u);
    EXPECT_EQ(root_scene->children()[0], screen().scene);
    snapshot("editor_after_playtest");
}

TEST_F(Editor, PlayTestOfAnUnsavedLevelReturnsToTheLevelSavedLast) {
    store_level("BEFO", 1, 3, 1, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    start(*store_, std::string("BEFO"));
    click(screen(), 1, 1);  // saved: last_open = BEFO
    store_level("NEXT", 1, 3, 1, {3, 3, 3, 3, 0, 0, 0, 0, 3, 3, 3, 3});
    ASSERT_TRUE(load_puzzle("NEXT"));
    ASSERT_TRUE(play(screen()));
    continue_editing();
    EXPECT_EQ(level().name, "BEFO");

    // With nothing ever saved, the tested level comes back as it was opened.
    context() = editor_context{};
    fs::remove_all(dir_);
    store_level("NEXT", 1, 3, 1, {3, 3, 3, 3, 0, 0, 0, 0, 3, 3, 3, 3});
    start(*store_, std::string("NEXT"));
    ASSERT_TRUE(play(screen()));
    EXPECT_EQ(context().test->view.state->num_cols, 3);
    continue_editing();
    EXPECT_EQ(level().name, "NEXT");
    EXPECT_FALSE(store_->exists("save_index"));
}

TEST_F(Editor, PlayDuringAFlipCarriesTheFlipOutFirst) {
    store_level("TEST", 1, 2, 1, {1, 1, 1, 1, 2, 2, 2, 2});
    start(*store_, std::string("TEST"));
    win().run_frames(1);
    const vec2 a = center(1, 1);
    const long f = frame_number() + 1;
    script()->press(f, a).move(f + 1, a + vec2(50, 0)).release(f + 2, a + vec2(50, 0));
    win().run_frames(3);
    ASSERT_TRUE(screen().animating);
    ASSERT_TRUE(play(screen()));
    EXPECT_EQ(context().test->view.state->cells, (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 1}));
    EXPECT_EQ(stored("TEST")->cells, (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 1}));
    EXPECT_EQ(stored("TEST")->editor_undo->items().size(), 1u);
    win().run_frames(3);
    continue_editing();
    EXPECT_EQ(level().cells, (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST_F(Editor, PlayTestOfAnEmptyLevelRunsAndComesBack) {
    start(*store_);  // AAAA, nothing on it
    ASSERT_TRUE(play(screen()));
    win().run_frames(30);
    ASSERT_TRUE(context().test);
    continue_editing();
    EXPECT_EQ(level().name, "AAAA");
    EXPECT_EQ(level().cells, std::vector<int>(2400, 0));
}

TEST_F(Editor, EscapeClosesTheProgramAlsoDuringAFlip) {
    store_level("TEST", 1, 2, 1, {1, 1, 1, 1, 2, 2, 2, 2});
    start(*store_, std::string("TEST"));
    win().run_frames(1);
    const vec2 a = center(1, 1);
    const long f = frame_number() + 1;
    // From half a flip the turn needs at least 1/6 s, more than the two frames
    // (each at most 0.1 s long) before Escape.
    script()->press(f, a).move(f + 1, a + vec2(50, 0)).release(f + 2, a + vec2(50, 0)).key(f + 4, keys::escape);
    win().run_frames(4);
    EXPECT_TRUE(screen().animating);
    win().run_frames(1);
    EXPECT_TRUE(win().closing());
}

}  // namespace
}  // namespace vt
