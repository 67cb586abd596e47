#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

/// A component with this interface can turn the pointer away from its object and from everything below it.
class RaycastFilter {
 public:
  virtual bool AcceptsPoint(Vec2 world) const = 0;

 protected:
  ~RaycastFilter() = default;
};

/// The object of the topmost graphic that takes the pointer at a point of the canvas; empty if there is none.
/// It follows the drawing order and honours masks, canvas groups, canvases and filters. Transparency does not count.
Ref<SceneObject> Raycast(Vec2 point);
/// Every such object, the topmost first.
std::vector<Ref<SceneObject>> RaycastAll(Vec2 point);
/// Whether a graphic that takes the pointer is drawn after all of `object`'s own and covers them, as the backdrop of a
/// dialog covers the screen below it. False for an object that shows nothing.
bool IsUnderCover(const SceneObject& object);
