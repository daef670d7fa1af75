// Sound playback: effects decoded into buffers at load, music and chords kept
// encoded in memory and decoded while they play.
//
// The audio device is opened on first use. When no device can be opened the
// game runs silent: every play returns a voice that behaves as if it played
// (it reports finished once its length has passed) but makes no sound.
// Tests install a `recording_audio_backend` to see what the game asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// Decoded audio: interleaved signed 16-bit samples.
struct pcm_data {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// Whole-file decoding of OGG Vorbis bytes; nothing when the bytes are not a
// readable Vorbis stream.
std::optional<pcm_data> decode_ogg(const std::vector<unsigned char>& bytes);
std::optional<pcm_data> decode_ogg_file(const std::string& path);

// One loaded sound. Shared for the whole run.
class sound_buffer {
public:
    const std::string& name() const { return name_; }
    bool streamed() const { return streamed_; }
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    // Length in seconds when played at rate 1.
    double length() const { return length_; }
    // A number unique to this buffer for the run (backends key their own data by it).
    std::uint64_t id() const { return id_; }

    // Decoded samples (effects only; empty for streamed sounds).
    const pcm_data& pcm() const { return pcm_; }
    // The encoded file (streamed sounds only).
    const std::vector<unsigned char>& encoded() const { return encoded_; }

    // Builds a buffer from a file's bytes; nullptr when they do not decode.
    static std::shared_ptr<sound_buffer> from_ogg(std::string name,
                                                  std::vector<unsigned char> bytes,
                                                  bool streamed);
    // Builds a buffer from samples already decoded (tests, generated tones).
    static std::shared_ptr<sound_buffer> from_pcm(std::string name, pcm_data pcm);

private:
    std::string name_;
    bool streamed_ = false;
    int channels_ = 0;
    int rate_ = 0;
    double length_ = 0;
    std::uint64_t id_ = 0;
    pcm_data pcm_;
    std::vector<unsigned char> encoded_;
};
using sound_ptr = std::shared_ptr<sound_buffer>;

// Loads an OGG file. `streamed` keeps it encoded and decodes while it plays.
// nullptr when the file is missing or unreadable; playing nullptr does nothing.
sound_ptr load_sound(const std::string& path, bool streamed = false);

struct play_params {
    float gain = 1.0f;
    float pitch = 1.0f;  // playback-rate factor: 2 plays twice as fast, an octave up
    bool loop = false;
};

// One playback of a sound. Destroying the voice stops the sound.
class voice {
public:
    voice(int id, sound_ptr sound, play_params params);
    ~voice();
    voice(const voice&) = delete;
    voice& operator=(const voice&) = delete;

    // Keeps a stream fed; call once per frame while the voice lives (cheap for effects).
    void update();
    void stop();
    // True once a non-looping sound has played to its end, or after stop().
    bool finished() const;

    const sound_ptr& sound() const { return sound_; }
    const play_params& params() const { return params_; }
    int id() const { return id_; }

private:
    int id_;
    sound_ptr sound_;
    play_params params_;
    bool stopped_ = false;
};
using voice_ptr = std::unique_ptr<voice>;

// Starts a sound; nullptr when `sound` is nullptr.
voice_ptr play_sound(const sound_ptr& sound, play_params params = {});

// The layer under the voices. The default one opens the audio device on first
// use and falls back to silence when there is none.
class audio_backend {
public:
    virtual ~audio_backend() = default;
    // True when sound really reaches a device.
    virtual bool audible() const = 0;
    virtual int start(const sound_ptr& sound, const play_params& params) = 0;
    virtual void update(int voice_id) = 0;
    virtual void stop(int voice_id) = 0;
    virtual bool finished(int voice_id) const = 0;
    // Ends every voice at once (they report finished); the device stays open.
    virtual void silence() {}
};

audio_backend& audio();
// Replaces the backend (tests). Voices of the old backend must be gone.
void set_audio_backend(std::unique_ptr<audio_backend> backend);
// Closes the device at the end of the run.
void shutdown_audio();
// Ends every sound at once and leaves the device open, for a program about to end:
// the end of the process closes it without waiting for its mixer as a close does.
void silence_audio();

// A backend that plays nothing and writes down every request. Its voices end
// when the time given to advance() reaches their length divided by their rate.
// Also the silent fallback (with a wall clock) when no device opens.
class recording_audio_backend : public audio_backend {
public:
    struct event {
        enum kind_t { play, stop } kind;
        std::string sound;  // the sound's name
        float gain;
        float pitch;
        bool loop;
        int voice;
        double time;  // the backend's clock when it happened
    };

    // wall_clock: time passes by itself (the silent fallback); otherwise only advance() moves it.
    explicit recording_audio_backend(bool wall_clock = false, bool keep_log = true);

    bool audible() const override { return false; }
    int start(const sound_ptr& sound, const play_params& params) override;
    void update(int) override {}
    void stop(int voice_id) override;
    bool finished(int voice_id) const override;

    void advance(double seconds) { clock_ += seconds; }
    double now() const;
    // Ends a voice at once (a stream that reached its end).
    void finish(int voice_id);

    const std::vector<event>& events() const { return events_; }
    void clear_events() { events_.clear(); }
    // Voices that play now (started, not stopped, not finished).
    std::vector<int> playing() const;
    const event* start_event(int voice_id) const;

private:
    struct state {
        double start;
        double end;  // < 0: loops until stopped
        bool stopped;
        std::string sound;
    };
    bool wall_clock_;
    bool keep_log_;
    double clock_ = 0;
    double wall_start_ = 0;
    int next_id_ = 1;
    std::vector<event> events_;
    std::vector<std::pair<int, state>> voices_;
    const state* find(int id) const;
};

}  // namespace vt
