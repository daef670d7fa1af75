// The game's version, as the build's project declares it.
#pragma once

namespace vt {

inline const char* game_version() { return VT_VERSION; }

}  // namespace vt
