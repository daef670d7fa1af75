#include "game/startup.h"

#include "board/palette.h"
#include "game/global_state.h"
#include "game/record_notice_view.h"
#include "localisation/localisation.h"
#include "platform/atlas.h"
#include "platform/data_files.h"
#include "platform/image.h"
#include "platform/input.h"

namespace vt {

node_ptr root_scene;

window_settings game_window_settings(bool mobile, bool fullscreen, const std::string& platform,
                                     unsigned clear_rgb) {
    window_settings s;
    s.title = "Vantreller";
    if (mobile) {
        s.width = 400;
        s.height = 711;
    } else {
        s.width = 16.0f / 9.0f * 711.0f;
        s.height = 750;
    }
    s.depth_buffer = true;
    s.high_dpi = true;
    s.msaa_samples = platform == "html" ? 0 : 4;
    s.mode = fullscreen ? window_mode::fullscreen : window_mode::windowed;
    s.clear_color = rgb_color(clear_rgb);
    // The icon the build configuration names, for the window manager.
    s.icon_file = data_path("assets/icon.png");
    return s;
}

void prefetch_first_pictures() {
    std::vector<std::string> files;
    for (const std::string& atlas : {language_font_atlas(global.language), std::string("sprites"), std::string("tiles")})
        files.push_back(atlas_image_file(atlas));
    prefetch_png_files(files);
}

void init_window_module(const std::function<void()>& before_window) {
    if (root_scene) return;
    // The platform flag comes first: the campaign list reads it while loading.
    init_platform();
    // The record decides the window's mode, so it is read before the window exists.
    load_state();
    // The palette (and, through it, the campaign list) before the window: the clear
    // colour is the palette's background colour.
    const palette_data& pal = colors();
    if (before_window) before_window();
    window& w = create_window(game_window_settings(is_mobile, global.is_fullscreen(), platform_name(),
                                                   pal.bg_color_hex));
    input().mobile = is_mobile;
    root_scene = make_group();
    // The screens replace root_scene's children; the record's notices stay above them.
    auto top = make_group();
    top->append(root_scene);
    top->append(record_notice_layer());
    w.set_scene(top);
}

}  // namespace vt
