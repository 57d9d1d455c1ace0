/* stb_vorbis's decoder, compiled once here, as C: Debian's libstb ships it as a header that
   carries its own implementation. No other file may include it without
   STB_VORBIS_HEADER_ONLY. The game decodes from bytes in memory, pulled as it plays:
   the file and push interfaces stay out of the binary. */
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
