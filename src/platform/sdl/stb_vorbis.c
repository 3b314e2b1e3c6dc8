/* The OGG Vorbis decoder that streamed clips play through (sound_stream.cpp): Debian's single-file
   stb_vorbis, built here once, as C, with its own warnings left to it, under names of the game's own. */
#include "platform/sdl/stb_vorbis_names.h"

#include <stb_vorbis.h>
