#include "platform/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/ogg_encode.h"

namespace vt {
namespace {

// Samples are interleaved: frame i of channel c sits at i * channels + c, and every channel gets
// the same value. Half a second in stereo gives 22050 frames and 44100 floats.
std::vector<float> sine(double seconds, int channels, double hz = 440) {
    std::size_t n = std::size_t(seconds * 44100);
    std::vector<float> s(n * channels);
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) s[i * channels + c] = float(0.5 * std::sin(2 * M_PI * hz * i / 44100.0));
    return s;
}

TEST(OggCodec, EncodesReproduciblyAndDecodesBack) {
    for (int ch : {1, 2}) {
        auto pcm = sine(0.5, ch);
        auto a = encode_ogg(pcm, ch, 44100);
        auto b = encode_ogg(pcm, ch, 44100);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, b) << "same samples, same bytes";
        auto d = decode_ogg(a);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->channels, ch);
        EXPECT_EQ(d->rate, 44100);
        EXPECT_NEAR(d->seconds(), 0.5, 0.001);
    }
}

TEST(OggCodec, RejectsWhatIsNotVorbis) {
    EXPECT_FALSE(decode_ogg({}));
    EXPECT_FALSE(decode_ogg(std::vector<unsigned char>(1000, 'x')));
    auto good = encode_ogg(sine(0.3, 1), 1, 44100);
    good.resize(good.size() / 3);  // cut inside the stream
    // A truncated stream may be refused or decoded up to the cut; either passes as long as the
    // full length is not claimed.
    auto cut = decode_ogg(good);
    if (cut) {
        EXPECT_LT(cut->seconds(), 0.3);
    }
    // Three channels are refused with an empty result.
    EXPECT_FALSE(encode_ogg(sine(0.1, 1), 3, 44100).size());
    EXPECT_EQ(load_sound("/no/such/file.ogg"), nullptr);
    // A null sound gives a null voice, so the result of a failed load can be passed straight on.
    EXPECT_EQ(play_sound(nullptr), nullptr);
}

TEST(OggCodec, WritesThroughATemporaryFile) {
    std::string path = testing::TempDir() + "/tone.ogg";
    ASSERT_TRUE(write_ogg_file(path, sine(0.2, 1), 1, 44100));
    auto s = load_sound(path);
    ASSERT_TRUE(s);
    // The name keeps the extension but drops the folder.
    EXPECT_EQ(s->name(), "tone.ogg");
    EXPECT_FALSE(s->streamed());
    EXPECT_NEAR(s->length(), 0.2, 0.001);
    auto st = load_sound(path, true);
    ASSERT_TRUE(st);
    EXPECT_TRUE(st->streamed());
    EXPECT_NEAR(st->length(), 0.2, 0.001);
    EXPECT_FALSE(write_ogg_file("/no/such/folder/x.ogg", sine(0.1, 1), 1, 44100));
}

// Under the test environment's null driver the real device path runs.
TEST(OpenAlDevice, PlaysBuffersAndStreamsToTheirEnd) {
    // Drops whatever backend an earlier test left, so that the next call to audio() opens one
    // afresh.
    shutdown_audio();
    ASSERT_TRUE(audio().audible()) << "the null driver should open";
    auto effect = sound_buffer::from_ogg("fx", encode_ogg(sine(0.15, 1), 1, 44100), false);
    auto stream = sound_buffer::from_ogg("music", encode_ogg(sine(0.6, 2), 2, 44100), true);
    ASSERT_TRUE(effect && stream);
    auto a = play_sound(effect, {0.5f, 1.02f, false});
    auto b = play_sound(stream, {1.0f, 1.0f, false});
    // Shares its buffer with the first voice, so ending one must not disturb the other.
    auto looped = play_sound(effect, {1.0f, 1.0f, true});
    ASSERT_TRUE(a && b && looped);
    EXPECT_FALSE(b->finished());
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!a->finished() || !b->finished()) && std::chrono::steady_clock::now() < give_up) {
        a->update();
        b->update();
        looped->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(a->finished());
    EXPECT_TRUE(b->finished());
    EXPECT_FALSE(looped->finished()) << "a looping sound plays until stopped";
    looped->stop();
    EXPECT_TRUE(looped->finished());
    // Many voices at once: none fails, sources are reused.
    std::vector<voice_ptr> many;
    for (int i = 0; i < 100; ++i) many.push_back(play_sound(effect));
    for (auto& v : many) ASSERT_TRUE(v);
    many.clear();
    shutdown_audio();
}

TEST(OpenAlDevice, SilenceEndsEverySoundAtOnceAndKeepsTheDevice) {
    shutdown_audio();
    ASSERT_TRUE(audio().audible());
    auto effect = sound_buffer::from_ogg("fx", encode_ogg(sine(0.5, 1), 1, 44100), false);
    auto stream = sound_buffer::from_ogg("music", encode_ogg(sine(0.6, 2), 2, 44100), true);
    ASSERT_TRUE(effect && stream);
    auto looped = play_sound(effect, {1.0f, 1.0f, true});
    auto music = play_sound(stream, {1.0f, 1.0f, true});
    auto once = play_sound(effect);
    ASSERT_TRUE(looped && music && once);
    EXPECT_FALSE(looped->finished() || music->finished() || once->finished());
    audio_backend* device = &audio();
    silence_audio();
    EXPECT_TRUE(looped->finished());
    EXPECT_TRUE(music->finished());
    EXPECT_TRUE(once->finished());
    music->update();  // a silenced stream is fed no more
    EXPECT_TRUE(music->finished());
    EXPECT_EQ(&audio(), device) << "the device stays open";
    auto after = play_sound(effect);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->finished());
    looped.reset();
    music.reset();
    once.reset();
    after.reset();
    shutdown_audio();
}

TEST(RecordingBackend, WritesDownPlaysAndEndsVoicesOnItsClock) {
    auto rec = std::make_unique<recording_audio_backend>();
    // Ownership moves to the audio system on the next line. This raw pointer is how the test still
    // reaches the backend, and it must not be used after shutdown_audio.
    auto* r = rec.get();
    set_audio_backend(std::move(rec));
    pcm_data p;
    p.channels = 1;
    p.rate = 100;
    // 50 samples at 100 per second.
    p.samples.assign(50, 0);  // 0.5 s
    auto s = sound_buffer::from_pcm("half", p);
    {
        auto v = play_sound(s, {0.5f, 2.0f, false});  // 0.25 s at double rate
        ASSERT_EQ(r->events().size(), 1u);
        EXPECT_EQ(r->events()[0].sound, "half");
        EXPECT_FLOAT_EQ(r->events()[0].gain, 0.5f);
        r->advance(0.2);
        EXPECT_FALSE(v->finished());
        // The clock now stands at 0.26, just past the 0.25 s that the doubled rate leaves.
        r->advance(0.06);
        EXPECT_TRUE(v->finished());
        auto loop = play_sound(s, {1, 1, true});
        r->advance(100);
        EXPECT_FALSE(loop->finished());
        // Only the loop counts: the first voice has finished, although its handle is still held.
        EXPECT_EQ(r->playing().size(), 1u);
    }  // dropping a voice stops it
    EXPECT_EQ(r->events().back().kind, recording_audio_backend::event::stop);
    EXPECT_TRUE(r->playing().empty());
    shutdown_audio();
}

}  // namespace
}  // namespace vt
