#include "engine/ui/capture.h"

#include "engine/base/service.h"
#include "engine/render/renderer.h"
#include "engine/ui/display.h"
#include "engine/ui/screen.h"

Picture CaptureScreen() {
  // A picture of the screen shows all of it.
  Service<Display>().DrawIfStale(true);
  return Service<Renderer>().ReadFrame();
}

Picture CaptureScreen(const Rect& area, float pixelsPerUnit) {
  // Drawn afresh at that scale, rather than resized, so that text stays sharp; apart from the window's frame, which
  // stays the window's size; and without what the device draws over the app.
  const float windowScale = Screen::PixelScale();
  Screen::SetPixelScale(pixelsPerUnit);
  const Picture whole = Service<Display>().DrawApart();
  Screen::SetPixelScale(windowScale);
  return whole.Cropped({RoundToInt(area.x * pixelsPerUnit),
                        RoundToInt((Screen::Height() - area.Max().y) * pixelsPerUnit),
                        FloorToInt(area.width * pixelsPerUnit), FloorToInt(area.height * pixelsPerUnit)});
}
