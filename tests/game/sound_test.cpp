#include "game/sound.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/global_state.h"
#include "platform/actions.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace vt {
namespace {

using ev = recording_audio_backend::event;

// Builds a silent buffer of a given length. At 1000 samples a second, 0.05 s is 50 samples; the
// tests look at names, lengths and events, not at what is heard.
sound_ptr tone(const std::string& name, double seconds) {
    pcm_data p;
    p.channels = 1;
    p.rate = 1000;
    p.samples.assign(std::size_t(seconds * 1000), 0);
    return sound_buffer::from_pcm(name, p);
}

// A game screen on a fake clock with a recording audio backend.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<recording_audio_backend>();
        rec = b.get();
        set_audio_backend(std::move(b));
        global = global_state{};
        seed_general_random(7);
        for (auto [stem, len] : std::vector<std::pair<std::string, double>>{
                 {"windup", 0.05}, {"unwind", 0.06}, {"matched", 0.8}, {"matched2", 1.0}, {"undo", 0.4},
                 {"whoosh1", 0.5}, {"whoosh2", 0.5}, {"whoosh3", 0.5}, {"whoosh4", 0.5}, {"pop", 0.1},
                 {"scrollclick", 0.03}})
            set_effect_sound(stem, tone(stem, len));
        root = make_group();
        load_sound_effects(root);
        new_screen();
        time = 1.0;  // the run has been going a while
        set_frame_clock(1.0 / 60, time, ++number);
    }
    void TearDown() override {
        gs.reset();
        root.reset();
        shutdown_audio();
    }
    void new_screen() {
        if (gs) root->remove(gs->view.main_scene);
        gs = std::make_unique<game_state>();
        gs->view.main_scene = make_group();
        root->append(gs->view.main_scene);
        init_game_audio(*gs);
    }
    // One frame: the clock moves, then the scene's actions and the drag sounds run.
    void frame(double dt = 1.0 / 60) {
        time += dt;
        set_frame_clock(dt, time, ++number);
        rec->advance(dt);
        run_scene_actions(root, dt, false);
        update_game_audio(*gs);
    }
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (auto& e : rec->events())
            if (e.kind == ev::play) out.push_back(e.sound);
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (auto& s : played()) n += s == name;
        return n;
    }
    // Drags the picked pair to `amt`, one frame.
    void drag_to(double amt) {
        gs->drag.prev_move_amt = gs->drag.move_amt;
        gs->drag.move_amt = amt;
        frame();
    }

    recording_audio_backend* rec = nullptr;
    node_ptr root;
    std::unique_ptr<game_state> gs;
    double time = 0;
    long number = 0;
};

TEST_F(SoundTest, LoadingTurnsSoundEffectsOn) {
    global.sfx_muted = true;
    load_sound_effects(root);
    // SetUp has already loaded once; loading again must clear a mute set in between, leaving an
    // explicit false and not an unset option.
    EXPECT_EQ(global.sfx_muted, std::optional<bool>(false));
}

TEST_F(SoundTest, EffectsAreReadAfterTheFirstFrameOneAFrameOrWhenAskedSooner) {
    const std::vector<std::string> stems = {"windup", "unwind",  "matched", "matched2", "undo",       "whoosh1",
                                            "whoosh2", "whoosh3", "whoosh4", "pop",      "scrollclick"};
    ASSERT_FALSE(sound_file_path("windup.ogg").empty()) << "the game's sounds are built into the data";
    forget_effect_sounds();
    root = make_group();
    load_sound_effects(root);
    auto read = [&] {
        int n = 0;
        for (auto& s : stems) n += effect_sound_read(s);
        return n;
    };
    EXPECT_EQ(read(), 0) << "nothing is read before the first frame";
    // A sound asked for before the loader reaches it is read then and played.
    play_ui_pop();
    EXPECT_EQ(played(), std::vector<std::string>{"pop.ogg"});
    EXPECT_EQ(read(), 1);
    frame();
    EXPECT_EQ(read(), 1) << "the first frame reads nothing";
    // The loader draws nothing but wants frames until it is done.
    EXPECT_EQ(rest_of_scene(root).drawing, rest_forever);
    EXPECT_EQ(rest_of_scene(root).all, 0.0);
    for (int i = 0; i < 10; ++i) {
        frame();
        EXPECT_EQ(read(), 2 + i);
    }
    frame();
    EXPECT_EQ(rest_of_scene(root).all, rest_forever);
    for (auto& s : stems) EXPECT_TRUE(effect_sound(s)) << s;
    EXPECT_FALSE(effect_sound("no such sound"));
    EXPECT_FALSE(effect_sound_read("no such sound"));
}

TEST_F(SoundTest, WhooshesTakeTurnsStartingWithTheSecondAndComeLate) {
    for (int i = 0; i < 5; ++i) play_disappear(gs->view.main_scene);
    frame(0.05);
    EXPECT_TRUE(played().empty()) << "a whoosh waits 0.1 s";
    frame(0.06);
    EXPECT_EQ(played(), (std::vector<std::string>{"whoosh2", "whoosh3", "whoosh4", "whoosh1", "whoosh2"}));
    for (auto& e : rec->events()) {
        EXPECT_FLOAT_EQ(e.gain, 0.5f);
        EXPECT_GE(e.pitch, 0.98f);
        EXPECT_LE(e.pitch, 1.02f);
    }
    // A muted call does not advance the turn.
    rec->clear_events();
    global.sfx_muted = true;
    play_disappear(gs->view.main_scene);
    global.sfx_muted = false;
    play_disappear(gs->view.main_scene);
    frame(0.2);
    EXPECT_EQ(played(), std::vector<std::string>{"whoosh3"});
}

TEST_F(SoundTest, SlowDragTicksPastEachStepButNoFasterThanTheTooth) {
    gs->drag.swappable = true;
    gs->drag.move_amt = 0.0;
    std::vector<double> tick_times;
    for (int i = 1; i <= 60; ++i) {
        std::size_t before = rec->events().size();
        drag_to(0.01 * i);  // 0.6 of a flip a second
        if (rec->events().size() > before) tick_times.push_back(gs->audio_t);
    }
    ASSERT_GE(tick_times.size(), 5u);
    EXPECT_EQ(count("windup"), int(tick_times.size()));
    EXPECT_EQ(count("unwind"), 0);
    for (std::size_t i = 1; i < tick_times.size(); ++i)
        EXPECT_GE(tick_times[i] - tick_times[i - 1], 0.05 * 0.98 - 1e-9);
    // Each tooth needs more than 0.03 of a flip: at 0.01 a frame, at most one in four frames.
    EXPECT_LE(tick_times.size(), 15u);
    // Backwards: unwind.
    rec->clear_events();
    for (int i = 59; i >= 20; --i) drag_to(0.01 * i);
    EXPECT_GT(count("unwind"), 3);
    EXPECT_EQ(count("windup"), 0);
    for (auto& e : rec->events()) EXPECT_TRUE(e.kind == ev::stop || (e.pitch >= 0.98f && e.pitch <= 1.02f));
}

TEST_F(SoundTest, FullFlipInOneFramePlaysTheMatchOnlyAndEmptiesTheMeters) {
    gs->drag.swappable = true;
    gs->drag.pending_matches = std::vector<match_record>(1);
    gs->drag.move_amt = 0.0;
    drag_to(-1.0);  // a full flip the other way round
    EXPECT_EQ(played(), std::vector<std::string>{"matched"});
    EXPECT_EQ(gs->audio_windup_timer, 0);
    EXPECT_EQ(gs->audio_unwind_timer, 0);
    // No pending matches: silence, meters still emptied.
    rec->clear_events();
    gs->drag.pending_matches.reset();
    gs->drag.move_amt = 0.5;
    drag_to(1.0);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(gs->audio_windup_timer, 0);
}

TEST_F(SoundTest, AForbiddenFlipFillsTheMetersSilently) {
    gs->drag.swappable = false;
    gs->drag.move_amt = 0.0;
    for (int i = 1; i <= 20; ++i) drag_to(0.01 * i);
    EXPECT_TRUE(played().empty());
    EXPECT_NEAR(gs->audio_windup_timer, 0.2, 1e-9);
    // The drag ends: meters emptied.
    gs->drag.move_amt.reset();
    gs->drag.prev_move_amt.reset();
    frame();
    EXPECT_EQ(gs->audio_windup_timer, 0);
}

TEST_F(SoundTest, MutedRatchetKeepsItsTimingSoUnmutingReleasesNoBurst) {
    gs->drag.swappable = true;
    gs->drag.move_amt = 0.0;
    global.sfx_muted = true;
    for (int i = 1; i <= 8; ++i) drag_to(0.01 * i);
    EXPECT_TRUE(played().empty());
    const double next = gs->audio_windup_next_play_allowed;
    EXPECT_GT(next, 0) << "a muted tooth still sets the next allowed time";
    EXPECT_LT(gs->audio_windup_timer, 0.035);
    global.sfx_muted = false;
    drag_to(0.5);  // a big jump right after unmuting: at most one tooth
    drag_to(0.51);
    EXPECT_LE(count("windup"), 1);
}

TEST_F(SoundTest, MatchSoundsKeepTheirSpacingAcrossScreens) {
    play_matched(*gs);
    frame(0.1);
    play_matched(*gs);
    EXPECT_EQ(count("matched"), 1);
    new_screen();  // the spacing is the module's, not the screen's
    frame(0.05);
    play_matched(*gs);
    EXPECT_EQ(count("matched"), 1);
    // The calls come 0.1, 0.15 and 0.25 s after the first sound, and only the last is let through.
    // It comes just 0.1 s after a refused call, so a refusal does not restart the wait.
    frame(0.1);
    play_matched(*gs);
    EXPECT_EQ(count("matched"), 2);
    for (auto& e : rec->events())
        if (e.kind == ev::play) {
            EXPECT_GE(e.pitch, 0.98f);
            EXPECT_LE(e.pitch, 1.06f);
        }
    // Muted: no sound, and the time is not taken.
    global.sfx_muted = true;
    frame(0.3);
    play_matched(*gs);
    global.sfx_muted = false;
    // No time passes between the muted call and this one. It sounds only because the muted call
    // did not count as a match sound.
    play_matched(*gs);
    EXPECT_EQ(count("matched"), 3);
}

TEST_F(SoundTest, TurnBackLoopsInTheWindSlotUntilStoppedEvenWhenMuted) {
    start_auto_unwind(*gs);
    ASSERT_EQ(rec->events().size(), 1u);
    EXPECT_TRUE(rec->events()[0].loop);
    EXPECT_EQ(rec->events()[0].sound, "unwind");
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(rec->playing().size(), 1u);
    global.sfx_muted = true;
    stop_wind_audio(*gs);
    EXPECT_TRUE(rec->playing().empty());
    EXPECT_FALSE(gs->view.main_scene->is_running("wind"));
}

TEST_F(SoundTest, AWindupReplacesTheSoundInTheWindSlot) {
    start_auto_unwind(*gs);
    gs->drag.swappable = true;
    gs->drag.move_amt = 0.0;
    drag_to(0.05);
    EXPECT_EQ(played(), (std::vector<std::string>{"unwind", "windup"}));
    EXPECT_EQ(rec->playing().size(), 1u) << "the looping unwind was replaced";
}

TEST_F(SoundTest, ScreenSoundsEndWithTheScreenInterfaceSoundsPlayOn) {
    play_undo(gs->view.main_scene);
    play_ui_pop();
    play_scrollclick();
    EXPECT_EQ(played(), (std::vector<std::string>{"undo", "pop", "scrollclick"}));
    EXPECT_EQ(rec->playing().size(), 3u);
    new_screen();  // the old screen's node is dropped
    EXPECT_EQ(rec->playing().size(), 2u);
    for (int i = 0; i < 12; ++i) frame();  // 0.2 s: pop and click have ended
    EXPECT_TRUE(rec->playing().empty());
    EXPECT_FALSE(root->has_actions()) << "finished sounds leave their slots";
}

TEST_F(SoundTest, MutedEffectsPlayNothing) {
    global.sfx_muted = true;
    play_matched(*gs);
    play_matched2(gs->view.main_scene);
    play_undo(gs->view.main_scene);
    play_disappear(gs->view.main_scene);
    start_auto_unwind(*gs);
    play_ui_pop();
    play_ui_pop2();
    play_scrollclick();
    frame(0.5);
    EXPECT_TRUE(rec->events().empty());
}

TEST_F(SoundTest, TheGameScreensBoardViewPlaysTheGamesSounds) {
    board_view_sounds& s = gs->view.sounds;
    ASSERT_TRUE(s.undo && s.matched2 && s.disappear);
    s.undo(gs->view);
    s.matched2(gs->view);
    s.disappear(gs->view);
    frame(0.2);
    EXPECT_EQ(played(), (std::vector<std::string>{"undo", "matched2", "whoosh2"}));
    for (auto& e : rec->events()) EXPECT_TRUE(e.sound == "whoosh2" || e.pitch == 1.0f);
}

TEST_F(SoundTest, MissingSoundsAreSilentNotFatal) {
    set_effect_sound("undo", nullptr);
    play_undo(gs->view.main_scene);
    gs->view.main_scene.reset();
    play_matched2(gs->view.main_scene);
    stop_wind_audio(*gs);
    frame();
    EXPECT_TRUE(rec->events().empty());
}

}  // namespace
}  // namespace vt
