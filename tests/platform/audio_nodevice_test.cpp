// Run with an audio driver that does not exist: the game must go on silent.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audio.h"
#include "platform/ogg_encode.h"

namespace vt {
namespace {

TEST(NoAudioDevice, RunsSilentAndVoicesStillEnd) {
    EXPECT_FALSE(audio().audible());
    // 4410 samples at 44100 per second last 0.1 s.
    std::vector<float> tone(4410);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = float(0.3 * std::sin(i * 0.06));
    auto fx = sound_buffer::from_ogg("fx", encode_ogg(tone, 1, 44100), false);
    auto stream = sound_buffer::from_ogg("music", encode_ogg(tone, 1, 44100), true);
    ASSERT_TRUE(fx && stream);
    auto a = play_sound(fx);
    // The third parameter asks for looping, so this voice must outlive the first and end only
    // through stop.
    auto b = play_sound(stream, {1, 1, true});
    ASSERT_TRUE(a && b);
    // The deadline turns a voice that never ends into a failed check instead of a hang.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!a->finished() && std::chrono::steady_clock::now() < give_up) {
        a->update();
        b->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(a->finished()) << "a silent voice ends once its length has passed";
    // With no device to report the end, it has to come from elapsed time.
    EXPECT_FALSE(b->finished());
    b->stop();
    EXPECT_TRUE(b->finished());
}

}  // namespace
}  // namespace vt
