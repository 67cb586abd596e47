#pragma once

#include "engine/ui/selectable.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A number chosen by dragging along a track. It moves the anchors of `fill` and `handle` within their parents; the
/// handle's parent, or else the fill's, is the track.
class Slider : public Selectable, public DragHandler {
 public:
  float GetValue() const { return value; }
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  /// The value's place in the range, from 0 to 1.
  float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
  void SetNormalizedValue(float share) { SetValue(Lerp(minValue, maxValue, share)); }
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override { FollowPointer(event); }
  bool WantsDrag(const PointerEvent&) const override { return Responds(); }
  float DragThreshold() const override { return Responds() ? 0 : DragHandler::DragThreshold(); }
  void OnFieldChanged() override;

  Signal<float> onValueChanged;

 protected:
  void OnCreate() override { SetValueWithoutNotify(value); }

 private:
  int SlideAxis() const { return direction >= SliderDirection::BottomToTop; }
  bool IsReversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }
  void FollowPointer(const PointerEvent& event);
  void ShowValue();

  float value = 0, minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  OptionalRef<SceneObject> fill, handle;
  /// Where on the handle it was taken, so that it does not jump under the finger.
  Vec2 grip{0};

  REFLECTED(Slider)
};
