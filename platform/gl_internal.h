// GL ES 2.0 declarations for the platform layer's own files (never included
// outside platform/).
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace vt::gl {
// True once a GL context is current (the window has been created).
bool context_ready();
void set_context_ready(bool ready);
}  // namespace vt::gl
