// GL error checks. In checked builds (VT_GL_CHECKS: Debug and sanitizer builds) every
// render pass ends with check_errors(), which reports each pending GL error with the
// pass's name and stops the program; the driver's debug output, where it has one,
// names the failing call as it happens. Other builds skip the checks.
#pragma once

namespace vt::gl {

bool checks_enabled();
// Reports the pending GL errors after `pass` (on stderr) and clears them; gives how many.
int drain_errors(const char* pass);
// In checked builds: drain_errors() and abort when there was any. Otherwise nothing.
void check_errors(const char* pass);
// Called once a new context is current, with the backend's lookup of GL functions.
void context_created(void* (*get_proc)(const char*));

}  // namespace vt::gl
