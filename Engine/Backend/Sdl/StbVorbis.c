/* The Ogg Vorbis decoder the music streams through: Debian's stb_vorbis (libstb-dev), compiled
   once here. Files are read into memory by the caller, so no stdio and no push API. */
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
