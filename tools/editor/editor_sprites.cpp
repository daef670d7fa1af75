/*
 * Keeps the icon atlas in a function-local static, so a failed load is remembered as an empty
 * atlas and is not tried again.
 */
#include "tools/editor/editor_sprites.h"

#include <cstdio>

namespace vt {

const sprite_atlas& editor_sprites() {
    static const sprite_atlas atlas = [] {
        std::string error;
        std::optional<vt::atlas> a = load_atlas_data("editor_sprites", &error);
        if (!a) {
            std::fprintf(stderr, "level_editor: no editor icons (%s)\n", error.c_str());
            return sprite_atlas{};
        }
        return a->sprites;
    }();
    return atlas;
}

}  // namespace vt
