/*
 * Reads the app's window back from the X server, pixel by pixel. ShownOnDesktop opens its own
 * connection, looks among the root window's direct children for a visible one of the wanted size,
 * copies the area and closes the connection before it returns or reports that no window was found.
 */
#include "tests/driver/desktop_picture.h"

#include <stdexcept>

#include "engine/platform/shared_library.h"

// Last, as its macros name common words.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct X11 {
  SharedLibrary library{"libX11.so.6"};
  VELORIN_LIBRARY_FUNCTION(library, XOpenDisplay);
  VELORIN_LIBRARY_FUNCTION(library, XCloseDisplay);
  VELORIN_LIBRARY_FUNCTION(library, XDefaultRootWindow);
  VELORIN_LIBRARY_FUNCTION(library, XQueryTree);
  VELORIN_LIBRARY_FUNCTION(library, XGetWindowAttributes);
  VELORIN_LIBRARY_FUNCTION(library, XGetImage);
  VELORIN_LIBRARY_FUNCTION(library, XFree);
};

}  // namespace

Picture ShownOnDesktop(glm::ivec2 windowSize, const PixelRect& area) {
  const X11& x11 = LoadedOnce<X11>();
  Display* const display = x11.XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("the desktop cannot be reached");
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  x11.XQueryTree(display, x11.XDefaultRootWindow(display), &root, &parent, &children, &count);
  Picture shown;
  // The first match ends the search, as `shown` is then no longer empty. A window that a window
  // manager has put inside a larger frame isn't a direct child, and isn't found.
  for (unsigned i = 0; i < count && shown.IsEmpty(); ++i) {
    XWindowAttributes attributes{};
    x11.XGetWindowAttributes(display, children[i], &attributes);
    if (attributes.map_state != IsViewable || attributes.width != windowSize.x || attributes.height != windowSize.y)
      continue;
    XImage* const image =
        x11.XGetImage(display, children[i], area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    // Leaves `shown` empty, so this ends in the exception below, after the list and the connection
    // are released.
    if (!image) break;
    shown = Picture(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        const unsigned long value = image->f.get_pixel(image, x, y);
        // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0x336699 gives 0x33, 0x66,
        // 0x99. Alpha is set to opaque.
        shown.Pixels()[y * area.width + x] = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                                              static_cast<uint8_t>(value), 255};
      }
    }
    image->f.destroy_image(image);
  }
  if (children) x11.XFree(children);
  x11.XCloseDisplay(display);
  if (shown.IsEmpty()) throw std::runtime_error("the app's window is not on the desktop");
  return shown;
}
