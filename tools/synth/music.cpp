// The music: a small arranger that turns a written-down plan for each track
// (key, mode, tempo, chord progressions, form, instruments) into an
// arrangement of pad, bass, arpeggio and a melody built from a repeated
// two-bar motif, then renders it through the instruments and a reverb.
//
// The plans live in tracks[] below; the melodies grow from each track's seed,
// so a track is the same every time it is rendered.
#include <sstream>
#include <string>

#include "platform/random.h"
#include "tools/synth/instruments.h"
#include "tools/synth/sounds.h"

namespace synth {

namespace {

// Semitones above the tonic for the seven scale degrees. The code that reads these wraps at 7, so
// a mode must have exactly seven entries.
const std::vector<int> major_mode = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> minor_mode = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> dorian_mode = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> lydian_mode = {0, 2, 4, 6, 7, 9, 11};
const std::vector<int> mixolydian_mode = {0, 2, 4, 5, 7, 9, 10};

// The rows of tracks[] fill this by position, so a new or moved field has to be matched in every
// row.
struct plan {
    int number;
    int tonic;                    // MIDI note of the tonic near middle C
    const std::vector<int>* mode;
    double bpm;
    int beats;                    // per bar: 3 or 4
    const char* prog_a;           // eight bars, one chord each: degree 1..7, suffix 7, 9, s (sus4), a (add9); prefix b: a borrowed major chord a semitone lower
    const char* prog_b;
    const char* form;             // i intro, A/B sections, a/b light sections, o outro
    instrument lead_a, lead_b, arp;
    // Row of the pattern table in arp_bar.
    int arp_pattern;
    // 0 holds the root, 1 plays root then fifth, and other values play root then its octave.
    int bass_style;
    // Index into rhythms4 or rhythms3, depending on beats, wrapped to the size of the set. Track 4
    // is in 3/4 and has 4 and 5, which select entries 0 and 1 of the two in rhythms3.
    int rhythm_a, rhythm_b;
    // Heard only in the full sections A and B.
    bool shaker;
    std::uint64_t seed;
};

// The eleven tracks. Keys, tempi and colours differ so that no two sound alike.
const plan tracks[] = {
    {1, 60, &major_mode, 76, 4, "1 5 6 4 1 5 4 5", "6 4 1 5 6 4 2 5", "iAaBAo",
     instrument::marimba, instrument::vibes, instrument::harp, 0, 1, 0, 2, false, 101},
    {2, 65, &major_mode, 72, 4, "1a 3 4 1 6 2 4 5", "4 5 3 6 2 5 1 1", "iAaBAo",
     instrument::epiano, instrument::vibes, instrument::harp, 1, 0, 1, 3, false, 202},
    {3, 57, &minor_mode, 66, 4, "1 6 3 7 1 6 4 5", "6 7 1 1 4 6 7 7", "iAaBbAo",
     instrument::harp, instrument::ocarina, instrument::marimba, 2, 0, 2, 0, false, 303},
    {4, 62, &major_mode, 96, 3, "1 4 1 5 6 4 2 5", "4 5 3 6 4 1 2 5", "iAaBbAAo",
     instrument::celesta, instrument::harp, instrument::harp, 3, 2, 4, 5, false, 404},
    {5, 63, &major_mode, 80, 4, "2 5 1 6 2 5 1 1", "4 3 6 2 4 3 2 5", "iAaBAo",
     instrument::vibes, instrument::epiano, instrument::epiano, 1, 1, 3, 1, true, 505},
    {6, 64, &dorian_mode, 70, 4, "1 4 1 4 7 4 5 1", "3 7 4 1 3 7 4 5", "iAaBAo",
     instrument::ocarina, instrument::harp, instrument::harp, 2, 0, 0, 3, false, 606},
    {7, 67, &major_mode, 92, 4, "1 5 6 3 4 1 4 5", "2 5 3 6 4 5 1 1", "iAaBbAAo",
     instrument::marimba, instrument::ocarina, instrument::harp, 4, 1, 1, 2, true, 707},
    {8, 58, &lydian_mode, 60, 4, "1 2 1 2 6 2 1 1", "4 5 6 6 4 5 2 2", "iAaBAo",
     instrument::celesta, instrument::vibes, instrument::vibes, 5, 0, 2, 0, false, 808},
    {9, 61, &major_mode, 68, 4, "1a 4 6 5 1a 4 2 5s", "6 3 4 1 6 3 2 5", "iAaBAo",
     instrument::epiano, instrument::celesta, instrument::epiano, 0, 1, 0, 1, false, 909},
    {10, 57, &mixolydian_mode, 84, 3, "1 b7 4 1 1 b7 4 5", "4 1 b7 4 6 5 4 5", "iAaBbAAo",
     instrument::marimba, instrument::harp, instrument::marimba, 3, 2, 5, 4, false, 1010},
    {11, 62, &dorian_mode, 74, 4, "1 4 1 4 3 4 5 1", "6 7 1 4 6 7 5 5", "iAaBAo",
     instrument::vibes, instrument::harp, instrument::harp, 2, 1, 3, 2, true, 1111},
};

// Two-bar rhythms for the motifs: (onset, length) in beats. Ones for 4/4 first,
// then for 3/4.
struct note_rhythm {
    // Counted from the start of the phrase, so an onset of one bar or more belongs to the second
    // chord. Entries must be in time order, since the last one is held at a cadence.
    double at, len;
};
const std::vector<std::vector<note_rhythm>> rhythms4 = {
    {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 0.5}, {4.5, 0.5}, {5, 1}, {6, 2}},
    {{0.5, 0.5}, {1, 1}, {2, 1.5}, {3.5, 0.5}, {4, 3}, {7, 1}},
    {{0, 2}, {2, 1}, {3, 1}, {4, 1.5}, {5.5, 0.5}, {6, 2}},
};
const std::vector<std::vector<note_rhythm>> rhythms3 = {
    {{0, 2}, {2, 1}, {3, 1.5}, {4.5, 0.5}, {5, 1}},
    {{0, 1}, {1, 1}, {2, 1}, {3, 3}},
};

struct chord {
    int root;               // semitones above the tonic
    std::vector<int> tones; // semitones above the tonic, root first
};

// Expects a non-empty token with a degree digit from 1 to 7 after the optional b. In a major mode
// "5" gives {7, 11, 14}.
chord parse_chord(const std::string& tok, const std::vector<int>& mode) {
    chord c;
    std::size_t i = 0;
    bool borrowed = false;
    if (tok[i] == 'b') {
        borrowed = true;
        ++i;
    }
    int deg = tok[i] - '1';
    std::string suffix = tok.substr(i + 1);
    // Counts k scale steps up from the chord's degree, adding an octave on passing the seventh.
    // For degree 5 in major, k = 4 gives index 8, which is mode[1] + 12 = 14.
    auto tone = [&](int k) { return mode[(deg + k) % 7] + 12 * ((deg + k) / 7); };
    // Borrowed chords are always plain major triads, because a suffix is not looked at here.
    if (borrowed) {
        c.root = mode[deg] - 1;
        // Lowering degree 1 gives -1, which wraps to 11.
        if (c.root < 0) c.root += 12;
        c.tones = {c.root, c.root + 4, c.root + 7};
        return c;
    }
    c.root = tone(0);
    bool sus = suffix.find('s') != std::string::npos;
    c.tones = {tone(0), sus ? tone(3) : tone(2), tone(4)};
    // A 9 brings the seventh as well as the ninth, while a brings the ninth alone: "1a" in major
    // is {0, 4, 7, 14}. The degree digit is not in the suffix, so a bare "7" stays a triad.
    if (suffix.find('7') != std::string::npos || suffix.find('9') != std::string::npos) c.tones.push_back(tone(6));
    if (suffix.find('9') != std::string::npos || suffix.find('a') != std::string::npos) c.tones.push_back(tone(8));
    return c;
}

std::vector<chord> parse_prog(const char* text, const std::vector<int>& mode) {
    std::vector<chord> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) out.push_back(parse_chord(tok, mode));
    return out;
}

bool in_chord(int semis, const chord& c) {
    // In C++ the remainder of a negative number is negative, hence the second modulo: -5 becomes
    // 7.
    int pc = ((semis % 12) + 12) % 12;
    for (int t : c.tones)
        if (((t % 12) + 12) % 12 == pc) return true;
    return false;
}

// One planned note, before any sound exists. Times stay in beats until make_track applies the
// tempo, and events are listed in the order they were made, not by time.
struct note_event {
    double at, len;  // beats
    double pitch;    // MIDI
    double vel;
    instrument ins;
    double pan;
    // Also the index into the group buffers, levels and sends in make_track. Group 4 is rendered
    // there directly and ignores pitch and ins.
    int group;       // 0 lead, 1 arp, 2 pad, 3 bass, 4 shaker
};

// A melody note in scale steps above the tonic's octave.
struct melody_maker {
    const plan& p;
    // Shared with arrange by reference, so an added, removed or moved draw changes everything
    // drawn after it, and with it the tune.
    vt::random_source& rng;
    int base;  // MIDI of the melody's step 0

    int semis(int step) const {
        // Rounds the octave down for negative steps too, which keeps k within 0..6. Step -1 gives
        // octave -1 and k 6, which is 11 - 12 = -1 semitone in major.
        int o = step >= 0 ? step / 7 : -((-step + 6) / 7);
        int k = step - 7 * o;
        return (*p.mode)[k] + 12 * o;
    }
    int snap_to_chord(int step, const chord& c) const {
        // Searches outwards and prefers the upper note when both sides are equally near. On the
        // major tonic chord, step 5 tries 6 and then 4, and 4 is returned.
        for (int d = 0; d <= 3; ++d) {
            if (in_chord(semis(step + d), c)) return step + d;
            if (in_chord(semis(step - d), c)) return step - d;
        }
        // With no chord tone within three steps, the note stays where it was.
        return step;
    }

    // A motif: the rhythm with a contour of scale steps relative to its first note.
    std::vector<int> contour(std::size_t n) {
        std::vector<int> out(n, 0);
        // Repeated entries make small moves more likely than leaps. The index below relies on
        // rng(12) giving 1 to 12.
        static const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3, 1, -1, 2};
        int at = 0;
        for (std::size_t i = 1; i < n; ++i) {
            int m = moves[rng(12) - 1];
            // Turns a move round if it would leave -4..5. From 4, a move of 2 would reach 6, so it
            // becomes -2 and lands on 2. No move exceeds 3, so the reversed one always fits.
            if (at + m > 5 || at + m < -4) m = -m;
            at += m;
            out[i] = at;
        }
        return out;
    }
};

// Walks through the form and collects the events of every part. The lambdas share the time t, the
// last voicing and the last melody step, so they must run in musical order for parts to connect
// smoothly.
std::vector<note_event> arrange(const plan& p) {
    vt::random_source rng(p.seed);
    const auto& mode = *p.mode;
    const std::vector<chord> prog_a = parse_prog(p.prog_a, mode), prog_b = parse_prog(p.prog_b, mode);
    const auto& rhythm_set = p.beats == 3 ? rhythms3 : rhythms4;
    const auto& rhythm_a = rhythm_set[p.rhythm_a % rhythm_set.size()];
    const auto& rhythm_b = rhythm_set[p.rhythm_b % rhythm_set.size()];

    // Low tonics are raised an octave to keep the melody above the chords: 57 becomes 69, while 65
    // stays.
    melody_maker mm{p, rng, p.tonic + (p.tonic < 62 ? 12 : 0)};
    // Drawn once per track, so each return of a section reuses the same motif and answer; the
    // repetition is what makes the tune recognisable.
    const std::vector<int> contour_a = mm.contour(rhythm_a.size()), contour_b = mm.contour(rhythm_b.size());
    const std::vector<int> answer_a = mm.contour(rhythm_a.size()), answer_b = mm.contour(rhythm_b.size());

    std::vector<note_event> ev;
    const double bar = p.beats;
    double t = 0;  // in beats
    // Gives the first chord something to be near.
    std::vector<int> voicing = {p.tonic - 5, p.tonic, p.tonic + 4};
    // Carried from phrase to phrase, so a new phrase starts close to where the last one ended.
    int mel_step = 4;  // the melody starts around the fifth

    // Tries each inversion in four octaves and remembers the winner. Asking again for the same
    // chord returns the same notes, because staying put is cheapest; the arpeggio relies on this
    // to match the pad.
    auto voice_chord = [&](const chord& c) {
        // Close voicing in the pad's range, nearest to the one before.
        std::vector<int> best;
        double best_cost = 1e9;
        int nt = int(c.tones.size());
        for (int inv = 0; inv < nt; ++inv)
            for (int oct = -2; oct <= 1; ++oct) {
                std::vector<int> v;
                int prev = -100;
                for (int k = 0; k < nt; ++k) {
                    // Starts from the inversion's lowest tone, and the loop below lifts each later
                    // tone above the one before. With tonic 60, tones {0, 4, 7}, inversion 1 and
                    // octave -1, this gives 52, 55 and 48 raised to 60.
                    int s = p.tonic + c.tones[(inv + k) % nt] + 12 * oct;
                    while (s <= prev) s += 12;
                    v.push_back(s);
                    prev = s;
                }
                // The whole voicing must lie within MIDI 50 to 76.
                if (v.front() < 50 || v.back() > 76) continue;
                double cost = 0;
                // Sums how far each voice moves. If the new chord has more notes than the last,
                // the extra ones are measured from the old top voice.
                for (std::size_t k = 0; k < v.size(); ++k)
                    cost += std::abs(v[k] - voicing[std::min(k, voicing.size() - 1)]);
                // A weak pull towards the middle of the range, so that many small moves do not let
                // the chords drift away.
                cost += std::abs((v.front() + v.back()) / 2.0 - (p.tonic + 2)) * 0.5;
                if (cost < best_cost) {
                    best_cost = cost;
                    best = v;
                }
            }
        // If no voicing fits the range, the previous chord's notes are kept.
        if (!best.empty()) voicing = best;
        return voicing;
    };

    auto pad_bar = [&](const chord& c, double at, double len, double vel) {
        auto v = voice_chord(c);
        // Spreads the voices from left to right, lowest at -0.5 and highest at 0.5. The maximum
        // avoids dividing by zero for a single voice.
        for (std::size_t k = 0; k < v.size(); ++k)
            ev.push_back({at, len, double(v[k]), vel, instrument::pad, -0.5 + double(k) / std::max<std::size_t>(1, v.size() - 1), 2});
    };
    auto bass_bar = [&](const chord& c, double at, double vel) {
        // The two loops fold the root into 36..47, exactly one octave, so every chord root has one
        // bass note.
        int root = p.tonic + c.root;
        while (root > 47) root -= 12;
        while (root < 36) root += 12;
        if (p.bass_style == 0) {
            ev.push_back({at, bar - 0.1, double(root), vel, instrument::bass, 0, 3});
        } else if (p.bass_style == 1) {
            // In 4/4 the root lasts 2.5 beats and the fifth enters at 2.5 for 1.4 beats, leaving a
            // small gap before the next bar.
            ev.push_back({at, bar / 2 + 0.5, double(root), vel, instrument::bass, 0, 3});
            // Takes the fifth below when the one above would pass 50: root 45 gives 40, root 40
            // gives 47.
            int fifth = root + 7 > 50 ? root - 5 : root + 7;
            ev.push_back({at + bar / 2 + 0.5, bar / 2 - 0.6, double(fifth), vel * 0.8, instrument::bass, 0, 3});
        } else {
            // Fills three beats, which suits the two 3/4 tracks that use it.
            ev.push_back({at, 2, double(root), vel, instrument::bass, 0, 3});
            ev.push_back({at + 2, 0.9, double(root + 12), vel * 0.6, instrument::bass, 0, 3});
        }
    };
    auto arp_bar = [&](const chord& c, double at, double vel) {
        auto v = voice_chord(c);
        // The voicing followed by the same notes an octave up. A triad gives six entries, just
        // enough for the highest pattern index, 5.
        std::vector<int> tones = v;
        for (int x : v) tones.push_back(x + 12);
        static const int patterns[6][8] = {
            {0, 1, 2, 3, 4, 3, 2, 1}, {0, 2, 1, 3, 2, 4, 3, 5}, {0, 2, 4, 2, 5, 2, 4, 2},
            {0, 1, 2, 3, 4, 5, 4, 3}, {0, 3, 1, 4, 2, 5, 1, 3}, {2, 4, 5, 4, 2, 4, 5, 4}};
        const int* pat = patterns[p.arp_pattern % 6];
        // Eighth notes, so a 3/4 bar uses only the first six pattern entries.
        int steps = p.beats * 2;
        for (int k = 0; k < steps; ++k) {
            int note = tones[std::size_t(pat[k % 8]) % tones.size()];
            double accent = (k % 2 == 0) ? 1.0 : 0.75;
            double pan = (k % 2 == 0 ? -0.35 : 0.35);
            ev.push_back({at + 0.5 * k, 0.45, double(note), vel * accent * (0.9 + 0.2 * rng()), p.arp, pan, 1});
        }
    };
    auto shaker_bar = [&](double at, double vel) {
        // The off-beats are the louder ones. Pitch and instrument are only fillers here, as group
        // 4 does not use them.
        for (int k = 0; k < p.beats * 2; ++k)
            ev.push_back({at + 0.5 * k, 0.05, 0, vel * (k % 2 ? 1.0 : 0.55), instrument::pad, 0.2, 4});
    };
    // Lays a two-bar phrase of the melody over bars starting at `at`.
    auto phrase = [&](const std::vector<note_rhythm>& rh, const std::vector<int>& shape, const chord& c1,
                      const chord& c2, double at, instrument ins, double vel, int octave, bool cadence,
                      bool tonic_end) {
        int start = mm.snap_to_chord(mel_step, c1);
        std::size_t n = rh.size();
        for (std::size_t i = 0; i < n; ++i) {
            double on = rh[i].at, len = rh[i].len;
            const chord& c = on < bar ? c1 : c2;
            int step = start + shape[i];
            // In 4/4 the even beats are strong, in 3/4 only the first of each bar; long notes
            // count as strong too. These must fit the chord, while short weak ones may pass
            // through other scale notes.
            bool strong = std::fmod(on, p.beats == 3 ? 3.0 : 2.0) == 0 || len >= 1.5;
            if (strong) step = mm.snap_to_chord(step, c);
            if (i + 1 == n && cadence) {
                // The tonic is at multiples of 7, and the nearest is taken: step 5 goes to 7, step
                // 3 to 0. Other cadences settle on the nearest chord tone.
                step = tonic_end ? int(std::lround(step / 7.0)) * 7 : mm.snap_to_chord(step, c);
                len = 2 * bar - on;  // hold to the end of the phrase
            }
            // Done after snapping and before mel_step is saved, so neither this note nor the start
            // of later phrases wanders out of range.
            step = std::clamp(step, -3, 11);
            // Moves the note slightly early or late so that the tune sounds less mechanical; the
            // drift does not add up, as each onset is worked out from the phrase start.
            double humanise = (rng() - 0.5) * 0.03;
            double accent = (std::fmod(on, bar) == 0 ? 1.0 : 0.85) * (0.92 + 0.12 * rng());
            ev.push_back({at + on + humanise, len * 0.95, double(mm.base + mm.semis(step) + 12 * octave),
                          vel * accent, ins, 0.1, 0});
            mel_step = step;
        }
    };

    // Lays one pass of a progression: accompaniment first, then the melody over the same bars. t
    // moves on only at the end, because both loops count from it.
    auto section = [&](char kind) {
        bool is_b = kind == 'B' || kind == 'b';
        bool light = kind == 'a' || kind == 'b';
        const auto& prog = is_b ? prog_b : prog_a;
        const auto& rh = is_b ? rhythm_b : rhythm_a;
        const auto& shape = is_b ? contour_b : contour_a;
        const auto& answer = is_b ? answer_b : answer_a;
        instrument lead = is_b ? p.lead_b : p.lead_a;
        // If the other voice already plays the arpeggio, the tune stays with lead_a so the two
        // remain distinct. In track 8 both are vibes, so the celesta keeps it.
        if (light && !is_b) lead = p.lead_b == p.arp ? p.lead_a : p.lead_b;  // the tune passes to the other voice
        double lead_vel = light ? 0.42 : 0.5;
        // Celesta always plays an octave up; other leads do so only in light sections, except the
        // ocarina.
        int octave = (lead == instrument::celesta || (light && lead != instrument::ocarina)) ? 1 : 0;
        if (lead == instrument::ocarina && mm.base > 64) octave = 0;
        for (std::size_t b = 0; b < prog.size(); ++b) {
            double at = t + b * bar;
            pad_bar(prog[b], at, bar, light ? 0.15 : 0.18);
            // A light A drops the bass and a light B keeps it; in both, the arpeggio plays every
            // second bar.
            if (!light || is_b) bass_bar(prog[b], at, light ? 0.28 : 0.34);
            if (!light || (b % 2 == 1)) arp_bar(prog[b], at, light ? 0.14 : 0.18);
            if (p.shaker && !light) shaker_bar(at, 0.05);
        }
        // Phrases take bars in pairs, so eight bars give motif, answer, motif, answer. Only
        // answers end with a cadence, and only the last one of an A section goes home to the
        // tonic; B stays open.
        for (std::size_t b = 0; b + 1 < prog.size(); b += 2) {
            bool last = b + 2 >= prog.size();
            bool answer_phrase = (b / 2) % 2 == 1;
            phrase(rh, answer_phrase ? answer : shape, prog[b], prog[b + 1], t + b * bar, lead, lead_vel, octave,
                   answer_phrase, last && !is_b);
        }
        t += prog.size() * bar;
    };

    for (const char* f = p.form; *f; ++f) {
        // Reads four chords directly, so prog_a must have at least four. The arpeggio joins in the
        // third bar.
        if (*f == 'i') {
            // Intro: the first half of A's chords with pad and arpeggio only.
            for (int b = 0; b < 4; ++b) {
                pad_bar(prog_a[b], t, bar, 0.14 + 0.01 * b);
                if (b >= 2) arp_bar(prog_a[b], t, 0.12);
                t += bar;
            }
        } else if (*f == 'o') {
            // Outro: the tonic rings out under a last rising arpeggio.
            chord tonic = parse_chord("1", mode);
            pad_bar(tonic, t, 2 * bar, 0.15);
            bass_bar(tonic, t, 0.28);
            auto v = voice_chord(tonic);
            // Each note enters half a beat after the last but is held for two bars, so the chord
            // piles up; the lead then comes in on top.
            for (std::size_t k = 0; k < v.size(); ++k)
                ev.push_back({t + 0.5 * k, 2 * bar, double(v[k] + 12), 0.2, p.arp, -0.3 + 0.3 * k, 1});
            ev.push_back({t + 0.5 * v.size(), 2 * bar, double(mm.base + 12), 0.3, p.lead_a, 0.1, 0});
            t += 2 * bar;
        } else {
            section(*f);
        }
    }
    return ev;
}

}  // namespace

// An unknown number gives a default-constructed buffer. Otherwise the events are rendered into one
// buffer per group, mixed with reverb, then levelled.
buffer make_track(int number) {
    const plan* found = nullptr;
    for (const auto& p : tracks)
        if (p.number == number) found = &p;
    if (!found) return {};
    const plan& p = *found;
    std::vector<note_event> ev = arrange(p);
    const double beat = 60.0 / p.bpm;
    double end_beats = 0;
    // Events are not sorted by time and the outro notes run past the last bar, so the end has to
    // be searched for.
    for (auto& e : ev) end_beats = std::max(end_beats, e.at + e.len);
    const double length = end_beats * beat + 4.0;  // room for the last notes and the reverb to ring out

    // Groups: lead, arpeggio, pad, bass, shaker; each with a level and a reverb send.
    const double level[5] = {1.0, 0.8, 0.9, 1.0, 1.0};
    const double send[5] = {0.35, 0.4, 0.45, 0.05, 0.2};
    std::vector<buffer> groups(5, buffer(2, length));
    std::uint32_t seed = std::uint32_t(p.seed);
    // One generator for all shaker hits, so successive hits differ in detail.
    noise shaker_noise(seed);
    for (auto& e : ev) {
        double t0 = e.at * beat, dur = e.len * beat;
        if (e.group == 4) {
            // A soft shaker: a burst of high noise.
            svf hp;
            hp.set(7000, 1.2);
            // There is no ensure call on this path; the four extra seconds in length leave room
            // for the 0.06 s burst.
            std::size_t i0 = std::size_t(t0 * rate);
            for (std::size_t i = 0; i < std::size_t(0.06 * rate); ++i) {
                double tt = double(i) / rate;
                double lo, bp, hi;
                hp.step(shaker_noise.white(), lo, bp, hi);
                double env = std::min(1.0, tt / 0.004) * std::exp(-tt / 0.018);
                groups[4].add(i0 + i, float(e.vel * env * hi), float(e.pan));
            }
            continue;
        }
        // A new seed per note keeps repeated notes from using identical noise. It depends on the
        // order of the events, so reordering them changes the sound.
        render_note(groups[std::size_t(e.group)], e.ins, t0, e.pitch, dur, e.vel, e.pan, ++seed);
    }

    buffer out(2, length);
    reverb rv(0.84, 0.5);
    // The mixing loop indexes all five groups up to the length of out, so none may be shorter.
    // Anything a group holds beyond that is left out.
    for (auto& g : groups) g.ensure(out.frames());
    for (std::size_t i = 0; i < out.frames(); ++i) {
        double l = 0, r = 0, wet_in = 0;
        for (int g = 0; g < 5; ++g) {
            double gl = groups[g].s[2 * i], gr = groups[g].s[2 * i + 1];
            l += level[g] * gl;
            r += level[g] * gr;
            // The reverb is fed in mono, with left and right averaged and weighted by the group's
            // send: plenty of pad, hardly any bass.
            wet_in += send[g] * (gl + gr) * 0.5;
        }
        float wl, wr;
        rv.process(float(wet_in), wl, wr);
        out.s[2 * i] = float(l + wl);
        out.s[2 * i + 1] = float(r + wr);
    }
    // Level: a gentle loudness for background music, with the peaks kept low.
    double sum = 0;
    for (float x : out.s) sum += double(x) * x;
    double rms = std::sqrt(sum / std::max<std::size_t>(1, out.s.size()));
    float peak = 0;
    for (float x : out.s) peak = std::max(peak, std::fabs(x));
    // Takes the smaller of two gains: average level to -20 dB, or peak to -2 dB. With an average
    // of -26 and a peak of -5 these are +6 and +3 dB, so +3 is used. The floors avoid dividing by
    // zero on silence.
    double gain = std::min(db(-20) / std::max(rms, 1e-9), db(-2.0) / std::max<double>(peak, 1e-9));
    for (float& x : out.s) x *= float(gain);
    // Passes the peak the track has after the gain, in dB, instead of a fixed figure, so a track
    // limited by its average level is not asked for a higher peak.
    finish(out, 20 * std::log10(std::max(1e-9, double(peak) * gain)), 0.01, 1.5);
    return out;
}

}  // namespace synth
