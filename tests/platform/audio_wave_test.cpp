// Plays through the real mixer into a WAV file and measures the result: the
// gain and the rate a voice asks for are what comes out.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio.h"
#include "platform/ogg_encode.h"

namespace vt {
namespace {

// The left channel of a WAV file as floats (16-bit or float samples).
std::vector<double> read_wav_left(const std::string& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return out;
    int format = 0, channels = 0, bits = 0;
    std::size_t pos = 12;
    auto u16 = [&](std::size_t p) { return int(b[p] | (b[p + 1] << 8)); };
    auto u32 = [&](std::size_t p) { return std::uint32_t(b[p] | (b[p + 1] << 8) | (b[p + 2] << 16) | (std::uint32_t(b[p + 3]) << 24)); };
    while (pos + 8 <= b.size()) {
        std::uint32_t len = u32(pos + 4);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
            format = u16(pos + 8);
            channels = u16(pos + 10);
            rate = int(u32(pos + 12));
            bits = u16(pos + 22);
            if (format == 0xFFFE) format = u16(pos + 32);  // extensible: the sub-format
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            std::size_t end = std::min<std::size_t>(b.size(), pos + 8 + std::size_t(len));
            std::size_t step = std::size_t(channels) * bits / 8;
            for (std::size_t p = pos + 8; step && p + step <= end; p += step) {
                if (format == 3 && bits == 32) {
                    float f;
                    std::memcpy(&f, &b[p], 4);
                    out.push_back(f);
                } else if (format == 1 && bits == 16) {
                    out.push_back(std::int16_t(u16(p)) / 32768.0);
                }
            }
            break;
        }
        pos += 8 + len + (len & 1);
    }
    return out;
}

TEST(WaveOut, GainAndRateReachTheMix) {
    const char* out_path = std::getenv("VT_WAVE_OUT");
    ASSERT_TRUE(out_path);
    std::remove(out_path);
    ASSERT_TRUE(audio().audible());
    std::vector<float> tone(44100 / 2);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = float(0.8 * std::sin(2 * M_PI * 440 * i / 44100.0));
    auto s = sound_buffer::from_ogg("tone", encode_ogg(tone, 1, 44100, {0.8f, 1}), false);
    ASSERT_TRUE(s);
    // First at full level and rate, then an octave up at half the level.
    for (play_params p : {play_params{1.0f, 1.0f, false}, play_params{0.5f, 2.0f, false}}) {
        auto v = play_sound(s, p);
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!v->finished() && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(v->finished());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a gap between the two
    }
    shutdown_audio();  // closes the file

    int rate = 0;
    auto left = read_wav_left(out_path, rate);
    ASSERT_GT(rate, 0);
    // The sounding stretches: runs of samples above the noise, split at gaps of 50 ms.
    struct stretch {
        std::size_t a, b;
    };
    std::vector<stretch> parts;
    std::size_t quiet = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (std::fabs(left[i]) >= 0.01) {
            if (parts.empty() || quiet > std::size_t(rate / 20)) parts.push_back({i, i + 1});
            parts.back().b = i + 1;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    ASSERT_EQ(parts.size(), 2u);
    double peak[2] = {0, 0}, secs[2], freq[2];
    for (int k = 0; k < 2; ++k) {
        int crossings = 0;
        for (std::size_t i = parts[k].a + 1; i < parts[k].b; ++i) {
            crossings += (left[i - 1] < 0) != (left[i] < 0);
            peak[k] = std::max(peak[k], std::fabs(left[i]));
        }
        secs[k] = double(parts[k].b - parts[k].a) / rate;
        freq[k] = crossings / 2.0 / secs[k];
    }
    EXPECT_NEAR(secs[0], 0.5, 0.03);
    EXPECT_NEAR(secs[1], 0.25, 0.03) << "double rate, half the time";
    EXPECT_NEAR(freq[0], 440, 20);
    EXPECT_NEAR(freq[1], 880, 30) << "an octave up";
    EXPECT_NEAR(peak[1] / peak[0], 0.5, 0.05) << "gain";
}

}  // namespace
}  // namespace vt
