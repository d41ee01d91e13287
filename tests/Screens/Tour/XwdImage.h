// XwdImage: a part of an X screen dump (the XWD file that Xvfb keeps its screen in with -fbdir)
// as an SDL surface, so a screenshot is what the display itself shows.
#pragma once
#include <SDL2/SDL.h>

#include <string>

class XwdImage {
 public:
  XwdImage() = delete;
  // The rectangle `area` of the dump, ARGB8888 (the caller frees it); null with the reason in `why`.
  static SDL_Surface* Read(const std::string& file, SDL_Rect area, std::string& why);
};
