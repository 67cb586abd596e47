#pragma once

#include "engine/scene/component.h"

/// Lifts its object's tree out of the sibling order, and out of the masks above it. Trees are drawn by rising sorting
/// order; everything outside a canvas has order 0. A disabled canvas hides its tree.
class Canvas : public Component {
 public:
  bool OverridesSorting() const { return overrideSorting; }
  void SetOverrideSorting(bool overrides);
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order);

  /// When off, the pointer passes through the whole tree.
  bool receivesPointer = true;
  /// Drawn by the device over the app, as a phone's status marks are: left out of the pictures the app takes of itself.
  bool isDevice = false;

 private:
  bool overrideSorting = true;
  int sortingOrder = 0;

  REFLECTED(Canvas)
};

/// Fades its object's tree as one, and can shut the pointer out of it.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float newAlpha);

  /// False if a group on the object or above it has switched its controls off.
  static bool AllowsInteraction(const SceneObject& object);

  /// When off, controls are still hit but do not answer.
  bool interactable = true;
  /// When off, the pointer passes through.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

 private:
  float alpha = 1;

  REFLECTED(CanvasGroup)
};
