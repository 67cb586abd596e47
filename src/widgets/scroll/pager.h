#pragma once

#include <optional>

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

/// What the pagers share. Their object is the frame, its child `content` holds the pages side by side, and one page at
/// a time glides to the middle. A drag across their direction goes to whatever encloses them.
class Pager : public Component, public DragHandler {
 public:
  using ScrollRectItemChangeEvent = Signal<const Ref<SceneObject>&>;

  const Ref<SceneObject>& Content() const { return content; }
  bool WantsDrag(const PointerEvent& event) const override {
    return event.IsMostlyHorizontal() ? horizontal : vertical;
  }

  /// With the page that has just been made current, even if it already was.
  ScrollRectItemChangeEvent onItemChanged;

 protected:
  int PageAxis() const { return vertical; }
  bool HasPages() const { return content && content->ChildCount() > 0; }
  /// Brings a page to the middle, and keeps it there if the layout shifts.
  void MoveTo(const Ref<SceneObject>& page, bool isAnimated);
  /// Ends a glide where it is, and leaves the content to the finger.
  void LetGo();
  /// The event's movement along the pager's axes, in the frame's units.
  Vec2 Movement(const PointerEvent& event) const;
  /// Positive for a movement that brings in the next page: leftwards, or upwards.
  static float Forwardness(float movement, int axis);
  /// The shown page beside `page` that a flick brings in: a finger that leaves moving fast along the pager, however
  /// short its drag. Empty without a flick, or with no page on that side.
  Ref<SceneObject> FlickedFrom(const Ref<SceneObject>& page, const PointerEvent& release) const;
  void Shift(Vec2 distance) { content->SetLocalPosition(content->LocalPosition() + distance); }
  /// Moves the page at the trailing end to the other end, if it is more than two pages away.
  void Wrap(int axis, float movement);
  void ArrangePages();

  void LateUpdate() override;

  Ref<SceneObject> content;
  bool horizontal = false, vertical = false;
  /// Real seconds between automatic steps.
  float loopTimeSpace = 1;
  bool moving = false;

 private:
  Routine Glide();

  /// A glide takes one over this many seconds.
  int speed = 10;
  /// Makes every page as long as the frame.
  bool fillsFrame = false;
  /// The widest page of a phone. On a wider screen, a frame wider than this keeps its pages at their width on a
  /// phone, in the middle. 0 for pages as wide as the frame everywhere.
  float phonePageWidth = 0;
  /// The gap between the pages that the template gave.
  std::optional<float> authoredGap;

  Ref<SceneObject> heldPage;
  Vec2 startMovingPosition{0}, targetMovingPosition{0};
  Routine glide;

  REFLECTED(Pager)
};
