// thumb_preview: the level AABA through the thumbnail camera, filling the window,
// until the window is closed.
#include <cstdio>
#include <exception>
#include <memory>

#include "board/view/board_view.h"
#include "board/board_io.h"
#include "platform/data_files.h"
#include "game/global_state.h"
#include "game/startup.h"
#include "platform/actions.h"
#include "platform/window.h"
#include "tools/thumbs/thumbgen.h"

int main(int, char**) {
    using namespace vt;
    try {
        init_window_module();
        std::optional<data_value> v = load_data_file("AABA");
        if (!v) {
            std::fprintf(stderr, "thumb_preview: no level data file for AABA\n");
            return 1;
        }
        auto s = std::make_shared<board_state>(board_from_data(*v));
        // The thumbnail camera with the layout the platform has.
        view_settings vs = thumbnail_view_settings(win());
        vs.phone_layout = is_mobile;
        auto view = std::make_shared<board_view>();
        view->state = s;
        view->main_scene = make_group();
        init_board_graphics(*view, vs);
        root_scene->replace_children(view->board_node);
        // The board's view stays alive with the scene.
        root_scene->run("keep", every_frame([view](double) {}));
        return win().run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thumb_preview: %s\n", e.what());
        return 1;
    }
}
