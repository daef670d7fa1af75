// Making a day's set: its missing puzzles one per frame, then its thumbnail atlas
// drawn off screen one step per frame (one thumbnail, the overlay and read-back,
// the PNG encoding, the base64 encoding), stored in the set as base64 PNG text with
// one texture rectangle per puzzle and one for the completion overlay.
//
// Atlas layout: square cells of 166 pixels, 8 to a row from the texture's origin
// corner (pixel row 0 = t 0), puzzle n in cell n, the overlay in the cell after the
// last puzzle; cleared to transparent black, filtered linearly.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "generator/daily_set.h"
#include "platform/gl_texture.h"
#include "platform/image.h"

namespace vt {

class render_target;
struct sprite_record;

inline constexpr int thumb_cell_px = 166;
inline constexpr int thumb_cells_per_row = 8;
// A set's atlas holds at most this many puzzles (8 rows of cells with the overlay); a
// record claiming more is damaged and only its first puzzles are drawn.
inline constexpr int max_atlas_puzzles = 63;

// The puzzles an atlas draws for a set: its puzzle count, bounded to 0..max_atlas_puzzles.
int atlas_puzzle_count(const daily_set& daily);
// Pixel size of the atlas of n puzzles and the overlay: 1328 × ceil((n + 1) / 8) × 166.
std::pair<int, int> thumbnail_atlas_size(int num_puzzles);
// Pixel corner (x, y) of cell `index` (from 1), y counted from pixel row 0.
std::pair<int, int> thumbnail_cell_corner(int index);
// The sprite record of cell `index` in an atlas of atlas_w × atlas_h pixels.
stored_sprite thumbnail_cell_sprite(int index, int atlas_w, int atlas_h);
// A stored rectangle as a sprite record of `tex` (for the level grid).
sprite_record to_sprite_record(const stored_sprite& s, const texture_ptr& tex);

// What one thumbnail render used (for tests and tools).
struct thumbnail_info {
    double board_w = 0, board_h = 0;  // the view's board size, window units
    double square = 0;                // the side of the projected square
};

// Renders one puzzle's thumbnail into the 166 × 166 cell of `target` with corner
// (x, y), built with thumbnail_view_settings: the view as on a phone and without
// colour-blind mode, no backdrop, no flash, the board at depth 0 seen face-on over
// a square of max(400, board width + 25, board height + 25) units, no shadow pass.
// The previous framebuffer and viewport are restored.
thumbnail_info genthumb(const board_state& puzzle, render_target& target, int x, int y);

// The atlas step function, resumable: each resume() runs to its next pause.
//   1 create the image, texture and render target, cleared; 2.. one thumbnail per
//   puzzle; then the overlay and the read-back; the PNG; the base64 text; finish.
class thumbnail_atlas_coroutine {
public:
    // `overlay`: the completion image to draw; null takes "complete" of thumbnails().
    explicit thumbnail_atlas_coroutine(const sprite_record* overlay = nullptr);
    ~thumbnail_atlas_coroutine();

    // One step; true once the results are handed over (further calls do nothing).
    bool resume(const std::vector<board_state>& puzzles, int num_puzzles);
    bool finished() const { return stage_ == stage::done; }

    // The results, once finished.
    std::string atlas_base64;
    std::vector<stored_sprite> sprites;
    stored_sprite complete_sprite;

    // The read-back pixels (top row first), kept until the coroutine is dropped.
    const rgba_image& image() const { return image_; }

private:
    enum class stage { create, thumbs, overlay, png, base64, finish, done };
    stage stage_ = stage::create;
    int next_thumb_ = 1;
    int count_ = 0;
    int width_ = 0, height_ = 0;
    const sprite_record* overlay_ = nullptr;
    std::unique_ptr<render_target> target_;
    rgba_image image_;
    std::string png_;
};

std::unique_ptr<thumbnail_atlas_coroutine> gen_thumbnail_atlas_coroutine(const sprite_record* overlay = nullptr);

// The generation of one set, advanced once per frame by gen_daily_puzzles_inc.
struct daily_puzzles_generator {
    daily_set* daily = nullptr;  // the set being filled, in place
    int step = 0;                // calls that did work
    int num_steps = 0;           // 2 × puzzles + 4
    double progress = 0;         // 0..1, for the progress bar
    // The atlas step function; absent when the set already had its atlas.
    std::shared_ptr<thumbnail_atlas_coroutine> thread;
};

// A new generator for the set (no work yet). A set without a seed cannot be made and
// gets no step function, like one that has its atlas. A stored atlas that does not
// decode to the set's atlas size is dropped here, so it is drawn again.
daily_puzzles_generator create_daily_puzzles_generator(daily_set& daily, const sprite_record* overlay = nullptr);
// One step: the next missing puzzle, or one atlas step. True when the set is complete
// (at once when there was nothing to do); saving is the caller's task.
bool gen_daily_puzzles_inc(daily_puzzles_generator& gen);

// The set's atlas decoded from its base64 PNG text into a linearly filtered texture;
// null when the set has none or the text does not decode.
texture_ptr decode_daily_atlas(const daily_set& daily);
// The image alone (no GL), for tests and tools.
std::optional<rgba_image> decode_daily_atlas_image(const daily_set& daily);

}  // namespace vt
