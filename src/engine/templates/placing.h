#pragma once

#include "engine/scene/scene_object.h"
#include "engine/templates/markup.h"

/// Where a template puts an object, worked out from `size`, `anchor`, `left` and their kin.
struct Placing {
  /// Reads the placing attributes of `element`, and removes them.
  static Placing TakeFrom(Markup& element);
  void ApplyTo(SceneObject& object) const;

  Vec2 anchorMin{0}, anchorMax{1}, pivot{0.5f}, position{0}, sizeDelta{0};
  Vec3 rotation{0}, scale{1};
  LayoutHints hints;
  bool isActive = true;
};
