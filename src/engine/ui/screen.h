#pragma once

#include "engine/base/math.h"

/// The canvas, and the real pixels that show it.
namespace Screen {

/// The canvas is as wide as this, or on a wide screen as high.
inline constexpr Vec2 kReferenceSize{1080, 1920};

/// The canvas's size in units, fixed at launch.
Vec2 Size();
inline float Width() { return Size().x; }
inline float Height() { return Size().y; }
bool IsMatchedByHeight();

/// The real pixels that the canvas takes now, without the letterbox.
glm::ivec2 PixelSize();
/// Real pixels a canvas unit. It changes with the window.
float PixelScale();

/// The part of the canvas that no cut-out or system bar covers.
Rect SafeArea();
void SetSafeInsets(Insets insets);

// The engine's side.

/// Fixes the canvas's size for a screen of that many pixels.
void Launch(glm::ivec2 pixels);
/// Scales the canvas to fit a window of that many pixels.
void FitInto(glm::ivec2 pixels);
void SetPixelScale(float scale);

}  // namespace Screen
