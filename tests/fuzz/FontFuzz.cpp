// libFuzzer target: any bytes as a font, opened as the labels open theirs, then the game's kinds
// of text drawn with it: on one line, broken into lines and aligned, at two sizes. A damaged font
// is refused, or its damaged glyphs draw nothing; never a fault, never a read outside the bytes.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Backend/Sdl/FontFace.h"
#include "Engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});  // a refusal a run is no news
    return true;
  }();
  (void)quiet;
  Engine::FontFace face("fuzzed font", std::vector<unsigned char>(data, data + size), 0);
  if (!face.Open()) return 0;
  const SDL_Color ink{255, 255, 255, 255};
  // The seed's characters (Latin, kerned pairs, accented letters made of parts, Chinese), and some it lacks.
  const char* text =
      "Ring Fight AV To \xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c \xc3\x89\xc3\xbc\xc2\xbd\n\xe2\x82\xac?";
  for (int pixels : {7, 24}) {
    int w = 0, h = 0;
    face.Size(text, pixels, w, h);
    if (SDL_Surface* s = face.Render(text, pixels, ink)) SDL_FreeSurface(s);
    if (SDL_Surface* s = face.RenderWrapped(text, pixels, ink, 40, Engine::TextAlign::Center)) SDL_FreeSurface(s);
  }
  return 0;
}
