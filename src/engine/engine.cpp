#include "engine/engine.h"

#include <malloc.h>

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/inbox.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "engine/platform/milestones.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"
#include "engine/text/font.h"
#include "engine/tween/tween.h"
#include "engine/ui/display.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen.h"

namespace {

constexpr double kStillFrame = 1.0 / 60;
constexpr double kEarlyWaking = 0.95;
/// After so long with nothing drawn and no input, the loop rests: it sleeps until an input, a message from another
/// thread or a wait falls due, and at most for the longest rest, whose frame the clock takes whole. Only a wait on a
/// condition is then looked at less often. Each rest wakes the app's main thread, which is most of a still screen's
/// wake-ups.
constexpr double kStillSecondsBeforeRest = 1, kLongestRest = 0.5;
/// Blocks of memory from this size on, a picture's pixels say, go back to the system when they are freed. Left to
/// itself, the allocator raises this size to that of each large block freed, and then keeps the pictures that a
/// thread decoded in that thread's heap, long after they were drawn.
constexpr int kLeastBlockToReturn = 128 << 10;

struct RunState {
  EngineOptions options;
  bool isQuitting = false;
  /// Whether this frame had input from the window.
  bool hasInput = false;
  /// Whether this frame leaves its picture for a later one, as the window showed one a moment ago.
  bool holdsPicture = false;
  /// Whether the loop rested before this frame.
  bool isAfterRest = false;
};

}  // namespace

Engine::Engine(EngineOptions options) {
  mallopt(M_MMAP_THRESHOLD, kLeastBlockToReturn);
  // The number of heaps is left to the allocator, which gives each thread one of its own up to eight a core. Under a
  // cap, a thread past it is handed a heap already in use, the main thread's among them in turn: which of the threads
  // that allocate much at launch (the local server's, the text table's reader) then took turns with the main thread
  // at its heap's lock hung on how many threads the graphics driver had started before it, one a core, and on eight
  // cores the main thread waited at that lock a few hundred times before home.
  ResetServices();
  Service<RunState>().options = options;
  Files::RemoveUnfinishedWrites(options.dataFolder);
  // The clock and the inbox come first, so that they outlive every service that has a thread.
  Clock::SetTimeScale(1);
  if (options.virtualStartTime) Clock::SetVirtualWallClock(*options.virtualStartTime);
  Service<Inbox>();
  if (options.seed) Random::Seed(*options.seed);
  Screen::Launch(options.windowSize);
  if (options.isHeadless) return;
  // The window mostly waits on the desktop and the graphics driver; the fonts are read meanwhile, once the desktop is
  // joined.
  Window::JoinDesktop();
  Fonts::StartReadingInstalled();
  Service<Window>().Open(options.windowTitle, options.windowSize);
  Milestones::TellAtNextPicture("first-picture");
  Service<Inbox>().SetWaker(&Window::Wake);
}

Engine::~Engine() {
  Scene::Current().Clear();
  ResetServices();
}

void Engine::Step(double seconds) {
  Scene& scene = Scene::Current();
  Clock::Advance(seconds, Service<RunState>().isAfterRest);
  Service<Inbox>().Deliver();
  std::vector<InputEvent> events = Service<Window>().PollEvents();
  Service<RunState>().hasInput = !events.empty();
  for (InputEvent& event : events) Service<Input>().Post(std::move(event));
  Service<Input>().Update();
  scene.Update();
  Routines::Update();
  Tweens::Update();
  scene.LateUpdate();
  Physics2D::Update();
  Audio::Update();
  Layout::Rebuild();
  Routines::EndFrame();
  scene.EndFrame();
  Layout::Rebuild();
  if (Service<RunState>().holdsPicture) {
    Service<Display>().Foresee();
  } else {
    Service<Display>().Present();
  }
  if (Fonts* fonts = ExistingService<Fonts>()) fonts->LetPagesGo();
}

void Engine::Run(double seconds) {
  using Seconds = std::chrono::duration<double>;
  using Moment = std::chrono::steady_clock::time_point;
  const auto after = [](Moment start, Seconds wait) {
    return start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(wait);
  };
  auto lastMoved = std::chrono::steady_clock::now();
  const Moment end = std::isinf(seconds) ? Moment::max() : after(lastMoved, Seconds(seconds));
  // When the window may show the next picture. A reply from another thread starts a frame at once, so that a chain of
  // requests does not wait a frame for each, but the window shows no more pictures than the display can: a frame that
  // comes sooner takes its messages and input, and leaves its picture to the next that is due.
  Moment showable{};
  for (auto previous = lastMoved; !IsQuitting() && previous < end;) {
    const auto start = std::chrono::steady_clock::now();
    RunState& state = Service<RunState>();
    state.holdsPicture = start < showable;
    const int64_t framesDrawn = Service<Display>().FramesDrawn();
    Step(Seconds(start - std::exchange(previous, start)).count());
    Milestones::FrameTaken(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    const bool hasDrawn = Service<Display>().FramesDrawn() != framesDrawn;
    const bool isPictureDue = state.holdsPicture && Service<Display>().IsStale();
    // A drawn frame may have waited for the display already; waking a little early keeps in step with it.
    if (hasDrawn) showable = after(start, Seconds(kEarlyWaking / Service<Window>().RefreshRate()));
    const double due = Clock::TakeWake();
    if (hasDrawn || isPictureDue || state.hasInput || Service<Input>().PointerHeld()) lastMoved = start;
    const bool wasResting =
        std::exchange(state.isAfterRest, Seconds(start - lastMoved).count() >= kStillSecondsBeforeRest);
    if (state.isAfterRest && !wasResting) Service<Display>().Rest();
    // A wait that falls due sooner than the next frame or the end of the rest has its frame then, so that what it
    // shows, a paced step say, is on time. One that asks only for the next frame has none of its own.
    const bool isDue = std::isfinite(due) && due > 0;
    const auto byDue = [&](Moment until) { return isDue ? std::min(until, after(start, Seconds(due))) : until; };
    if (state.isAfterRest) {
      Service<Window>().WaitForEvents(byDue(after(start, Seconds(due > 0 ? kLongestRest : kStillFrame))));
    } else {
      Service<Inbox>().WaitForPost(byDue(hasDrawn || isPictureDue ? showable : after(start, Seconds(kStillFrame))));
    }
  }
}

const EngineOptions& Engine::Options() { return Service<RunState>().options; }
void Engine::Quit() { Service<RunState>().isQuitting = true; }
bool Engine::IsQuitting() { return Service<RunState>().isQuitting; }
