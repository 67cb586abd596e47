#include "engine/platform/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <thread>

#include "engine/media/picture.h"
#include "engine/platform/desktop_pixels.h"
#include "engine/ui/screen.h"

namespace {

constexpr int kUsualRefreshRate = 60;
constexpr int kSmallestSide = 200;
// Leaves room on the desktop for the title bar.
constexpr float kLargestShareOfDesktop = 0.94f;

std::optional<Key> ShortcutOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_a: return Key::SelectAll;
    case SDLK_c: return Key::Copy;
    case SDLK_x: return Key::Cut;
    case SDLK_v: return Key::Paste;
    case SDLK_q: return Key::ControlQ;
    case SDLK_w: return Key::ControlW;
    case SDLK_e: return Key::ControlE;
    default: return std::nullopt;
  }
}

std::optional<Key> KeyOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    default: return key.mod & (KMOD_CTRL | KMOD_GUI) ? ShortcutOf(key.sym) : std::nullopt;
  }
}

std::string TakeText(char* text) {
  const std::unique_ptr<char, decltype(&SDL_free)> owned(text, SDL_free);
  return text ? text : "";
}

glm::ivec2 FittedToDesktop(glm::ivec2 size) {
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || (size.x <= desktop.w && size.y <= desktop.h)) return size;
  const Vec2 scales = Vec2(desktop.w, desktop.h) / Vec2(size) * kLargestShareOfDesktop;
  return glm::round(Vec2(size) * std::min(scales.x, scales.y));
}

/// What of `area` lies within a `size` whose corner is at 0, 0.
PixelRect Within(const PixelRect& area, glm::ivec2 size) {
  const int left = std::clamp(area.x, 0, size.x), bottom = std::clamp(area.y, 0, size.y);
  return {left, bottom, std::clamp(area.x + area.width, left, size.x) - left,
          std::clamp(area.y + area.height, bottom, size.y) - bottom};
}

}  // namespace

/// SDL's video system, with one window and its context.
struct Window::Native {
  /// A null `driver` leaves the choice to SDL.
  explicit Native(const char* driver) {
    if (!StartVideo(driver)) throw DisplayError(fmt::format("No display: {}", SDL_GetError()));
  }

  /// SDL's video system, on `driver`. Each call counts, and `SDL_Quit` ends them all.
  static bool StartVideo(const char* driver) {
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Without a window nobody reads the events, so signals must keep their usual effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, driver ? "1" : "0");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, driver ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }

  ~Native() {
    pixels.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void CreateWindow(const std::string& title, glm::ivec2 size, Uint32 flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
      SDL_GL_SetAttribute(channel, 8);
    }
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              flags | SDL_WINDOW_OPENGL);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context) throw DisplayError(fmt::format("This display cannot draw with OpenGL ES 3: {}", SDL_GetError()));
  }

  /// Finds how to show a part of what was drawn, on an X desktop whose GLX has a copy of part of the back buffer: the
  /// back buffer then stays as drawn, and a frame that changed a few pixels shows only those.
  void FindPartShowing() {
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return;
    const auto find = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    const auto currentDisplay = reinterpret_cast<void* (*)()>(find("glXGetCurrentDisplay"));
    const auto currentDrawable = reinterpret_cast<unsigned long (*)()>(find("glXGetCurrentDrawable"));
    const auto extensions = reinterpret_cast<const char* (*)(void*, int)>(find("glXQueryExtensionsString"));
    // An EGL context has no GLX display.
    void* const display = currentDisplay && currentDrawable && extensions ? currentDisplay() : nullptr;
    if (!display) return;
    const char* names = extensions(display, 0);
    if (!names || fmt::format(" {} ", names).find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return;
    glxDisplay = display;
    glxDrawable = currentDrawable();
    copySubBuffer = reinterpret_cast<CopySubBuffer>(find("glXCopySubBufferMESA"));
    pixels = DesktopPixels::For(display, glxDrawable);
  }

  /// More than 1 on a dense display.
  float PixelsPerPoint() const {
    int pixels = 1, points = 1;
    SDL_GL_GetDrawableSize(window, &pixels, nullptr);
    SDL_GetWindowSize(window, &points, nullptr);
    return static_cast<float>(pixels) / std::max(points, 1);
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Vec2 pointer{0};
  /// Copies an area of the back buffer, from its bottom left corner, to the window; null where it cannot.
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
  CopySubBuffer copySubBuffer = nullptr;
  void* glxDisplay = nullptr;
  unsigned long glxDrawable = 0;
  /// Null where the window's pixels must be drawn.
  std::unique_ptr<DesktopPixels> pixels;
};

Window::Window() = default;
Window::~Window() = default;

void Window::JoinDesktop() {
  static const bool isJoined = Native::StartVideo(nullptr);
  (void)isJoined;
}

void Window::Open(const std::string& title, glm::ivec2 size) {
  auto opened = std::make_unique<Native>(nullptr);
  // With no display, SDL falls back on these without a word.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    throw DisplayError("No display: a desktop is needed to open the window.");
  }
  opened->CreateWindow(title, FittedToDesktop(size), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_SetWindowMinimumSize(opened->window, kSmallestSide, kSmallestSide);
  SDL_GL_SetSwapInterval(1);
  opened->FindPartShowing();
  SDL_StopTextInput();
  native = std::move(opened);
  isOpen = true;
  Screen::FitInto(PixelSize());
}

void Window::RequireGraphics() {
  if (native) return;
  auto offscreen = std::make_unique<Native>("offscreen");
  // As large as the canvas, so that what the window would show can be drawn and read without one.
  offscreen->CreateWindow("", glm::max(Screen::PixelSize(), 1), SDL_WINDOW_HIDDEN);
  native = std::move(offscreen);
}

std::vector<InputEvent> Window::PollEvents() {
  std::vector<InputEvent> events;
  for (SDL_Event event; isOpen && SDL_PollEvent(&event);) {
    if (std::optional<InputEvent> input = Translate(event)) events.push_back(std::move(*input));
  }
  return events;
}

void Window::WaitForEvents(std::chrono::steady_clock::time_point deadline) const {
  if (!isOpen) return std::this_thread::sleep_until(deadline);
  using Milliseconds = std::chrono::duration<double, std::milli>;
  const double milliseconds = Milliseconds(deadline - std::chrono::steady_clock::now()).count();
  // What is waited for stays in the queue, for `PollEvents`.
  if (milliseconds >= 1) SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
}

void Window::Wake() {
  // SDL takes it from any thread, and ignores it once it has shut down.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

std::optional<InputEvent> Window::Translate(const SDL_Event& event) {
  using Phase = PointerInput::Phase;
  switch (event.type) {
    case SDL_QUIT: return QuitInput{};
    case SDL_MOUSEMOTION:
      native->pointer = ToCanvas({event.motion.x, event.motion.y});
      return PointerInput{Phase::Move, native->pointer};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      native->pointer = ToCanvas({event.button.x, event.button.y});
      return PointerInput{event.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up, native->pointer};
    case SDL_MOUSEWHEEL: return WheelInput{native->pointer, {event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_KEYDOWN:
      if (const std::optional<Key> key = KeyOf(event.key.keysym)) {
        return KeyInput{*key, (event.key.keysym.mod & KMOD_SHIFT) != 0, event.key.repeat != 0};
      }
      break;
    case SDL_TEXTINPUT: return TextInput{event.text.text};
    case SDL_TEXTEDITING: return CompositionInput{event.edit.text, event.edit.start};
    case SDL_TEXTEDITING_EXT: return CompositionInput{TakeText(event.editExt.text), event.editExt.start};
    case SDL_WINDOWEVENT:
      // Put away is out of sight: a window whose keyboard went to another window still shows the child the game.
      if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
        return FocusInput{true};
      if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        return FocusInput{false};
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && native->copySubBuffer) {
        // The software rasteriser sizes its back buffer anew only after a swap, and the copy of a part never
        // swaps: a back buffer of the old size would be shown shifted by what the height changed, and one shorter
        // than the window would be refused with an error that ends the program. What this swap shows is the last
        // picture, which the next frame, drawn whole, replaces.
        SDL_GL_SwapWindow(native->window);
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        Screen::FitInto(PixelSize());
        hasLostPicture = true;
      }
      break;
  }
  return std::nullopt;
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  if (isOpen) SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(native->window), &mode);
  return mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate;
}

std::string Window::ClipboardText() const { return isOpen ? TakeText(SDL_GetClipboardText()) : ownClipboard; }

void Window::SetClipboardText(const std::string& text) {
  ownClipboard = text;
  if (isOpen) SDL_SetClipboardText(text.c_str());
}

void Window::StartTextInput(const Rect& caretOnCanvas) {
  const bool wasTakingText = std::exchange(isTakingText, true);
  if (!isOpen) return;
  const glm::ivec2 from = FromCanvas({caretOnCanvas.x, caretOnCanvas.Max().y});
  const glm::ivec2 to = FromCanvas({caretOnCanvas.Max().x, caretOnCanvas.y});
  const SDL_Rect box{from.x, from.y, to.x - from.x, to.y - from.y};
  SDL_SetTextInputRect(&box);
  if (!wasTakingText) SDL_StartTextInput();
}

void Window::StopTextInput() {
  if (std::exchange(isTakingText, false) && isOpen) SDL_StopTextInput();
}

bool Window::OpenInBrowser(const std::string& url) { return isOpen && SDL_OpenURL(url.c_str()) == 0; }

void Window::SetKeepAwake(bool keepsAwake) {
  if (isOpen) keepsAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

glm::ivec2 Window::PixelSize() const {
  glm::ivec2 size = Screen::PixelSize();
  if (isOpen) SDL_GL_GetDrawableSize(native->window, &size.x, &size.y);
  return size;
}

Rect Window::CanvasArea() const {
  const glm::ivec2 corner = (PixelSize() - Screen::PixelSize()) / 2;
  return Rect::FromCorners(corner, corner + Screen::PixelSize());
}

bool Window::KeepsPicture() const { return !isOpen || native->copySubBuffer; }

void Window::Show(const PixelRect& area) {
  if (!isOpen) return;
  hasLostPicture = false;
  if (!native->copySubBuffer) return SDL_GL_SwapWindow(native->window);
  // The desktop refuses a part that reaches past the back buffer, and ends the program, or else reads past it.
  const PixelRect shown = Within(area, PixelSize());
  if (shown.IsEmpty()) return;
  native->copySubBuffer(native->glxDisplay, native->glxDrawable, shown.x, shown.y, shown.width, shown.height);
}

bool Window::TakesPixels() const { return isOpen && native->copySubBuffer && native->pixels; }

void Window::ShowPixels(const Picture& picture, glm::ivec2 corner) {
  if (TakesPixels()) native->pixels->Show(picture, corner);
}

Vec2 Window::ToCanvas(Vec2 windowPoint) const {
  const Vec2 pixel = (windowPoint + 0.5f) * native->PixelsPerPoint();
  return (Vec2(pixel.x, PixelSize().y - pixel.y) - CanvasArea().Min()) / Screen::PixelScale();
}

Vec2 Window::FromCanvas(Vec2 canvasPoint) const {
  const Vec2 pixel = CanvasArea().Min() + canvasPoint * Screen::PixelScale();
  return Vec2(pixel.x, PixelSize().y - pixel.y) / native->PixelsPerPoint();
}
