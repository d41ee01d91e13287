// Whether a window lives on an X server that no window manager runs on (a bare Xvfb, a kiosk):
// nothing there answers a window's ask for full screen, so the window keeps its size while SDL
// draws for the screen's. libX11 is loaded only when asked, as SDL loads it itself.
#pragma once
#include <SDL2/SDL.h>

namespace Engine {

// False on any other video driver, or when it cannot be told.
bool OnBareX11(SDL_Window* window);

}  // namespace Engine
