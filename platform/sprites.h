// The interface atlases, each loaded once per window on first use (the window's GL
// context must exist by then) and looked up by the base name of a source image:
//   sprites()       buttons, title, logo, hands, ticks, the menu's shadow pieces
//                   ("ui_menu", "title", ...)
//   lang_sprites()  the language grid's tiles: "back" and one per language tag
//   thumbnails()    one picture per campaign level, keyed by level name, and the
//                   completion overlay "complete"
// An atlas whose files are missing loads as an empty atlas (the reason goes to
// standard error once per window): find() then gives nullptr and operator[] throws, naming the key.
#pragma once

#include <string_view>

#include "platform/atlas.h"

namespace vt {

const sprite_atlas& sprites();
const sprite_atlas& lang_sprites();
const sprite_atlas& thumbnails();

// The picture of a level in thumbnails(), or, for a level that has no picture
// yet, a transparent stand-in of the same 166 × 166 size whose texture rectangle
// covers one clear texel of the atlas, so a grid draws an empty cell there.
const sprite_record& level_thumbnail(std::string_view level_name);

}  // namespace vt
