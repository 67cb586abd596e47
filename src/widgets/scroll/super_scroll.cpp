/*
 * Turns swipes and timed steps into page changes. A drag gathers its direction in `arrowDim`
 * through the subclass's `Follow`; letting go picks a neighbour by the sign of that direction, and
 * `SetViewItem` moves there, records the page and tells listeners. The subclasses also decide
 * which children count as pages and how long an automatic step waits.
 */
#include "widgets/scroll/super_scroll.h"

#include "engine/scene/scene.h"
#include "engine/ui/layout.h"
#include "widgets/scroll/strip.h"

REFLECT(SwipePager, Pager, isAutoPingPong, isLoop, Init, SetViewItem, SetViewCenterForIndex, GetViewItem, GetRightItem,
        GetLeftItem, GetFirstItem, GetLastItem)
REFLECT(SuperScroll, SwipePager)
REFLECT(SuperScroll2, SwipePager, dragToScreenWidthForIn, dragToScreenWidthForFirstOrEnd, HideInvaild)

namespace {

// Counted from zero among all children, hidden ones included.
constexpr int kFirstWrappingIndex = 4;

}  // namespace

// Listeners are told even when the page is already the current one, as happens each time the pager
// is enabled.
void SwipePager::SetViewItem(const Ref<SceneObject>& center, bool isPlayAnimation) {
  if (!HasPages()) return;
  const Ref<SceneObject> page = center ? center : GetViewItem();
  MoveTo(page, isPlayAnimation);
  curViewItem = page;
  onItemChanged.Invoke(page);
}

void SwipePager::SetViewCenterForIndex(int index) {
  if (HasPages()) SetViewItem(content->Child(index), true);
}

Ref<SceneObject> SwipePager::GetViewItem() {
  if (!curViewItem) curViewItem = GetFirstItem();
  return curViewItem;
}

Ref<SceneObject> SwipePager::GetFirstItem() const {
  if (!content) return nullptr;
  for (const auto& child : content->ChildList()) {
    if (IsPage(*child)) return child.get();
  }
  // When no child counts as a page, the last child stands in.
  return GetLastItem();
}

Ref<SceneObject> SwipePager::GetLastItem() const {
  return HasPages() ? content->Child(content->ChildCount() - 1) : nullptr;
}

// Walks the siblings from the current page until one counts as a page. If the middle one of three
// is hidden in a `SuperScroll`, a step of 1 from index 0 gives index 2. Running off the end gives
// the current page back, which `PingPong` uses to notice that it must turn round.
Ref<SceneObject> SwipePager::Neighbour(int step) {
  if (!GetViewItem()) return nullptr;
  for (int i = curViewItem->SiblingIndex() + step; i >= 0 && i < content->ChildCount(); i += step) {
    if (IsPage(*content->Child(i))) return content->Child(i);
  }
  return curViewItem;
}

void SwipePager::LoopScroll(float arrow) {
  if (isLoop && horizontal && GetViewItem() && curViewItem->SiblingIndex() >= kFirstWrappingIndex) {
    Wrap(kHorizontal, arrow);
  }
}

void SwipePager::OnBeginDrag(const PointerEvent&) {
  // Refuses the drag while a swipe's glide is still moving. Automatic glides clear `isAnimMoving`,
  // so they can be interrupted.
  isDraging = HasPages() && !(isAnimMoving && moving);
  if (!isDraging) return;
  isAnimMoving = false;
  arrowDim = Vec2(0);
  LetGo();
}

void SwipePager::OnDrag(const PointerEvent& event) {
  if (!isDraging || !HasPages()) return;
  const Vec2 movement = Movement(event);
  for (int axis : {kHorizontal, kVertical}) {
    if (movement[axis] != 0) Follow(movement[axis], axis);
  }
}

void SwipePager::OnEndDrag(const PointerEvent&) {
  if (!std::exchange(isDraging, false)) return;
  // Wrapping comes before the neighbour is looked up, so that a page moved to that end can be the
  // one turned to.
  LoopScroll(arrowDim[PageAxis()]);
  const float forwardness = Forwardness(arrowDim[PageAxis()], PageAxis());
  isAnimMoving = true;
  SetViewItem(forwardness > 0 ? GetRightItem() : forwardness < 0 ? GetLeftItem() : GetViewItem(), true);
}

void SwipePager::OnEnable() {
  isDraging = false;
  SetViewItem(nullptr, false);
}

// If `isAutoPingPong` is off at this point, the routine ends at once.
void SwipePager::OnStart() { Strip::LastingHost().StartRoutine(PingPong()); }

Routine SwipePager::PingPong() {
  for (int step = 1; isAutoPingPong;) {
    co_await WaitRealSeconds(PingPongSeconds());
    isAnimMoving = false;
    SetViewItem(Neighbour(step), true);
    // At the last page in this direction the neighbour is the page itself, so the step flips:
    // three pages run 1, 2, 3, 2, 1.
    if (Neighbour(step) == GetViewItem()) step = -step;
  }
}

void SuperScroll::Follow(float movement, int axis) {
  // Overwrites instead of adding: 80 one way and then 5 back counts as a swipe back.
  arrowDim[axis] = movement;
  Shift(Vec2(axis == kHorizontal, axis == kVertical) * movement);
}

void SuperScroll2::Follow(float movement, int axis) {
  const bool isOutwards = GetViewItem() == (Forwardness(movement, axis) > 0 ? GetLastItem() : GetFirstItem());
  const float curDragToScreenWidth = isOutwards ? dragToScreenWidthForFirstOrEnd : dragToScreenWidthForIn;
  // The total grows even when the content stands still, so a swipe still has a direction after the
  // limit. With a share of 0.3 and a screen 1000 wide, the content follows while the total is
  // within 300 either way.
  arrowDim[axis] += movement;
  if (std::abs(arrowDim[axis]) <= curDragToScreenWidth * Scene::Current().Root()->Size()[axis]) {
    Shift(Vec2(axis == kHorizontal, axis == kVertical) * movement);
  }
}

void SuperScroll2::HideInvaild() {
  ArrangePages();
  // The layout must be off before pages are hidden, or it could close the gaps they leave and move
  // the pages that stay.
  for (const auto& component : content->ComponentList()) {
    if (dynamic_cast<LayoutController*>(component.get())) component->SetEnabled(false);
  }
  const Ref<SceneObject> left = GetLeftItem(), right = GetRightItem();
  for (const auto& page : content->Children()) page->SetActive(page == GetViewItem() || page == left || page == right);
}
