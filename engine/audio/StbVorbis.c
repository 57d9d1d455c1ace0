/* stb_vorbis's decoder, compiled once here, as C: Debian's libstb ships it as a header that
   carries its own implementation. No other file may include it without
   STB_VORBIS_HEADER_ONLY. */
#include <stb_vorbis.h>
