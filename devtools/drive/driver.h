#pragma once

#include <atomic>
#include <iosfwd>

#include "app/app.h"
#include "engine/input/input_event.h"
#include "engine/media/picture.h"
#include "engine/scene/scene_object.h"
#include "tests/support/temporary_folder.h"

class VideoRecorder;

struct DriverOptions {
  /// Without a data folder, a fresh one is used.
  AppOptions app;
  int fps = 60;
  uint64_t seed = 1;
  std::string date = "2026-03-02T09:00";
};

/// Plays the app and its server without a window, on a virtual clock, through the real input path (docs/driver.md).
/// Whatever fails throws, and so does any exception that the engine's guard has caught.
class FullDisk;

class Driver {
 public:
  static constexpr double kPatience = 10;

  explicit Driver(DriverOptions options = {});
  ~Driver();

  /// Runs a command a line. A failure's message holds the line, and what is on screen.
  void Run(const std::string& script);
  void Run(std::istream& script, const std::string& name);

  void Step(int frames = 1);
  void Wait(double seconds);
  /// Runs the engine's own frame loop for so many real seconds, as the app runs in its window: it rests while nothing
  /// moves, and the frames are as long as they take.
  void Live(double seconds);
  /// Runs frames until `condition` holds; fails, naming `what`, if that takes longer than `seconds`.
  void WaitFor(const std::string& what, const std::function<bool()>& condition, double seconds = kPatience);
  Ref<SceneObject> See(const std::string& target, double seconds = kPatience);
  void Gone(const std::string& target, double seconds = kPatience);

  /// These wait until the target is in view, at rest and not covered. They end in the frame that handles the release.
  void Tap(const std::string& target) { Hold(target, 0); }
  void Tap(const Ref<SceneObject>& object);
  void Hold(const std::string& target, double seconds);
  /// At once, on whatever is there.
  void TapAt(Vec2 point, double heldSeconds = 0);
  void Drag(Vec2 from, Vec2 to, double seconds);
  void Press(Key key);
  void Type(const std::string& text);
  void Send(InputEvent event);

  void Shot(const std::filesystem::path& file);
  /// What the screen shows once what moves has come to rest.
  Picture PictureAtRest();
  void StartRecording(const std::filesystem::path& file);
  void StopRecording();
  /// Judges the screen at rest: it first lets a slide or a zoom end, which carries controls, or the screen below, out
  /// of view.
  void Audit();

  /// Launches again on the same data; the server stays up.
  void Restart();
  /// As a full disk, which holds the app's data and its server's, until it is emptied: see `FullDisk`.
  void FillStorage(bool isFull);
  /// The app and its server stop, the storage fills up, and both start again on it, as the phone's app would.
  void RestartOnFullStorage();
  /// Moves the app's and the server's wall clocks on, without running the frames between.
  void SkipTime(double seconds);
  bool HasQuit() const { return Engine::IsQuitting(); }

  /// Throws when the app was pointed at another server.
  EmbeddedServer& Server();
  bool HasEmbeddedServer() const { return embedded.has_value(); }
  const DriverOptions& Options() const { return options; }

 private:
  void Launch();
  void WaitForWorkInFlight();
  int64_t ServerNow() const;
  Vec2 Reach(const std::string& what, const std::function<Ref<SceneObject>()>& find);
  void ComeToRest();

  DriverOptions options;
  TemporaryFolder freshData;
  /// The wall clock, for the server's threads and for the next launch.
  std::atomic<int64_t> now;
  /// The frame loop runs as the app's own does, in real time.
  std::atomic<bool> isLive = false;
  int launches = 0;
  std::optional<EmbeddedServer> embedded;
  std::optional<App> app;
  std::unique_ptr<FullDisk> fullStorage;
  std::unique_ptr<VideoRecorder> recorder;
  double secondsSinceRecordedFrame = 0;
};

/// Adds a command to the driver's language. Write it at the top level of a file in this folder.
class DriverCommand {
 public:
  /// The words after the command. Double quotes keep words together, and are kept.
  struct Arguments {
    /// Throws when there is no such word.
    const std::string& operator[](size_t index) const;
    double Number(size_t index) const;
    double NumberOr(size_t index, double fallback) const { return index < words.size() ? Number(index) : fallback; }
    /// The words from `index` on, without enclosing quotes.
    std::string Rest(size_t index) const;

    std::vector<std::string> words;
  };
  using Handler = void (*)(Driver&, const Arguments&);

  DriverCommand(std::string name, Handler handler);
  static void Execute(Driver& driver, const std::string& line);
};
