// gen_tiles: draws the tile masks and the grain, and writes "bg.png", "tiles.png" and
// the tile atlas's description "tiles.dat" into the current folder. The build runs it
// into the generated data's tiles/ folder.
//
//   gen_tiles            writes into the current folder
//   gen_tiles <folder>   writes into <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "board/view/tile_sheet.h"
#include "platform/data_file.h"
#include "platform/png.h"
#include "platform/random.h"

namespace {

// Size of the grain texture (it repeats behind the board and under the menus).
constexpr int grain_size = 512;
// A fixed seed keeps the generated textures the same from build to build.
constexpr std::uint64_t grain_seed = 0x7115eedull;

// Writes beside the target, then moves over it, so a failed run never leaves half a file.
bool write_file(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "gen_tiles: cannot write %s\n", path.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool save_png(const std::string& path, const vt::pixel_image& img, const char* shown_name) {
    vt::rgba_image out(img.width, img.height);
    out.pixels = img.pixels;
    const std::string bytes = vt::png_encode(out);
    if (bytes.empty() || !write_file(path, bytes)) return false;
    std::printf("%s\n", shown_name);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: gen_tiles [output folder]\n");
        return 2;
    }
    std::string dir = argc == 2 ? std::string(argv[1]) : std::string(".");
    if (!dir.empty() && dir.back() != '/') dir += '/';

    vt::random_source rng(grain_seed);

    if (!save_png(dir + "bg.png", vt::make_grain_image(grain_size, grain_size, rng), "bg.png")) return 1;

    vt::tile_sheet sheet =
        vt::make_tile_sheet(vt::make_tile_templates(), vt::tile_sprite_names(), "tiles.png", rng);

    if (!write_file(dir + "tiles.dat", vt::write_data_file(sheet.description) + "\n")) return 1;
    if (!save_png(dir + "tiles.png", sheet.image, "tiles.png")) return 1;
    return 0;
}
