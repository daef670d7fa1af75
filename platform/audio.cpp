#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace vt {

namespace {

// Starts at 1, so 0 stays the value of a buffer that was never given an id. Ids are not reused,
// which lets a backend cache data under them.
std::uint64_t next_sound_id = 1;

bool read_bytes(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Uses the steady clock, so changing the system time can't lengthen or cut short a silent voice.
double wall_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Declared ahead of its definition because the voice methods below need the slot before the
// backends are defined.
std::unique_ptr<audio_backend>& backend_slot();

}  // namespace

std::optional<pcm_data> decode_ogg(const std::vector<unsigned char>& bytes) {
    // The decoder takes the size as an int, so anything above the largest 32-bit int is refused
    // before the cast.
    if (bytes.empty() || bytes.size() > 0x7fffffff) return std::nullopt;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
    if (!v) return std::nullopt;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    pcm_data out;
    out.channels = info.channels;
    out.rate = int(info.sample_rate);
    if (out.channels < 1 || out.channels > 2 || out.rate <= 0) {
        stb_vorbis_close(v);
        return std::nullopt;
    }
    unsigned total = stb_vorbis_stream_length_in_samples(v);
    // The length is only a hint for reserving memory. An unknown (0) or enormous value is skipped,
    // and the vector then simply grows as chunks arrive.
    if (total > 0 && total < (1u << 28)) out.samples.reserve(std::size_t(total) * out.channels);
    std::vector<short> chunk(4096 * out.channels);
    for (;;) {
        // The call takes the room in shorts but returns frames per channel. For stereo the chunk
        // holds 8192 shorts, so at most 4096 comes back and n * 2 samples are appended.
        int n = stb_vorbis_get_samples_short_interleaved(v, out.channels, chunk.data(), int(chunk.size()));
        if (n <= 0) break;
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + std::size_t(n) * out.channels);
    }
    stb_vorbis_close(v);
    if (out.samples.empty()) return std::nullopt;
    return out;
}

std::optional<pcm_data> decode_ogg_file(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!read_bytes(path, bytes)) return std::nullopt;
    return decode_ogg(bytes);
}

std::shared_ptr<sound_buffer> sound_buffer::from_ogg(std::string name, std::vector<unsigned char> bytes,
                                                     bool streamed) {
    if (!streamed) {
        auto pcm = decode_ogg(bytes);
        if (!pcm) return nullptr;
        return from_pcm(std::move(name), std::move(*pcm));
    }
    if (bytes.empty() || bytes.size() > 0x7fffffff) return nullptr;
    int error = 0;
    // This decoder is opened just to check the stream and read its format and length. It must be
    // closed before the bytes are moved into the buffer; each playback opens its own decoder on
    // them.
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
    if (!v) return nullptr;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    double secs = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0) return nullptr;
    auto s = std::make_shared<sound_buffer>();
    s->name_ = std::move(name);
    s->streamed_ = true;
    s->channels_ = info.channels;
    s->rate_ = int(info.sample_rate);
    s->length_ = secs;
    s->id_ = next_sound_id++;
    s->encoded_ = std::move(bytes);
    return s;
}

std::shared_ptr<sound_buffer> sound_buffer::from_pcm(std::string name, pcm_data pcm) {
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.rate <= 0) return nullptr;
    auto s = std::make_shared<sound_buffer>();
    s->name_ = std::move(name);
    s->channels_ = pcm.channels;
    s->rate_ = pcm.rate;
    // The length has to be taken before pcm is moved from below, since it is computed from the
    // sample count.
    s->length_ = pcm.seconds();
    s->id_ = next_sound_id++;
    s->pcm_ = std::move(pcm);
    return s;
}

sound_ptr load_sound(const std::string& path, bool streamed) {
    std::vector<unsigned char> bytes;
    if (path.empty() || !read_bytes(path, bytes)) {
        std::fprintf(stderr, "audio: cannot read sound %s\n", path.c_str());
        return nullptr;
    }
    std::string name = path;
    // Keeps what follows the last slash as the name, so "sounds/hit.ogg" becomes "hit.ogg"; a path
    // without a slash is used whole.
    auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    auto s = sound_buffer::from_ogg(name, std::move(bytes), streamed);
    if (!s) std::fprintf(stderr, "audio: %s is not a readable OGG Vorbis file\n", path.c_str());
    return s;
}

// ---------------------------------------------------------------- voices

voice::voice(int id, sound_ptr sound, play_params params)
    : id_(id), sound_(std::move(sound)), params_(params) {}

// Calling stop() here is harmless after an explicit stop, because the second call returns at once.
voice::~voice() { stop(); }

// Voices talk to the backend that is open now, and never open one themselves.
void voice::update() {
    if (!stopped_ && backend_slot()) backend_slot()->update(id_);
}

// The flag is set before the backend is told, so the backend hears of each voice's stop at most
// once. With an empty slot there is nothing left to tell.
void voice::stop() {
    if (stopped_) return;
    stopped_ = true;
    if (backend_slot()) backend_slot()->stop(id_);
}

// The order matters: the slot is tested before it is used, and a voice whose backend has been
// closed counts as finished.
bool voice::finished() const { return stopped_ || !backend_slot() || backend_slot()->finished(id_); }

// The null test comes before audio(), so playing a missing sound doesn't open the device.
voice_ptr play_sound(const sound_ptr& sound, play_params params) {
    if (!sound) return nullptr;
    int id = audio().start(sound, params);
    return std::make_unique<voice>(id, sound, params);
}

// ---------------------------------------------------------------- recording backend

recording_audio_backend::recording_audio_backend(bool wall_clock, bool keep_log)
    : wall_clock_(wall_clock), keep_log_(keep_log), wall_start_(wall_clock ? wall_seconds() : 0) {}

// With a wall clock the time counts from the backend's construction; otherwise it is whatever
// advance() has added up.
double recording_audio_backend::now() const {
    return wall_clock_ ? wall_seconds() - wall_start_ : clock_;
}

// Works out the end time up front, so finished() needs no updates. A 3 s sound started at 10 with
// pitch 1.5 ends at 10 + 3 / 1.5 = 12. The pitch is held to at least 0.01 to avoid dividing by
// zero, and an end of -1 marks a loop.
int recording_audio_backend::start(const sound_ptr& sound, const play_params& params) {
    int id = next_id_++;
    double t = now();
    double pitch = params.pitch > 0.01f ? params.pitch : 0.01;
    state st{t, params.loop ? -1.0 : t + sound->length() / pitch, false, sound->name()};
    voices_.push_back({id, st});
    if (keep_log_) events_.push_back({event::play, sound->name(), params.gain, params.pitch, params.loop, id, t});
    return id;
}

const recording_audio_backend::state* recording_audio_backend::find(int id) const {
    for (auto& v : voices_)
        if (v.first == id) return &v.second;
    return nullptr;
}

// A stop event is logged only if the voice was still sounding, so stopping one that ran out leaves
// no trace in the log. The entry is erased either way, after which finished() reports true for the
// id.
void recording_audio_backend::stop(int id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](auto& v) { return v.first == id; });
    if (it == voices_.end()) return;
    bool was_playing = !it->second.stopped && (it->second.end < 0 || now() < it->second.end);
    if (keep_log_ && was_playing) events_.push_back({event::stop, it->second.sound, 0, 0, false, id, now()});
    voices_.erase(it);
}

bool recording_audio_backend::finished(int id) const {
    const state* s = find(id);
    if (!s) return true;
    return s->stopped || (s->end >= 0 && now() >= s->end);
}

// Taking the minimum keeps the earlier end of a voice that is already over, while a loop or a
// running voice gets the present time. The entry stays listed until stop() removes it.
void recording_audio_backend::finish(int id) {
    for (auto& v : voices_)
        if (v.first == id) v.second.end = std::min(v.second.end < 0 ? now() : v.second.end, now());
}

std::vector<int> recording_audio_backend::playing() const {
    std::vector<int> out;
    for (auto& v : voices_)
        if (!finished(v.first)) out.push_back(v.first);
    return out;
}

// The pointer leads into the event vector, so it holds only until another event is logged or the
// log is cleared. Without a log the result is null.
const recording_audio_backend::event* recording_audio_backend::start_event(int id) const {
    for (auto& e : events_)
        if (e.kind == event::play && e.voice == id) return &e;
    return nullptr;
}

// ---------------------------------------------------------------- OpenAL backend

namespace {

constexpr int stream_buffers = 4;
constexpr int stream_chunk_frames = 8192;  // 0.19 s at 44.1 kHz; four of them ride out a slow frame
// Compared with the number of voices held, including silent and finished ones that haven't been
// stopped yet.
constexpr std::size_t max_sources = 48;

class openal_backend : public audio_backend {
public:
    static std::unique_ptr<openal_backend> open() {
        ALCdevice* dev = alcOpenDevice(nullptr);
        if (!dev) return nullptr;
        ALCcontext* ctx = alcCreateContext(dev, nullptr);
        // Each failure undoes what was opened so far, the context before its device, so that the
        // caller can fall back without leaking either.
        if (!ctx || !alcMakeContextCurrent(ctx)) {
            if (ctx) alcDestroyContext(ctx);
            alcCloseDevice(dev);
            return nullptr;
        }
        auto b = std::unique_ptr<openal_backend>(new openal_backend);
        b->device_ = dev;
        b->context_ = ctx;
        return b;
    }

    // The order is required: sources must let go of their buffers before those can be deleted, and
    // all AL calls need the context still current. Only then is the context detached and
    // destroyed, and the device closed last.
    ~openal_backend() override {
        for (auto& [id, v] : voices_) release(v);
        voices_.clear();
        for (ALuint s : free_sources_) alDeleteSources(1, &s);
        for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    bool audible() const override { return true; }

    int start(const sound_ptr& sound, const play_params& params) override {
        int id = next_id_++;
        live v;
        v.sound = sound;
        v.loop = params.loop;
        v.source = take_source();
        // The play still gets an id and an entry, so the caller receives an ordinary voice that
        // reports finished at once.
        if (!v.source) {
            v.done = true;  // out of sources: this play stays silent
            voices_.emplace(id, std::move(v));
            return id;
        }
        alSourcef(v.source, AL_GAIN, params.gain);
        alSourcef(v.source, AL_PITCH, params.pitch > 0.01f ? params.pitch : 0.01f);
        // Placing the source at the listener's own position keeps distance from changing the gain.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0, 0, 0);
        if (!sound->streamed()) {
            ALuint buf = static_buffer(*sound);
            alSourcei(v.source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
            alSourcei(v.source, AL_BUFFER, ALint(buf));
            alSourcePlay(v.source);
        } else {
            // Source looping stays off for streams, as it would repeat only the queued chunks.
            // fill() loops by rewinding the decoder instead.
            alSourcei(v.source, AL_LOOPING, AL_FALSE);
            alSourcei(v.source, AL_BUFFER, 0);
            int error = 0;
            const auto& enc = sound->encoded();
            // The decoder reads straight from the sound's encoded bytes without copying them; the
            // sound pointer held in the voice keeps them alive.
            v.decoder = stb_vorbis_open_memory(enc.data(), int(enc.size()), &error, nullptr);
            if (!v.decoder) {
                v.done = true;
            } else {
                alGenBuffers(stream_buffers, v.stream);
                int queued = 0;
                // Queues as much as there is before starting. A non-looping sound of 10000 frames
                // fills one buffer with 8192 and a second with 1808; the third fill returns false,
                // so two are queued.
                for (int i = 0; i < stream_buffers; ++i) {
                    if (!fill(v, v.stream[i])) break;
                    alSourceQueueBuffers(v.source, 1, &v.stream[i]);
                    ++queued;
                }
                if (queued == 0) v.done = true;
                else alSourcePlay(v.source);
            }
        }
        voices_.emplace(id, std::move(v));
        return id;
    }

    void update(int id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        live& v = it->second;
        if (v.done || !v.decoder) return;
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        // Each played buffer is taken off the queue, refilled and put at the back. Once the stream
        // has ended, buffers stay off the queue but remain listed in the voice, so release() still
        // deletes them.
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(v.source, 1, &b);
            if (!v.eof && fill(v, b)) alSourceQueueBuffers(v.source, 1, &b);
        }
        ALint queued = 0, state = 0;
        alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // The end of the decoder isn't the end of the sound: the voice is done only when the last
        // queued buffer has been played and removed.
        if (queued == 0) {
            v.done = true;
        } else if (state != AL_PLAYING) {
            alSourcePlay(v.source);  // ran dry during a long frame: carry on
        }
    }

    void stop(int id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        release(it->second);
        voices_.erase(it);
    }

    void silence() override {
        for (auto& [id, v] : voices_) {
            if (v.source) alSourceStop(v.source);
            v.done = true;
        }
    }

    // The done flag comes first because such a voice may have no source to ask. A stream isn't
    // judged by its source state, since a source that merely ran dry also reads as stopped.
    bool finished(int id) const override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return true;
        const live& v = it->second;
        if (v.done) return true;
        if (v.decoder) return false;  // streams end through update()
        if (v.loop) return false;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    }

private:
    // Has no destructor, so the source, decoder and buffers are given back only through release().
    // This is also why moving a filled one into the map is enough to hand them over.
    struct live {
        sound_ptr sound;
        ALuint source = 0;
        bool loop = false;
        bool done = false;
        bool eof = false;
        stb_vorbis* decoder = nullptr;
        ALuint stream[stream_buffers] = {};
    };

    openal_backend() = default;

    // Tries the free list, then a new source while fewer than 48 voices are held. At the limit it
    // takes the source of a decoded, non-looping voice that has stopped. Returns 0 when none can
    // be had.
    ALuint take_source() {
        if (!free_sources_.empty()) {
            ALuint s = free_sources_.back();
            free_sources_.pop_back();
            return s;
        }
        if (voices_.size() >= max_sources) {
            // Reclaim a finished voice's source before giving up.
            for (auto& [id, v] : voices_) {
                if (v.source && !v.decoder && !v.loop) {
                    ALint st = 0;
                    alGetSourcei(v.source, AL_SOURCE_STATE, &st);
                    if (st == AL_STOPPED) {
                        ALuint s = v.source;
                        alSourcei(s, AL_BUFFER, 0);
                        // Clearing the old voice's source keeps its later release() from stopping
                        // and freeing a source that now plays another sound; marking it done keeps
                        // finished() from asking for its state.
                        v.source = 0;
                        v.done = true;
                        return s;
                    }
                }
            }
            return 0;
        }
        ALuint s = 0;
        // Clears any earlier error, so the check after alGenSources reflects that call alone.
        alGetError();
        alGenSources(1, &s);
        return alGetError() == AL_NO_ERROR ? s : 0;
    }

    // Stopping comes first, then detaching, then deleting the stream buffers, since OpenAL refuses
    // to delete a buffer still attached to a source. Handles are zeroed as they go, so a second
    // call does nothing more.
    void release(live& v) {
        if (v.source) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);  // also unqueues a stream's buffers
            free_sources_.push_back(v.source);
            v.source = 0;
        }
        if (v.decoder) {
            stb_vorbis_close(v.decoder);
            v.decoder = nullptr;
            alDeleteBuffers(stream_buffers, v.stream);
        }
        v.done = true;
    }

    // Uploads a sound's samples on its first play and reuses that buffer for later ones. The
    // cached buffers live as long as the backend.
    ALuint static_buffer(const sound_buffer& s) {
        auto it = buffers_.find(s.id());
        if (it != buffers_.end()) return it->second;
        ALuint b = 0;
        alGenBuffers(1, &b);
        const pcm_data& p = s.pcm();
        alBufferData(b, p.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, p.samples.data(),
                     ALsizei(p.samples.size() * sizeof(std::int16_t)), p.rate);
        buffers_[s.id()] = b;
        return b;
    }

    // Decodes the next chunk of a stream into `buf`; false at the end of a non-looping stream.
    bool fill(live& v, ALuint buf) {
        int ch = v.sound->channels();
        // One scratch block serves all voices, because alBufferData copies the samples before the
        // next fill overwrites them.
        scratch_.resize(std::size_t(stream_chunk_frames) * ch);
        int got = 0;
        bool rewound = false;  // a loop rewinds at most once without new samples
        // Keeps decoding until the chunk is full, so a loop's seam falls inside a buffer without a
        // gap. A looping sound of 3000 frames fills 8192 as 3000 + 3000 + 2192, and the next call
        // carries on from there.
        while (got < stream_chunk_frames) {
            int n = stb_vorbis_get_samples_short_interleaved(v.decoder, ch, scratch_.data() + std::size_t(got) * ch,
                                                             (stream_chunk_frames - got) * ch);
            if (n > 0) {
                got += n;
                rewound = false;
                continue;
            }
            if (v.loop && !rewound) {
                stb_vorbis_seek_start(v.decoder);
                rewound = true;
                continue;
            }
            // Samples gathered before the end are still uploaded below; only a call that got
            // nothing at all returns false.
            v.eof = true;
            break;
        }
        if (got == 0) return false;
        alBufferData(buf, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                     ALsizei(std::size_t(got) * ch * sizeof(short)), v.sound->rate());
        return true;
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    int next_id_ = 1;
    std::map<int, live> voices_;
    std::vector<ALuint> free_sources_;
    std::map<std::uint64_t, ALuint> buffers_;
    std::vector<short> scratch_;
};

// Never destroyed: voices held by long-lived objects may stop during exit.
std::unique_ptr<audio_backend>& backend_slot() {
    static auto* slot = new std::unique_ptr<audio_backend>();
    return *slot;
}

}  // namespace

// Opens a backend whenever the slot is empty, so a call after shutdown_audio() opens one again.
// The silent fallback runs on the wall clock to let voices end by themselves, and keeps no log,
// which would otherwise grow all through the run.
audio_backend& audio() {
    auto& slot = backend_slot();
    if (!slot) {
        if (auto al = openal_backend::open()) {
            slot = std::move(al);
        } else {
            std::fprintf(stderr, "audio: no audio device, running silent\n");
            slot = std::make_unique<recording_audio_backend>(true, false);
        }
    }
    return *slot;
}

// Both backends here number their voices from 1, so a voice that outlived the swap would act on a
// new voice with the same id.
void set_audio_backend(std::unique_ptr<audio_backend> backend) { backend_slot() = std::move(backend); }

// Leaves the slot empty, which voices still alive treat as being finished.
void shutdown_audio() { backend_slot().reset(); }

void silence_audio() {
    if (auto& slot = backend_slot()) slot->silence();
}

}  // namespace vt
