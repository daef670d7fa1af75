#include "platform/atlas.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/data_files.h"

namespace vt {

// "level_thumbs/none.png" becomes "none" and "a.b.png" becomes "a.b". The dot > 0 test keeps a
// name such as ".png" whole, where cutting would leave an empty key.
std::string sprite_key(std::string_view filename) {
    auto slash = filename.find_last_of("/\\");
    if (slash != std::string_view::npos) filename.remove_prefix(slash + 1);
    auto dot = filename.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) filename = filename.substr(0, dot);
    return std::string(filename);
}

const sprite_record* sprite_atlas::find(std::string_view key) const {
    auto it = sprites.find(key);
    return it == sprites.end() ? nullptr : &it->second;
}

const sprite_record& sprite_atlas::operator[](std::string_view key) const {
    if (auto* r = find(key)) return *r;
    throw std::out_of_range("no sprite \"" + std::string(key) + "\" in the atlas");
}

// Takes the highest top and the lowest bottom among digits and Latin letters, so a tall accented
// glyph does not raise the ascent. Tops of 46 and 48 with bottoms of 0 and -14 give 48 and -14.
// The glyphs must be in chars already.
void font_face::compute_metrics() {
    float asc = 0, desc = 0;
    bool any = false;
    auto take = [&](std::uint32_t c) {
        if (auto* g = find(c)) {
            if (g->x2 - g->x1 > 2 || g->y2 - g->y1 > 2) {  // blanks carry a 2 × 2 dummy quad
                asc = any ? std::max(asc, g->y2) : g->y2;
                desc = any ? std::min(desc, g->y1) : std::min(0.0f, g->y1);
                any = true;
            }
        }
    };
    for (std::uint32_t c = '0'; c <= '9'; ++c) take(c);
    for (std::uint32_t c = 'A'; c <= 'Z'; ++c) take(c);
    for (std::uint32_t c = 'a'; c <= 'z'; ++c) take(c);
    // Faces without a usable digit or Latin letter are measured over all their glyphs instead.
    if (!any) {
        for (auto& [code, g] : chars) take(code);
    }
    // With nothing measurable the size decides: 64 gives 48 and -16.
    if (!any) asc = float(size) * 0.75f, desc = -float(size) * 0.25f;
    ascent = asc;
    descent = std::min(0.0f, desc);
}

namespace {

float num(const data_value& v, const char* key) { return float(v.get(key).as_number(0)); }

bool read_rect(const data_value& e, float& x1, float& y1, float& x2, float& y2, float& s1, float& t1, float& s2,
               float& t2) {
    x1 = num(e, "x1"), y1 = num(e, "y1"), x2 = num(e, "x2"), y2 = num(e, "y2");
    s1 = num(e, "s1"), t1 = num(e, "t1"), s2 = num(e, "s2"), t2 = num(e, "t2");
    // num reads a missing field as 0, so only this test tells a missing coordinate from a real 0.
    // The outputs are already written when it fails, and the callers discard them.
    for (const char* k : {"x1", "y1", "x2", "y2", "s1", "t1", "s2", "t2"}) {
        if (!e.get(k).is_number()) return false;
    }
    return true;
}

// The entries: number keys 1..n of the record (in key order), or an `entries` list.
std::vector<const data_value*> entries_of(const data_value& d) {
    // The pointers refer into d, which must outlive this list.
    std::vector<const data_value*> out;
    if (const keyed_table* t = d.table()) {
        for (auto& [k, v] : t->numbers) out.push_back(&v);
    }
    if (d.is_list()) {
        for (auto& v : d.items()) out.push_back(&v);
        return out;
    }
    for (auto& v : d.get("entries").items()) out.push_back(&v);
    return out;
}

}  // namespace

std::optional<atlas> parse_atlas(const data_value& d, std::string* error) {
    auto fail = [&](const std::string& m) -> std::optional<atlas> {
        if (error) *error = m;
        return std::nullopt;
    };
    if (!d.is_table() && !d.is_list()) return fail("atlas description is not a record");
    atlas a;
    a.image = d.get("image").as_string();
    a.min_filter = parse_tex_filter(d.get("minfilter").as_string(), tex_filter::linear);
    a.mag_filter = parse_tex_filter(d.get("magfilter").as_string(), tex_filter::linear);
    a.is_premult = d.get("is_premult").as_bool(true);
    int index = 0;
    for (const data_value* ep : entries_of(d)) {
        const data_value& e = *ep;
        ++index;
        if (!e.is_table()) return fail("entry " + std::to_string(index) + " is not a record");
        if (e.get("is_font").as_bool(false)) {
            auto f = std::make_shared<font_face>();
            f->size = int(e.get("size").as_int(0));
            f->mono = e.get("mono").as_bool(false);
            f->filename = e.get("filename").as_string();
            f->face_index = int(e.get("face").as_int(0));
            // The size is part of the name, so one font file can supply several sizes:
            // "regular.ttf" at 64 becomes "regular64".
            f->name = sprite_key(f->filename) + std::to_string(f->size);
            f->line_height = std::round(float(f->size) * 1.25f);
            if (const keyed_table* chars = e.get("chars").table()) {
                for (auto& [code, g] : chars->numbers) {
                    glyph gl;
                    if (!read_rect(g, gl.x1, gl.y1, gl.x2, gl.y2, gl.s1, gl.t1, gl.s2, gl.t2))
                        return fail("face " + f->name + ": glyph " + std::to_string(long(code)) + " lacks a rectangle");
                    gl.advance = num(g, "advance");
                    if (code < 0 || code > 0x10FFFF) return fail("face " + f->name + ": bad code point");
                    f->chars[std::uint32_t(code)] = gl;
                }
            } else if (!e.get("chars").is_nil()) {
                return fail("face " + f->name + ": chars is not a table");
            }
            // Runs after the glyph loop because it measures chars. A face with no chars field is
            // accepted and gets the estimate from its size.
            f->compute_metrics();
            a.faces[f->name] = f;
        } else {
            sprite_record r;
            r.filename = e.get("filename").as_string();
            if (r.filename.empty()) return fail("entry " + std::to_string(index) + " has no filename");
            if (!read_rect(e, r.x1, r.y1, r.x2, r.y2, r.s1, r.t1, r.s2, r.t2))
                return fail("sprite " + r.filename + " lacks a rectangle");
            // Without its own width or height the sprite takes x2 and y2, not the rectangle's
            // extent: x1 = 4 and x2 = 100 give a width of 100.
            r.width = float(e.get("width").as_number(r.x2));
            r.height = float(e.get("height").as_number(r.y2));
            // A later sprite with the same base name replaces the earlier one, even when their
            // folders differ.
            a.sprites.sprites[sprite_key(r.filename)] = r;
        }
    }
    return a;
}

std::optional<atlas> load_atlas(const data_value& description, const std::string& image_path, std::string* error) {
    std::optional<atlas> a = parse_atlas(description, error);
    if (!a) return a;
    texture_options o;
    o.min_filter = a->min_filter;
    o.mag_filter = a->mag_filter;
    o.premultiply = !a->is_premult;
    std::string err;
    rgba_image img = read_png_file(image_path, &err);
    if (image_empty(img)) {
        if (error) *error = "atlas image: " + err;
        return std::nullopt;
    }
    a->texture = make_static_texture(std::move(img), o);
    if (!a->texture) {
        if (error) *error = "atlas image: no GL context";
        return std::nullopt;
    }
    a->sprites.texture = a->texture;
    for (auto& [k, r] : a->sprites.sprites) r.texture = a->texture;
    for (auto& [k, f] : a->faces) f->texture = a->texture;
    if (a->image.empty()) a->image = image_path;
    return a;
}

namespace {

// The image file an atlas description names: beside the description (same folder in
// either data root), else anywhere in the data; "" when there is none.
std::string image_file_of(std::string_view name, const data_value& description, std::string* error) {
    std::string image = description.get("image").as_string();
    if (image.empty()) image = sprite_key(name) + ".png";
    if (!is_plain_relative_path(image)) {
        if (error) *error = "atlas " + std::string(name) + ": image name \"" + image + "\" is not a plain path";
        return "";
    }
    std::string file = find_data_file(name);
    std::string folder;
    if (!file.empty()) {
        auto slash = file.find_last_of('/');
        if (slash != std::string::npos) folder = file.substr(0, slash + 1);
    }
    std::string path;
    if (!folder.empty()) {
        std::FILE* f = std::fopen((folder + image).c_str(), "rb");
        if (f) {
            std::fclose(f);
            path = folder + image;
        }
    }
    if (path.empty()) path = data_path(image);
    if (path.empty() && error) *error = "atlas " + std::string(name) + ": image " + image + " not found";
    return path;
}

}  // namespace

std::string atlas_image_file(std::string_view name) {
    std::optional<data_value> d = load_data_file(name, nullptr);
    return d ? image_file_of(name, *d, nullptr) : "";
}

std::optional<atlas> load_atlas_data(std::string_view name, std::string* error) {
    std::optional<data_value> d = load_data_file(name, error);
    if (!d) {
        if (error && error->empty()) *error = "no data file " + std::string(name);
        return std::nullopt;
    }
    std::string path = image_file_of(name, *d, error);
    if (path.empty()) return std::nullopt;
    return load_atlas(*d, path, error);
}

}  // namespace vt
