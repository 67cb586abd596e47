#pragma once

#include "engine/ui/scroll_view.h"

/// Makes the scroll view on its object endless, by moving items from one end to the other as it nears an end.
class ScrollRectCircle : public Component {
 public:
  /// Holds the wrapping back.
  bool isDraging = false;

 private:
  void OnStart() override;
  void WrapAround();
  bool WrapOne();

  /// Nothing wraps between these two normalised positions.
  Vec2 limitPosition{0.2f, 0.8f};
  Ref<ScrollView> scrollRect;

  REFLECTED(ScrollRectCircle)
};

/// Turns the scroll view on its object into a wheel picker: once it has slowed down, the nearest item glides to the
/// middle and is the one picked; a tap on an item picks that one.
class ScrollRectChildCenter : public Component, public ClickHandler {
 public:
  using ScrollRectItemChangeEvent = Signal<const Ref<SceneObject>&, float>;

  /// Pads the content so that its ends can reach the middle, and snaps. Call it again after filling the list.
  void Init();
  /// Picks an item and shows it in the middle. Anything that is no item of this wheel is ignored.
  void SetCenter(const Ref<SceneObject>& goCenter);
  void SetCenter(std::string_view gameObjectName);
  /// Hangs the content from its top.
  void Set();

  /// The picked item.
  const Ref<SceneObject>& CurrentCenter() const { return currentCenter; }

  void OnPointerClick(const PointerEvent& event) override;

  /// For every item whenever the list moves, with its distance from the middle: 0 there, 1 an item or more away.
  ScrollRectItemChangeEvent onItemChanged;

 private:
  void OnCreate() override { FindCompanions(); }
  void OnEnable() override { Init(); }
  void OnStart() override;
  void Update() override;

  int WheelAxis() const { return !scrollRect->IsHorizontal(); }
  void FindCompanions();
  bool PadContent();
  void PauseWrapping();
  void Replace(Routine next);
  Routine WatchSpeed();
  Routine Jump();
  void GlideTo(const Ref<SceneObject>& item);
  void ReportDistances();

  /// The seconds that the glide takes, and the speed below which it starts.
  float moveTime = 1, minSpeed = 600;
  /// The opacity and the scale of the items that are away from the middle.
  float edgeAlpha = 1, edgeScale = 1;
  OptionalRef<ScrollView> scrollRect;
  OptionalRef<ScrollRectCircle> src;

  Ref<SceneObject> currentCenter;
  /// The wait for a snap or a jump; a new one replaces it.
  Routine pending;
  /// The item that a pending jump will centre.
  Ref<SceneObject> tff;
  bool autoMoving = false;
  Vec2 startPos{0};
  float t = 0;

  REFLECTED(ScrollRectChildCenter)
};
