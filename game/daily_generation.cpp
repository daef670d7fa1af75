#include "game/daily_generation.h"

#include <algorithm>

#include "board/view/board_view.h"
#include "generator/daily.h"
#include "platform/sprites.h"
#include "platform/atlas.h"
#include "platform/base64.h"
#include "platform/math.h"
#include "platform/png.h"
#include "platform/png_fast.h"
#include "platform/quad_buffer.h"
#include "platform/render_target.h"
#include "platform/scene.h"
#include "platform/window.h"

namespace vt {

int atlas_puzzle_count(const daily_set& daily) {
    return std::clamp(daily.num_puzzles_or_default(), 0, max_atlas_puzzles);
}

std::pair<int, int> thumbnail_atlas_size(int num_puzzles) {
    // The extra cell is the overlay's. Adding 7 before dividing by 8 rounds up: 8 puzzles make 9
    // cells, 16 / 8 = 2 rows, and an atlas of 1328 x 332.
    const int cells = std::max(0, num_puzzles) + 1;
    const int rows = (cells + thumb_cells_per_row - 1) / thumb_cells_per_row;
    return {thumb_cells_per_row * thumb_cell_px, rows * thumb_cell_px};
}

std::pair<int, int> thumbnail_cell_corner(int index) {
    // Cells count from 1: index 9 gives i = 8, so column 0 of row 1, corner (0, 166).
    const int i = index - 1;
    return {(i % thumb_cells_per_row) * thumb_cell_px, (i / thumb_cells_per_row) * thumb_cell_px};
}

stored_sprite thumbnail_cell_sprite(int index, int atlas_w, int atlas_h) {
    const auto [x, y] = thumbnail_cell_corner(index);
    stored_sprite s;
    s.x1 = 0;
    s.y1 = 0;
    s.x2 = thumb_cell_px;
    s.y2 = thumb_cell_px;
    // Without the cast the integer division would drop the fraction: cell 2 of an atlas 1328
    // pixels wide runs from 166 / 1328 = 0.125 to 0.25.
    s.s1 = static_cast<double>(x) / atlas_w;
    s.t1 = static_cast<double>(y) / atlas_h;
    s.s2 = static_cast<double>(x + thumb_cell_px) / atlas_w;
    s.t2 = static_cast<double>(y + thumb_cell_px) / atlas_h;
    s.width = thumb_cell_px;
    s.height = thumb_cell_px;
    return s;
}

sprite_record to_sprite_record(const stored_sprite& s, const texture_ptr& tex) {
    sprite_record r;
    if (s.filename) r.filename = *s.filename;
    r.x1 = static_cast<float>(s.x1);
    r.y1 = static_cast<float>(s.y1);
    r.x2 = static_cast<float>(s.x2);
    r.y2 = static_cast<float>(s.y2);
    r.s1 = static_cast<float>(s.s1);
    r.t1 = static_cast<float>(s.t1);
    r.s2 = static_cast<float>(s.s2);
    r.t2 = static_cast<float>(s.t2);
    r.width = static_cast<float>(s.width);
    r.height = static_cast<float>(s.height);
    r.texture = tex;
    return r;
}

// ---- One thumbnail ----------------------------------------------------------------------

thumbnail_info genthumb(const board_state& puzzle, render_target& target, int x, int y) {
    // The board through the thumbnail camera, lit everywhere: whatever the last game
    // screen left in the shadow map and its light shows in no thumbnail.
    board_view thumb;
    thumb.state = std::make_shared<board_state>(puzzle);
    thumb.main_scene = make_group();
    init_board_graphics(thumb, thumbnail_view_settings(win()));

    thumbnail_info info;
    info.board_w = thumb.board_w;
    info.board_h = thumb.board_h;
    info.square = thumbnail_square(thumb.board_w, thumb.board_h);
    target.render(make_viewport(x, y, thumb_cell_px, thumb_cell_px, thumb.board_node));
    return info;
}

// ---- The atlas step function -------------------------------------------------------------

thumbnail_atlas_coroutine::thumbnail_atlas_coroutine(const sprite_record* overlay) : overlay_(overlay) {}
// Defaulted here, where render_target is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
thumbnail_atlas_coroutine::~thumbnail_atlas_coroutine() = default;

std::unique_ptr<thumbnail_atlas_coroutine> gen_thumbnail_atlas_coroutine(const sprite_record* overlay) {
    return std::make_unique<thumbnail_atlas_coroutine>(overlay);
}

// Runs the current stage and picks the next, keeping its state in the members. Pass the same
// puzzles each time: the count is fixed in the create stage, and later calls index up to it
// without checking again. A set of n puzzles takes n + 5 calls, the last returning true.
bool thumbnail_atlas_coroutine::resume(const std::vector<board_state>& puzzles, int num_puzzles) {
    switch (stage_) {
    case stage::create: {
        count_ = std::clamp(std::min(num_puzzles, static_cast<int>(puzzles.size())), 0, max_atlas_puzzles);
        std::tie(width_, height_) = thumbnail_atlas_size(count_);
        texture_options opts;
        opts.min_filter = tex_filter::linear;
        opts.mag_filter = tex_filter::linear;
        target_ = std::make_unique<render_target>(width_, height_, true, opts);
        target_->clear(vec4(0.0f), true);
        sprites.clear();
        next_thumb_ = 1;
        stage_ = count_ > 0 ? stage::thumbs : stage::overlay;
        return false;
    }
    case stage::thumbs: {
        const auto [x, y] = thumbnail_cell_corner(next_thumb_);
        genthumb(puzzles[static_cast<std::size_t>(next_thumb_ - 1)], *target_, x, y);
        sprites.push_back(thumbnail_cell_sprite(next_thumb_, width_, height_));
        if (++next_thumb_ > count_) stage_ = stage::overlay;
        return false;
    }
    case stage::overlay: {
        const int cell = count_ + 1;
        const auto [x, y] = thumbnail_cell_corner(cell);
        const sprite_record* rec = overlay_ ? overlay_ : thumbnails().find("complete");
        // With no overlay sprite the cell stays transparent, yet its rectangle is still recorded
        // below.
        if (rec && rec->texture) {
            // At its own size, centred in the cell: one pixel per unit about the centre.
            const float h = thumb_cell_px / 2.0f;
            auto bind = make_bind({{"P", ortho(-h, h, -h, h)}, {"MV", mat4(1.0f)}}, make_sprite(*rec));
            target_->render(make_viewport(x, y, thumb_cell_px, thumb_cell_px, make_no_depth_test(bind)));
        }
        complete_sprite = thumbnail_cell_sprite(cell, width_, height_);
        image_ = target_->read_pixels();
        stage_ = stage::png;
        return false;
    }
    case stage::png:
        png_ = png_encode_fast(image_);
        stage_ = stage::base64;
        return false;
    case stage::base64:
        atlas_base64 = base64_encode(png_);
        png_.clear();
        png_.shrink_to_fit();
        stage_ = stage::finish;
        return false;
    case stage::finish:
        target_.reset();  // the grid decodes the stored text later
        stage_ = stage::done;
        return true;
    case stage::done:
        return true;
    }
    return true;
}

// ---- The set's generator -------------------------------------------------------------------

namespace {

// The stored atlas decodes to an image of the size its set's cells take.
bool atlas_is_readable(const daily_set& daily) {
    const std::optional<rgba_image> img = decode_daily_atlas_image(daily);
    if (!img || image_empty(*img)) return false;
    const auto [w, h] = thumbnail_atlas_size(atlas_puzzle_count(daily));
    return img->width == w && img->height == h;
}

}  // namespace

daily_puzzles_generator create_daily_puzzles_generator(daily_set& daily, const sprite_record* overlay) {
    daily_puzzles_generator gen;
    gen.daily = &daily;
    gen.num_steps = 2 * atlas_puzzle_count(daily) + 4;
    if (daily.atlas_base64 && daily.seed && !atlas_is_readable(daily)) {
        // Damaged thumbnails never lock the day: the atlas is drawn again from the set's
        // boards (the missing ones made from its seed first).
        daily.atlas_base64.reset();
        daily.sprites.reset();
        daily.complete_sprite.reset();
    }
    if (!daily.atlas_base64 && daily.seed) gen.thread = gen_thumbnail_atlas_coroutine(overlay);
    return gen;
}

bool gen_daily_puzzles_inc(daily_puzzles_generator& gen) {
    // Covers a set that needed nothing and one that has finished, since the last step drops the
    // thread; further calls just return true.
    if (!gen.thread || !gen.daily) return true;
    daily_set& d = *gen.daily;
    const int n = atlas_puzzle_count(d);
    auto advance = [&] {
        ++gen.step;
        gen.progress = gen.num_steps > 0 ? std::min(1.0, static_cast<double>(gen.step) / gen.num_steps) : 1.0;
    };
    if (!d.puzzles) d.puzzles.emplace();
    if (static_cast<int>(d.puzzles->size()) < n) {
        // Carries on from the puzzles already stored: with 3 present the next is number 4. The
        // atlas waits for a later call even when this was the last puzzle.
        const int number = static_cast<int>(d.puzzles->size()) + 1;
        d.puzzles->push_back(gen_daily_board(*d.seed, number));
        advance();
        return false;
    }
    const bool done = gen.thread->resume(*d.puzzles, n);
    advance();
    if (!done) return false;
    // Puzzles stored beforehand were not counted as steps, so the ratio can end short: 10 stored
    // puzzles take 15 steps of 24, or 0.625. Progress is set to full here.
    gen.progress = 1.0;
    // Only now does the set get an atlas, so an interrupted run leaves atlas_base64 unset and a
    // new generator starts the atlas over, keeping the finished puzzles.
    d.atlas_base64 = std::move(gen.thread->atlas_base64);
    d.sprites = std::move(gen.thread->sprites);
    d.complete_sprite = gen.thread->complete_sprite;
    gen.thread.reset();
    return true;
}

// ---- Decoding -----------------------------------------------------------------------------

std::optional<rgba_image> decode_daily_atlas_image(const daily_set& daily) {
    if (!daily.atlas_base64) return std::nullopt;
    std::optional<std::string> png = base64_decode(*daily.atlas_base64);
    if (!png) return std::nullopt;
    // No set's atlas is larger than one of the most puzzles a set holds: a stored
    // header that says more is not decoded (it could ask for gigabytes).
    const auto [w, h] = thumbnail_atlas_size(max_atlas_puzzles);
    return png_decode(*png, w, h);
}

texture_ptr decode_daily_atlas(const daily_set& daily) {
    std::optional<rgba_image> img = decode_daily_atlas_image(daily);
    // Missing text, bad base64, a bad PNG and an empty image all end as null, so callers must
    // check for it.
    if (!img || image_empty(*img)) return nullptr;
    texture_options opts;
    opts.min_filter = tex_filter::linear;
    opts.mag_filter = tex_filter::linear;
    return make_texture(std::move(*img), opts);
}

}  // namespace vt
