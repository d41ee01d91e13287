/*
 * Asks the X server behind an SDL window for the mark a window manager leaves, calling Xlib
 * through pointers looked up at run time, so nothing here links to libX11. A step that fails gives
 * false.
 */
#include "Engine/Backend/Sdl/BareX11.h"

#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

namespace Engine {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
bool OnBareX11(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version first and fails without it.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // SDL has libX11 loaded already; this only finds it.
  void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) lib = dlopen("libX11.so.6", RTLD_LAZY);
  if (!lib) return false;
  auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(lib, "XInternAtom"));
  auto getProperty = reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(lib, "XGetWindowProperty"));
  auto rootWindow = reinterpret_cast<decltype(&XDefaultRootWindow)>(dlsym(lib, "XDefaultRootWindow"));
  auto release = reinterpret_cast<decltype(&XFree)>(dlsym(lib, "XFree"));
  bool bare = false;
  if (internAtom && getProperty && rootWindow && release) {
    // A window manager after the freedesktop.org rules names its own window on the root window.
    Display* display = info.info.x11.display;
    // False creates a missing atom; True would give None on a server where nobody used the name,
    // and the query below would raise an X error.
    Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status =
        getProperty(display, rootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data);
    // A property that does not exist still gives Success, with type None and count 0; a failed
    // query proves nothing.
    bare = status == Success && count == 0;
    if (data) release(data);
  }
  // Gives back the one reference either dlopen took.
  dlclose(lib);
  return bare;
}
#else
bool OnBareX11(SDL_Window*) { return false; }
#endif

}  // namespace Engine
