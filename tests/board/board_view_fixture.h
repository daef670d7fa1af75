// A window and boards for the board view's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/palette.h"
#include "board/view/board_view.h"
#include "board/view/shadow_map.h"
#include "board_fixtures.h"
#include "platform/actions.h"
#include "platform/image.h"
#include "platform/quad_buffer.h"
#include "platform/random.h"
#include "platform/render_target.h"
#include "platform/scene.h"
#include "platform/window.h"

namespace vt::test {

class BoardView : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_settings s;
        s.width = 1264;
        s.height = 750;
        s.msaa_samples = 0;
        s.high_dpi = false;
        create_window(s);
    }
    static void TearDownTestSuite() { destroy_window(); }

    // The drag the tests hold on their boards.
    board_drag drag;

    void SetUp() override { seed_general_random(12345); }

    // The game's settings on this window: desktop layout, normal palette, the
    // general random generator.
    static view_settings settings(bool colorblind = false, bool phone = false) {
        view_settings vs;
        vs.phone_layout = phone;
        vs.colorblind = colorblind;
        vs.random = &general_random();
        vs.window = view_window_of(win());
        return vs;
    }

    // A board with its view built.
    static std::unique_ptr<board_view> build(board_state s, const view_settings& vs = settings()) {
        auto gs = std::make_unique<board_view>();
        gs->state = std::make_shared<board_state>(std::move(s));
        gs->main_scene = make_group();
        init_shadow_map(vs);
        init_board_graphics(*gs, vs);
        return gs;
    }

    static const board_vertex* ring(const board_view& gs, int i, int j, int k) {
        const board_view_data& v = *gs.tables;
        const int q = v.quadlookup[static_cast<std::size_t>(v.ring_slot(i, j, k))];
        return reinterpret_cast<const board_vertex*>(gs.quads->data()) + q * 4;
    }
    // True when every corner of the ring lies at its rest place.
    static bool at_rest(const board_view& gs, int i, int j, int k) {
        const ring_corners& rest = gs.tables->baseverts[static_cast<std::size_t>(gs.tables->ring_slot(i, j, k))];
        const board_vertex* v = ring(gs, i, j, k);
        for (int n = 0; n < 64; ++n)
            if (glm::length(v[n].vert - rest[static_cast<std::size_t>(n)]) > 1e-4f) return false;
        return true;
    }
    static bool offscreen(const board_view& gs, int i, int j, int k) {
        const board_vertex* v = ring(gs, i, j, k);
        for (int n = 0; n < 64; ++n)
            if (v[n].vert.z < 9999.0f) return false;
        return true;
    }
    static float near_z(const board_view& gs, int i, int j, int k) { return ring(gs, i, j, k)[0].vert.z; }

    // Runs the board's frame: actions of the main scene and the board node for `dt`.
    static void frame(board_view& gs, double dt) {
        set_frame_clock(dt, 0, 0);
        if (gs.main_scene) gs.main_scene->step_actions(dt, false);
        if (gs.board_node) gs.board_node->step_actions(dt, false);
    }

    // Renders the board with its shadow pass into an image the size of the window.
    static rgba_image render(board_view& gs, bool shadows = true) {
        const window& w = win();
        if (shadows) render_board_shadows(gs);
        const color3 bg = colors().bg_color;
        return render_to_image(gs.board_node, w.pixel_width, w.pixel_height, vec4(bg[0], bg[1], bg[2], 1.0f));
    }
    static void save(const rgba_image& img, const std::string& name) {
        const char* dir = std::getenv("VT_RENDER_OUT");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        write_png_file(std::string(dir) + "/" + name + ".png", img);
    }
};

// A full board: every ring filled with random colours, some dot and fixed edges.
inline board_state random_board(int rows, int cols, int depth, std::uint64_t seed, board_mode mode = board_mode::puzzle) {
    random_source r(seed);
    board_state s;
    s.name = "TEST";
    s.mode = std::move(mode);
    s.num_rows = rows;
    s.num_cols = cols;
    s.depth = depth;
    s.match_sz = 3;
    s.cells.assign(s.cell_count(), 0);
    const int pal[] = {3, 5, 6, 9, 4, 7, 12, 14};
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            for (int k = 1; k <= depth; ++k) {
                const int base = pal[r(8) - 1];
                const double u = r();
                int second = 0;
                std::string mask = "tile1";
                if (u < 0.12) mask = "tile2", second = pal[r(8) - 1];
                else if (u < 0.18 && k == 1) mask = "tile3", second = 13;
                for (int e = 0; e < 4; ++e) {
                    const bool marked = mask != "tile1" && (e == 1 || r() < 0.4);
                    s.edge(i, j, k, e) = marked ? make_color(base, second, mask) : base;
                }
            }
    return s;
}

}  // namespace vt::test
