#include "board/view/tile_textures.h"

#include <stdexcept>
#include <string>

#include "platform/context_cache.h"
#include "platform/data_files.h"

namespace vt {

const sprite_atlas& tiles_atlas() {
    static context_cache<atlas> loaded;
    return loaded.get([] {
        std::string error;
        std::optional<atlas> a = load_atlas_data("tiles", &error);
        if (!a) throw std::runtime_error("the tile atlas could not be loaded: " + error);
        return std::move(*a);
    }).sprites;
}

texture_ptr bg_tex() {
    static context_cache<texture_ptr> tex;
    return tex.get([] {
        const std::string path = data_path("tiles/bg.png");
        if (path.empty()) throw std::runtime_error("the grain texture tiles/bg.png is missing");
        texture_options o;
        o.min_filter = tex_filter::nearest;
        o.mag_filter = tex_filter::nearest;
        o.wrap_s = tex_wrap::repeat;
        o.wrap_t = tex_wrap::repeat;
        o.premultiply = false;  // its colour channels are the grain, used as stored
        texture_ptr t = load_texture(path, o);
        if (!t) throw std::runtime_error("the grain texture " + path + " could not be read");
        return t;
    });
}

}  // namespace vt
