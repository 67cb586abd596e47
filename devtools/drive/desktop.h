#pragma once

#include <sys/types.h>

#include <string>

/// A desktop for windows, for as long as this lives: the one that `DISPLAY` names, unless told to make its own; and
/// otherwise a virtual one (Xvfb) of `width` by `height`.
class Desktop {
 public:
  enum class Choice { Given, Own };

  explicit Desktop(Choice choice = Choice::Given, int width = 1280, int height = 1024);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  /// Whether a virtual desktop can be made here.
  static bool CanMakeOwn();

 private:
  pid_t server = -1;
  std::string givenDisplay;
};

/// Reads what has come down `descriptor` within `milliseconds` onto `heard`. False once the other end is closed.
bool ReadWithin(int descriptor, double milliseconds, std::string& heard);
/// Asks a child process to end, and makes it if it does not within a few seconds.
void EndChild(pid_t pid);
/// Steady time, in milliseconds.
double SteadyMilliseconds();
