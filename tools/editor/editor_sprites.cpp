#include "tools/editor/editor_sprites.h"

#include <cstdio>

#include "platform/context_cache.h"

namespace vt {

const sprite_atlas& editor_sprites() {
    static context_cache<sprite_atlas> atlas;
    return atlas.get([] {
        std::string error;
        std::optional<vt::atlas> a = load_atlas_data("editor_sprites", &error);
        if (!a) {
            std::fprintf(stderr, "level_editor: no editor icons (%s)\n", error.c_str());
            return sprite_atlas{};
        }
        return a->sprites;
    });
}

}  // namespace vt
