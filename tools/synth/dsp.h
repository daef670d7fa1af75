// Building blocks of the sound synthesiser: buffers, envelopes, oscillators,
// filters and a reverb. Everything is plain float arithmetic with no state
// shared between renders, so each sound renders the same way every time.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;
constexpr double two_pi = 2 * pi;

inline double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double db(double d) { return std::pow(10.0, d / 20.0); }

// A stereo (or mono) render target.
struct buffer {
    int channels = 1;
    std::vector<float> s;  // interleaved

    buffer() = default;
    buffer(int ch, double seconds) : channels(ch), s(std::size_t(seconds * rate + 0.5) * ch, 0.f) {}
    std::size_t frames() const { return s.size() / channels; }
    void ensure(std::size_t frames) {
        if (frames * channels > s.size()) s.resize(frames * channels, 0.f);
    }
    // Adds a mono sample at frame i with equal-power panning (-1 left .. 1 right).
    void add(std::size_t i, float x, float pan = 0) {
        if (i >= frames()) return;
        if (channels == 1) {
            s[i] += x;
            return;
        }
        double a = (pan + 1) * pi / 4;
        s[2 * i] += float(x * std::cos(a) * 1.41421356);
        s[2 * i + 1] += float(x * std::sin(a) * 1.41421356);
    }
};

// Deterministic noise (a small LCG; the synthesiser needs no better).
struct noise {
    std::uint32_t state;
    explicit noise(std::uint32_t seed = 1) : state(seed * 2654435761u + 12345u) {}
    float white() {
        state = state * 1664525u + 1013904223u;
        return float(int32_t(state)) / 2147483648.0f;
    }
};

// One-pole low-pass.
struct lowpass1 {
    double a = 0, y = 0;
    void set(double hz) { a = 1 - std::exp(-two_pi * hz / rate); }
    double operator()(double x) { return y += a * (x - y); }
};

// State-variable filter (Chamberlin form, oversampled twice for stability).
struct svf {
    double low = 0, band = 0, f = 0, q = 1;
    void set(double hz, double resonance) {
        f = 2 * std::sin(pi * std::min(hz, rate / 4.5) / (2.0 * rate));
        q = 1.0 / resonance;
    }
    // Returns {low, band, high} after one sample.
    void step(double x, double& lo, double& bp, double& hi) {
        for (int k = 0; k < 2; ++k) {
            low += f * band;
            double high = x - low - q * band;
            band += f * high;
            hi = high;
        }
        lo = low;
        bp = band;
    }
};

// DC blocker / gentle high-pass.
struct dc_block {
    double x1 = 0, y1 = 0, r = 0.9995;
    void set(double hz) { r = 1 - two_pi * hz / rate; }
    double operator()(double x) {
        double y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        return y;
    }
};

// Band-limited sawtooth (PolyBLEP).
struct saw {
    double phase = 0, inc = 0;
    void set(double hz) { inc = hz / rate; }
    static double blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }
    double operator()() {
        double v = 2 * phase - 1 - blep(phase, inc);
        phase += inc;
        if (phase >= 1) phase -= 1;
        return v;
    }
};

// Attack / decay / sustain / release envelope evaluated at time t (seconds),
// with the note released at `off`.
struct adsr {
    double a = 0.01, d = 0.2, s = 0.7, r = 0.3;
    double at(double t, double off) const {
        auto held = [&](double u) {
            if (u < a) return u / a;
            u -= a;
            return s + (1 - s) * std::exp(-u / std::max(d, 1e-4));
        };
        if (t < off) return held(t);
        double v = held(off);
        return v * std::exp(-(t - off) / std::max(r, 1e-4) * 3.0);
    }
};

// Freeverb-style stereo reverb.
class reverb {
public:
    reverb(double room = 0.82, double damp = 0.45) {
        static const int comb_t[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int ap_t[4] = {556, 441, 341, 225};
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < 8; ++i) comb_[c][i].init(comb_t[i] + c * 23, room, damp);
            for (int i = 0; i < 4; ++i) ap_[c][i].init(ap_t[i] + c * 23);
        }
    }
    void process(float in, float& l, float& r) {
        double x = in * 0.015;
        double o[2] = {0, 0};
        for (int c = 0; c < 2; ++c) {
            for (auto& cb : comb_[c]) o[c] += cb.step(x);
            for (auto& a : ap_[c]) o[c] = a.step(o[c]);
        }
        l = float(o[0]);
        r = float(o[1]);
    }

private:
    struct comb {
        std::vector<float> b;
        std::size_t i = 0;
        double fb = 0, damp = 0, store = 0;
        void init(int n, double room, double d) {
            b.assign(n, 0.f);
            fb = room;
            damp = d;
        }
        double step(double x) {
            double y = b[i];
            store = y * (1 - damp) + store * damp;
            b[i] = float(x + store * fb);
            if (++i == b.size()) i = 0;
            return y;
        }
    };
    struct allpass {
        std::vector<float> b;
        std::size_t i = 0;
        void init(int n) { b.assign(n, 0.f); }
        double step(double x) {
            double y = b[i];
            b[i] = float(x + y * 0.5);
            if (++i == b.size()) i = 0;
            return y - x;
        }
    };
    comb comb_[2][8];
    allpass ap_[2][4];
};

// Finishing touches shared by every sound: DC removal, a short fade at both
// ends so nothing clicks, and scaling to a peak level in dBFS.
inline void finish(buffer& b, double peak_db, double fade_in = 0.002, double fade_out = 0.01) {
    const int ch = b.channels;
    const std::size_t n = b.frames();
    for (int c = 0; c < ch; ++c) {
        dc_block hp;
        hp.set(18);
        for (std::size_t i = 0; i < n; ++i) b.s[i * ch + c] = float(hp(b.s[i * ch + c]));
    }
    std::size_t fi = std::size_t(fade_in * rate), fo = std::size_t(fade_out * rate);
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1;
        if (i < fi) g = double(i) / fi;
        if (i + fo >= n) g = std::min(g, double(n - 1 - i) / fo);
        if (g < 1)
            for (int c = 0; c < ch; ++c) b.s[i * ch + c] *= float(g * g);
    }
    float peak = 0;
    for (float x : b.s) peak = std::max(peak, std::fabs(x));
    if (peak > 0) {
        float k = float(db(peak_db) / peak);
        for (float& x : b.s) x *= k;
    }
}

}  // namespace synth
