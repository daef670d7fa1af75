// Level thumbnails: one board drawn face-on into a square image, as the level grid
// shows it.
//
// The thumbnail camera (thumbnail_view_settings of the board's view): the board built
// in the phone layout (every thumbnail at the same scale, whatever machine renders
// it) with the normal palette, its background plane hidden, no flash on any ring, the
// board at depth 0, and an oblique projection (-45 degrees, depth factor 0, near
// -1500, far 300) over a square of side thumbnail_square(board width, board height).
// No shadow pass runs: the board is drawn with whatever the shadow map holds.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/view/view_settings.h"
#include "platform/atlas.h"
#include "platform/math.h"
#include "platform/png.h"

namespace vt {

inline constexpr int thumbnail_size = 166;

// Renders the board to sz × sz pixels over `bg` (straight RGBA; transparent when
// absent). The pixels come back straight (not premultiplied), top row first.
rgba_image render_thumbnail(const board_state& state, std::optional<vec4> bg = std::nullopt,
                            int sz = thumbnail_size);

// The render function: renders and writes the PNG file `filename` (its folder is
// made when missing). False, with a message on standard error, when writing fails.
bool gen_thumbnail(const board_state& state, const std::string& filename,
                   std::optional<vec4> bg = std::nullopt, int sz = thumbnail_size);

// The thumbnail program's step for one level: prints the name on `out`, loads the
// level data file and renders "level_thumbs/<name>.png" below `out_root` ("" = the
// working folder). A level without a data file is skipped with a message on
// standard error; the result is false then.
bool gen_thumbnail_from_name(const std::string& level_name, const std::string& out_root = "",
                             std::FILE* out = stdout);

// The whole program: every name of the campaign list, then "TOTAL PUZZLES: <n>".
// Returns the number of levels that had no file.
int gen_all_thumbnails(const std::vector<std::string>& names, const std::string& out_root = "",
                       std::FILE* out = stdout);

// ---- Pixel-per-tile thumbnails in memory -------------------------------------------------

// The image behind gen_thumbnail_sprites: 640 pixels wide, ceil(n / 10) × 64 high, one
// 64 × 64 cell per board in reading order; tile (i, j) is the pixel (j - 1, i - 1) of
// its cell: transparent for an empty tile, else the palette colour of its outer
// ring's left edge, opaque. Top row first.
rgba_image thumbnail_sprites_image(const std::vector<board_state>& states);
// The sprite record of board s (from 0) of n: the m × m pixels (m = the larger of its
// rows and columns) at its cell's top left corner. Texture coordinates follow the
// atlas convention (t = 0 at the image's bottom row).
sprite_record thumbnail_sprite_record(int s, int m, int image_height);
// One record per board, all over one new texture with nearest filtering (needs a window).
std::vector<sprite_record> gen_thumbnail_sprites(const std::vector<board_state>& states);

}  // namespace vt
