#include "game/music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "game/global_state.h"
#include "game/sound.h"
#include "platform/actions.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/scene.h"

#ifdef VT_HAVE_SOUNDS

namespace vt {
namespace {

using ev = recording_audio_backend::event;

class MusicTest : public testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<recording_audio_backend>();
        // The raw pointer is taken before the move, which leaves b empty. The audio system owns
        // the backend from then on, so rec must not be used after shutdown_audio.
        rec = b.get();
        set_audio_backend(std::move(b));
        // Clears progress and options left by an earlier test; both decide how the music starts.
        global = global_state{};
        seed_general_random(11);
        root = make_group();
    }
    // Goes from the outside in: the music is stopped while its node and the backend still exist,
    // then the node is dropped, then the backend.
    void TearDown() override {
        stop_music();
        root.reset();
        shutdown_audio();
    }
    // The clock and the backend move before the scene's actions run, so the music action sees the
    // time and any finished track of this same frame.
    void frame(double dt = 0.1) {
        time += dt;
        set_frame_clock(dt, time, ++number);
        rec->advance(dt);
        run_scene_actions(root, dt, false);
    }
    void frames(double seconds, double dt = 0.1) {
        // Rounds to the nearest frame count. 2.9 / 0.1 can come out just under 29, and plain
        // truncation would then lose a frame and shift the gap checks.
        for (int i = 0; i < int(seconds / dt + 0.5); ++i) frame(dt);
    }
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (auto& e : rec->events())
            if (e.kind == ev::play) out.push_back(e.sound);
        return out;
    }
    // Ends the track that plays now.
    void end_track() {
        // Finishing by hand avoids stepping through a track that lasts a minute or more; the gap
        // is then counted from this moment.
        for (int id : rec->playing()) rec->finish(id);
    }

    recording_audio_backend* rec = nullptr;
    node_ptr root;
    double time = 0;
    long number = 0;
};

TEST_F(MusicTest, ANewPlayerHearsTheFixedOrderWithGaps) {
    load_music(root, "AAAJ");
    EXPECT_TRUE(root->is_running("music"));
    frames(2.9);
    EXPECT_TRUE(played().empty()) << "3 s of silence first";
    frames(0.3);
    ASSERT_EQ(played(), std::vector<std::string>{"music2.ogg"});
    EXPECT_EQ(get_music_status().current, "music2.ogg");
    const std::vector<std::string> order = {"music2.ogg", "music5.ogg", "music1.ogg", "music8.ogg",
                                            "music4.ogg", "music7.ogg", "music3.ogg", "music6.ogg",
                                            "music9.ogg", "music11.ogg", "music10.ogg"};
    for (std::size_t k = 1; k < order.size(); ++k) {
        end_track();
        // Checks both sides of the 20 s gap: nothing new after 19.8 s, one more track by 20.3 s.
        // The margins are wider than a 0.1 s frame.
        frames(19.8);
        EXPECT_EQ(played().size(), k) << "20 s between tracks";
        frames(0.5);
        ASSERT_EQ(played().size(), k + 1);
    }
    EXPECT_EQ(played(), order);
    EXPECT_TRUE(get_music_status().bag.empty());
    // The twelfth track comes from a refilled, shuffled bag: any of the eleven.
    end_track();
    frames(20.5);
    ASSERT_EQ(played().size(), 12u);
    EXPECT_NE(std::find(order.begin(), order.end(), played().back()), order.end());
    // The bag is refilled only when a track is drawn from it empty: eleven go in and one comes
    // straight out, leaving ten.
    EXPECT_EQ(get_music_status().bag.size(), 10u);
}

TEST_F(MusicTest, TracksPlayToTheirOwnEnd) {
    load_music(root, "AAAJ");
    frames(3.2);
    ASSERT_EQ(played().size(), 1u);
    frames(30);
    EXPECT_EQ(played().size(), 1u) << "a track of a minute or more is still playing";
    EXPECT_EQ(rec->events().back().gain, 1.0f);
    // A looping track would never reach its end, and the gap after it would never begin.
    EXPECT_FALSE(rec->events().back().loop);
}

// The browser build fetches the tracks after its first frame: a track that is not
// there yet when its turn comes is waited for, not skipped.
TEST_F(MusicTest, ATrackNotYetFetchedPlaysOnceItArrives) {
    namespace fs = std::filesystem;
    const std::string real = sound_file_path("music2.ogg");
    ASSERT_FALSE(real.empty());
    const fs::path data = fs::temp_directory_path() / ("vt-music-" + std::to_string(::getpid()));
    fs::create_directories(data / "sounds");
    setenv("VANTRELLER_DATA", data.c_str(), 1);
    load_music(root, "AAAJ");
    frames(10);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(get_music_status().bag.size(), 11u) << "the waiting track stays in the bag";
    fs::create_symlink(real, data / "sounds" / "music2.ogg");
    frames(1.2);
    unsetenv("VANTRELLER_DATA");
    fs::remove_all(data);
    EXPECT_EQ(played(), std::vector<std::string>{"music2.ogg"});
}

TEST_F(MusicTest, APlayerPastTheFirstLevelStartsFromAShuffledBag) {
    global.mark_puzzle_complete("AAAJ");
    load_music(root, "AAAJ");
    auto bag = get_music_status().bag;
    auto sorted_bag = bag, sorted_list = music_track_files();
    std::sort(sorted_bag.begin(), sorted_bag.end());
    std::sort(sorted_list.begin(), sorted_list.end());
    // Sorted copies compare equal only if the bag holds each track exactly as often as the list
    // does. The next check is on the unsorted bag and shows that the order differs; the fixed seed
    // keeps that repeatable.
    EXPECT_EQ(sorted_bag, sorted_list);
    EXPECT_NE(bag, music_track_files());
    // Another level solved does not count.
    global = global_state{};
    global.mark_puzzle_complete("AAAK");
    load_music(root, "AAAJ");
    EXPECT_EQ(get_music_status().bag, music_track_files());
}

TEST_F(MusicTest, MutedAtStartThenTurnedOnWaitsTheFirstGap) {
    global.music_muted = true;
    load_music(root, "AAAJ");
    EXPECT_FALSE(root->is_running("music"));
    frames(10);
    EXPECT_TRUE(played().empty());
    global.music_muted = false;
    // Loading while muted installs no action, so the 10 s above do not count. The 3 s of silence
    // start here.
    play_music();
    frames(2.9);
    EXPECT_TRUE(played().empty());
    frames(0.3);
    EXPECT_EQ(played(), std::vector<std::string>{"music2.ogg"});
}

TEST_F(MusicTest, StoppingSilencesTheTrackAndTheLoopGoesOnWhenBack) {
    load_music(root, "AAAJ");
    frames(3.2);
    ASSERT_EQ(rec->playing().size(), 1u);
    stop_music();
    EXPECT_FALSE(root->is_running("music"));
    EXPECT_TRUE(rec->playing().empty());
    frames(60);
    EXPECT_EQ(played().size(), 1u);
    play_music();
    play_music();  // installing twice replaces, never doubles
    // Once a track has been heard, coming back waits the long 20 s gap and not the opening 3 s,
    // and the bag goes on with its second track.
    frames(20.5);
    EXPECT_EQ(played(), (std::vector<std::string>{"music2.ogg", "music5.ogg"}));
    EXPECT_EQ(rec->playing().size(), 1u);
}

TEST_F(MusicTest, ChordsTakeTurnsAndFollowTheMusicOption) {
    load_music(root, "AAAJ");
    rec->clear_events();
    // Seven calls over six chords, so the last one wraps round to the first.
    for (int i = 0; i < 7; ++i) fadein_complete_music();
    EXPECT_EQ(played(), (std::vector<std::string>{"chord1.ogg", "chord2.ogg", "chord3.ogg", "chord4.ogg",
                                                  "chord5.ogg", "chord6.ogg", "chord1.ogg"}));
    for (auto& e : rec->events()) {
        EXPECT_FLOAT_EQ(e.gain, 0.5f);
        EXPECT_FALSE(e.loop);
    }
    rec->clear_events();
    global.music_muted = true;
    fadein_complete_music();
    EXPECT_TRUE(played().empty());
    global.music_muted = false;
    global.sfx_muted = true;  // the effects option has no say
    fadein_complete_music();
    // The muted call above did not use up a turn: the chord after chord1 is still chord2.
    EXPECT_EQ(played(), std::vector<std::string>{"chord2.ogg"});
    // A chord plays on when the music is turned off.
    stop_music();
    EXPECT_FALSE(rec->playing().empty());
}

}  // namespace
}  // namespace vt

#endif
