// Every sound the game plays, rendered from code: the effects, the completion
// chords and the music tracks.
#pragma once

#include <string>
#include <vector>

#include "tools/synth/dsp.h"

namespace synth {

struct sound_job {
    std::string file;  // "windup.ogg"
    int channels;
    float quality;     // Vorbis quality
};

// Every file the synthesiser writes, in a fixed order.
std::vector<sound_job> all_sounds();

// Renders the sound behind a file name ("windup.ogg", "chord3.ogg", "music7.ogg").
// An empty buffer for a name it does not know.
buffer render(const std::string& file);

buffer make_effect(const std::string& name);  // "windup", "pop", ...
buffer make_chord(int number);                 // 1..6
buffer make_track(int number);                 // 1..11

}  // namespace synth
