// The synthesiser's instruments. Each renders one note into a buffer: start
// time and length in seconds, pitch as a MIDI note number, velocity 0..1,
// pan -1..1. Notes ring past their length as the instrument would.
#pragma once

#include "tools/synth/dsp.h"

namespace synth {

enum class instrument {
    marimba,   // soft wooden mallet
    vibes,     // metal bars with a slow tremolo
    epiano,    // electric-piano tine (two-operator FM)
    harp,      // plucked string (Karplus-Strong)
    celesta,   // small bells
    ocarina,   // breathy round flute
    pad,       // warm detuned-saw pad through a low-pass
    bass,      // round sine bass
};

void render_note(buffer& out, instrument ins, double t0, double note, double dur, double vel, double pan,
                 std::uint32_t seed = 1);

}  // namespace synth
