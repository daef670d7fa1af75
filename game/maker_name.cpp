/*
 * Hands out a name fixed at compile time; changing it needs a rebuild.
 */
#include "game/maker_name.h"

#ifndef VT_AUTHOR_NAME
#error "VT_AUTHOR_NAME comes from the build setting VT_AUTHOR (game/persist.cmake)"
#endif

namespace vt {

const char* maker_name() { return VT_AUTHOR_NAME; }

}  // namespace vt
