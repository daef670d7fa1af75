#include "platform/data_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vt {
namespace {

namespace fs = std::filesystem;

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/vt_data_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        setenv("VANTRELLER_DATA", root_.c_str(), 1);
    }
    void TearDown() override {
        // Without this, code run later in the same process would still look in the deleted folder.
        unsetenv("VANTRELLER_DATA");
        fs::remove_all(root_);
    }
    void put(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(root_ + "/" + rel).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(root_ + "/" + rel, std::ios::binary) << text;
    }
    std::string root_;
};

TEST_F(DataFiles, FindsRecordsInFoldersAndRootsInOrder) {
    put("content/TEST.dat", "return {\n    name = \"content\",\n}");
    put("fonts/TEST.dat", "return {\n    name = \"fonts\",\n}");
    put("assets/conf_x.dat", "return {\n    name = \"assets\",\n}");
    put("rootonly.dat", "return {1, 2}");
    auto v = load_data_file("TEST");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ((*v)["name"].as_string(), "content");  // content/ before fonts/
    EXPECT_EQ((*load_data_file("conf_x"))["name"].as_string(), "assets");
    EXPECT_EQ(load_data_file("rootonly")->size(), 2u);
    EXPECT_FALSE(load_data_file("absent").has_value());

    // A data folder stands alone until it names a source tree; that is searched second.
    EXPECT_EQ(data_path("CMakeLists.txt"), "");
    put("source-root.txt", std::string(VT_SOURCE_DIR) + "\n");
    EXPECT_EQ(data_path("CMakeLists.txt"), std::string(VT_SOURCE_DIR) + "/CMakeLists.txt");
    put("CMakeLists.txt", "generated");
    EXPECT_EQ(data_path("CMakeLists.txt"), root_ + "/CMakeLists.txt");
    put("images/bg.png", "x");
    EXPECT_EQ(data_path("images/bg.png"), root_ + "/images/bg.png");
    EXPECT_EQ(data_path("images/none.png"), "");
    EXPECT_EQ(data_path("images"), "");  // folders are not files
}

TEST_F(DataFiles, DataFolderIsFoundBesideTheProgram) {
    // An installed game (<prefix>/bin beside <prefix>/share/vantreller), a build
    // (<build>/bin, tests, bench beside <build>/data), both, and neither.
    struct layout {
        std::vector<std::string> folders;
        std::string program, expected;
    };
    const std::vector<layout> layouts = {
        {{"usr/bin", "usr/share/vantreller"}, "usr/bin", "usr/bin/../share/vantreller"},
        {{"build/tests", "build/data"}, "build/tests", "build/tests/../data"},
        {{"x/bin", "x/data", "x/share/vantreller"}, "x/bin", "x/bin/../share/vantreller"},
        {{"y/bin", "y/share"}, "y/bin", ""},
    };
    for (const layout& l : layouts) {
        for (const std::string& f : l.folders) fs::create_directories(root_ + "/" + f);
        EXPECT_EQ(data_folder_beside(root_ + "/" + l.program), l.expected.empty() ? "" : root_ + "/" + l.expected)
            << l.program;
    }
    EXPECT_EQ(data_folder_beside(""), "");

    // A source tree that has gone is not searched.
    put("build/data/source-root.txt", root_ + "/gone\n");
    EXPECT_EQ(data_roots_of(root_ + "/build/data"), std::vector<std::string>{root_ + "/build/data"});
    fs::create_directories(root_ + "/gone");
    EXPECT_EQ(data_roots_of(root_ + "/build/data"), (std::vector<std::string>{root_ + "/build/data", root_ + "/gone"}));
}

TEST_F(DataFiles, RefusesNamesThatLeaveTheRoots) {
    put("content/ok.dat", "return {}");
    fs::create_directories(root_ + "/inner");
    put("inner/secret.dat", "return {}");
    // Records directly under the root can be found, so "content/ok" joined to it would name a real
    // file. It is refused for the slash in the name, not because nothing is there.
    for (const char* bad : {"", "../content/ok", "content/ok", "/etc/passwd", "ok\n", "a b", "inner/secret"})
        EXPECT_FALSE(load_data_file(bad).has_value()) << bad;
    EXPECT_TRUE(load_data_file("ok").has_value());
    // Paths may contain folders, unlike record names, but no empty, "." or ".." parts, no
    // backslash and no leading slash.
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "images/../../x", "./CMakeLists.txt", "images//bg.png",
                            "a\\b", ""})
        EXPECT_EQ(data_path(bad), "") << bad;
}

TEST_F(DataFiles, UnreadableTextIsNothingWithAReason) {
    put("content/broken.dat", "return {\n    a = ,\n}");
    std::string error;
    EXPECT_FALSE(load_data_file("broken", &error).has_value());
    // The parser's position is passed on: the comma follows four spaces and "a = ".
    EXPECT_NE(error.find("line 2, column 9"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt
