// The build configuration record that the packager reads when it builds an app
// bundle (the running game never reads it). The build writes it to
// <data>/assets/conf.dat with the maker's name and the app identifier it was
// configured with.
#pragma once

#include <string>

#include "platform/data_value.h"

namespace vt {

data_value build_configuration(const std::string& author, const std::string& appid);

}  // namespace vt
