/*
 * Redraws the frame when the scene's revision has moved on, and shows it when the window has an
 * older one. `Present` calls `DrawIfStale`, which rebuilds the layout, lets the cameras fill their
 * textures, paints the draw list and hands it to the renderer. While awaited pictures load, the
 * old frame stays.
 */
#include "engine/ui/display.h"

#include "engine/base/clock.h"
#include "engine/platform/milestones.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/painter.h"

void Display::AwaitPictures(double seconds) { picturesAwaitedUntil = Clock::RealTime() + seconds; }

bool Display::IsStale() const { return drawnRevision != Scene::Current().Revision() || Service<Painter>().IsPartial(); }

bool Display::DrawIfStale(bool isWhole) {
  Layout::Rebuild();
  if (!IsStale()) return false;
  Camera::DrawAll();
  Painter& painter = Service<Painter>();
  const DrawList& list = painter.PaintScreen(isWhole, ComesWhole());
  if (framesDrawn > 0 && painter.AwaitsLoading() && Clock::RealTime() < picturesAwaitedUntil) {
    // A picture that loads wakes the next frame; one that never does is left out once the wait is over.
    Clock::WakeWithin(picturesAwaitedUntil - Clock::RealTime());
    // `drawnRevision` is left as it was, so the scene stays stale and the next call tries again.
    return false;
  }
  picturesAwaitedUntil = 0;
  Service<Renderer>().DrawFrame(list);
  // Taken afterwards, because drawing writes to atlases, which counts as a change.
  drawnRevision = Scene::Current().Revision();
  ++framesDrawn;
  return true;
}

Picture Display::DrawApart() {
  Layout::Rebuild();
  Camera::DrawAll();
  return Service<Renderer>().DrawApart(Service<Painter>().PaintApp());
}

void Display::Foresee() {
  if (framesDrawn == 0 || Clock::RealTime() >= picturesAwaitedUntil || !IsStale()) return;
  Layout::Rebuild();
  // The list is dropped; painting it here serves to start the loading.
  Service<Painter>().PaintScreen(false, true);
}

void Display::Rest() {
  if (Renderer* renderer = ExistingService<Renderer>()) renderer->BuildWaitingPrograms();
}

void Display::Present() {
  if (!Service<Window>().IsOpen()) return;
  DrawIfStale();
  // Compares and updates in one go: with 5 frames drawn and 4 shown, it stores 5 and gives false.
  const bool isShown = std::exchange(frameShown, framesDrawn) == framesDrawn;
  if (isShown && !Service<Window>().HasLostPicture()) return;
  Service<Renderer>().ShowFrame();
  Milestones::PictureShown(!Service<Painter>().HasLeftOut());
  Service<Renderer>().LetCompilerGo();
}
