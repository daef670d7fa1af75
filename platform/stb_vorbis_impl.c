/* The Vorbis decoder, compiled once for the whole program. */
#include "stb_vorbis.h"
