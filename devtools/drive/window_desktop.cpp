/*
 * Acts on an SDL window from outside, through Xlib, as the desktop around it would. Each function
 * first gets the X display and window handle from DesktopOf, which throws on any other desktop.
 * Those that change the window end with XSync, so the X server has handled the request when they
 * return; the window itself learns of it later, from its events.
 */
#include "devtools/drive/window_desktop.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/platform/shared_library.h"

// Last, as their macros name common words.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct X11 {
  SharedLibrary library{"libX11.so.6"};
  VELORIN_LIBRARY_FUNCTION(library, XGetImage);
  VELORIN_LIBRARY_FUNCTION(library, XSync);
  VELORIN_LIBRARY_FUNCTION(library, XMoveResizeWindow);
  VELORIN_LIBRARY_FUNCTION(library, XSetInputFocus);
  VELORIN_LIBRARY_FUNCTION(library, XMapRaised);
  VELORIN_LIBRARY_FUNCTION(library, XUnmapWindow);
};

SDL_SysWMinfo DesktopOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL wants the caller's version in the struct before the call, and fails without it.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    throw std::runtime_error("the window is not on an X desktop");
  }
  return info;
}

}  // namespace

void ResizeOnDesktop(SDL_Window* window, glm::ivec2 size) {
  const SDL_SysWMinfo info = DesktopOf(window);
  const X11& x11 = LoadedOnce<X11>();
  // At the top left, so that the whole of it stays on the desktop, where it can be read back.
  x11.XMoveResizeWindow(info.info.x11.display, info.info.x11.window, 0, 0, size.x, size.y);
  // False keeps the events that have come in on the queue, where SDL still finds them.
  x11.XSync(info.info.x11.display, False);
}

void FocusOnDesktop(SDL_Window* window, bool hasFocus) {
  const SDL_SysWMinfo info = DesktopOf(window);
  const X11& x11 = LoadedOnce<X11>();
  Display* display = info.info.x11.display;
  x11.XSetInputFocus(display, hasFocus ? info.info.x11.window : DefaultRootWindow(display), RevertToPointerRoot,
                     CurrentTime);
  x11.XSync(display, False);
}

void ShowOnDesktop(SDL_Window* window, bool isShown) {
  const SDL_SysWMinfo info = DesktopOf(window);
  const X11& x11 = LoadedOnce<X11>();
  isShown ? x11.XMapRaised(info.info.x11.display, info.info.x11.window)
          : x11.XUnmapWindow(info.info.x11.display, info.info.x11.window);
  x11.XSync(info.info.x11.display, False);
}

Picture ShownOnDesktop(SDL_Window* window) {
  const SDL_SysWMinfo info = DesktopOf(window);
  const X11& x11 = LoadedOnce<X11>();
  glm::ivec2 size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  x11.XSync(info.info.x11.display, False);
  // Reads from the X server, not from GL, and so gets what was really presented.
  XImage* image = x11.XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, size.x, size.y, AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("the desktop gave no picture of the window");
  Picture shown(size.x, size.y);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0x336699 gives
      // 0x33, 0x66, 0x99. The casts drop higher bits, and alpha is set to opaque.
      const unsigned long value = image->f.get_pixel(image, x, y);
      shown.At(x, y) = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value), 255};
    }
  }
  XDestroyImage(image);
  return shown;
}
