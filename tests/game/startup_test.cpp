// Start-up: the game's window settings, and the program itself run headless with
// the screenshot hook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/command_line.h"
#include "game/startup.h"
#include "platform/png.h"
#include "platform/storage.h"

using namespace vt;

TEST(Startup, WindowSettingsByPlatform) {
    // The 24-bit colour is split into bytes and scaled to 0..1: 0xfff0e8 gives ff = 255, f0 = 240
    // and e8 = 232, each divided by 255. Alpha is not part of the number and comes out as 1.
    window_settings d = game_window_settings(false, true, "linux", 0xfff0e8);
    EXPECT_FLOAT_EQ(d.width, 1264);
    EXPECT_FLOAT_EQ(d.height, 750);
    EXPECT_EQ(d.mode, window_mode::fullscreen);
    EXPECT_EQ(d.msaa_samples, 4);
    EXPECT_TRUE(d.depth_buffer);
    EXPECT_TRUE(d.high_dpi);
    EXPECT_EQ(d.title, "Vantreller");
    EXPECT_FLOAT_EQ(d.clear_color.r, 1.0f);
    EXPECT_FLOAT_EQ(d.clear_color.g, 240 / 255.0f);
    EXPECT_FLOAT_EQ(d.clear_color.b, 232 / 255.0f);
    EXPECT_FLOAT_EQ(d.clear_color.a, 1.0f);

    window_settings p = game_window_settings(true, false, "android", 0);
    EXPECT_FLOAT_EQ(p.width, 400);
    EXPECT_FLOAT_EQ(p.height, 711);
    EXPECT_EQ(p.mode, window_mode::windowed);
    EXPECT_EQ(p.msaa_samples, 4);

    // Multisampling depends on the platform name: "html" gets no samples where "linux" and
    // "android" get 4.
    EXPECT_EQ(game_window_settings(false, false, "html", 0).msaa_samples, 0);
}

namespace {
struct shot {
    // Starts as a failure, so a run that never set it cannot pass the callers' check for 0.
    int status = -1;
    rgba_image img;
};

// Runs the game with its own save folder and returns the saved frame.
shot run_game(const std::string& name, const std::string& record, const std::string& extra_env = "") {
    namespace fs = std::filesystem;
    // Each test has its own folder, emptied first; a record left by an earlier run would turn a
    // new player into a returning one.
    fs::path home = fs::current_path() / "test-home" / ("startup-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    // An empty record means a new player: nothing is stored. "{}" is different, a stored record
    // with no settings in it.
    if (!record.empty()) {
        record_store store((home / "vantreller").string());
        EXPECT_TRUE(store.save("vantreller_global_state11", record));
    }
    fs::path png = home / "shot.png";
    // env takes its assignments before the command, so extra_env has to stand ahead of the binary.
    std::string cmd = "env SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless ALSOFT_DRIVERS=null "
                      "SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + home.string() + "' VT_SCREENSHOT='" +
                      png.string() + "' VT_SCREENSHOT_FRAME=3 " + extra_env + " '" VT_GAME_BINARY "' > /dev/null";
    shot s;
    s.status = std::system(cmd.c_str());
    // If no frame can be read, img stays as constructed and the callers' size checks report it.
    if (auto img = png_read_file(png.string())) s.img = *img;
    return s;
}
}  // namespace

TEST(Startup, StoredRecordWithoutFullscreenOpensWindowedWithTheBackgroundColour) {
    shot s = run_game("windowed", "{}");
    ASSERT_EQ(s.status, 0);
    ASSERT_EQ(s.img.width, 1264);
    // The size checks are fatal because the pixel read below needs a frame that really has that
    // corner.
    ASSERT_EQ(s.img.height, 750);
    // The top-left corner shows the clear colour whatever the first screen draws.
    const std::uint8_t* c = s.img.at(3, 3);
    EXPECT_EQ(c[0], 0xff);
    EXPECT_EQ(c[1], 0xf0);
    EXPECT_EQ(c[2], 0xe8);
}

TEST(Startup, NewPlayerOpensFullScreen) {
    shot s = run_game("new", "");
    ASSERT_EQ(s.status, 0);
    ASSERT_GT(s.img.width, 0);
    // Full screen takes the display's size, not the windowed logical size.
    EXPECT_FALSE(s.img.width == 1264 && s.img.height == 750);
}

TEST(Startup, PhonesOpenThePortraitWindow) {
    // The record turns full screen off, so the saved frame has the window's own size.
    shot s = run_game("phone", "{\"fullscreen\": false}", "VANTRELLER_PLATFORM=android");
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(s.img.width, 400);
    EXPECT_EQ(s.img.height, 711);
}

TEST(Startup, TheRecordsTroublesAreToldOnScreen) {
    // A value no game could make is dropped from the record, and the player is told in
    // a banner at the top of the window; a record that reads whole brings none.
    auto top_centre_is_dark = [](const shot& s) {
        const std::uint8_t* c = s.img.at(s.img.width / 2, 30);
        return c[0] < 0x60 && c[1] < 0x60 && c[2] < 0x60;
    };
    shot told = run_game("told", R"({"fullscreen": false, "best_inf_score": -5, "language": "de"})");
    ASSERT_EQ(told.status, 0);
    ASSERT_GT(told.img.width, 0);
    EXPECT_TRUE(top_centre_is_dark(told));
    shot quiet = run_game("quiet", R"({"fullscreen": false, "best_inf_score": 5, "language": "de"})");
    ASSERT_EQ(quiet.status, 0);
    ASSERT_GT(quiet.img.width, 0);
    EXPECT_FALSE(top_centre_is_dark(quiet));
}

TEST(Startup, CommandLine) {
    struct row {
        std::vector<std::string> args;
        bool run;
        int status;
        const char* says;
    };
    const std::string version = std::string("vantreller ") + VT_VERSION + "\n";
    const std::vector<row> rows = {
        {{}, true, 0, ""},
        {{"--version"}, false, 0, version.c_str()},
        {{"-v"}, false, 0, version.c_str()},
        {{"--help"}, false, 0, "Usage: vantreller"},
        {{"-h"}, false, 0, "Usage: vantreller"},
        {{"--fullscreen"}, false, 2, "vantreller: unknown option '--fullscreen'"},
        {{"level1"}, false, 2, "vantreller: unexpected argument 'level1'"},
        {{"--help", "--version"}, false, 2, "unexpected argument '--version'"},
    };
    for (const row& r : rows) {
        const command_line_result c = read_command_line(r.args);
        EXPECT_EQ(c.run, r.run) << testing::PrintToString(r.args);
        EXPECT_EQ(c.status, r.status) << testing::PrintToString(r.args);
        EXPECT_NE(c.text.find(r.says), std::string::npos) << c.text;
    }
    // The icon the build configuration names is the window's.
    EXPECT_NE(game_window_settings(false, false, "linux", 0).icon_file.find("assets/icon.png"), std::string::npos);
}
