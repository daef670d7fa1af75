// GL error checks of checked builds, and the driver kept in memory for the leak check
// of sanitized builds.
#include "platform/gl_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gl_internal.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VT_ASAN 1
#endif

#ifdef VT_ASAN
#include <dlfcn.h>
#include <link.h>
#endif

namespace vt::gl {

namespace {

const char* error_name(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "unknown GL error";
    }
}

#ifdef VT_GL_CHECKS
void GL_APIENTRY on_debug_message(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                                  const void*) {
    if (type != GL_DEBUG_TYPE_ERROR_KHR && severity != GL_DEBUG_SEVERITY_HIGH_KHR) return;
    std::fprintf(stderr, "GL: %s\n", message);
}
#endif

}  // namespace

bool checks_enabled() {
#ifdef VT_GL_CHECKS
    return true;
#else
    return false;
#endif
}

int drain_errors(const char* pass) {
    int n = 0;
    for (GLenum e = glGetError(); e != GL_NO_ERROR && n < 16; e = glGetError(), ++n)
        std::fprintf(stderr, "GL error %s (0x%04x) after %s\n", error_name(e), e, pass);
    return n;
}

void check_errors(const char* pass) {
#ifdef VT_GL_CHECKS
    if (!context_ready()) return;
    // A GL error is a fault of the drawing code: a checked build stops at the pass
    // that made it, while the cause is still near.
    if (drain_errors(pass) > 0) std::abort();
#else
    (void)pass;
#endif
}

void context_created(void* (*get_proc)(const char*)) {
#ifdef VT_GL_CHECKS
    // Where the driver has the debug output, it names the call that failed.
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    auto set_callback = reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKKHRPROC>(
        get_proc && ext && std::strstr(ext, "GL_KHR_debug") ? get_proc("glDebugMessageCallbackKHR") : nullptr);
    if (set_callback) {
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS_KHR);
        set_callback(on_debug_message, nullptr);
    }
    drain_errors("creating the context");
#else
    (void)get_proc;
#endif
#ifdef VT_ASAN
    // The GL driver is unloaded when the context goes, and the leak check at exit
    // could no longer name it in the reports of its own allocations it never frees
    // (cmake/lsan.supp suppresses those by library). Every library loaded by now stays.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace vt::gl
