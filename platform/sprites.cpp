#include "platform/sprites.h"

#include <cstdio>
#include <string>

#include "platform/context_cache.h"

namespace vt {

namespace {

sprite_atlas load(const char* name) {
    std::string error;
    std::optional<atlas> a = load_atlas_data(name, &error);
    if (!a) {
        std::fprintf(stderr, "sprites: cannot load the atlas \"%s\": %s\n", name, error.c_str());
        return {};
    }
    return std::move(a->sprites);
}

}  // namespace

const sprite_atlas& sprites() {
    static context_cache<sprite_atlas> atlas;
    return atlas.get([] { return load("sprites"); });
}

const sprite_atlas& lang_sprites() {
    static context_cache<sprite_atlas> atlas;
    return atlas.get([] { return load("lang_sprites"); });
}

const sprite_atlas& thumbnails() {
    static context_cache<sprite_atlas> atlas;
    return atlas.get([] { return load("thumbnails"); });
}

const sprite_record& level_thumbnail(std::string_view level_name) {
    const sprite_atlas& atlas = thumbnails();
    if (const sprite_record* r = atlas.find(level_name)) return *r;
    static context_cache<sprite_record> blank;
    return blank.get([&] {
        sprite_record b;
        b.filename = "level_thumbs/none.png";
        b.width = b.height = 166;
        b.texture = atlas.texture;
        // The packer rings every packed rectangle with clear pixels; the texel two
        // columns left of and two rows above the overlay's rectangle is one of them.
        // Its centre is sampled alone even by a linear filter.
        if (const sprite_record* c = atlas.find("complete"); c && atlas.texture) {
            float w = float(atlas.texture->width()), h = float(atlas.texture->height());
            float s = c->s1 - 1.5f / w, t = c->t2 + 1.5f / h;
            b.s1 = b.s2 = s;
            b.t1 = b.t2 = t;
        }
        return b;
    });
}

}  // namespace vt
