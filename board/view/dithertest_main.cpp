// dithertest: a window with a 4 x 4 grid of squares in the sixteen tile colours, for
// judging the palette on a screen (and how a display dithers it).
#include <cstdio>
#include <exception>

#include "board/palette.h"
#include "platform/scene.h"
#include "platform/window.h"

int main() {
    try {
        vt::window_settings s;
        s.title = "Untitled";
        s.high_dpi = true;
        s.width = 600;
        s.height = 600;
        vt::window& w = vt::create_window(s);
        const vt::color3 bg = vt::colors().bg_color;
        w.clear_color = vt::vec4(bg[0], bg[1], bg[2], 1.0f);
        vt::node_ptr scene = vt::make_group();
        int k = 1;
        for (int i = 0; i <= 3; ++i)
            for (int j = 0; j <= 3; ++j, ++k) {
                const vt::color3 c = vt::colors().tile_colors[k];
                scene->append(vt::make_rect(100.0f * i - 200.0f, 100.0f * j - 200.0f, 100.0f * i - 100.0f,
                                            100.0f * j - 100.0f, vt::vec4(c[0], c[1], c[2], 1.0f)));
            }
        w.set_scene(scene);
        return w.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dithertest: %s\n", e.what());
        return 1;
    }
}
