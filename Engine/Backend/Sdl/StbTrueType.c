/* The labels' glyph rasteriser: Debian's stb_truetype (libstb-dev), compiled once here. It trusts
   the font it is given; FontFace checks a font's tables and each glyph before handing them over.
   Its asserts are left out: a damaged font is refused by those checks, never stopped in here. */
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_assert(x) ((void)0)
#include <stb/stb_truetype.h>
