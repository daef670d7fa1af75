#include "game/sound.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/game_state.h"
#include "game/global_state.h"
#include "platform/actions.h"
#include "platform/audio.h"
#include "platform/data_files.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace vt {

namespace {

// A ratchet tooth sounds once the drag has gathered this much of a flip.
constexpr double ratchet_step = 0.03;
// Match sounds closer together than this (frame time, seconds) merge into one.
constexpr double match_spacing = 0.2;
constexpr double whoosh_delay = 0.1;
constexpr float whoosh_gain = 0.5f;

// Every effect's file stem.
constexpr const char* effect_stems[] = {"windup", "unwind",  "matched", "matched2", "undo",       "whoosh1",
                                        "whoosh2", "whoosh3", "whoosh4", "pop",      "scrollclick"};

struct effects {
    std::map<std::string, sound_ptr> sounds;  // read so far (nullptr: the file is missing)
    std::weak_ptr<node> root;
    double last_match_time = 0;  // frame time of the last match sound
    int whoosh = 1;              // the whoosh played last (1..4)
};

// Built on first use, so it exists whichever function of this group is called first.
effects& fx() {
    static effects e;
    return e;
}

bool muted() { return global.is_sfx_muted(); }

// Centred on 1: with a spread of 0.04, a draw of 0 gives 0.98 and a draw of 0.5 gives 1.0.
double random_rate(double spread) { return 1.0 - spread / 2 + spread * general_random()(); }

class play_sound_action : public action {
public:
    play_sound_action(sound_ptr sound, play_params params, bool start_now)
        : sound_(std::move(sound)), params_(params) {
        if (start_now) start();
    }

    double update(double dt) override {
        if (!started_) start();
        if (!voice_) return dt;
        voice_->update();
        if (voice_->finished()) {
            voice_.reset();
            return dt;
        }
        return -1;
    }
    // A sound changes no picture; a playing stream is fed a few times a second.
    double rest() const override { return started_ ? 0.1 : 0.0; }
    bool draws() const override { return false; }

private:
    void start() {
        started_ = true;
        voice_ = play_sound(sound_, params_);
    }

    sound_ptr sound_;
    play_params params_;
    bool started_ = false;
    voice_ptr voice_;
};

// Reads the effect files that were not read yet, one a frame, from the second
// frame on: the first frame is drawn before anything is read.
class effect_loader : public action {
public:
    double update(double dt) override {
        if (first_) {
            first_ = false;
            return -1;
        }
        for (const char* stem : effect_stems) {
            if (effect_sound_read(stem)) continue;
            effect_sound(stem);
            return -1;
        }
        return dt;
    }
    bool draws() const override { return false; }

private:
    bool first_ = true;
};

// Plays `stem` on `on` (unnamed when slot is empty). Nothing without a node or a sound.
void play_on(const node_ptr& on, const std::string& slot, const std::string& stem, float gain, float pitch,
             bool loop = false) {
    if (!on) return;
    sound_ptr s = effect_sound(stem);
    if (!s) return;
    auto a = sound_action(s, gain, pitch, loop);
    if (slot.empty()) on->run(a);
    else on->run(slot, a);
}

void play_on_root(const std::string& stem) {
    if (muted()) return;
    play_on(fx().root.lock(), "", stem, 1.0f, 1.0f);
}

double sound_length(const std::string& stem) {
    sound_ptr s = effect_sound(stem);
    // A missing sound counts as length 0, which leaves only the ratchet meter to space the teeth.
    return s ? s->length() : 0.0;
}

}  // namespace

std::string sound_file_path(const std::string& file) { return data_path("sounds/" + file); }

action_ptr sound_action(const sound_ptr& sound, float gain, float pitch, bool loop, bool start_now) {
    play_params p;
    p.gain = gain;
    p.pitch = pitch;
    p.loop = loop;
    return std::make_shared<play_sound_action>(sound, p, start_now);
}

sound_ptr effect_sound(const std::string& stem) {
    auto& m = fx().sounds;
    auto it = m.find(stem);
    if (it != m.end()) return it->second;
    if (std::find(std::begin(effect_stems), std::end(effect_stems), stem) == std::end(effect_stems)) return nullptr;
    // Asked for before the loader came to it: read now, so the first play is heard.
    const std::string path = sound_file_path(stem + ".ogg");
    return m[stem] = path.empty() ? nullptr : load_sound(path);
}

bool effect_sound_read(const std::string& stem) { return fx().sounds.count(stem) != 0; }

void set_effect_sound(const std::string& stem, sound_ptr sound) { fx().sounds[stem] = std::move(sound); }
void forget_effect_sounds() { fx().sounds.clear(); }

void load_sound_effects(const node_ptr& root) {
    auto& e = fx();
    e.root = root;
    e.last_match_time = 0;
    e.whoosh = 1;
    // The files are read after the first frame, one a frame, by an action that
    // draws nothing; a sound asked for sooner is read when asked.
    if (root) root->run("load_sounds", std::make_shared<effect_loader>());
    global.sfx_muted = false;
}

board_view_sounds game_view_sounds() {
    board_view_sounds s;
    s.disappear = [](board_view& v) { play_disappear(v.main_scene); };
    s.undo = [](board_view& v) { play_undo(v.main_scene); };
    s.matched2 = [](board_view& v) { play_matched2(v.main_scene); };
    return s;
}

void init_game_audio(game_state& gs) {
    gs.view.sounds = game_view_sounds();
    gs.audio_t = 0;
    gs.audio_windup_timer = 0;
    gs.audio_windup_next_play_allowed = 0;
    gs.audio_unwind_timer = 0;
    gs.audio_unwind_next_play_allowed = 0;
}

void update_game_audio(game_state& gs) {
    if (gs.drag.move_amt && gs.drag.prev_move_amt) {
        const double m = std::fabs(*gs.drag.move_amt);
        const double d = m - std::fabs(*gs.drag.prev_move_amt);
        gs.audio_windup_timer += std::max(0.0, d);
        gs.audio_unwind_timer += std::max(0.0, -d);
        if (d > 0 && m >= 1.0) {
            // This frame brought the flip to full.
            if (gs.drag.pending_matches && !gs.drag.pending_matches->empty()) play_matched(gs);
            gs.audio_windup_timer = 0;
            gs.audio_unwind_timer = 0;
        } else if (gs.drag.swappable) {
            // One tooth at a time, never faster than the tooth sound itself; while
            // muted the teeth still count, so unmuting mid-drag releases no burst.
            auto tooth = [&](const char* stem, double& meter, double& next_allowed) {
                if (meter <= ratchet_step || gs.audio_t < next_allowed) return false;
                const double p = random_rate(0.04);
                if (!muted()) play_on(gs.view.main_scene, "wind", stem, 1.0f, float(p));
                meter = 0;
                next_allowed = gs.audio_t + sound_length(stem) * p;
                return true;
            };
            if (!tooth("windup", gs.audio_windup_timer, gs.audio_windup_next_play_allowed))
                tooth("unwind", gs.audio_unwind_timer, gs.audio_unwind_next_play_allowed);
        }
    } else {
        gs.audio_windup_timer = 0;
        gs.audio_unwind_timer = 0;
    }
    gs.audio_t += frame_dt();
}

double game_audio_rest(const game_state& gs) {
    if (!gs.drag.move_amt || !gs.drag.swappable) return rest_forever;
    double rest = rest_forever;
    auto due = [&](double meter, double next_allowed) {
        if (meter > ratchet_step) rest = std::min(rest, std::max(0.0, next_allowed - gs.audio_t));
    };
    due(gs.audio_windup_timer, gs.audio_windup_next_play_allowed);
    due(gs.audio_unwind_timer, gs.audio_unwind_next_play_allowed);
    return rest;
}

void play_matched(game_state& gs) {
    if (muted()) return;
    auto& e = fx();
    const double now = frame_time();
    if (!(now - e.last_match_time > match_spacing)) return;
    play_on(gs.view.main_scene, "", "matched", 1.0f, float(0.98 + 0.08 * general_random()()));
    e.last_match_time = now;
}

void play_matched2(const node_ptr& scene) {
    if (muted()) return;
    play_on(scene, "", "matched2", 1.0f, 1.0f);
}

void start_auto_unwind(game_state& gs) {
    if (muted()) return;
    play_on(gs.view.main_scene, "wind", "unwind", 1.0f, 1.0f, true);
}

void stop_wind_audio(game_state& gs) {
    if (gs.view.main_scene) gs.view.main_scene->stop("wind");
}

void play_disappear(const node_ptr& scene) {
    if (muted()) return;
    auto& e = fx();
    e.whoosh = e.whoosh % 4 + 1;
    if (!scene) return;
    sound_ptr s = effect_sound("whoosh" + std::to_string(e.whoosh));
    if (!s) return;
    const float rate = float(random_rate(0.04));
    scene->run(series({delay(whoosh_delay), sound_action(s, whoosh_gain, rate, false, false)}));
}

void play_undo(const node_ptr& scene) {
    if (muted()) return;
    play_on(scene, "", "undo", 1.0f, 1.0f);
}

void play_scrollclick() { play_on_root("scrollclick"); }
void play_ui_pop() { play_on_root("pop"); }
void play_ui_pop2() { play_on_root("pop"); }

}  // namespace vt
