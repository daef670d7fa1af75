#include "menus/credits.h"

#include <cstdio>
#include <string>

#include "board/palette.h"
#include "game/global_state.h"
#include "game/maker_name.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "menus/main_menu.h"
#include "platform/sprite_button.h"
#include "platform/sprites.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/window.h"

namespace vt {

namespace {

constexpr float rise_speed = 40.0f;  // units per second
// Extra space between sections, on top of the 5 units that follow each text.
constexpr float gap = 20.0f;
constexpr float fade_line = 150.0f;  // phones: the menu button fades above it

// The credits' own texts, not localised.
const char* const composer = "The Composer (Example Sound Studio)";
const char* const designer = "The Graphic Designer";
const char* const marketing = "Example Marketing Firm";
const char* const website = "The Web Developer";
const char* const trailer = "The Trailer Editor";
const char* const trailer_music = "The Trailer Composer";
const char* const special_thanks = "A Very Patient Friend";
const char* const web_address = "www.example.com";
constexpr int tester_count = 59;

// Puts all testers in one string, a line for each, so the list becomes a single text node. The
// buffer's 32 bytes are ample for "Tester 59" and its newline.
std::string tester_lines() {
    std::string s;
    char line[32];
    for (int i = 1; i <= tester_count; ++i) {
        std::snprintf(line, sizeof line, "Tester %d\n", i);
        s += line;
    }
    return s;
}

vec4 ui_black() {
    const color4 c = colors().ui_black;
    return vec4(c[0], c[1], c[2], c[3]);
}

}  // namespace

bool credits_finished(float y, float window_bottom, float window_height, float depth) {
    return y - window_bottom > window_height + depth;
}

namespace {
std::weak_ptr<credits_node> g_credits;
}

// A live node is not enough: something may still hold the screen after it has left the scene, so
// it must also be found among the root's children.
std::shared_ptr<credits_node> current_credits() {
    auto c = g_credits.lock();
    if (c && root_scene)
        for (const auto& n : root_scene->children())
            if (n == c) return c;
    return nullptr;
}

void show_credits() {
    window& w = win();
    auto screen = std::make_shared<credits_node>();
    // The column's origin starts on the window's bottom edge, so everything laid out at negative y
    // begins out of view.
    auto scroll = make_translate(0.0f, w.bottom, 0.0f);
    screen->scroll = scroll;

    if (const sprite_record* title = sprites().find("title")) scroll->append(make_scale(0.35f, make_sprite(*title)));
    auto by = make_text(font("title32"), std::string("by ") + maker_name(), ui_black(), halign::center, valign::top);
    scroll->append(make_translate(0.0f, -30.0f, 0.0f, make_scale(0.5f, by)));

    // The cursor for the next item's top edge, relative to the column's origin; it falls as items
    // are added.
    float y = -90.0f;
    // Text is drawn at half size, so half its height is taken, plus 5: a text 40 high lowers the
    // cursor by 25. Calls must therefore follow the reading order.
    auto put_text = [&](const char* face, const std::string& s) {
        auto t = make_text(font(face), s, ui_black(), halign::center, valign::top);
        scroll->append(make_translate(0.0f, y, 0.0f, make_scale(0.5f, t)));
        y -= t->height() * 0.5f + 5.0f;
    };
    auto heading = [&](const std::string& s) { put_text("bold32", s); };
    auto name = [&](const std::string& s) { put_text("title32", s); };

    heading("MUSIC");
    name(composer);
    y -= gap;
    heading("GRAPHIC DESIGN");
    name(designer);
    y -= gap;
    heading("MARKETING");
    name(marketing);
    y -= gap;
    heading("WEBSITE");
    name(website);
    y -= gap;
    heading("TRAILER");
    name(trailer);
    y -= gap;
    heading("TRAILER MUSIC");
    name(trailer_music);
    y -= gap;
    heading("TESTING AND FEEDBACK");
    name(tester_lines());
    heading("SPECIAL THANKS");
    name(special_thanks);
    y -= gap;
    heading("DEVELOPED WITH THE ASSISTANCE OF\n");
    // One 0.5 is the drawing scale, the other finds the middle: a logo 100 high is centred at y -
    // 25 and takes 55 units. Without the sprite no space is used.
    if (const sprite_record* logo = sprites().find("ostrel_logo")) {
        // Hung from its top centre: the sprite's box is centred on its origin.
        scroll->append(make_translate(0.0f, y - logo->height * 0.5f * 0.5f, 0.0f, make_scale(0.5f, make_sprite(*logo))));
        y -= logo->height * 0.5f + 5.0f;
    }
    y -= gap;
    name(web_address);
    y -= gap;
    name(strings()["thanks_for_playing"]);
    // Read after the last item, when the cursor has covered the whole column; the sign flip makes
    // it a positive length.
    screen->depth = -y;

    auto group = make_group();
    group->append(scroll);
    // The button joins the group beside the column, not inside it, so scrolling leaves it in
    // place.
    screen->menu_button = ui_sprite_button(sprites()["ui_menu"], w.right - 50, 295, [] { show_main_menu(false); });
    group->append(screen->menu_button);
    screen->append(make_depth_test(depth_func::always, false, group));

    // What must survive from one frame to the next: where a drag began, and which way the button
    // last faded.
    struct hold {
        bool active = false;
        float pointer_y = 0, scroll_y = 0;
        bool faded = false;
    };
    auto h = std::make_shared<hold>();
    // The screen owns the scroll node and that node owns the action, so a strong pointer here
    // would form a cycle and keep the screen from being freed.
    std::weak_ptr<credits_node> weak = screen;
    scroll->run("scroll", every_frame([weak, h](double dt) {
                    auto s = weak.lock();
                    if (!s) return;
                    window& w = win();
                    float& Y = s->scroll->position.y;
                    // The first frame of a press just records both positions, so the column does
                    // not jump. Later frames work from that start: pressed at 100 with Y at 50, a
                    // pointer at 130 gives Y 80. On release the rise resumes from wherever the
                    // column is.
                    if (pointer_down()) {
                        if (!h->active) {
                            h->active = true;
                            h->pointer_y = pointer_position().y;
                            h->scroll_y = Y;
                        } else {
                            Y = h->scroll_y + (pointer_position().y - h->pointer_y);
                        }
                    } else {
                        h->active = false;
                        Y += rise_speed * static_cast<float>(dt);
                    }
                    // Tested after the move, so dragging the column past the top also leaves the
                    // credits.
                    if (credits_finished(Y, w.bottom, w.height, s->depth) || key_pressed(keys::escape)) {
                        show_main_menu(false);
                        return;
                    }
                    if (is_mobile) {
                        node_ptr sprite = s->menu_button->find("sprite");
                        auto sp = std::dynamic_pointer_cast<sprite_node>(sprite);
                        if (!sp) return;
                        // The flag starts one fade per crossing of the line instead of restarting
                        // the tween every frame. At exactly 150 neither branch runs.
                        if (Y > fade_line && !h->faded) {
                            h->faded = true;
                            sp->run("menu_fade", tween(0.3, &sp->color, vec4(1.0f, 1.0f, 1.0f, 0.0f)));
                        } else if (Y < fade_line && h->faded) {
                            h->faded = false;
                            sp->run("menu_fade", tween(0.3, &sp->color, vec4(1.0f)));
                        }
                    }
                }));

    root_scene->remove_all_children();
    root_scene->append(screen);
    g_credits = screen;
}

}  // namespace vt
