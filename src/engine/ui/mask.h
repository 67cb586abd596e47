#pragma once

#include "engine/scene/component.h"

/// Clips its object's descendants, and the pointer, to the upright box around its rectangle.
class RectMask : public Component {
 public:
  /// Moves the edges inwards; negative leaves room for shadows.
  Insets padding;
  /// Top left, top right, bottom right, bottom left; or one number for all.
  Vec4 clipRadius{0};

  REFLECTED(RectMask)
};

/// Clips its object's descendants to what the object's graphic draws, and the pointer to its rectangle.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;

  REFLECTED(Mask)
};
