// GL ES 2.0 declarations for the platform layer's own files (never included
// outside platform/).
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace vt::gl {
// True once a GL context is current (the window has been created).
bool context_ready();
void set_context_ready(bool ready);
// Counts the contexts made in this run; GL objects remember the one they belong
// to and are only deleted from it.
unsigned context_generation();
inline bool owns(unsigned generation) { return context_ready() && generation == context_generation(); }
}  // namespace vt::gl
