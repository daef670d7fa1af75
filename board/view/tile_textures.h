// The board's two textures, loaded once per window on first use (a window must
// exist): the tile atlas (four tile masks with grain, from "tiles.dat" and
// "tiles.png") and the grain texture "bg.png" (nearest filtering, repeating), which
// the board's background plane and the menu panels lay behind themselves.
#pragma once

#include "platform/atlas.h"
#include "platform/gl_texture.h"

namespace vt {

// The tile atlas: sprites tile1 (plain), tile2 (dot), tile3 (fixed), tile4 (small
// dot). Throws std::runtime_error when the generated data is missing.
const sprite_atlas& tiles_atlas();
// The grain texture. Throws std::runtime_error when the generated data is missing.
texture_ptr bg_tex();

}  // namespace vt
