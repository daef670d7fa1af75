// pack_atlas: packs PNG images into one atlas image and writes its description.
//
//   pack_atlas --image OUT.png --data OUT.dat [--size WxH | --square]
//              [--filter linear|nearest] [--premultiply] [--padding N] [--keep-unchanged]
//              { [--prefix P] [--trim | --no-trim] (FILE.png | --dir DIR) } ...
//
// Each source keeps only its visible part (the bounding box of its pixels with
// alpha above 0) unless --no-trim is in force. --prefix sets the folder written
// in front of the base names of the sources that follow ("images/" gives
// "images/ui_menu.png"); --trim, --no-trim and --prefix apply to the sources that
// follow them. --dir takes every .png file of a folder in name order; a missing
// or empty folder adds nothing. The description lists the sources in the order
// given. Sprite rectangles count y upward from the source's bottom edge, and t
// grows upward from the atlas image's bottom row.
//
// With --size the atlas has exactly that size and the program fails when the
// sources do not fit; with --square (the default) it is the smallest power-of-two
// square that holds them. Each packed rectangle is ringed by a copy of its edge
// pixels (so linear filtering at its border samples the sprite itself) and then by
// transparent pixels.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "platform/data_file.h"
#include "platform/data_files.h"
#include "platform/data_value.h"
#include "platform/png.h"
#include "platform/storage.h"

namespace {

struct source {
    std::string path;      // file to read
    std::string filename;  // name written in the description
    bool trim = true;
    vt::rgba_image img;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // kept rectangle, image rows (top first), x2/y2 exclusive
    int ax = 0, ay = 0;                  // where the kept rectangle lands in the atlas (top-left, rows top first)
};

[[noreturn]] void fail(const std::string& msg) {
    std::fprintf(stderr, "pack_atlas: %s\n", msg.c_str());
    std::exit(1);
}

void usage() {
    std::fprintf(stderr,
                 "usage: pack_atlas --image OUT.png --data OUT.dat [--size WxH | --square]\n"
                 "                  [--filter linear|nearest] [--premultiply] [--padding N] [--keep-unchanged]\n"
                 "                  { [--prefix P] [--trim | --no-trim] (FILE.png | --dir DIR) } ...\n");
    std::exit(2);
}

std::string base_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The visible part of an image: rows and columns holding a pixel with alpha > 0.
// An image with no visible pixel keeps an empty rectangle at its origin.
void find_trim(source& s) {
    const vt::rgba_image& im = s.img;
    if (!s.trim) {
        s.x1 = 0, s.y1 = 0, s.x2 = im.width, s.y2 = im.height;
        return;
    }
    int x1 = im.width, y1 = im.height, x2 = -1, y2 = -1;
    for (int y = 0; y < im.height; ++y) {
        const std::uint8_t* row = im.at(0, y);
        for (int x = 0; x < im.width; ++x) {
            if (row[x * 4 + 3] != 0) {
                x1 = std::min(x1, x), x2 = std::max(x2, x);
                y1 = std::min(y1, y), y2 = std::max(y2, y);
            }
        }
    }
    if (x2 < 0) {
        std::fprintf(stderr, "pack_atlas: warning: %s has no visible pixel\n", s.path.c_str());
        s.x1 = s.x2 = 0;
        s.y1 = s.y2 = im.height;  // written as y1 = y2 = 0
        return;
    }
    s.x1 = x1, s.y1 = y1, s.x2 = x2 + 1, s.y2 = y2 + 1;
}

// Packs every source into a w × h sheet; false when they do not all fit.
bool pack(std::vector<source>& srcs, int w, int h, int pad) {
    std::vector<stbrp_rect> rects(srcs.size());
    for (std::size_t i = 0; i < srcs.size(); ++i) {
        rects[i].id = int(i);
        rects[i].w = std::max(1, srcs[i].x2 - srcs[i].x1) + 2 * pad;
        rects[i].h = std::max(1, srcs[i].y2 - srcs[i].y1) + 2 * pad;
    }
    std::vector<stbrp_node> nodes(std::size_t(w) + 1);
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), int(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    if (!stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) return false;
    for (const stbrp_rect& r : rects) {
        srcs[std::size_t(r.id)].ax = r.x + pad;
        srcs[std::size_t(r.id)].ay = r.y + pad;
    }
    return true;
}

bool same_file(const std::string& path, const std::string& bytes) {
    auto have = vt::read_file_text(path);
    return have && *have == bytes;
}

std::uint8_t premul(std::uint8_t c, std::uint8_t a) { return std::uint8_t((unsigned(c) * a + 127) / 255); }

}  // namespace

int main(int argc, char** argv) {
    std::string out_image, out_data, filter = "linear";
    int fixed_w = 0, fixed_h = 0;  // 0: the smallest power-of-two square
    bool premultiply = false, keep_unchanged = false;
    int pad = 2;
    std::string prefix;
    bool trim = true;
    std::vector<source> srcs;

    auto need = [&](int& i) -> std::string {
        if (i + 1 >= argc) fail(std::string("missing value after ") + argv[i]);
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--image") out_image = need(i);
        else if (a == "--data") out_data = need(i);
        else if (a == "--size") {
            std::string v = need(i);
            int w = 0, h = 0;
            char extra = 0;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384)
                fail("bad --size \"" + v + "\" (expected WxH, e.g. 1024x512)");
            fixed_w = w, fixed_h = h;
        } else if (a == "--square") fixed_w = fixed_h = 0;
        else if (a == "--filter") {
            filter = need(i);
            if (filter != "linear" && filter != "nearest") fail("bad --filter \"" + filter + "\" (linear or nearest)");
        } else if (a == "--premultiply") premultiply = true;
        else if (a == "--keep-unchanged") keep_unchanged = true;
        else if (a == "--padding") {
            std::string v = need(i);
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || p < 1 || p > 64) fail("bad --padding \"" + v + "\" (1 to 64)");
            pad = int(p);
        } else if (a == "--prefix") prefix = need(i);
        else if (a == "--trim") trim = true;
        else if (a == "--no-trim") trim = false;
        else if (a == "--dir") {
            std::string dir = need(i);
            std::error_code ec;
            std::vector<std::string> files;
            if (std::filesystem::is_directory(dir, ec)) {
                for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
                    if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path().string());
                }
            }
            std::sort(files.begin(), files.end());
            for (auto& f : files) srcs.push_back({f, prefix + base_name(f), trim, {}, 0, 0, 0, 0, 0, 0});
        } else if (a == "--help" || a == "-h") usage();
        else if (!a.empty() && a[0] == '-') fail("unknown option \"" + a + "\"");
        else srcs.push_back({a, prefix + base_name(a), trim, {}, 0, 0, 0, 0, 0, 0});
    }
    if (out_image.empty() || out_data.empty()) usage();
    if (srcs.empty()) fail("no source images");

    // Two sources with one base name would share one key.
    {
        std::vector<std::string> keys;
        for (auto& s : srcs) {
            std::string k = std::filesystem::path(s.filename).stem().string();
            if (std::find(keys.begin(), keys.end(), k) != keys.end()) fail("two sources share the key \"" + k + "\"");
            keys.push_back(k);
        }
    }

    for (auto& s : srcs) {
        auto img = vt::png_read_file(s.path);
        if (!img) fail("cannot read PNG " + s.path);
        if (img->width <= 0 || img->height <= 0) fail("empty image " + s.path);
        s.img = std::move(*img);
        find_trim(s);
    }

    int W = 0, H = 0;
    if (fixed_w > 0) {
        W = fixed_w, H = fixed_h;
        if (!pack(srcs, W, H, pad)) fail("the sources do not fit into " + std::to_string(W) + "x" + std::to_string(H));
    } else {
        for (int side = 64;; side *= 2) {
            if (side > 16384) fail("the sources do not fit into a 16384x16384 atlas");
            if (pack(srcs, side, side, pad)) {
                W = H = side;
                break;
            }
        }
    }

    vt::rgba_image sheet(W, H);
    for (const auto& s : srcs) {
        int w = s.x2 - s.x1, h = s.y2 - s.y1;
        if (w <= 0 || h <= 0) continue;
        // The kept rectangle and a one-pixel ring that repeats its edge pixels.
        for (int y = -1; y <= h; ++y) {
            int sy = s.y1 + std::clamp(y, 0, h - 1);
            for (int x = -1; x <= w; ++x) {
                int sx = s.x1 + std::clamp(x, 0, w - 1);
                const std::uint8_t* p = s.img.at(sx, sy);
                std::uint8_t* q = sheet.at(s.ax + x, s.ay + y);
                std::uint8_t al = p[3];
                if (premultiply) q[0] = premul(p[0], al), q[1] = premul(p[1], al), q[2] = premul(p[2], al);
                else q[0] = p[0], q[1] = p[1], q[2] = p[2];
                q[3] = al;
            }
        }
    }

    vt::data_value desc = vt::data_value::make_table();
    desc.set("minfilter", filter);
    desc.set("magfilter", filter);
    desc.set("is_premult", premultiply);
    desc.set("image", base_name(out_image));
    double n = 0;
    for (const auto& s : srcs) {
        const int ih = s.img.height;
        const int w = s.x2 - s.x1, h = s.y2 - s.y1;
        vt::data_value e = vt::data_value::make_table();
        e.set("filename", s.filename);
        // y counts upward from the source's bottom edge.
        e.set("x1", s.x1);
        e.set("y1", ih - s.y2);
        e.set("x2", s.x2);
        e.set("y2", ih - s.y1);
        e.set("s1", double(s.ax) / W);
        e.set("s2", double(s.ax + w) / W);
        e.set("t1", double(H - (s.ay + h)) / H);
        e.set("t2", double(H - s.ay) / H);
        e.set("width", s.img.width);
        e.set("height", ih);
        desc.set(++n, std::move(e));
    }

    // With --keep-unchanged, outputs that already hold the same bytes are left alone,
    // so a build step that packs on every run does not make everything after it stale.
    std::string png = vt::png_encode(sheet);
    if (png.empty()) fail("cannot encode " + out_image);
    std::string text = vt::write_data_file(desc) + "\n";
    if (!(keep_unchanged && same_file(out_image, png)) && !vt::write_file_atomic(out_image, png)) fail("cannot write " + out_image);
    if (!(keep_unchanged && same_file(out_data, text)) && !vt::write_file_atomic(out_data, text)) fail("cannot write " + out_data);
    std::printf("%s: %zu sprites in %dx%d\n", out_image.c_str(), srcs.size(), W, H);
    return 0;
}
