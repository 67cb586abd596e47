/*
 * Holds a number within a range and shows it by moving the anchors of two objects along one axis.
 * A pointer position becomes a share of the track, then a value, which SetValueWithoutNotify
 * limits, rounds and shows. SetValue wraps that step and adds the signal.
 */
#include "engine/ui/slider.h"

#include <algorithm>

REFLECT(Slider, Selectable, value, minValue, maxValue, wholeNumbers, direction, fill, handle, onValueChanged, GetValue,
        SetValue, SetRange)

namespace {

void SetAnchorsAlong(SceneObject& object, int axis, float from, float to) {
  Vec2 min = object.AnchorMin(), max = object.AnchorMax();
  min[axis] = from;
  max[axis] = to;
  object.SetAnchors(min, max);
}

}  // namespace

void Slider::SetValue(float newValue) {
  const float old = value;
  SetValueWithoutNotify(newValue);
  // Compares what was stored, not what was asked for: at 1 in a range of 0 to 1, asking for 5
  // stays silent.
  if (value != old) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
  // A progress of nothing out of nothing shows as none.
  value = std::isnan(newValue) ? minValue : std::max(minValue, std::min(newValue, maxValue));
  if (wholeNumbers) value = std::nearbyint(value);
  ShowValue();
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  SetValue(value);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers = whole;
  SetValue(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  const bool isOnHandle = handle && handle->ContainsWorldPoint(event.position);
  grip = isOnHandle ? event.position - handle->Position() : Vec2(0);
  if (!isOnHandle) FollowPointer(event);
}

void Slider::OnFieldChanged() {
  Selectable::OnFieldChanged();
  // `value` is already overwritten here, so there is no old one to compare and no signal.
  SetValueWithoutNotify(value);
}

void Slider::FollowPointer(const PointerEvent& event) {
  if (!Responds()) return;
  const Ref<SceneObject> track = handle ? handle->Parent() : fill ? fill->Parent() : Host();
  const int axis = SlideAxis();
  const Rect rect = track->LocalRect();
  const float share = InverseLerp(rect.Min()[axis], rect.Max()[axis], track->ToLocal(event.position - grip)[axis]);
  SetNormalizedValue(IsReversed() ? 1 - share : share);
}

void Slider::ShowValue() {
  const float place = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
  // At 0.3 from right to left, `place` is 0.7: the fill spans 0.7 to 1 and the handle sits at 0.7.
  if (fill) SetAnchorsAlong(*fill, SlideAxis(), IsReversed() ? place : 0, IsReversed() ? 1 : place);
  if (handle) SetAnchorsAlong(*handle, SlideAxis(), place, place);
}
