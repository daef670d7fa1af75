/*
 * Synthesises single notes by adding samples into a shared buffer, with one function per sound
 * model. Control enters at render_note, which turns the MIDI pitch into a frequency once, then
 * picks a model and its constants. The models follow one plan: choose how long the note rings,
 * convert start and length to frames, grow the buffer, then loop over the frames adding wave times
 * envelope times velocity. The buffer has to be grown before the loop writes to it. Nothing but
 * the buffer carries over from note to note, so notes may overlap, and the models with noise draw
 * it from the seed passed in.
 */
#include "tools/synth/instruments.h"

namespace synth {

namespace {

// Negative times clamp to frame 0, because converting a negative double to an unsigned type is
// undefined. Adding 0.5 rounds to the nearest frame instead of down.
std::size_t frame_at(double t) { return std::size_t(std::max(0.0, t) * rate + 0.5); }

// Struck bars: a few sine partials, each with its own decay.
void bars(buffer& out, double t0, double f, double dur, double vel, double pan, const double* ratio,
          const double* amp, const double* decay, int partials, double tremolo) {
    // The first partial gets at least four of its base decay times, even on a short note. With
    // decay 0.45 and dur 0.5, ring is max(0.8, 1.8) = 1.8 s and the damping starts at 0.5 + 0.675
    // = 1.175 s.
    double ring = std::max(dur + 0.3, decay[0] * 4.0);
    std::size_t i0 = frame_at(t0), n = std::size_t(ring * rate);
    out.ensure(i0 + n);
    double release_at = dur + decay[0] * 1.5;  // dampened a while after the written length
    for (int p = 0; p < partials; ++p) {
        double fp = f * ratio[p];
        // Partials near or above half the sample rate would fold back as false low tones, so high
        // notes simply lose their upper partials.
        if (fp > rate * 0.45) continue;
        double w = two_pi * fp / rate;
        // Higher bars decay faster.
        double dk = decay[p] * std::clamp(std::pow(440.0 / f, 0.35), 0.5, 1.6);
        for (std::size_t i = 0; i < n; ++i) {
            double t = double(i) / rate;
            double env = std::exp(-t / dk);
            if (t > release_at) env *= std::exp(-(t - release_at) / 0.12);
            // The envelope only falls, so once it is below -80 dB the rest of this partial can be
            // skipped.
            if (env < 1e-4) break;
            // The short ramp from zero avoids a click at the start of the note.
            double att = std::min(1.0, t / 0.0025);
            // The gain swings between 0.72 and 1, so tremolo only ever lowers the level.
            double trem = tremolo > 0 ? 1 - 0.28 * (0.5 + 0.5 * std::sin(two_pi * tremolo * t)) : 1;
            out.add(i0 + i, float(vel * amp[p] * env * att * trem * std::sin(w * i)), float(pan));
        }
    }
}

void fm_tine(buffer& out, double t0, double f, double dur, double vel, double pan, double ratio, double index,
             double decay, double bell) {
    double ring = dur + decay * 2.5;
    std::size_t i0 = frame_at(t0), n = std::size_t(ring * rate);
    out.ensure(i0 + n);
    double wc = two_pi * f / rate, wm = two_pi * f * ratio / rate, wb = two_pi * f * bell / rate;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double env = std::exp(-t / decay);
        if (t > dur) env *= std::exp(-(t - dur) / 0.25);
        if (env < 1e-4) break;
        double att = std::min(1.0, t / 0.003);
        // The modulation depth falls towards a quarter of its start, so a note begins bright and
        // mellows; soft notes are also duller. With index 1.4 and vel 1 it goes from 1.4 towards
        // 0.35.
        double idx = index * (0.25 + 0.75 * std::exp(-t / 0.35)) * (0.6 + 0.4 * vel);
        double x = std::sin(wc * i + idx * std::sin(wm * i));
        // A bell of 0 switches this partial off. With bell 14 it also drops out for notes above
        // about 428 Hz, where it would reach 6000 Hz.
        if (bell > 0 && f * bell < 6000) x += 0.12 * std::exp(-t / 0.12) * std::sin(wb * i);
        out.add(i0 + i, float(vel * env * att * x), float(pan));
    }
}

// A delay line one period long is filled with filtered noise and read round and round. Each pass
// averages neighbouring samples and loses a little level, so the noise settles into a decaying
// pitched tone.
void harp(buffer& out, double t0, double f, double dur, double vel, double pan, std::uint32_t seed) {
    double ring = dur + 2.5;
    std::size_t i0 = frame_at(t0), n = std::size_t(ring * rate);
    out.ensure(i0 + n);
    double period = double(rate) / f;
    // The line holds whole samples only, and the allpass makes up the fraction. The modulo below
    // needs len to be at least 1, so f must not exceed rate.
    std::size_t len = std::size_t(period);
    double frac = period - len;
    std::vector<double> line(len + 2);
    noise nz(seed);
    lowpass1 soft, soft2;  // a felt-soft pluck: little hiss in the attack
    soft.set(std::min(5000.0, f * 4));
    soft2.set(std::min(5000.0, f * 4));
    for (auto& x : line) x = soft2(soft(nz.white()));
    // Fractional delay through a first-order allpass keeps the pitch true.
    double c = (1 - frac) / (1 + frac), ap_x = 0, ap_y = 0;
    std::size_t pos = 0;
    // One trip round the line takes 1/f seconds, so this factor brings the level to 0.001 (-60 dB)
    // after the clamped time. At 220 Hz that is 3.2 s, or 704 trips, giving about 0.990 per trip.
    double loss = std::pow(0.001, 1.0 / (f * std::clamp(3.2 * std::pow(220.0 / f, 0.4), 0.8, 5.0)));
    dc_block hp;
    hp.set(30);
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        std::size_t nxt = (pos + 1) % len;
        double avg = 0.5 * (line[pos] + line[nxt]) * loss;
        double y = c * avg + ap_x - c * ap_y;
        ap_x = avg;
        ap_y = y;
        // The old sample has to be read before the filtered one replaces it, as it is this frame's
        // output.
        double out_s = line[pos];
        line[pos] = y;
        pos = nxt;
        double env = t > dur + 1.0 ? std::exp(-(t - dur - 1.0) / 0.3) : 1.0;
        double att = std::min(1.0, t / 0.002);
        out.add(i0 + i, float(vel * 0.9 * env * att * hp(out_s)), float(pan));
        if (env < 1e-4) break;
    }
}

void ocarina(buffer& out, double t0, double f, double dur, double vel, double pan, std::uint32_t seed) {
    double ring = dur + 0.35;
    std::size_t i0 = frame_at(t0), n = std::size_t(ring * rate);
    out.ensure(i0 + n);
    adsr env{0.06, 0.4, 0.75, 0.18};
    noise nz(seed);
    svf breath;
    breath.set(f * 2, 3);
    double ph = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double vib = 1 + 0.004 * std::sin(two_pi * 5.0 * t) * std::min(1.0, t / 0.4);
        // Phase is accumulated because the frequency keeps changing; multiplying the current
        // frequency by t would make the phase jump as the vibrato moves.
        ph += two_pi * f * vib / rate;
        double x = std::sin(ph) + 0.12 * std::sin(2 * ph) + 0.05 * std::sin(3 * ph);
        double lo, bp, hi;
        breath.step(nz.white(), lo, bp, hi);
        x += 0.10 * bp;
        out.add(i0 + i, float(vel * 0.8 * env.at(t, dur) * x), float(pan));
    }
}

void pad(buffer& out, double t0, double f, double dur, double vel, double pan, std::uint32_t seed) {
    double ring = dur + 2.2;
    std::size_t i0 = frame_at(t0), n = std::size_t(ring * rate);
    out.ensure(i0 + n);
    adsr env{1.2, 1.5, 0.8, 1.2};
    const double det[3] = {-0.11, 0.0, 0.12};  // in semitones
    saw osc[3];
    noise nz(seed);
    for (int k = 0; k < 3; ++k) {
        // Small detunings make the three saws beat against each other. The starting phases come
        // from the seeded noise, so the saws do not start in step yet repeat for the same seed.
        osc[k].set(f * std::pow(2.0, det[k] / 12));
        osc[k].phase = 0.5 + 0.5 * nz.white();
    }
    svf lp;
    double cut_base = std::min(2400.0, f * 3.5 + 300);
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        // The cutoff moves slowly, so retuning every 32 frames is enough. Frame 0 passes the test,
        // so the filter is set before its first step. Using t0 + t ties the sweep to track time,
        // and overlapping notes sweep together.
        if ((i & 31) == 0) lp.set(cut_base * (1 + 0.25 * std::sin(two_pi * 0.13 * (t0 + t))), 0.8);
        double x = (osc[0]() + osc[1]() + osc[2]()) / 3;
        double lo, bp, hi;
        lp.step(x, lo, bp, hi);
        out.add(i0 + i, float(vel * 0.5 * env.at(t, dur) * lo), float(pan));
    }
}

void bass(buffer& out, double t0, double f, double dur, double vel, double pan) {
    double ring = dur + 0.4;
    std::size_t i0 = frame_at(t0), n = std::size_t(ring * rate);
    out.ensure(i0 + n);
    adsr env{0.012, 0.6, 0.55, 0.12};
    double w = two_pi * f / rate;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double x = std::sin(w * i) + 0.22 * std::sin(2 * w * i) * std::exp(-t / 0.4) + 0.06 * std::sin(3 * w * i);
        // Soft saturation adds harmonics to the sine. Dividing by tanh(1.3) keeps an input of 1 at
        // 1.
        x = std::tanh(1.3 * x) / std::tanh(1.3);
        out.add(i0 + i, float(vel * env.at(t, dur) * x), float(pan));
    }
}

}  // namespace

void render_note(buffer& out, instrument ins, double t0, double note, double dur, double vel, double pan,
                 std::uint32_t seed) {
    double f = midi_hz(note);
    // The seed reaches only harp, ocarina and pad; the other sounds contain no noise.
    switch (ins) {
    case instrument::marimba: {
        // Ratios, levels and decay times of the partials. The three arrays run in parallel, and
        // the count passed to bars must not exceed their length.
        static const double r[3] = {1, 3.98, 9.9}, a[3] = {1, 0.22, 0.05}, d[3] = {0.45, 0.09, 0.03};
        bars(out, t0, f, dur, vel, pan, r, a, d, 3, 0);
        break;
    }
    case instrument::vibes: {
        static const double r[3] = {1, 3.99, 9.7}, a[3] = {1, 0.3, 0.06}, d[3] = {1.3, 0.25, 0.06};
        bars(out, t0, f, dur, vel * 0.8, pan, r, a, d, 3, 4.6);
        break;
    }
    case instrument::epiano:
        fm_tine(out, t0, f, dur, vel * 0.8, pan, 1.0, 1.4, 1.1, 14.0);
        break;
    case instrument::celesta:
        fm_tine(out, t0, f, dur, vel * 0.6, pan, 3.5, 0.9, 0.7, 0);
        break;
    case instrument::harp:
        harp(out, t0, f, dur, vel, pan, seed);
        break;
    case instrument::ocarina:
        ocarina(out, t0, f, dur, vel, pan, seed);
        break;
    case instrument::pad:
        pad(out, t0, f, dur, vel, pan, seed);
        break;
    case instrument::bass:
        bass(out, t0, f, dur, vel, pan);
        break;
    }
}

}  // namespace synth
