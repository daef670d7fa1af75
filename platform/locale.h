// The player's locale as the platform reports it, before any mapping to the
// game's language tags: the browser's navigator.language, or on desktop the first
// of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that is set.
#pragma once

#include <string>

namespace vt {

// "" when the platform names no locale.
std::string platform_locale();

}  // namespace vt
