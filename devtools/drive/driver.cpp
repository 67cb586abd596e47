/*
 * Runs the app frame by frame on a virtual clock, and acts on it as a user would. Script lines go
 * through DriverCommand to the methods here, and these come down to Step, which waits for requests
 * in flight, runs one frame of 1/fps seconds, copies the clock into `now` and throws what the
 * guard caught. Waits are therefore counted in frames, not real time; Live alone hands the loop to
 * the engine. `now` outlasts the app, so a restart goes on from the same moment, and the embedded
 * server reads its time from it.
 */
#include "devtools/drive/driver.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <sstream>

#include "devtools/drive/full_disk.h"
#include "devtools/drive/screen_query.h"
#include "devtools/drive/video_recorder.h"
#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/input/input.h"
#include "engine/input/pointer_event.h"
#include "engine/io/files.h"
#include "engine/scene/scene.h"
#include "engine/ui/capture.h"
#include "engine/ui/raycast.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_view.h"
#include "net/server_time_manager.h"

using namespace std::chrono_literals;

namespace {

// Real time, unlike the other waits, since no frame runs while a request is awaited.
constexpr auto kLongestRealWait = 90s;
constexpr int kVideoFramesPerSecond = 20;
// A target that moves less than this in a frame is at rest. One that never rests is tapped after a while all the same.
constexpr float kRestingStep = 0.5f;
// Both Reach and ComeToRest give up on stillness after this long.
constexpr double kSecondsToComeToRest = 0.6;

void ThrowIfGuardCaught() {
  const auto caught = TakeCaughtExceptions();
  if (!caught.empty()) throw std::runtime_error(fmt::format("the guard caught: {}", fmt::join(caught, "\n")));
}

/// What a press on `object` goes to within `view`, such as the tile that a name lies on, if it fits there.
Ref<SceneObject> PressedIn(const Ref<SceneObject>& object, const ScrollView& view) {
  const Vec2 room = view.Viewport()->WorldRect().Size();
  for (Ref<SceneObject> pressed = object; pressed && pressed != view.Content(); pressed = pressed->Parent()) {
    if (!pressed->FindInterface<ClickHandler>() && !pressed->FindInterface<PressHandler>()) continue;
    // The nearest handler on the way up settles it. If that is larger than the viewport, such as a
    // 900 high panel in a 600 high view, the object itself is scrolled to instead.
    return glm::all(glm::lessThanEqual(pressed->WorldRect().Size(), room)) ? pressed : object;
  }
  return object;
}

/// Brings the whole of what takes the press into view: a label's middle alone may lie under the edge of the screen.
void ScrollTo(const Ref<SceneObject>& object) {
  // Goes on past the first scroll view, the innermost first, since one may lie inside another.
  for (Ref<SceneObject> holder = object->Parent(); holder; holder = holder->Parent()) {
    const auto view = holder->GetComponent<ScrollView>();
    if (!view || !view->IsEnabled()) continue;
    const Ref<SceneObject> pressed = PressedIn(object, *view);
    const Rect wanted = pressed->WorldRect(), shown = view->Viewport()->WorldRect();
    const bool isWhole = glm::all(glm::greaterThanEqual(wanted.Min(), shown.Min())) &&
                         glm::all(glm::lessThanEqual(wanted.Max(), shown.Max()));
    const bool fits = glm::all(glm::lessThanEqual(wanted.Size(), shown.Size()));
    // What is too large can never be whole in view, so it is enough that its centre is, which is
    // where a press on it would land.
    if (fits ? !isWhole : !shown.Contains(wanted.Center())) view->ScrollIntoView(pressed);
  }
}

/// What would take a press at `point` away from `object`; empty if nothing would.
Ref<SceneObject> Obstacle(const Ref<SceneObject>& object, Vec2 point) {
  const Ref<SceneObject> hit = Raycast(point);
  // A press that hits nothing would not reach the object either, so the root stands in as the
  // obstacle and Reach keeps waiting.
  if (!hit) return Scene::Current().Root();
  // Two cases are fine: the hit is a part of the object, or the object is a part of what takes the
  // press, as a label is of its button.
  return hit->IsInside(object) || object->IsInside(Input::PressTargetAt(point)) ? nullptr : hit;
}

}  // namespace

Driver::Driver(DriverOptions given) : options(std::move(given)), now(DateTime::Parse(options.date).UnixMilliseconds()) {
  auto& dataFolder = options.app.engine.dataFolder;
  dataFolder = dataFolder.empty() ? freshData.Path() : std::filesystem::absolute(dataFolder);
  // Without a server's address the driver runs its own, which asks for the time through ServerNow
  // and so follows the virtual clock.
  if (options.app.settings.serverUrl.empty()) embedded.emplace(options.app.engine, [this] { return ServerNow(); });
  Launch();
}

Driver::~Driver() = default;

void Driver::Launch() {
  AppOptions launch = options.app;
  launch.engine.virtualStartTime = now;
  // Each launch gets the next seed, so a restart doesn't repeat the first run's random numbers,
  // yet the same script gets the same ones: from 7 come 7, 8, 9.
  launch.engine.seed = options.seed + launches++;
  app.emplace(std::move(launch), embedded ? &*embedded : nullptr);
}

// Only the app is made anew; the embedded server, the data folder and the time carry on.
void Driver::Restart() {
  app.reset();
  Launch();
  Step();
}

void Driver::FillStorage(bool isFull) {
  if (!isFull) return fullStorage.reset();
  if (!fullStorage) fullStorage = std::make_unique<FullDisk>();
}

// The order matters: the app goes before the server it was given, the old server closes with the
// storage free again, and the new one starts on storage that is already full.
void Driver::RestartOnFullStorage() {
  app.reset();
  FillStorage(false);
  if (embedded) {
    embedded.reset();
    FillStorage(true);
    embedded.emplace(options.app.engine, [this] { return ServerNow(); });
  }
  // Does nothing if the branch above has filled it; with an outside server, this is the call that
  // does.
  FillStorage(true);
  Launch();
  Step();
}

void Driver::SkipTime(double seconds) {
  // Both clocks must move: the server reads `now`, while Step overwrites `now` from Clock after
  // its next frame, which would undo the skip.
  now += std::llround(seconds * 1000);
  Clock::SetVirtualWallClock(now);
  // No frames have run, so the app's copy of the server's clock has not moved.
  Manager::ServerTimeManager::Instance()->RequestServerTime();
}

EmbeddedServer& Driver::Server() {
  if (!embedded) throw std::logic_error("the server is not the embedded one");
  return *embedded;
}

void Driver::Run(const std::string& script) {
  std::istringstream lines(script);
  Run(lines, "script");
}

void Driver::Run(std::istream& script, const std::string& name) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      DriverCommand::Execute(*this, line);
      // A command may run code without a frame, so the guard is asked here as well as in Step.
      ThrowIfGuardCaught();
    } catch (const std::exception& error) {
      const std::string_view message = error.what();
      // A message that already describes the screen is not given a second description.
      const bool showsScreen = message.find("\nOn screen:") != message.npos;
      const std::string screen =
          showsScreen ? "" : "\nOn screen:\n" + ScreenQuery::Describe(Scene::Current().Root(), true);
      throw std::runtime_error(fmt::format("{}:{}: {}\n{}{}", name, number, line, message, screen));
    }
  }
}

// Once the app has quit this returns quietly, with fewer frames run than asked; WaitFor is what
// turns a quit into an error.
void Driver::Step(int frames) {
  for (; frames > 0 && !HasQuit(); --frames) {
    // Frames take far less real time than they stand for, so without this an answer would come
    // many virtual seconds late, and differently on each run.
    WaitForWorkInFlight();
    app->GetEngine().Step(1.0 / options.fps);
    now = Clock::UnixMilliseconds();
    ThrowIfGuardCaught();
    if (recorder && (secondsSinceRecordedFrame += 1.0 / options.fps) >= 1.0 / kVideoFramesPerSecond) {
      // Takes off one video frame's time instead of going back to 0, to keep the pace. At 50 fps
      // the third step reaches 0.06 s, a picture is taken, and 0.01 s counts towards the next.
      secondsSinceRecordedFrame -= 1.0 / kVideoFramesPerSecond;
      recorder->AddFrame(CaptureScreen());
    }
  }
}

// A request that the server was told to hold would stop the clock for good, so it is not waited for.
void Driver::WaitForWorkInFlight() {
  const Inbox& inbox = Service<Inbox>();
  const auto deadline = std::chrono::steady_clock::now() + kLongestRealWait;
  // Waits in slices of 2 ms, so that the held count and the deadline are looked at anew each time.
  while (inbox.WorkInFlight() > 0 && !inbox.WaitForWork(embedded ? embedded->Control().HeldCount() : 0, 2ms)) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("a request never came back");
  }
}

void Driver::Wait(double seconds) { Step(RoundToInt(seconds * options.fps)); }

// While the frame loop runs on its own, the wall clock moves with its frames, and the server reads it there.
int64_t Driver::ServerNow() const { return isLive ? Clock::UnixMilliseconds() : now.load(); }

void Driver::Live(double seconds) {
  // Step isn't there to update `now` during Run, so the flag makes ServerNow read the clock
  // itself; afterwards `now` catches up.
  isLive = true;
  app->GetEngine().Run(seconds);
  isLive = false;
  now = Clock::UnixMilliseconds();
  ThrowIfGuardCaught();
}

void Driver::WaitFor(const std::string& what, const std::function<bool()>& condition, double seconds) {
  // The condition is tested before any frame, so one that holds already costs no time. At 60 fps,
  // 2 seconds allow 120 frames and a last test after them; 0 seconds tests just once.
  for (int frames = CeilToInt(seconds * options.fps); !condition(); --frames) {
    if (HasQuit()) throw std::runtime_error(fmt::format("the app quit while waiting for {}", what));
    if (frames <= 0) throw std::runtime_error(fmt::format("waited {:g} s in vain for {}", seconds, what));
    Step();
  }
}

Ref<SceneObject> Driver::See(const std::string& target, double seconds) {
  Ref<SceneObject> found;
  WaitFor(target, [&] { return bool(found = ScreenQuery::Find(target)); }, seconds);
  return found;
}

void Driver::Gone(const std::string& target, double seconds) {
  WaitFor(target + " to go", [&] { return !ScreenQuery::Find(target); }, seconds);
}

// Finds the centre of a target once a press there would get to it and it has come to rest. Each
// test looks the target up again, as the screen may have rebuilt it, and scrolls it into view
// first, so the point is the one after scrolling.
Vec2 Driver::Reach(const std::string& what, const std::function<Ref<SceneObject>()>& find) {
  Vec2 point(-1);
  Vec3 lastScale(0);
  int framesWithinReach = 0;
  std::string obstacle;
  const auto isReady = [&] {
    const Ref<SceneObject> object = find();
    if (!object) return false;
    ScrollTo(object);
    const Vec2 before = std::exchange(point, object->WorldRect().Center());
    const Ref<SceneObject> inTheWay = Obstacle(object, point);
    obstacle = inTheWay ? inTheWay->Path() : "";
    if (inTheWay) return false;
    const Vec3 scale = object->WorldScale();
    // The scale is compared too, because a popup that grows around its middle doesn't move its
    // centre. The exchange stands first so that the last scale is stored whatever the outcome.
    const bool rests = std::exchange(lastScale, scale) == scale && glm::distance(before, point) < kRestingStep;
    // Counts the tests in which it was reachable but moving; at 60 fps the 37th accepts it. Time
    // spent behind an obstacle doesn't count.
    return rests || ++framesWithinReach > kSecondsToComeToRest * options.fps;
  };
  try {
    WaitFor(what, isReady);
  } catch (const std::runtime_error& error) {
    // Holds what the last test found, so a timeout tells whether something lay in the way or the
    // target was missing or moving.
    if (obstacle.empty()) throw;
    throw std::runtime_error(fmt::format("{}: the press would go to {}", error.what(), obstacle));
  }
  return point;
}

void Driver::Tap(const Ref<SceneObject>& object) {
  TapAt(Reach(object->Path(), [&] { return object; }));
}

void Driver::Hold(const std::string& target, double seconds) {
  TapAt(Reach(target, [&] { return ScreenQuery::Find(target); }), seconds);
}

// Down and up each get a frame through Send, so even a tap held for 0 seconds lasts over two
// frames.
void Driver::TapAt(Vec2 point, double heldSeconds) {
  Send(PointerInput{PointerInput::Phase::Down, point});
  Wait(heldSeconds);
  Send(PointerInput{PointerInput::Phase::Up, point});
}

void Driver::Drag(Vec2 from, Vec2 to, double seconds) {
  Send(PointerInput{PointerInput::Phase::Down, from});
  // At least one move, so that a drag of 0 seconds still travels. Half a second at 60 fps makes 30
  // moves, the last of them at `to`.
  const int frames = std::max(RoundToInt(seconds * options.fps), 1);
  for (int frame = 1; frame <= frames; ++frame) {
    Send(PointerInput{PointerInput::Phase::Move, Lerp(from, to, float(frame) / frames)});
  }
  Send(PointerInput{PointerInput::Phase::Up, to});
}

void Driver::Press(Key key) { Send(KeyInput{key}); }

void Driver::Type(const std::string& text) {
  if (!Service<Input>().HasKeyboardFocus()) throw std::runtime_error("no input has the keyboard");
  Send(TextInput{text});
}

void Driver::Send(InputEvent event) {
  // Posting only queues the event for the frame that follows, so each one is handled before the
  // next is sent.
  Service<Input>().Post(std::move(event));
  Step();
}

void Driver::Shot(const std::filesystem::path& file) {
  Files::Write(std::filesystem::absolute(file), CaptureScreen().EncodePng());
}

Picture Driver::PictureAtRest() {
  ComeToRest();
  return CaptureScreen();
}

void Driver::StartRecording(const std::filesystem::path& file) {
  recorder = std::make_unique<VideoRecorder>(file, Screen::PixelSize(), kVideoFramesPerSecond);
}

void Driver::StopRecording() {
  // The member is emptied before Finish runs, so no later step adds a frame to a finished video.
  if (recorder) std::exchange(recorder, nullptr)->Finish();
}

// Steps until two frames in a row show the same objects in the same places, to the last digit.
// Something that keeps moving doesn't fail it: it gives up quietly after 0.6 seconds. A fade
// alone, which moves nothing, counts as rest.
void Driver::ComeToRest() {
  const auto places = [] {
    std::vector<std::pair<SceneObject*, Rect>> boxes;
    for (const auto& [object, visible] : ScreenQuery::Visible()) boxes.emplace_back(object.Get(), object->WorldRect());
    return boxes;
  };
  auto before = places();
  for (int frame = 0; frame < kSecondsToComeToRest * options.fps; ++frame) {
    Step();
    auto after = places();
    if (after == before) return;
    before = std::move(after);
  }
}

void Driver::Audit() {
  ComeToRest();
  const auto faults = ScreenQuery::Audit();
  if (!faults.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(faults, "\n")));
}
