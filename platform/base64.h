// Base64 (standard alphabet, '=' padding), for images kept inside saved records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt {

std::string base64_encode(std::string_view bytes);
// Whitespace is skipped; any other character outside the alphabet, or a bad length
// or padding, gives nothing.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace vt
