#pragma once

#include <string_view>

/// Tells a program that times this one when it reaches a point of its start-up, such as its first picture on the
/// screen. It writes each name as a line to the file descriptor that `VELORIN_MILESTONES` gives, and is silent
/// without one, as in every ordinary run. With one, SIGUSR1 makes it tell "wakes N", the times that all of its threads,
/// living and ended, have waited and been woken.
namespace Milestones {

/// Tells `name` once the next frame is on the screen.
void TellAtNextPicture(std::string_view name);
/// Tells `name` once a frame is on the screen that shows all that it has to, every picture in sight drawn.
void TellAtCompletePicture(std::string_view name);
/// The display calls this after it has shown a frame.
void PictureShown(bool isComplete);
/// The app's loop calls this after each frame, with the milliseconds that its work took; it is told as a line
/// "frame MILLISECONDS", so that a watcher sees the longest frame between two moments.
void FrameTaken(double milliseconds);

}  // namespace Milestones
