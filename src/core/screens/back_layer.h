#pragma once

#include "engine/scene/component.h"

/// A sheet, dialog, panel, card or viewer laid over part of its screen, which the back key closes before it closes
/// the screen: of those that show in the top screen, the last in the scene's order, which is the one drawn on top,
/// takes the key, and one press closes that one alone. What a screen's template shows over it later (the hidden
/// parts of its overlay) carries one without asking. Without calls of its own in `onBack`, it presses its close
/// control, else itself where it is a button (a shade that dismisses it), and otherwise hides its object.
class BackLayer : public Component {
 public:
  /// What the back key does instead, as the layer's own close control does.
  Signal<> onBack;
  /// The control that closes the layer, where it is bound in code.
  OptionalRef<SceneObject> closeControl;

  void TakeBack();

  REFLECTED(BackLayer)
};
