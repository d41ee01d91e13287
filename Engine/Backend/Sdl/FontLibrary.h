// The CJK font the labels are drawn with, mapped into memory once for the process.
#pragma once
#include <SDL2/SDL_ttf.h>

namespace Engine {

// The face at a pixel size, or null (the reason logged once) when there is no font.
TTF_Font* LabelFont(int pixels);

}  // namespace Engine
