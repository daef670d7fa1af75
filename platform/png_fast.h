// A quick PNG writer for images made while the game runs (a frame's worth of time):
// RGBA8, no row filters, one deflate block with the fixed codes and a greedy
// one-probe match search. Flat areas and clear space shrink well; any PNG reader
// reads the result. For files written once (atlases, screenshots) png_encode packs
// tighter.
#pragma once

#include <string>

#include "platform/png.h"

namespace vt {

// The bytes of a PNG file; "" when the image is empty or inconsistent.
std::string png_encode_fast(const rgba_image& image);

}  // namespace vt
