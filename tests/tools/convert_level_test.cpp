#include "tools/convert_level.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/data_file.h"
#include "tools/import_levels.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// The error is read only while building a failure message, which happens only if parsing failed.
data_value parse(const std::string& text) {
    auto r = parse_data_file(text);
    EXPECT_TRUE(r.ok()) << r.error->to_string();
    return r.value;
}

std::vector<std::int64_t> cells_of(const data_value& v) {
    std::vector<std::int64_t> out;
    for (const auto& c : v["cells"].items()) out.push_back(c.as_int());
    return out;
}

TEST(ConvertLevel, VersionOneRaisesCodesAbove100) {
    data_value v = parse("return { version = 1, num_rows = 1, num_cols = 1, depth = 1, cells = {101, 100, 7, 479} }");
    convert_level(v);
    EXPECT_EQ(v["version"].as_int(), 2);
    // Codes above 100 move up by 1520: 101 becomes 1621 and 479 becomes 1999. 100 itself is the
    // last one to stay.
    EXPECT_EQ(cells_of(v), (std::vector<std::int64_t>{1621, 100, 7, 1999}));
    // Version 2 is left alone, again and again.
    data_value again = v;
    // The version number is what prevents a second shift; without it 1621 would become 3141.
    convert_level(again);
    EXPECT_EQ(again, v);
}

TEST(ConvertLevel, EarliestFormBuildsCellsRingByRing) {
    data_value v = parse(
        "return { num_rows = 1, num_cols = 2, depth = 2, name = 'OLD',"
        "  rows = { { { colors = {5} }, { colors = {101, 3} } } } }");
    convert_level(v);
    EXPECT_EQ(v["version"].as_int(), 2);
    EXPECT_FALSE(v.has("rows"));
    // Cells run tile by tile, then ring by ring, with four edges to a ring. Each colour fills a
    // whole ring, and a ring without a colour is four zeros: the first tile has one colour for two
    // rings, hence 5 5 5 5 0 0 0 0.
    EXPECT_EQ(cells_of(v), (std::vector<std::int64_t>{5, 5, 5, 5, 0, 0, 0, 0, 1621, 1621, 1621, 1621, 3, 3, 3, 3}));
    EXPECT_EQ(v["name"].as_string(), "OLD");
    // Rows shorter than the board read as empty tiles.
    data_value short_rows = parse("return { num_rows = 2, num_cols = 1, depth = 1, rows = { { {colors = {4}} } } }");
    convert_level(short_rows);
    EXPECT_EQ(cells_of(short_rows), (std::vector<std::int64_t>{4, 4, 4, 4, 0, 0, 0, 0}));
}

TEST(ConvertLevel, UnversionedRecordsWithCellsOrWithoutRowsStayAsTheyAre) {
    // One record already has cells, one has no rows and one is a plain list. None may gain a
    // version number, and the 101 must not be raised.
    for (const char* text : {"return { cells = {101}, rows = {} }", "return { num_rows = 1 }", "return { 1, 2 }"}) {
        data_value v = parse(text);
        data_value before = v;
        convert_level(v);
        EXPECT_EQ(v, before) << text;
        EXPECT_FALSE(v.has("version")) << text;
    }
}

// A scratch folder for each test, with saved levels in levels and imported ones in content. The
// latter is not created here, so the import has to make it.
class Import : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // chose.
        char tmpl[] = "/tmp/vt_import_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        fs::create_directories(root_ + "/levels");
    }
    void TearDown() override { fs::remove_all(root_); }
    void put(const std::string& name, const std::string& text) {
        std::ofstream(root_ + "/levels/" + name + ".sav", std::ios::binary) << text;
    }
    // A file that was not written reads as an empty string, so comparisons with it fail instead of
    // crashing.
    std::string out(const std::string& name) {
        std::ifstream in(root_ + "/content/" + name + ".dat", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string root_;
};

TEST_F(Import, CropsDropsEditorKeysAndKeepsTheRest) {
    // A 3x3 board of depth 2 holding one tile in the middle, ring 2 empty, saved by the
    // editor at version 1 with a fixed edge.
    data_value saved = data_value::make_table();
    // 9 tiles * 2 rings * 4 edges = 72 values, all zero but for the first ring of tile 4, the
    // centre. Cropping must bring them down to 1 * 1 * 4.
    data_value cells;
    for (int t = 0; t < 9; ++t)
        for (int k = 0; k < 2; ++k)
            for (int e = 0; e < 4; ++e) cells.push_back(t == 4 && k == 0 ? (e == 0 ? 101 : 3) : 0);
    saved.set("cells", cells).set("num_rows", 3).set("num_cols", 3).set("depth", 2).set("version", 1);
    saved.set("name", "AAXY").set("mode", "puzzle").set("match_sz", 3).set("undo_stack", data_value::make_list());
    saved.set("editor_mode", true).set("editor_undo", data_value::make_list()).set("puzzle_mode", true);
    // Neither these colour keys nor the editor ones may reach the output, while tile_r must,
    // written with 14 significant digits.
    saved.set("bg_color1", 3).set("color_map", data_value::make_table()).set("tile_r", 180.0 / 7);
    put("AAXY", write_data_file(saved));
    // The same record goes in through the second list, which must turn its saved puzzle mode into
    // adventure.
    put("AAFN", write_data_file(saved));

    // The import prints the path of each level it takes up; capturing keeps that out of the test
    // log and lets it be compared.
    testing::internal::CaptureStdout();
    import_summary s = import_levels({"AAXY"}, {"AAFN"}, root_ + "/levels", root_ + "/content");
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.written, 2);
    EXPECT_TRUE(s.failures.empty());
    EXPECT_EQ(printed, root_ + "/levels/AAXY.sav\n" + root_ + "/levels/AAFN.sav\n");

    EXPECT_EQ(out("AAXY"),
              "return {\n"
              "    cells = {\n        1621,\n        3,\n        3,\n        3,\n    },\n"
              "    depth = 1,\n"
              "    match_sz = 3,\n"
              "    mode = \"puzzle\",\n"
              "    name = \"AAXY\",\n"
              "    num_cols = 1,\n"
              "    num_rows = 1,\n"
              "    tile_r = 25.714285714286,\n"
              "    undo_stack = {\n    },\n"
              "    version = 2,\n"
              "}");
    EXPECT_NE(out("AAFN").find("    mode = \"adventure\",\n"), std::string::npos);
    // The written file reads back to the same text.
    EXPECT_EQ(write_data_file(parse(out("AAXY"))), out("AAXY"));
}

TEST_F(Import, BadLevelsAreReportedAndTheRestStillWritten) {
    put("GOOD", "return {\n    cells = {\n        2,\n        2,\n        2,\n        2,\n    },\n"
                "    depth = 1,\n    num_cols = 1,\n    num_rows = 1,\n    version = 2,\n}");
    put("SYNX", "return {\n    cells = {\n        2,\n    \n}");
    put("SIZE", "return { cells = {1, 2, 3}, depth = 1, num_cols = 1, num_rows = 1, version = 2 }");
    put("ROWS", "return { cells = {}, depth = 1, num_cols = 'two', num_rows = 1, version = 2 }");
    put("LIST", "return { 1, 2, 3 }");
    // Levels the game's own loader refuses are refused here too.
    put("C800", "return { cells = {800, 2, 2, 2}, depth = 1, num_cols = 1, num_rows = 1, version = 2 }");
    put("MSZ0", "return { cells = {2, 2, 2, 2}, depth = 1, match_sz = 0, num_cols = 1, num_rows = 1, version = 2 }");
    put("MSZB", "return { cells = {2, 2, 2, 2}, depth = 1, match_sz = 1000000000, num_cols = 1, num_rows = 1, "
                "version = 2 }");
    testing::internal::CaptureStdout();
    import_summary s = import_levels({"SYNX", "MISS", "SIZE", "ROWS", "LIST", "GOOD", "C800", "MSZ0", "MSZB"}, {},
                                     root_ + "/levels", root_ + "/content");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.written, 1);
    ASSERT_EQ(s.failures.size(), 8u);
    for (std::size_t i = 5; i < 8; ++i)
        EXPECT_NE(s.failures[i].find("the game would refuse the level"), std::string::npos) << s.failures[i];
    EXPECT_NE(s.failures[5].find("not an edge value"), std::string::npos) << s.failures[5];
    EXPECT_FALSE(fs::exists(root_ + "/content/C800.dat"));
    EXPECT_FALSE(fs::exists(root_ + "/content/MSZ0.dat"));
    EXPECT_NE(s.failures[0].find("SYNX.sav: line 1, column 8: unclosed '{'"), std::string::npos) << s.failures[0];
    EXPECT_NE(s.failures[1].find("MISS.sav: cannot read"), std::string::npos) << s.failures[1];
    EXPECT_NE(s.failures[2].find("holds 3 values where the board needs 4"), std::string::npos) << s.failures[2];
    EXPECT_NE(s.failures[3].find("`num_cols` is not a whole number"), std::string::npos) << s.failures[3];
    EXPECT_NE(s.failures[4].find("does not hold a level record"), std::string::npos) << s.failures[4];
    EXPECT_FALSE(fs::exists(root_ + "/content/SYNX.dat"));
    EXPECT_NE(out("GOOD").find("    mode = \"puzzle\",\n"), std::string::npos);
}

TEST_F(Import, ProgramReadsLevelsBesideItAndSaysWhatFailed) {
    // No saved entries at all: every level is reported, the run fails, nothing is written.
    std::string cmd = "cd '" + root_ + "' && '" + std::string(VT_BIN_DIR) + "/import_levels' > out.txt 2> err.txt";
    int status = std::system(cmd.c_str());
    EXPECT_NE(status, 0);
    std::ifstream o(root_ + "/out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(o, line);) lines.push_back(line);
    // The whole desktop campaign in order, then the adventure levels.
    ASSERT_EQ(lines.size(), 129u);
    EXPECT_EQ(lines[0], "levels/AABA.sav");
    EXPECT_EQ(lines[123], "levels/AAJU.sav");
    EXPECT_EQ(lines[125], "levels/AAJW.sav");
    EXPECT_EQ(lines[126], "levels/AAFN.sav");
    EXPECT_EQ(lines[128], "levels/AAFP.sav");
    std::stringstream err;
    err << std::ifstream(root_ + "/err.txt").rdbuf();
    EXPECT_NE(err.str().find("0 levels written, 129 not imported"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace vt
