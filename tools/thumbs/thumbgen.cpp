#include "tools/thumbs/thumbgen.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "board/view/board_view.h"
#include "board/palette.h"
#include "platform/data_files.h"
#include "platform/gl_texture.h"
#include "platform/image.h"
#include "platform/render_target.h"
#include "platform/scene.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "board/board_io.h"

namespace vt {

namespace {

// Read-back pixels are premultiplied (the scene blends that way); PNG files hold
// straight colour.
void unpremultiply(rgba_image& img) {
    for (std::size_t p = 0; p + 3 < img.pixels.size(); p += 4) {
        const unsigned a = img.pixels[p + 3];
        // Alpha 0 would divide by zero, and at 255 the colour is already straight.
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. A channel larger than its alpha would pass 255, hence the clamp below.
            const unsigned v = (img.pixels[p + c] * 255u + a / 2) / a;
            img.pixels[p + c] = static_cast<std::uint8_t>(std::min(255u, v));
        }
    }
}

}  // namespace

rgba_image render_thumbnail(const board_state& state, std::optional<vec4> bg, int sz) {
    // The thumbnail is lit everywhere: it leaves the shadow map and its light to the
    // boards that cast into them.
    const view_settings vs = thumbnail_view_settings(win());
    auto target = make_render_target(sz, sz, true);

    board_view view;
    view.state = std::make_shared<board_state>(state);
    view.main_scene = make_group();
    init_board_graphics(view, vs);

    const vec4 clear = bg.value_or(vec4(0.0f));
    // The clear colour is straight; the target holds premultiplied colour.
    target->clear(vec4(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a));
    target->render(view.board_node);
    rgba_image img = target->read_pixels();
    unpremultiply(img);
    return img;
}

bool gen_thumbnail(const board_state& state, const std::string& filename, std::optional<vec4> bg, int sz) {
    const rgba_image img = render_thumbnail(state, bg, sz);
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(filename).parent_path();
    // A bare file name has no parent to create. With ec passed, a folder error does not throw; it
    // shows up as the failed write below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!write_file_atomic(filename, png_encode(img))) {
        std::fprintf(stderr, "level_thumbs: cannot write %s\n", filename.c_str());
        return false;
    }
    return true;
}

bool gen_thumbnail_from_name(const std::string& level_name, const std::string& out_root, std::FILE* out) {
    std::fprintf(out, "%s\n", level_name.c_str());
    // Flushed so the name is visible before the slower work and ahead of any message on standard
    // error.
    std::fflush(out);
    std::string error;
    std::optional<data_value> v = load_data_file(level_name, &error);
    if (!v) {
        std::fprintf(stderr, "level_thumbs: %s skipped: %s\n", level_name.c_str(),
                     error.empty() ? "no level data file" : error.c_str());
        return false;
    }
    const board_state s = board_from_data(*v);
    // Checked before rendering, so a record with a zero dimension or the wrong number of cells is
    // reported and skipped.
    if (s.num_rows < 1 || s.num_cols < 1 || s.depth < 1 || s.cells.size() != s.cell_count()) {
        std::fprintf(stderr, "level_thumbs: %s skipped: the record's size and cells disagree\n",
                     level_name.c_str());
        return false;
    }
    std::string path = "level_thumbs/" + level_name + ".png";
    if (!out_root.empty()) path = (std::filesystem::path(out_root) / path).string();
    return gen_thumbnail(s, path);
}

int gen_all_thumbnails(const std::vector<std::string>& names, const std::string& out_root, std::FILE* out) {
    int missing = 0;
    for (const std::string& name : names)
        if (!gen_thumbnail_from_name(name, out_root, out)) ++missing;
    std::fprintf(out, "TOTAL PUZZLES: %d\n", static_cast<int>(names.size()));
    std::fflush(out);
    return missing;
}

// ---- Pixel-per-tile thumbnails ---------------------------------------------------------

rgba_image thumbnail_sprites_image(const std::vector<board_state>& states) {
    const int n = static_cast<int>(states.size());
    // Rounds up to whole rows of ten: 23 boards need 3 rows.
    const int rows = (n + 9) / 10;
    rgba_image img(640, std::max(1, rows) * 64);
    if (rows == 0) img = rgba_image(640, 0);
    const palette_data& pal = colors();
    for (int s = 0; s < n; ++s) {
        const board_state& st = states[static_cast<std::size_t>(s)];
        // Board 13 goes to column 3, row 1, so its corner is at (192, 64).
        const int cx = (s % 10) * 64, cy = (s / 10) * 64;
        // Larger boards are cut off at 64 tiles so they cannot spill into the neighbouring cell.
        const int rows_here = std::min(st.num_rows, 64), cols_here = std::min(st.num_cols, 64);
        // The cell stays unpainted, but the board keeps its place, so later boards do not shift.
        if (st.depth < 1 || st.cells.size() < st.cell_count()) continue;
        for (int i = 1; i <= rows_here; ++i)
            for (int j = 1; j <= cols_here; ++j) {
                const int v = st.edge(i, j, 1, 0);
                if (v == 0) continue;
                // The remainder picks the colour: 27 gives 7. Remainders outside 1 to 16 are drawn
                // black.
                const int c = v % 20;
                const color3 col = (c >= 1 && c <= 16) ? pal.tile_colors[static_cast<std::size_t>(c)] : color3{0, 0, 0};
                std::uint8_t* p = img.at(cx + j - 1, cy + i - 1);
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<std::uint8_t>(std::clamp(col[static_cast<std::size_t>(k)], 0.0f, 1.0f) * 255.0f + 0.5f);
                p[3] = 255;
            }
    }
    return img;
}

// With s = 13, m = 5 and a height of 128, s runs from 192 / 640 to 197 / 640 and t from 59 / 128
// to 64 / 128. The height must not be zero, as it is the divisor.
sprite_record thumbnail_sprite_record(int s, int m, int image_height) {
    sprite_record r;
    const int cx = (s % 10) * 64, cy = (s / 10) * 64;  // cell corner, rows from the top
    const float H = static_cast<float>(image_height);
    r.filename = std::to_string(s + 1);
    r.x1 = 0, r.y1 = 0, r.x2 = static_cast<float>(m), r.y2 = static_cast<float>(m);
    r.width = static_cast<float>(m), r.height = static_cast<float>(m);
    r.s1 = static_cast<float>(cx) / 640.0f;
    r.s2 = static_cast<float>(cx + m) / 640.0f;
    r.t2 = (H - static_cast<float>(cy)) / H;
    r.t1 = (H - static_cast<float>(cy + m)) / H;
    return r;
}

std::vector<sprite_record> gen_thumbnail_sprites(const std::vector<board_state>& states) {
    rgba_image img = thumbnail_sprites_image(states);
    std::vector<sprite_record> out;
    if (states.empty()) return out;
    texture_options o;
    o.min_filter = tex_filter::nearest;
    o.mag_filter = tex_filter::nearest;
    // Read before the image is moved into the texture.
    const int h = img.height;
    texture_ptr tex = make_texture(std::move(img), o);
    for (std::size_t s = 0; s < states.size(); ++s) {
        const int m = std::max(states[s].num_rows, states[s].num_cols);
        // Capped at 64 to match the cut made when painting, so a record never reaches past its own
        // cell.
        sprite_record r = thumbnail_sprite_record(static_cast<int>(s), std::min(m, 64), h);
        r.texture = tex;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace vt
