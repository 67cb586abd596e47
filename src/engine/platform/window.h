#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input_event.h"

union SDL_Event;
class Picture;
struct PixelRect;

/// There is no display to open a window on, or it cannot draw. The message is fit for the user.
class DisplayError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

/// The desktop window. Use it as `Service<Window>()`. Until it is opened, and so in every headless run, it has no
/// events and keeps a clipboard of its own.
class Window {
 public:
  Window();
  ~Window();

  /// Joins the desktop ahead of `Open`, which then takes up what this began. Call it before the process starts a
  /// thread: the desktop's input method reads its tables a character at a time, each read taking a lock once a second
  /// thread runs, which made it ten times as slow (10 ms of the launch). Where there is no display it does nothing,
  /// and `Open` tells why.
  static void JoinDesktop();
  /// Shows a resizable window, smaller than `size` if the desktop is. Throws `DisplayError`.
  void Open(const std::string& title, glm::ivec2 size);
  bool IsOpen() const { return isOpen; }

  /// What has happened since the last call.
  std::vector<InputEvent> PollEvents();
  /// Sleeps until an event comes, `Wake` is called, or `deadline` has passed.
  void WaitForEvents(std::chrono::steady_clock::time_point deadline) const;
  /// Ends a `WaitForEvents`. Any thread may call it, at any time.
  static void Wake();
  int RefreshRate() const;

  std::string ClipboardText() const;
  void SetClipboardText(const std::string& text);

  /// Lets text and compositions in. Call it again as the caret moves: the input method's list keeps beside that box.
  void StartTextInput(const Rect& caretOnCanvas);
  void StopTextInput();
  bool IsTakingText() const { return isTakingText; }

  /// Hands a link to the desktop. False if it cannot, as in a run without a window.
  bool OpenInBrowser(const std::string& url);
  /// Holds off the screen saver.
  void SetKeepAwake(bool keepsAwake);

  // The renderer's side.

  /// Makes sure of an OpenGL ES 3 context: an offscreen one if the window is not open. Throws `DisplayError`.
  void RequireGraphics();
  /// The window's inside, in real pixels.
  glm::ivec2 PixelSize() const;
  /// Where the canvas lies in those pixels.
  Rect CanvasArea() const;
  /// Whether the window keeps what `Show` showed, so that a frame need only draw and show what it changed. Without a
  /// window, the offscreen one, as large as the canvas, keeps what was drawn on it.
  bool KeepsPicture() const;
  /// Whether the desktop may have lost what the window showed, as when it was covered or resized: the next frame goes
  /// whole.
  bool HasLostPicture() const { return hasLostPicture; }
  /// Shows what was drawn on the window: `area`, in its pixels from the bottom left, where it keeps its picture, or
  /// else all of it.
  void Show(const PixelRect& area);
  /// Whether `ShowPixels` can put pixels on the window as they are, without drawing them into the back buffer first.
  bool TakesPixels() const;
  /// Puts the opaque `picture` on the window, where it keeps its picture, with its top left corner at `corner`, in
  /// the window's pixels from the top left. The back buffer is left as it was, and only a whole `Show` uses it then.
  void ShowPixels(const Picture& picture, glm::ivec2 corner);

 private:
  struct Native;

  std::optional<InputEvent> Translate(const SDL_Event& event);
  Vec2 ToCanvas(Vec2 windowPoint) const;
  Vec2 FromCanvas(Vec2 canvasPoint) const;

  std::unique_ptr<Native> native;
  std::string ownClipboard;
  bool isOpen = false, isTakingText = false, hasLostPicture = false;
};
