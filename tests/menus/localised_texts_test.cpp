// Texts in every language as the screens draw them: the daily date line keeps the
// blanks it is joined with, and labels that used to shrink or overrun their place
// stand at their full size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_screen.h"
#include "generator/daily_set.h"
#include "localisation/languages.h"
#include "menu_fixture.h"
#include "menus/accordion.h"
#include "menus/daily_menu.h"
#include "menus/main_menu.h"
#include "menus/submenu.h"
#include "platform/image.h"
#include "platform/render_target.h"
#include "platform/text.h"

namespace vt {
namespace {

class LocalisedTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::open_game_window(); }
    void TearDown() override { set_language("en"); }
};

constexpr int line_w = 900, line_h = 90;

// The text drawn in the daily row's face at full size, its left end at x = 0 of a
// line_w × line_h picture; which columns took ink.
std::vector<bool> ink_columns(const std::string& text, rgba_image* picture = nullptr) {
    auto scene = make_group();
    scene->append(make_translate(-line_w / 2.0f + 10, 0, 0,
                                 make_text(font("regular64"), text, vec4(1.0f), halign::left, valign::middle)));
    rgba_image img = render_to_image(scene, line_w, line_h, vec4(0, 0, 0, 1),
                                     ortho(-line_w / 2.0f, line_w / 2.0f, -line_h / 2.0f, line_h / 2.0f));
    std::vector<bool> ink(static_cast<std::size_t>(img.width), false);
    for (int x = 0; x < img.width; ++x)
        for (int y = 0; y < img.height; ++y)
            if (img.at(x, y)[0] > 40) ink[static_cast<std::size_t>(x)] = true;
    if (picture) *picture = img;
    return ink;
}

int last_ink(const std::vector<bool>& ink) {
    for (int x = static_cast<int>(ink.size()) - 1; x >= 0; --x)
        if (ink[static_cast<std::size_t>(x)]) return x;
    return -1;
}

// The ink-free columns in `line` right after where `head` (a start of it) ends.
int gap_after(const std::vector<bool>& line, const std::string& head) {
    int x = last_ink(ink_columns(head)) + 1;
    const int start = x;
    while (x < static_cast<int>(line.size()) && !line[static_cast<std::size_t>(x)]) ++x;
    return x - start;
}

// Monday 4 January and Wednesday 28 September: the weekday, the day and the month
// each stand apart, the blanks between them drawn as blanks (a face without one
// would run "Mon4Jan" together), in every language. The pictures go to
// render-out/date_lines_<tag>.png for a look.
TEST_F(LocalisedTexts, DateLinesKeepTheirBlanks) {
    const daily_date days[] = {{2027, 1, 4, 2}, {2027, 9, 28, 4}};
    const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* out = std::getenv("VT_RENDER_OUT");
    if (out) std::filesystem::create_directories(out);
    for (const std::string& tag : get_supported_languages()) {
        set_language(tag);
        for (const daily_date& d : days) {
            daily_set set;
            set.date = d;
            const std::string line = daily_date_text(set);
            const std::string wd = strings()[weekdays[d.weekday - 1]], mo = strings()[months[d.month - 1]];
            const std::string day = std::to_string(d.day);
            ASSERT_EQ(line, wd + " " + day + " " + mo) << tag;
            rgba_image picture;
            const std::vector<bool> ink = ink_columns(line, &picture);
            // A blank of the 64-pixel face is well over 10 pixels wide; the gap between
            // two glyphs of a word well under.
            EXPECT_GE(gap_after(ink, wd), 12) << tag << " " << line;
            EXPECT_GE(gap_after(ink, wd + " " + day), 12) << tag << " " << line;
            if (out && d.month == 1) write_png_file(std::string(out) + "/date_lines_" + tag + ".png", picture);
        }
    }
}

// Labels once shrunk to fit (or, the solution's, running past its tap area) in the
// languages they were long in, each measured where it is drawn. The Russian Infinite
// item comes within 2% of its full size (it was drawn at 84%).
TEST_F(LocalisedTexts, CorrectedLabelsStandAtFullSize) {
    struct row {
        const char* tag;
        const char* key;
        const label_fit* fit;
        float least = 1.0f;  // the smallest share of the full scale it may be drawn at
    };
    const row rows[] = {
        {"ru", "infinite", &accordion_label_fit, 0.98f},
        {"de", "new_relaxed_game", &submenu_label_fit},
        {"de", "new_hard_game", &submenu_label_fit},
        {"el", "color_blind_mode", &submenu_label_fit},
        {"ru", "color_blind_mode", &submenu_label_fit},
        {"ja", "best_relaxed", &inf_best_label_fit},
        {"ru", "show_solution", &solution_label_fit},
    };
    for (const row& r : rows) {
        set_language(r.tag);
        const std::string text = strings()[r.key];
        const float width = make_text(font(r.fit->face), text)->width();
        EXPECT_GE(fit_scale(width, r.fit->scale, r.fit->max_width), r.least * r.fit->scale)
            << r.tag << " \"" << text << "\" " << width * r.fit->scale << " for " << r.fit->max_width;
    }
}

}  // namespace
}  // namespace vt
