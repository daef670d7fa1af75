// The level editor's icon atlas (editor_images/editor_sprites), loaded once per window
// on first use (the window must exist) and looked up by icon name ("undo", "play",
// ...). When its files are missing it loads empty, with one message on standard error.
#pragma once

#include "platform/atlas.h"

namespace vt {

const sprite_atlas& editor_sprites();

}  // namespace vt
