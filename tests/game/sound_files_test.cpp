// The sounds the build renders: every file decodes, has the expected form and
// length, stays below -1 dBFS, has no DC offset and starts and ends in silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "game/music.h"
#include "game/sound.h"
#include "platform/audio.h"

#ifdef VT_HAVE_SOUNDS

namespace vt {
namespace {

// What one rendered file must look like. Both length limits are in seconds and inclusive.
struct expected_sound {
    std::string file;
    int channels;
    double min_s, max_s;
};

// Effects are mono, chords and music stereo. The music entries come from the game's own track
// list, so a new track is checked without an edit here.
std::vector<expected_sound> expected() {
    std::vector<expected_sound> out = {
        {"windup.ogg", 1, 0.03, 0.08},  {"unwind.ogg", 1, 0.03, 0.08},  {"matched.ogg", 1, 0.3, 2},
        {"matched2.ogg", 1, 0.3, 2.5},  {"undo.ogg", 1, 0.15, 1},       {"pop.ogg", 1, 0.03, 0.3},
        {"scrollclick.ogg", 1, 0.01, 0.1}};
    for (int i = 1; i <= 4; ++i) out.push_back({"whoosh" + std::to_string(i) + ".ogg", 1, 0.2, 1.0});
    for (int i = 1; i <= 6; ++i) out.push_back({"chord" + std::to_string(i) + ".ogg", 2, 2, 8});
    for (const auto& f : music_track_files()) out.push_back({f, 2, 60, 240});
    return out;
}

TEST(SoundFiles, EveryFileIsCleanAndOfItsKind) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(e.file);
        std::string path = sound_file_path(e.file);
        ASSERT_FALSE(path.empty()) << "missing";
        auto pcm = decode_ogg_file(path);
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm->channels, e.channels);
        EXPECT_EQ(pcm->rate, 44100);
        EXPECT_GE(pcm->seconds(), e.min_s);
        EXPECT_LE(pcm->seconds(), e.max_s);
        double peak = 0;
        // One running sum per channel, since samples are interleaved: in stereo, sample 5 belongs
        // to channel 5 % 2 = 1. A joint sum could hide opposite offsets that cancel.
        std::vector<double> sum(pcm->channels, 0);
        for (std::size_t i = 0; i < pcm->samples.size(); ++i) {
            double x = pcm->samples[i] / 32768.0;
            peak = std::max(peak, std::fabs(x));
            sum[i % pcm->channels] += x;
        }
        // -1 dBFS is an amplitude of about 0.89. A silent file would pass, its logarithm being
        // minus infinity, so the next line asks for a minimum peak.
        EXPECT_LT(20 * std::log10(peak), -1.0) << "peak";
        EXPECT_GT(peak, 0.05) << "not silent";
        for (double s : sum) EXPECT_LT(std::fabs(s / pcm->frames()), 0.002) << "DC offset";
        // A sound rises from silence (its first samples near zero, however sharp the
        // click after them) and its last millisecond is silent: nothing pops.
        double head = 0, tail = 0;
        for (std::size_t i = 0; i < 4u * pcm->channels; ++i)
            head = std::max(head, std::fabs(pcm->samples[i] / 32768.0));
        // 44 frames are about a millisecond at 44100 Hz, read backwards from the end. The shortest
        // length allowed above, 0.01 s, is 441 frames.
        for (std::size_t i = 0; i < 44u * pcm->channels; ++i)
            tail = std::max(tail, std::fabs(pcm->samples[pcm->samples.size() - 1 - i] / 32768.0));
        EXPECT_LT(head, 0.05) << "start";
        EXPECT_LT(tail, 0.01) << "end";
        // The limit is strict, so undo and the whooshes, with a maximum of exactly 1 s, are left
        // out.
        if (e.channels == 1 && e.max_s < 1) {
            // Short effects start at once.
            std::size_t first = 0;
            while (first < pcm->samples.size() && std::abs(pcm->samples[first]) < 300) ++first;
            // In mono one sample is one frame, so the first sample of 300 or more, about 0.009 of
            // full scale, must come within 441 samples, or 10 ms.
            EXPECT_LT(first, std::size_t(0.01 * 44100)) << "starts late";
        }
    }
}

// Reads the file whole. One that cannot be opened gives an empty vector, which is why the caller
// checks for that before comparing: two missing files would look equal.
std::vector<unsigned char> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFiles, TheSynthesiserIsReproducibleAndRefusesBadInput) {
    std::string dir = testing::TempDir() + "/synth_again";
    // Renders two files afresh, one mono effect and one stereo chord, into a separate directory so
    // the build's own copies stay as they are for the comparison.
    std::string cmd = std::string(VT_SYNTH) + " " + dir + " --only pop.ogg --only chord3.ogg > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* f : {"pop.ogg", "chord3.ogg"}) {
        auto again = bytes_of(dir + "/" + f);
        ASSERT_FALSE(again.empty());
        EXPECT_EQ(again, bytes_of(sound_file_path(f))) << f;
    }
    // An unknown sound name and a missing output directory must each end with a nonzero status,
    // which lets a build stop on them.
    EXPECT_NE(std::system((std::string(VT_SYNTH) + " " + dir + " --only nothing.ogg 2> /dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(VT_SYNTH) + " 2> /dev/null").c_str()), 0);
}

}  // namespace
}  // namespace vt

#endif
