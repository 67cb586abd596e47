/*
 * Adjusts what an object asks for and resizes objects to their content or to a ratio.
 * `LayoutElement` only changes the answer of Layout::Measure, while the two fitters also act when
 * the queue arranges them, through ResizeHost, which yields to a group that sizes its children.
 * Setters do nothing when the value stays the same.
 */
#include "engine/ui/layout_fitters.h"

#include <algorithm>

REFLECT(LayoutElement, Component, minWidth, minHeight, preferredWidth, preferredHeight, maxWidth, maxHeight,
        flexibleWidth, flexibleHeight)
REFLECT(ContentSizeFitter, LayoutController, fit)
REFLECT(AspectRatioFitter, LayoutController, aspect, aspectMode)

namespace {

// Resizing a stretched object is not exact, and must not chase the last digit for ever.
constexpr float kCloseEnough = 0.01f;

}  // namespace

// Negative settings leave the measured value alone. A maximum of 120 cuts a preferred 200 to 120,
// and a measured minimum of 150 with it; a minimum set here is not cut.
LayoutSize LayoutElement::Adjust(LayoutSize size, int axis) const {
  const float min = Vec2(minWidth, minHeight)[axis], max = Vec2(maxWidth, maxHeight)[axis];
  const float preferred = Vec2(preferredWidth, preferredHeight)[axis];
  const float flexible = Vec2(flexibleWidth, flexibleHeight)[axis];
  if (preferred >= 0) size.preferred = preferred;
  if (max >= 0) {
    size.preferred = std::min(size.preferred, max);
    size.max = max;
  }
  size.min = min >= 0 ? min : std::min(size.min, size.preferred);
  if (flexible >= 0) size.flexible = flexible;
  return size;
}

void LayoutElement::Set(float& width, float& height, Vec2 size) {
  if (Vec2(std::exchange(width, size.x), std::exchange(height, size.y)) != size) OnFieldChanged();
}

void ContentSizeFitter::SetFit(FitAxes axes) {
  if (std::exchange(fit, axes) != axes) MarkDirty();
}

void ContentSizeFitter::Arrange(int axis) {
  // Skips the one axis that `fit` leaves out.
  if (fit == (axis == kHorizontal ? FitAxes::Height : FitAxes::Width)) return;
  ResizeHost(axis, Layout::Measure(*Host(), axis).preferred);
}

void AspectRatioFitter::SetAspect(float widthOverHeight) {
  if (std::exchange(aspect, widthOverHeight) != widthOverHeight) MarkDirty();
}

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
  if (std::exchange(aspectMode, mode) != mode) MarkDirty();
}

// Answers only for the axis that follows the other: a width of 320 at a ratio of 1.6 gives a
// height of 200. The new size is rigid, without the flexibility measured before.
LayoutSize AspectRatioFitter::Adjust(LayoutSize size, int axis) const {
  const auto follower = axis == kVertical ? AspectMode::WidthControlsHeight : AspectMode::HeightControlsWidth;
  if (aspectMode != follower || aspect <= 0) return size;
  const float length = axis == kVertical ? Host()->Size().x / aspect : Host()->Size().y * aspect;
  return {length, length};
}

void AspectRatioFitter::Arrange(int axis) {
  SceneObject& host = *Host();
  if (aspect <= 0 || !host.RawParent()) return;
  // On an axis that does not follow, this is the present length, so nothing is resized.
  float length = Adjust({.preferred = host.Size()[axis]}, axis).preferred;
  if (aspectMode == AspectMode::FitInParent || aspectMode == AspectMode::EnvelopeParent) {
    // Stretched, it hears of every change to the parent's size.
    host.SetAnchors(Vec2(0), Vec2(1));
    const Vec2 room = host.RawParent()->Size();
    // In room of 400 by 300 with a ratio of 2, fitting gives 400 by 200 and enveloping 600 by 300.
    const bool fitsWidth = (room.x < room.y * aspect) == (aspectMode == AspectMode::FitInParent);
    length = (fitsWidth ? Vec2(room.x, room.x / aspect) : Vec2(room.y * aspect, room.y))[axis];
  }
  if (std::abs(length - host.Size()[axis]) > kCloseEnough) ResizeHost(axis, length);
}

void AspectRatioFitter::OnRectChanged() {
  LayoutController::OnRectChanged();
  // Here a new height means a new width, which parents must hear of from the horizontal axis on.
  // Otherwise arranging this object again is enough.
  aspectMode == AspectMode::HeightControlsWidth ? MarkDirty() : Schedule(kHorizontal);
}
