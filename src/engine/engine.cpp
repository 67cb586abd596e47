#include "engine/engine.h"

#include <thread>

#include "engine/base/clock.h"
#include "engine/base/inbox.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "engine/platform/milestones.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/display.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen.h"

namespace {

constexpr double kStillFrame = 1.0 / 60;
constexpr double kEarlyWaking = 0.95;

struct RunState {
  EngineOptions options;
  bool isQuitting = false;
};

}  // namespace

Engine::Engine(EngineOptions options) {
  ResetServices();
  Service<RunState>().options = options;
  // The clock and the inbox come first, so that they outlive every service that has a thread.
  Clock::SetTimeScale(1);
  if (options.virtualStartTime) Clock::SetVirtualWallClock(*options.virtualStartTime);
  Service<Inbox>();
  if (options.seed) Random::Shared() = Random(*options.seed);
  Screen::Launch(options.windowSize);
  if (options.isHeadless) return;
  Service<Window>().Open(options.windowTitle, options.windowSize);
  Milestones::TellAtNextPicture("first-picture");
}

Engine::~Engine() {
  Scene::Current().Clear();
  ResetServices();
}

void Engine::Step(double seconds) {
  Scene& scene = Scene::Current();
  Clock::Advance(seconds);
  Service<Inbox>().Deliver();
  for (InputEvent& event : Service<Window>().PollEvents()) Service<Input>().Post(std::move(event));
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
  Service<Display>().Present();
}

void Engine::Run() {
  using Seconds = std::chrono::duration<double>;
  for (auto previous = std::chrono::steady_clock::now(); !IsQuitting();) {
    const auto start = std::chrono::steady_clock::now();
    const int64_t framesDrawn = Service<Display>().FramesDrawn();
    Step(Seconds(start - std::exchange(previous, start)).count());
    // A drawn frame may have waited for the display already; waking a little early keeps in step with it.
    const bool hasDrawn = Service<Display>().FramesDrawn() != framesDrawn;
    std::this_thread::sleep_until(start +
                                  Seconds(hasDrawn ? kEarlyWaking / Service<Window>().RefreshRate() : kStillFrame));
  }
}

const EngineOptions& Engine::Options() { return Service<RunState>().options; }
void Engine::Quit() { Service<RunState>().isQuitting = true; }
bool Engine::IsQuitting() { return Service<RunState>().isQuitting; }
