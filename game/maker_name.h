// The maker's name, from the build setting VT_AUTHOR: the title's by-line, the credits
// and the build configuration record all show this one name.
#pragma once

namespace vt {

const char* maker_name();

}  // namespace vt
