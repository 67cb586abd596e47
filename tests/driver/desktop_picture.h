#pragma once

#include "engine/media/picture.h"

/// What the desktop shows of `area`, from the top left, of its one window of `windowSize`, read over a connection of
/// its own. Throws if there is no such window.
Picture ShownOnDesktop(glm::ivec2 windowSize, const PixelRect& area);
