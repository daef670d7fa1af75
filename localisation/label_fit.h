// Where a kind of label is drawn: its face, the scale it is drawn at, and the widest it
// may stand there before fit_text shrinks it (or, for a label drawn unfitted, before it
// overruns its place).
#pragma once

namespace vt {

struct label_fit {
    const char* face;
    float scale;
    float max_width;
};

}  // namespace vt
