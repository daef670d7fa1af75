#include "platform/image.h"

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace vt {

namespace {

// Pictures being read ahead, by path; each is taken out by the read that wants it.
struct prefetched_files {
    std::mutex lock;
    std::map<std::string, std::future<std::optional<rgba_image>>> files;
};

prefetched_files& prefetched() {
    static auto* p = new prefetched_files;  // never destroyed: the worker may outlive main
    return *p;
}

std::optional<std::future<std::optional<rgba_image>>> take_prefetched(const std::string& path) {
    prefetched_files& p = prefetched();
    std::lock_guard<std::mutex> hold(p.lock);
    auto it = p.files.find(path);
    if (it == p.files.end()) return std::nullopt;
    auto f = std::move(it->second);
    p.files.erase(it);
    return f;
}

}  // namespace

void prefetch_png_files(const std::vector<std::string>& paths) {
#ifndef __EMSCRIPTEN__
    using job = std::pair<std::string, std::promise<std::optional<rgba_image>>>;
    auto jobs = std::make_shared<std::vector<job>>();
    {
        prefetched_files& p = prefetched();
        std::lock_guard<std::mutex> hold(p.lock);
        for (const std::string& path : paths) {
            if (path.empty() || p.files.count(path)) continue;
            jobs->emplace_back(path, std::promise<std::optional<rgba_image>>());
            p.files.emplace(path, jobs->back().second.get_future());
        }
    }
    if (jobs->empty()) return;
    std::thread([jobs] {
        for (job& j : *jobs) j.second.set_value(png_read_file(j.first));
    }).detach();
#else
    (void)paths;
#endif
}

void premultiply(rgba_image& img) {
    for (std::size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
        unsigned a = img.pixels[i + 3];
        // Adding 127 before the division rounds to nearest: colour 201 at alpha 128 gives (25728 +
        // 127) / 255 = 101, where plain truncation would give 100.
        for (int c = 0; c < 3; ++c) img.pixels[i + c] = std::uint8_t((img.pixels[i + c] * a + 127) / 255);
    }
}

rgba_image read_png_file(const std::string& path, std::string* error) {
    auto ahead = take_prefetched(path);
    std::optional<rgba_image> img = ahead ? ahead->get() : png_read_file(path);
    if (!img) {
        if (error) *error = path + ": missing or not a readable PNG";
        return rgba_image();
    }
    return std::move(*img);
}

rgba_image read_png_bytes(const std::uint8_t* data, std::size_t size, std::string* error) {
    std::optional<rgba_image> img = png_decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!img) {
        if (error) *error = "PNG data: not a readable PNG";
        return rgba_image();
    }
    return std::move(*img);
}

std::vector<std::uint8_t> encode_png_bytes(const rgba_image& img) {
    std::string bytes = png_encode(img);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool write_png_file(const std::string& path, const rgba_image& img, std::string* error) {
    if (image_empty(img)) {
        if (error) *error = "empty image";
        return false;
    }
    // An image whose pixel buffer does not match its sides passes the test above and fails here,
    // because png_encode returns no bytes for it.
    if (!png_write_file(path, img)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace vt
