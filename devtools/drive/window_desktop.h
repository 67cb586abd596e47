#pragma once

#include "engine/media/picture.h"

struct SDL_Window;

/// Resizes `window` as its desktop does when its edge is dragged: the window hears of it as of any resize.
void ResizeOnDesktop(SDL_Window* window, glm::ivec2 size);
/// What the desktop shows of `window`, read back from it. Throws where it is not on an X desktop.
Picture ShownOnDesktop(SDL_Window* window);
/// Gives the desktop's keyboard to `window`, or to the desktop behind it, as a click on another window does: the
/// window stays in sight.
void FocusOnDesktop(SDL_Window* window, bool hasFocus);
/// Puts `window` out of sight on its desktop, as minimising it does, or back.
void ShowOnDesktop(SDL_Window* window, bool isShown);
