#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/board_io.h"
#include "board/board_rules.h"

namespace vt {
namespace {

// Binary mode keeps the line ends as stored, which the byte-for-byte comparison relies on. A file
// that cannot be opened gives an empty string, so the caller checks for that first.
std::string read_fixture(const std::string& name) {
    std::ifstream in(std::string(VT_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(BoardFiles, ModeNamesReadAsTheirModeAndUnknownOnesWriteBackAsTheyStood) {
    struct row {
        const char* stored;  // the record's "mode" (nullptr: none)
        board_mode mode;
    };
    for (const row& r : {row{"puzzle", board_mode::puzzle}, row{"inf", board_mode::inf},
                         row{"adventure", board_mode::adventure}, row{"", board_mode::none},
                         row{"sandbox", board_mode::none}}) {
        nlohmann::json j = {{"name", "X"}, {"num_rows", 1}, {"num_cols", 1}, {"depth", 1}, {"cells", {0, 0, 0, 0}}};
        j["mode"] = r.stored;
        const board_state s = board_from_json(j);
        EXPECT_EQ(s.mode, r.mode) << r.stored;
        EXPECT_EQ(board_to_json(s)["mode"], r.stored) << r.stored;
    }
    // A record without one is written with an empty name, as before.
    EXPECT_EQ(board_to_json(board_state{})["mode"], "");
}

TEST(BoardFiles, LevelFileWritesBackByteForByte) {
    const std::string text = read_fixture("level_AAQZ.dat");
    ASSERT_FALSE(text.empty());
    std::string error;
    const auto s = parse_level_file(text, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->name, "AAQZ");
    EXPECT_EQ(s->mode, board_mode::puzzle);
    EXPECT_EQ(s->version, 2);
    EXPECT_EQ(s->num_rows * 100 + s->num_cols * 10 + s->depth, 232);
    EXPECT_EQ(s->cells.size(), 48u);
    EXPECT_TRUE(s->undo_stack.empty());
    ASSERT_TRUE(s->color_picker);
    EXPECT_FALSE(s->color_picker->pallet);
    EXPECT_EQ(s->color_picker->counters[1].freq, std::nullopt);
    EXPECT_FALSE(s->score);
    // Old keys ride along.
    EXPECT_TRUE(s->extra.has("board_w"));
    EXPECT_TRUE(s->extra.has("color_picker_params"));
    EXPECT_EQ(write_level_file(*s), text);
    // And the board plays: the top row matches.
    board_state b = *s;
    EXPECT_EQ(detect_matches(b).size(), 3u);
}

TEST(BoardFiles, JsonRoundTripOfEveryField) {
    board_state s;
    s.name = "DAILY-202612345-3";
    s.mode = board_mode::puzzle;
    s.version = 1;
    s.num_rows = 1;
    s.num_cols = 2;
    s.depth = 1;
    s.cells = {5, 5, 5, 5, 1865, 265, 5, 0};
    undo_entry u;
    u.matches = std::vector<match_record>{{1, 2, 1, 5, 5, 5, 5}};
    u.cells = s.cells;
    u.swap = move{1, 1, 1, 2, std::nullopt, std::nullopt};
    s.undo_stack.push_back(u);
    undo_entry a;
    a.cells = {1, 2, 3, 4, 5, 6, 7, 8};
    a.adventure_goals = std::vector<adventure_goal>{{"color", 7, true}};
    s.undo_stack.push_back(a);
    color_picker cp;
    cp.bag = {3, 100, 200};
    cp.counters = {{3, -2, 1}, {100, 40, 80}};
    cp.pallet = std::vector<int>{3, 6, 4, 5, 7, 11, 15, 9, 2};
    cp.dot_phase = 4;
    s.color_picker = cp;
    s.solution = std::vector<move>{{1, 1, 1, 2, 3, 0}};
    s.score = 12;
    s.relaxed_mode = false;
    s.last_full_color_tile_score = 0;
    s.inf_onboarding_step = 2;
    s.daily_num = 3;
    s.seed = 202612345;
    s.adventure_goals = std::vector<adventure_goal>{{"color", 4, false}};
    s.editor_mode = true;
    s.editor_undo = data_value::make_list();
    s.extra.set("tile_r", 41.5);
    s.extra.set("bg_color", 16);

    const std::string text = board_to_json(s).dump();
    const board_state back = board_from_json(nlohmann::json::parse(text));
    EXPECT_EQ(back, s);
    // Through the data-file form as well.
    const auto again = parse_level_file(write_level_file(s));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, s);
}

TEST(BoardFiles, AbsentAndMistypedFieldsAreTolerated) {
    const board_state empty = board_from_json(nlohmann::json::object());
    EXPECT_EQ(empty.num_rows, 0);
    EXPECT_TRUE(empty.cells.empty());
    EXPECT_FALSE(empty.score);
    EXPECT_FALSE(empty.color_picker);
    EXPECT_FALSE(empty.solution);
    EXPECT_EQ(empty.score_value(), 0);
    EXPECT_FALSE(empty.is_relaxed());

    const auto odd = nlohmann::json::parse(R"({"name": 5, "score": "lots", "cells": [1, 2, 3, 4],
        "relaxed_mode": 1, "undo_stack": {}, "whatever": [1, {"a": 2}]})");
    const board_state s = board_from_json(odd);
    EXPECT_EQ(s.name, "");
    EXPECT_FALSE(s.score);
    EXPECT_FALSE(s.relaxed_mode);
    EXPECT_EQ(s.cells, (std::vector<int>{1, 2, 3, 4}));
    // What could not be read is kept as it stood.
    const nlohmann::json back = board_to_json(s);
    EXPECT_EQ(back["name"], "");  // the record's own field wins over the stray value
    // The score stays unset after the failed read, so no value of the record's own replaces the
    // stray text.
    EXPECT_EQ(back["score"], "lots");
    EXPECT_EQ(back["whatever"], odd["whatever"]);

    std::string error;
    EXPECT_FALSE(parse_level_file("return { cells = { 1, 2 ", &error));
    EXPECT_FALSE(error.empty());
    // This text is complete, but its value is a number and not a table, so it is refused like the
    // truncated one above.
    EXPECT_FALSE(parse_level_file("return 5", &error));
    EXPECT_FALSE(board_from_json(nlohmann::json::array()).num_rows);
}

}  // namespace
}  // namespace vt
