/* The Ogg Vorbis decoder the music streams through: Debian's stb_vorbis (libstb-dev), compiled
   once here. Files are read into memory by the caller and decoded to floats: no stdio, no push
   API, no integer output. */
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#include <stb/stb_vorbis.h>
