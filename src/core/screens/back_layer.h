#pragma once

#include "engine/scene/component.h"

/// A sheet, dialog, panel or card laid over part of its screen, which the back key closes before it closes the
/// screen: of those that show in the top screen, the last in the scene's order, which is the one drawn on top, takes
/// the key. Without calls of its own in `onBack` it hides its object.
class BackLayer : public Component {
 public:
  /// What the back key does instead of hiding the layer, as its own close control does.
  Signal<> onBack;

  void TakeBack();
  /// The layer that the back key closes within `screen`, if any shows there.
  static Ref<BackLayer> TopWithin(SceneObject& screen);

  REFLECTED(BackLayer)
};
