/*
 * Reads and writes an object's place among its siblings, its transform and its rectangle through
 * free functions. Four constant tables decide on which axes a position, a size or an inset exists,
 * and the short getters and setters only choose a table, an axis and a sign. Anchor setters share
 * one helper that can hold the rectangle in place. The adjusted rectangles ignore rotation, while
 * the overlap test and the containment test between objects work on the real corners.
 */
#include "zorl/engine/transform_extension.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>
#include <stdexcept>

#include "engine/physics/geometry.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/layout_group.h"

namespace Zorl::UnityCoreModule {

RectTransformData RectTransformData::FromRectTransform(const Ref<SceneObject>& rectTransform) {
  if (!rectTransform) throw std::invalid_argument("rectTransform");
  const SceneObject& rt = *rectTransform;
  // Filled by position, so the order must follow the fields in the header. Two Vec2 values in each
  // other's place would still compile.
  return {rt.AnchorMin(), rt.AnchorMax(),        rt.AnchoredPosition(), rt.SizeDelta(),
          rt.Pivot(),     rt.LocalEulerAngles(), rt.LocalScale()};
}

void RectTransformData::ApplyTo(const Ref<SceneObject>& rectTransform) const {
  // Anchors and pivot go first, because the anchored position and the size delta are measured
  // against them.
  rectTransform->SetAnchors(anchorMin, anchorMax);
  rectTransform->SetPivot(pivot);
  rectTransform->SetAnchoredPosition(anchoredPosition);
  rectTransform->SetSizeDelta(sizeDelta);
  rectTransform->SetLocalEulerAngles(localRotation);
  rectTransform->SetLocalScale(localScale);
}

namespace TransformExtension {
namespace {

Vec2 With(Vec2 vector, Part x, Part y) { return {x.value_or(vector.x), y.value_or(vector.y)}; }

/// The two places among the siblings.
std::pair<int, int> PlacesOf(const Transform& transform, const Transform& sibling) {
  if (!transform) throw std::invalid_argument("transform");
  if (!sibling) throw std::invalid_argument("sibling");
  if (transform == sibling || transform->Parent() != sibling->Parent()) throw std::invalid_argument("not siblings");
  return {transform->SiblingIndex(), sibling->SiblingIndex()};
}

}  // namespace

void SwapSibling(const Transform& transform, const Transform& sibling) {
  const auto [own, other] = PlacesOf(transform, sibling);
  // Both places were read before this first move, which shifts the siblings in between. In A B C
  // D, swapping B and D first gives A C D B, with D now at 2; putting D at 1 then gives A D C B.
  transform->SetSiblingIndex(other);
  sibling->SetSiblingIndex(own);
}

void SetBeforeSibling(const Transform& transform, const Transform& sibling) {
  const auto [own, other] = PlacesOf(transform, sibling);
  // Taking the object out moves the later siblings down by one. In A B C D, A goes before D at 3 -
  // 1 = 2, giving B C A D. D goes before B at 1, giving A D B C, as nothing ahead of B has left.
  transform->SetSiblingIndex(own < other ? other - 1 : other);
}

void SetAfterSibling(const Transform& transform, const Transform& sibling) {
  const auto [own, other] = PlacesOf(transform, sibling);
  // The reverse of the case above: A goes after C at 2, the place C leaves free by moving down,
  // while D goes after A at 0 + 1 = 1.
  transform->SetSiblingIndex(own < other ? other : other + 1);
}

Transform DestroyChildren(const Transform& transform) {
  for (const Transform& child : transform->Children() | std::views::reverse) child->DestroyAtEndOfFrame();
  return transform;
}

Transform DestroyChildrenImmediately(const Transform& transform) {
  transform->DestroyChildren();
  return transform;
}

Transform SetPosition(const Transform& transform, Part x, Part y) {
  if (x || y) transform->SetPosition(With(transform->Position(), x, y));
  return transform;
}

Transform SetLocalPosition(const Transform& transform, Part x, Part y) {
  if (x || y) transform->SetLocalPosition(With(transform->LocalPosition(), x, y));
  return transform;
}

Transform SetLocalScale(const Transform& transform, Part x, Part y, Part z) {
  const Vec3 scale = transform->LocalScale();
  transform->SetLocalScale({With(scale, x, y), z.value_or(scale.z)});
  return transform;
}

Transform SetLossyScale(const Transform& transform, Part x, Part y, Part z) {
  // An object without a parent has nothing to divide by, so its local scale is its world scale.
  const Vec3 above = transform->Parent() ? transform->Parent()->WorldScale() : Vec3(1);
  const auto local = [](Part wanted, float inherited) {
    // A wanted 3 under an inherited 1.5 becomes a local 2. Under an inherited 0 no local scale
    // could give the wanted one, so the axis is left as it is, which also avoids dividing by zero.
    return wanted && inherited != 0 ? *wanted / inherited : Part();
  };
  return SetLocalScale(transform, local(x, above.x), local(y, above.y), local(z, above.z));
}

}  // namespace TransformExtension

namespace RectTransformExtension {
namespace {

/// A pair of values that exists only on an axis that is stretched, or only on one that is not.
struct AxisValue {
  bool needsStretch;
  Vec2 (SceneObject::*get)() const;
  void (SceneObject::*set)(Vec2);

  bool Exists(const Transform& rt, int axis) const {
    // Each axis is judged alone: anchors from (0, 0.5) to (1, 0.5) stretch x but not y, so such an
    // object has a left and a right inset, but also a y position and a height.
    return (rt->AnchorMin()[axis] != rt->AnchorMax()[axis]) == needsStretch;
  }
  float Get(const Transform& rt, int axis) const {
    if (!Exists(rt, axis)) throw std::logic_error("这个矩形变换不满足获取这个值的条件。");
    return (*rt.*get)()[axis];
  }
  Transform Set(const Transform& rt, int axis, float value) const {
    // The setter takes both axes at once, so the pair is read first and the other axis goes back
    // unchanged.
    Vec2 pair = (*rt.*get)();
    pair[axis] = value;
    if (Exists(rt, axis)) (*rt.*set)(pair);
    return rt;
  }
};

constexpr AxisValue kPosition{false, &SceneObject::AnchoredPosition, &SceneObject::SetAnchoredPosition};
// The size delta is what the size adds to the span between the anchors. Where they coincide that
// span is 0, and the delta is the size itself.
constexpr AxisValue kSize{false, &SceneObject::SizeDelta, &SceneObject::SetSizeDelta};
constexpr AxisValue kOffsetMin{true, &SceneObject::OffsetMin, &SceneObject::SetOffsetMin};
constexpr AxisValue kOffsetMax{true, &SceneObject::OffsetMax, &SceneObject::SetOffsetMax};

Transform MoveAnchors(const Transform& rt, Vec2 min, Vec2 max, bool keepsPlace) {
  // How far an anchor point moves within the parent, in whole units with halves going to the even
  // number: 2.5 becomes 2, 3.5 becomes 4. Validate is reached only through here, so a missing
  // parent throws only when the place is to be kept.
  const auto shift = [&](Vec2 change) { return glm::roundEven(change * Validate(rt)->Parent()->Size()); };
  // Offsets run from an anchor point to a corner, so they shrink by as much as the anchor
  // advances. In a parent 200 wide, moving the minimum anchor from 0 to 0.5 shifts it by 100, and
  // an offset of 30 becomes -70. This has to be worked out while the old anchors can still be
  // read.
  if (keepsPlace)
    rt->SetOffsets(rt->OffsetMin() - shift(min - rt->AnchorMin()), rt->OffsetMax() - shift(max - rt->AnchorMax()));
  rt->SetAnchors(min, max);
  return rt;
}

Rect AroundPivot(const Transform& rt, Vec2 size) {
  // A size of 40 with a pivot of 0.25 at position 100 spans 90 to 130.
  const Vec2 corner = rt->Position() - size * rt->Pivot();
  return Rect::FromCorners(corner, corner + size);
}

RectStatus StatusOf(const Rect& rect) { return {rect.width, rect.height, rect.x, rect.Max().x, rect.y, rect.Max().y}; }

Geometry::Figure FigureOf(const Transform& rt) {
  const auto corners = rt->WorldCorners();
  return {{corners.begin(), corners.end()}, true};
}

// Accepts null, which lets the climb in GetLayoutRoot end at an object without a parent.
bool IsLaidOut(const Transform& rt) { return rt && rt->GetComponent<LayoutController>(); }

}  // namespace

float GetPosX(const Transform& rt) { return kPosition.Get(rt, kHorizontal); }
float GetPosY(const Transform& rt) { return kPosition.Get(rt, kVertical); }
float GetWidth(const Transform& rt) { return kSize.Get(rt, kHorizontal); }
float GetHeight(const Transform& rt) { return kSize.Get(rt, kVertical); }
float GetLeft(const Transform& rt) { return kOffsetMin.Get(rt, kHorizontal); }
// The maximum offset grows outward, so a corner 10 inside its anchor has an offset of -10 and an
// inset of 10. SetRight, GetTop and SetTop turn the sign in the same way.
float GetRight(const Transform& rt) { return -kOffsetMax.Get(rt, kHorizontal); }
float GetBottom(const Transform& rt) { return kOffsetMin.Get(rt, kVertical); }
float GetTop(const Transform& rt) { return -kOffsetMax.Get(rt, kVertical); }
Transform SetPosX(const Transform& rt, float x) { return kPosition.Set(rt, kHorizontal, x); }
Transform SetPosY(const Transform& rt, float y) { return kPosition.Set(rt, kVertical, y); }
Transform SetWidth(const Transform& rt, float width) { return kSize.Set(rt, kHorizontal, width); }
Transform SetHeight(const Transform& rt, float height) { return kSize.Set(rt, kVertical, height); }
Transform SetLeft(const Transform& rt, float left) { return kOffsetMin.Set(rt, kHorizontal, left); }
Transform SetRight(const Transform& rt, float right) { return kOffsetMax.Set(rt, kHorizontal, -right); }
Transform SetBottom(const Transform& rt, float bottom) { return kOffsetMin.Set(rt, kVertical, bottom); }
Transform SetTop(const Transform& rt, float top) { return kOffsetMax.Set(rt, kVertical, -top); }

float GetLogicalWidth(const Transform& rt) { return rt->Size().x; }
float GetLogicalHeight(const Transform& rt) { return rt->Size().y; }

Transform SetLogicalWidth(const Transform& rt, float width) {
  // The object's own method, not the SetWidth above, which would do nothing on a stretched axis.
  rt->SetWidth(width);
  return rt;
}

Transform SetLogicalHeight(const Transform& rt, float height) {
  rt->SetHeight(height);
  return rt;
}

Transform AlignToAnchors(const Transform& rt) {
  // With no offsets the corners lie on the anchor points, so an axis whose anchors coincide ends
  // up with no size.
  rt->SetOffsets(Vec2(0), Vec2(0));
  return rt;
}

Transform SetPivot(const Transform& rt, Part x, Part y, bool smart) {
  // Taken before the pivot changes, as the correction below needs the old place. Moving the pivot
  // of an unturned, unscaled object 100 wide from 0 to 0.5 puts this corner 50 further left, so
  // the position moves 50 to the right. Using a real corner makes this hold for turned objects
  // too.
  const Vec2 corner = rt->WorldCorners().front();
  rt->SetPivot(With(rt->Pivot(), x, y));
  if (smart) rt->SetPosition(rt->Position() + corner - rt->WorldCorners().front());
  return rt;
}

Transform SetAnchorMin(const Transform& rt, Part x, Part y, bool smart) {
  return MoveAnchors(rt, With(rt->AnchorMin(), x, y), rt->AnchorMax(), smart);
}

Transform SetAnchorMax(const Transform& rt, Part x, Part y, bool smart) {
  return MoveAnchors(rt, rt->AnchorMin(), With(rt->AnchorMax(), x, y), smart);
}

Rect AdjustRect(const Transform& rt) { return AroundPivot(rt, rt->Size() * Vec2(rt->WorldScale())); }
Rect AdjustRectNonScaled(const Transform& rt) { return AroundPivot(rt, rt->Size()); }
RectStatus AdjustRectStatus(const Transform& rt) { return StatusOf(AdjustRect(rt)); }
RectStatus AdjustRectNonScaledStatus(const Transform& rt) { return StatusOf(AdjustRectNonScaled(rt)); }

Vec2 RandomInside(const Rect& rect, Random& random) {
  return {random.Range(rect.x, rect.Max().x), random.Range(rect.y, rect.Max().y)};
}

Vec2 RandomInside(const Transform& rt, Random& random) { return RandomInside(AdjustRect(rt), random); }

bool Contains(const Rect& rect, const Rect& other) {
  return rect.x <= other.x && rect.y <= other.y && rect.Max().x >= other.Max().x && rect.Max().y >= other.Max().y;
}

bool Contains(const Transform& rt, Vec2 worldPoint) { return rt->ContainsWorldPoint(worldPoint); }

bool Contains(const Transform& rt, const Transform& other) {
  // Testing the corners is enough because a rectangle is convex, turned or not: with its corners
  // inside, the rest of the other one is inside too.
  return rt == other || std::ranges::all_of(other->WorldCorners(), [&](Vec2 corner) { return Contains(rt, corner); });
}

// The distance is 0 both for figures that intersect and for those that only touch.
bool OverLaps(const Transform& rt, const Transform& other) { return FigureOf(rt).DistanceTo(FigureOf(other)) == 0; }

Transform GetLayoutRoot(const Transform& rt) {
  if (!rt) throw std::invalid_argument("rectTransform");
  if (!rt->GetComponent<LayoutElement>() && !rt->GetComponent<LayoutGroup>() && !rt->FindInterface<LayoutContent>())
    throw std::logic_error(fmt::format("{} 上没有 LayoutElement 组件。", rt->Name()));
  Transform root = rt->Parent();
  if (!root) throw std::logic_error(fmt::format("{} 没有父变换，或者其父变换不是 SceneObject .", rt->Name()));
  if (!IsLaidOut(root)) throw std::logic_error(fmt::format("{} 的父变换上没有 LayoutController 组件。", rt->Name()));
  while (IsLaidOut(root->Parent())) root = root->Parent();
  // The climb stops at the first gap. With controllers on A, C and D but not on B, an item in A >
  // B > C > D gets C, even though A lays out children as well.
  return root;
}

Transform Validate(const Transform& rt) {
  if (!rt) throw std::invalid_argument("这个矩形变换的引用为空！");
  if (!rt->Parent()) throw std::logic_error("这个矩形变换没有父变换！");
  // Handing the object back lets a caller go straight on, as MoveAnchors does to reach the parent.
  return rt;
}

}  // namespace RectTransformExtension
}  // namespace Zorl::UnityCoreModule
