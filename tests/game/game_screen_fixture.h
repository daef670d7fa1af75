// A headless game screen: an off-screen window, the root scene, small fixture
// levels served by name, a fake store service, and frames stepped by hand with
// a fixed frame time and a scripted pointer.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "board/view/board_view.h"
#include "game/game_screen.h"
#include "game/global_state.h"
#include "game/leaderboards.h"
#include "game/levels.h"
#include "game/screens.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "menus/main_menu.h"
#include "platform/actions.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/window.h"
#include "tests/support/headless_window.h"
#include "tests/support/own_save_folder.h"

namespace vt::test {

// A store service that records what reaches it.
struct fake_store : store_service {
    std::string kind_name = "steam";
    bool up = true;
    std::vector<std::pair<std::string, long>> scores;
    std::vector<std::string> achievements;
    std::string kind() const override { return kind_name; }
    bool available() override { return up; }
    void submit_score(const std::string& board, long score) override { scores.emplace_back(board, score); }
    void unlock_achievement(const std::string& id) override { achievements.push_back(id); }
};

// A board from rows of outer-ring colours (depth 1, plain edges; 0 = empty).
inline board_state plain_board(const std::string& name, const std::vector<std::vector<int>>& rows,
                               board_mode mode = board_mode::puzzle) {
    board_state s;
    s.name = name;
    s.mode = mode;
    s.version = 2;
    s.num_rows = static_cast<int>(rows.size());
    s.num_cols = static_cast<int>(rows[0].size());
    s.depth = 1;
    s.match_sz = 3;
    for (const auto& r : rows)
        for (int c : r)
            for (int e = 0; e < 4; ++e) s.cells.push_back(c);
    return s;
}

// The play-test's return (the editor is another program); counted here.
inline int editor_returns = 0;

class GameScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        link_menu_screens();
        linked_screens().continue_editing = [] { ++editor_returns; };
        use_own_save_folder("game-screen");
        open_headless_window();
        set_language(global.language);
    }
    static void TearDownTestSuite() { destroy_window(); }

    void SetUp() override {
        root_scene = make_group();
        win().set_scene(root_scene);
        global = new_global_state();
        global.fullscreen.reset();
        seed_general_random(4242);
        // Frames count from the first again: a screen built now must not carry the
        // number the last case ended on (a resize on that frame would go unseen).
        set_frame_clock(0.0, 0.0, 0);
        reset_first_update();
        resized = false;
        set_resize_probe([this] { return resized; });
        store = std::make_shared<fake_store>();
        install_store_service(store);
        init_store_layer();
        levels.clear();
        // The first three campaign names as small boards, and one more.
        const auto& names = puzzle_levels();
        // Flip (1,3) with (2,3): both rows match and the board clears.
        levels[names[0]] = plain_board(names[0], {{5, 5, 7}, {7, 7, 5}});
        levels[names[1]] = plain_board(names[1], {{5, 5, 7, 8}, {7, 7, 5, 8}});
        levels[names[2]] = plain_board(names[2], {{5, 5, 7}, {7, 7, 5}});
        set_level_source([this](const std::string& name) -> std::shared_ptr<board_state> {
            auto it = levels.find(name);
            if (it != levels.end()) return std::make_shared<board_state>(it->second);
            // Every other campaign level: one flip clears it (whatever content/ holds yet).
            if (puzzle_level_position(name) > 0)
                return std::make_shared<board_state>(plain_board(name, {{5, 5, 7}, {7, 7, 5}}));
            return load_level_file(name);
        });
        input() = input_tracker();
        input().mobile = false;
    }
    void TearDown() override {
        set_level_source(nullptr);
        set_resize_probe(nullptr);
        install_store_service(nullptr);
        init_store_layer();
        if (root_scene) root_scene->remove_all_children();
    }

    // ---- Frames ----------------------------------------------------------------------
    void frame(double dt = 1.0 / 60.0) {
        ++frame_no;
        clock += dt;
        set_frame_clock(dt, clock, frame_no);
        input().begin_frame();
        for (auto& f : pending) f(input());
        pending.clear();
        run_scene_actions(root_scene, dt, false);
        run_scene_actions(root_scene, dt, true);
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // Runs frames until the screen is idle (no animation, opening over).
    void settle(int max = 600) {
        for (int i = 0; i < max; ++i) {
            auto gs = current_game();
            if (gs && !gs->view.animation && !gs->view.running_opening_ani && !gs->pending_fade_done) return;
            frame();
        }
    }
    void press_at(vec2 p) {
        pending.push_back([p](input_tracker& t) { t.pointer_button(p, true, false); });
        frame();
    }
    void move_to(vec2 p) {
        pending.push_back([p](input_tracker& t) { t.pointer_move(p, false); });
        frame();
    }
    void release_at(vec2 p) {
        pending.push_back([p](input_tracker& t) { t.pointer_button(p, false, false); });
        frame();
    }
    void key(int code) {
        pending.push_back([code](input_tracker& t) { t.key(code, true); });
        frame();
        pending.push_back([code](input_tracker& t) { t.key(code, false); });
    }
    // The centre of a tile on the current screen.
    vec2 tile(int i, int j) {
        auto [x, y] = get_board_center(current_game()->view, i, j);
        return vec2(static_cast<float>(x), static_cast<float>(y));
    }
    // A whole drag from tile (i, j) by (dx, dy), released.
    void drag(int i, int j, float dx, float dy) {
        const vec2 a = tile(i, j);
        press_at(a);
        move_to(a + vec2(dx * 0.5f, dy * 0.5f));
        move_to(a + vec2(dx, dy));
        move_to(a + vec2(dx, dy));
        release_at(a + vec2(dx, dy));
    }
    bool shown(const std::shared_ptr<game_state>& gs) { return gs && screen_is_shown(*gs); }

    std::map<std::string, board_state> levels;
    std::shared_ptr<fake_store> store;
    bool resized = false;
    long frame_no = 0;
    double clock = 0;
    std::vector<std::function<void(input_tracker&)>> pending;
};

}  // namespace vt::test
