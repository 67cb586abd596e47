#include "engine/platform/desktop_pixels.h"

#include <bit>
#include <vector>

#include "engine/media/picture.h"
#include "engine/platform/shared_library.h"

// Last, as its macros name common words.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

/// The desktop's library, which the window's own has loaded already.
struct X11 {
  SharedLibrary library{"libX11.so.6"};
  VELORIN_LIBRARY_FUNCTION(library, XGetWindowAttributes);
  VELORIN_LIBRARY_FUNCTION(library, XCreateGC);
  VELORIN_LIBRARY_FUNCTION(library, XFreeGC);
  VELORIN_LIBRARY_FUNCTION(library, XInitImage);
  VELORIN_LIBRARY_FUNCTION(library, XPutImage);
  VELORIN_LIBRARY_FUNCTION(library, XFlush);
};

constexpr unsigned long kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr int kDepth = 24, kBitsPerPixel = 32;

}  // namespace

struct DesktopPixels::Native {
  const X11& x11;
  Display* display;
  ::Window window;
  GC context;
  /// The pixels as the desktop takes them, kept for the next.
  std::vector<uint32_t> converted;
};

std::unique_ptr<DesktopPixels> DesktopPixels::For(void* display, unsigned long window) {
  try {
    const X11& x11 = LoadedOnce<X11>();
    auto* const desktop = static_cast<Display*>(display);
    XWindowAttributes attributes{};
    if (!x11.XGetWindowAttributes(desktop, window, &attributes) || !attributes.visual) return nullptr;
    const Visual& visual = *attributes.visual;
    // A window with alpha would show what these leave as 0 as transparent. The pixels are the values that the
    // desktop's copy of the back buffer gives it, which a visual of either class shows the same.
    const bool hasChannels = visual.c_class == TrueColor || visual.c_class == DirectColor;
    if (attributes.depth != kDepth || !hasChannels || visual.red_mask != kRed || visual.green_mask != kGreen ||
        visual.blue_mask != kBlue) {
      return nullptr;
    }
    GC context = x11.XCreateGC(desktop, window, 0, nullptr);
    if (!context) return nullptr;
    return std::unique_ptr<DesktopPixels>(
        new DesktopPixels(std::make_unique<Native>(Native{x11, desktop, window, context, {}})));
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

DesktopPixels::DesktopPixels(std::unique_ptr<Native> native) : native(std::move(native)) {}

DesktopPixels::~DesktopPixels() { native->x11.XFreeGC(native->display, native->context); }

void DesktopPixels::Show(const Picture& picture, glm::ivec2 corner) {
  if (picture.IsEmpty()) return;
  std::vector<uint32_t>& converted = native->converted;
  converted.resize(picture.Pixels().size());
  for (size_t i = 0; i < converted.size(); ++i) {
    const Pixel pixel = picture.Pixels()[i];
    converted[i] = uint32_t{pixel.r} << 16 | uint32_t{pixel.g} << 8 | pixel.b;
  }
  constexpr int kOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  XImage image{};
  image.width = picture.Width();
  image.height = picture.Height();
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(converted.data());
  image.byte_order = kOrder;
  image.bitmap_unit = kBitsPerPixel;
  image.bitmap_bit_order = kOrder;
  image.bitmap_pad = kBitsPerPixel;
  image.depth = kDepth;
  image.bytes_per_line = picture.Width() * int{sizeof(uint32_t)};
  image.bits_per_pixel = kBitsPerPixel;
  image.red_mask = kRed;
  image.green_mask = kGreen;
  image.blue_mask = kBlue;
  if (!native->x11.XInitImage(&image)) return;
  native->x11.XPutImage(native->display, native->window, native->context, &image, 0, 0, corner.x, corner.y,
                        picture.Width(), picture.Height());
  native->x11.XFlush(native->display);
}
