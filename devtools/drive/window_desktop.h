#pragma once

#include "engine/media/picture.h"

struct SDL_Window;

/// Resizes `window` as its desktop does when its edge is dragged: the window hears of it as of any resize.
void ResizeOnDesktop(SDL_Window* window, glm::ivec2 size);
/// What the desktop shows of `window`, read back from it. Throws where it is not on an X desktop.
Picture ShownOnDesktop(SDL_Window* window);
