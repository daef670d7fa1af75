// OGG Vorbis encoding for the developer tools (the sound synthesiser, tests).
// The stream serial is fixed, so the same samples give the same file bytes.
#pragma once

#include <string>
#include <vector>

namespace vt {

struct ogg_encode_options {
    float quality = 0.4f;  // Vorbis VBR quality, -0.1 to 1
    int serial = 1;
};

// Encodes interleaved float samples in [-1, 1] (clipped outside). Empty on failure.
std::vector<unsigned char> encode_ogg(const std::vector<float>& samples, int channels, int rate,
                                      const ogg_encode_options& options = {});

// Encodes and writes through a temporary file renamed into place, so an
// interrupted run never leaves a half-written sound. False on failure.
bool write_ogg_file(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                    const ogg_encode_options& options = {});

}  // namespace vt
