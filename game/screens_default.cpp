// The one stand-in left for a screen built elsewhere (see game/screens.h), and the
// credits' entry.
#include <cstdio>

#include "game/screens.h"
#include "menus/credits.h"

namespace vt {

__attribute__((weak)) void continue_editing() {
    std::fprintf(stderr, "vantreller: no level editor in this program\n");
}

void open_credits() { show_credits(); }

}  // namespace vt
