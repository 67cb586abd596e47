#pragma once

#include "engine/scene/component.h"

/// What pagers and wheels share: a strip of items that moves inside a frame. The strip is a child of the frame.
namespace Strip {

/// How far the middle of `item` is from the middle of the frame.
Vec2 OffsetFromCenter(const SceneObject& item);
/// The strip's local position when `item` is in the middle along `axis`.
Vec2 CenteringPosition(const SceneObject& item, int axis);
/// The shown item nearest the middle along `axis`, the earliest of equals; empty if there is none.
Ref<SceneObject> NearestToCenter(const SceneObject& strip, int axis);

/// Moves the first item to the end, or the last to the front, and shifts the strip so that the others stay put.
void Rotate(SceneObject& strip, bool movesFirst);

/// A host for routines that must go on while their widget is hidden. They still end when it is destroyed.
RoutineHost& LastingHost();

}  // namespace Strip
