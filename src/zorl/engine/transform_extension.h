#pragma once

#include <optional>

#include "engine/base/random.h"
#include "engine/scene/scene_object.h"

namespace Zorl::UnityCoreModule {

using Float4 = Vec4;

/// A copy of an object's placement.
struct RectTransformData {
  static RectTransformData FromRectTransform(const Ref<SceneObject>& rectTransform);
  void ApplyTo(const Ref<SceneObject>& rectTransform) const;

  Vec2 anchorMin{0}, anchorMax{0}, anchoredPosition{0}, sizeDelta{0}, pivot{0};
  Vec3 localRotation{0}, localScale{1};
};

/// Shorthands for an object's order, position and scale. Setters give the object back.
namespace TransformExtension {

using Transform = Ref<SceneObject>;
/// One axis of a vector. Without a value, as in `SetPosition(icon, {}, 5)`, that axis stays as it is.
using Part = std::optional<float>;

// These throw unless the two are different children of one parent.
void SwapSibling(const Transform& transform, const Transform& sibling);
void SetBeforeSibling(const Transform& transform, const Transform& sibling);
void SetAfterSibling(const Transform& transform, const Transform& sibling);

/// At the end of the frame.
Transform DestroyChildren(const Transform& transform);
Transform DestroyChildrenImmediately(const Transform& transform);

Transform SetPosition(const Transform& transform, Part x, Part y);
Transform SetLocalPosition(const Transform& transform, Part x, Part y);
Transform SetLocalScale(const Transform& transform, Part x, Part y, Part z = {});
/// Makes the scale in the world this, whatever the parents' scales.
Transform SetLossyScale(const Transform& transform, Part x, Part y, Part z = {});

}  // namespace TransformExtension

/// Shorthands for an object's rectangle.
namespace RectTransformExtension {

using namespace TransformExtension;

// A position and a size exist on an axis whose anchors coincide, and insets on one where they are apart. Where a value
// does not exist, its getter throws and its setter does nothing.
float GetPosX(const Transform& rt);
float GetPosY(const Transform& rt);
float GetWidth(const Transform& rt);
float GetHeight(const Transform& rt);
float GetLeft(const Transform& rt);
float GetRight(const Transform& rt);
float GetBottom(const Transform& rt);
float GetTop(const Transform& rt);
Transform SetPosX(const Transform& rt, float x);
Transform SetPosY(const Transform& rt, float y);
Transform SetWidth(const Transform& rt, float width);
Transform SetHeight(const Transform& rt, float height);
Transform SetLeft(const Transform& rt, float left);
Transform SetRight(const Transform& rt, float right);
Transform SetBottom(const Transform& rt, float bottom);
Transform SetTop(const Transform& rt, float top);

// The size as drawn, whatever the anchors.
float GetLogicalWidth(const Transform& rt);
float GetLogicalHeight(const Transform& rt);
Transform SetLogicalWidth(const Transform& rt, float width);
Transform SetLogicalHeight(const Transform& rt, float height);
Transform AlignToAnchors(const Transform& rt);

// With the flag, the rectangle stays where it is; anchors keep it there to the nearest whole unit.
Transform SetPivot(const Transform& rt, Part x, Part y, bool smart = true);
Transform SetAnchorMin(const Transform& rt, Part x, Part y, bool smart = true);
Transform SetAnchorMax(const Transform& rt, Part x, Part y, bool smart = true);

struct RectStatus {
  float width, height, xMin, xMax, yMin, yMax;
};

// The rectangle in the world as if it were not turned, with or without its scale.
Rect AdjustRect(const Transform& rt);
Rect AdjustRectNonScaled(const Transform& rt);
RectStatus AdjustRectStatus(const Transform& rt);
RectStatus AdjustRectNonScaledStatus(const Transform& rt);

Vec2 RandomInside(const Rect& rect, Random& random = Random::Shared());
Vec2 RandomInside(const Transform& rt, Random& random = Random::Shared());

/// Shared edges count as inside.
bool Contains(const Rect& rect, const Rect& other);
bool Contains(const Transform& rt, Vec2 worldPoint);
bool Contains(const Transform& rt, const Transform& other);
inline bool Inside(const Transform& rt, const Transform& other) { return Contains(other, rt); }
inline bool Inside(Vec2 worldPoint, const Transform& rt) { return Contains(rt, worldPoint); }
/// As they are seen, turned or not. Touching counts.
bool OverLaps(const Transform& rt, const Transform& other);

/// The top of the unbroken line of laid-out parents above an object that takes part in a layout.
Transform GetLayoutRoot(const Transform& rt);
/// Throws unless it exists and has a parent.
Transform Validate(const Transform& rt);

}  // namespace RectTransformExtension
}  // namespace Zorl::UnityCoreModule
