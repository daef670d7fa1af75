#include "platform/locale.h"

#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vt {

std::string platform_locale() {
#ifdef __EMSCRIPTEN__
    char buf[64] = {0};
    EM_ASM({
        var l = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
        stringToUTF8(l, $0, 64);
    }, buf);
    return buf;
#else
    if (const char* l = std::getenv("LANGUAGE"); l && *l) {
        std::string_view list(l);
        std::string_view first = list.substr(0, list.find(':'));
        if (!first.empty()) return std::string(first);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v && *v) return v;
    }
    return "";
#endif
}

}  // namespace vt
