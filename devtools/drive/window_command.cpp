// `window size W H`, `window tap T`, `window shows [FILE.png]`, `window focus on|off`, `window hide|show`: the real
// window, under `--window`, as its user has it. Its size changes as a desktop's edge is dragged; a tap comes through
// the desktop's events at the window's pixel of the target, found by the letterbox's own rule; what the desktop shows
// is read back and held against the frame; the desktop's keyboard goes to the window or away from it, as a click on
// another window takes it; and the window goes out of sight, as when it is minimised, and comes back.

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>

#include "devtools/drive/desktop.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/window_desktop.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/media/picture.h"
#include "engine/platform/window.h"
#include "engine/ui/capture.h"
#include "engine/ui/screen.h"

namespace {

/// Rounding and the scaling of text stay within this much a channel; a picture shifted by a row does not.
constexpr int kChannelTolerance = 40;
constexpr double kMostPercentDiffering = 2;
/// Real seconds for the desktop to tell the window of its new size.
constexpr double kMillisecondsToResize = 5000;
/// Real time for the desktop to tell the window that it has the keyboard, or is shown, or neither; SDL itself waits
/// a fifth of a second before it believes a loss of the keyboard.
constexpr double kMillisecondsToHear = 600;

SDL_Window* TheWindow() {
  if (!Service<Window>().IsOpen()) throw std::runtime_error("there is no real window: run with --window");
  return SDL_GL_GetCurrentWindow();
}

glm::ivec2 SizeOf(SDL_Window* window) {
  glm::ivec2 size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

/// Where a point of the canvas lies in the window, from its top left: the canvas is as large as fits, and centred.
glm::ivec2 WindowPointOf(Vec2 canvasPoint, glm::ivec2 windowSize) {
  const Vec2 scales = Vec2(windowSize) / Screen::Size();
  const float scale = std::min(scales.x, scales.y);
  const Vec2 corner = (Vec2(windowSize) - Screen::Size() * scale) / 2.f;
  const Vec2 fromBottom = corner + canvasPoint * scale;
  return glm::ivec2(glm::floor(Vec2(fromBottom.x, static_cast<float>(windowSize.y) - fromBottom.y)));
}

void Resize(Driver& driver, const DriverCommand::Arguments& arguments) {
  SDL_Window* window = TheWindow();
  const glm::ivec2 size(static_cast<int>(arguments.Number(0)), static_cast<int>(arguments.Number(1)));
  ResizeOnDesktop(window, size);
  const double until = SteadyMilliseconds() + kMillisecondsToResize;
  while (Service<Window>().PixelSize() != size) {
    if (SteadyMilliseconds() > until)
      throw std::runtime_error(fmt::format("the window did not take {}x{}", size.x, size.y));
    SDL_Delay(10);
    driver.Step();
  }
  driver.Step();
}

void Tap(Driver& driver, const DriverCommand::Arguments& arguments) {
  SDL_Window* window = TheWindow();
  const Ref<SceneObject> target = driver.See(arguments[0]);
  driver.PictureAtRest();
  const glm::ivec2 point = WindowPointOf(target->WorldRect().Center(), SizeOf(window));
  for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion = {.type = type, .windowID = SDL_GetWindowID(window), .x = point.x, .y = point.y};
    } else {
      event.button = {.type = type,
                      .windowID = SDL_GetWindowID(window),
                      .button = SDL_BUTTON_LEFT,
                      .state = static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                      .clicks = 1,
                      .x = point.x,
                      .y = point.y};
    }
    SDL_PushEvent(&event);
    driver.Step();
  }
}

/// Frames for a real while, in which the window hears what its desktop did.
void Hear(Driver& driver) {
  for (const double until = SteadyMilliseconds() + kMillisecondsToHear; SteadyMilliseconds() < until;) {
    SDL_Delay(10);
    driver.Step();
  }
}

/// The window shows the frame where the letterbox puts it, and the letterbox round it: fails where a part is left
/// unpainted or shown out of its place.
void Shows(Driver& driver, const DriverCommand::Arguments& arguments) {
  SDL_Window* window = TheWindow();
  const Picture frame = driver.PictureAtRest();
  driver.Step();
  const Picture shown = ShownOnDesktop(window);
  // Centred, as many real pixels as the frame has.
  const glm::ivec2 corner = (shown.Size() - frame.Size()) / 2;
  const auto near = [](uint8_t a, uint8_t b) { return std::abs(a - b) <= kChannelTolerance; };
  size_t differing = 0, compared = 0;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const glm::ivec2 at = corner + glm::ivec2(x, y);
      if (at.x < 0 || at.y < 0 || at.x >= shown.Width() || at.y >= shown.Height()) continue;
      const Pixel a = frame.At(x, y), b = shown.At(at.x, at.y);
      ++compared;
      if (!near(a.r, b.r) || !near(a.g, b.g) || !near(a.b, b.b)) ++differing;
    }
  }
  const double percent = compared ? 100.0 * static_cast<double>(differing) / static_cast<double>(compared) : 100;
  if (arguments.words.size() > 0) Files::Write(std::filesystem::absolute(arguments.Rest(0)), shown.EncodePng());
  if (percent > kMostPercentDiffering || compared < frame.Pixels().size() * 9 / 10) {
    const auto kept = std::filesystem::temp_directory_path() / "window-shown.png";
    Files::Write(kept, shown.EncodePng());
    throw std::runtime_error(fmt::format("{:.1f}% of the frame shows otherwise in the {}x{} window: it is in {}",
                                         percent, shown.Width(), shown.Height(), kept.string()));
  }
}

const DriverCommand kWindow("window", [](Driver& driver, const DriverCommand::Arguments& arguments) {
  const DriverCommand::Arguments rest{{arguments.words.begin() + 1, arguments.words.end()}};
  if (arguments[0] == "size") return Resize(driver, rest);
  if (arguments[0] == "tap") return Tap(driver, rest);
  if (arguments[0] == "shows") return Shows(driver, rest);
  if (arguments[0] == "focus" && (rest[0] == "on" || rest[0] == "off")) {
    FocusOnDesktop(TheWindow(), rest[0] == "on");
    return Hear(driver);
  }
  if (arguments[0] == "hide" || arguments[0] == "show") {
    ShowOnDesktop(TheWindow(), arguments[0] == "show");
    return Hear(driver);
  }
  throw std::invalid_argument("window takes size W H, tap T, shows [FILE.png], focus on|off, hide or show");
});

}  // namespace
