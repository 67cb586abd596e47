#pragma once

#include "widgets/scroll/pager.h"

/// What the two swipe pagers share: any swipe, however short, turns one page in its direction.
class SwipePager : public Pager {
 public:
  void Init(const Ref<SceneObject>& initCenter, bool isPlayAnim) { SetViewItem(initCenter, isPlayAnim); }
  /// Makes a page current; an empty one means the current one.
  void SetViewItem(const Ref<SceneObject>& center, bool isPlayAnimation);
  /// Always glides.
  void SetViewCenterForIndex(int index);

  // These are empty when there are no pages. A page at an end is its own neighbour.
  Ref<SceneObject> GetViewItem();
  Ref<SceneObject> GetRightItem() { return Neighbour(1); }
  Ref<SceneObject> GetLeftItem() { return Neighbour(-1); }
  Ref<SceneObject> GetFirstItem() const;
  Ref<SceneObject> GetLastItem() const;

  /// With `isLoop`, from the fifth page on, moves a far page to the end that a swipe of sign `arrow` is heading for.
  void LoopScroll(float arrow);

  void OnBeginDrag(const PointerEvent& event) final;
  void OnDrag(const PointerEvent& event) final;
  void OnEndDrag(const PointerEvent& event) final;

 protected:
  /// Whether paging stops at this child.
  virtual bool IsPage(const SceneObject& child) const = 0;
  /// Moves the content and updates `arrowDim` for one step of a drag.
  virtual void Follow(float movement, int axis) = 0;
  virtual float PingPongSeconds() const = 0;

  void OnEnable() override;
  void OnStart() override;

  /// The direction of the swipe under way.
  Vec2 arrowDim{0};

 private:
  Ref<SceneObject> Neighbour(int step);
  Routine PingPong();

  bool isAutoPingPong = false;
  bool isLoop = false;
  Ref<SceneObject> curViewItem;
  bool isDraging = false;
  /// The last glide was started by a swipe, and no other swipe may interrupt it.
  bool isAnimMoving = false;

  REFLECTED(SwipePager)
};

/// A swipe pager that follows the finger all the way, turns by the swipe's last movement, and skips hidden pages.
class SuperScroll : public SwipePager {
 private:
  bool IsPage(const SceneObject& child) const override { return child.IsActiveSelf(); }
  void Follow(float movement, int axis) override;
  float PingPongSeconds() const override { return loopTimeSpace; }

  REFLECTED(SuperScroll)
};

/// A swipe pager that follows the finger only so far, and turns by the swipe's whole movement.
class SuperScroll2 : public SwipePager {
 public:
  /// Freezes the layout and hides every page but the current one and its neighbours.
  void HideInvaild();

 private:
  bool IsPage(const SceneObject&) const override { return true; }
  void Follow(float movement, int axis) override;
  float PingPongSeconds() const override { return 0; }

  /// How far a drag moves the content, as a share of the screen: between pages, and outwards at either end.
  float dragToScreenWidthForIn = 1, dragToScreenWidthForFirstOrEnd = 0;

  REFLECTED(SuperScroll2)
};
