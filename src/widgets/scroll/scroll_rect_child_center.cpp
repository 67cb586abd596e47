/*
 * Keeps a scroll view endless by moving items between its ends, and snaps a wheel to one item.
 * Scrolling raises onValueChanged, which wraps the items and reports their distances from the
 * middle. The end of a drag or of wheeling starts WatchSpeed, which waits for the list to slow
 * down and then calls GlideTo, whose glide Update carries out; SetCenter goes through Jump
 * instead. Either wait is held in pending, where Replace swaps one for the next. The two classes
 * share isDraging, which the picker sets to hold the wrapping back while it moves the content.
 */
#include "widgets/scroll/scroll_rect_child_center.h"

#include "core/controls/ugui_event_listener.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "widgets/scroll/strip.h"

REFLECT(ScrollRectCircle, Component, limitPosition)
REFLECT(ScrollRectChildCenter, Component, moveTime, minSpeed, edgeAlpha, edgeScale, scrollRect, src, onItemChanged,
        Init, Set, CurrentCenter)

namespace {

constexpr int kFewestItemsToWrap = 4;
constexpr float kFewestViewsToWrap = 2;

}  // namespace

void ScrollRectCircle::OnStart() {
  scrollRect = GetComponent<ScrollView>();
  scrollRect->onValueChanged.Add(this, [this](Vec2) { WrapAround(); });
  const auto listener = UGUIEventListenerContainDrag::Get(Host());
  listener->onDragStart.Add(this, [this] { isDraging = true; });
  listener->onDragEnd.Add(this, [this] {
    isDraging = false;
    WrapAround();
  });
}

// A fast fling, or a slow frame, passes several items at once.
void ScrollRectCircle::WrapAround() {
  // PauseWrapping sets isDraging as well, and it then stays set until a drag ends; a list that
  // follows the wheel wraps regardless.
  if (isDraging && !scrollRect->IsFollowingWheel()) return;
  // One call moves each item once at most, so the loop ends even if no move brings the position
  // between the limits.
  int left = scrollRect->Content()->ChildCount();
  while (left > 0 && WrapOne()) --left;
}

bool ScrollRectCircle::WrapOne() {
  SceneObject& content = *scrollRect->Content();
  const int axis = !scrollRect->IsHorizontal();
  if (content.ChildCount() < kFewestItemsToWrap ||
      content.Size()[axis] < kFewestViewsToWrap * scrollRect->Viewport()->Size()[axis]) {
    return false;
  }
  const float position = scrollRect->NormalizedPosition()[axis];
  if (position >= limitPosition[0] && position <= limitPosition[1]) return false;
  // At 0.85 with an upper limit of 0.8, a horizontal list sends its first item to the end, while a
  // vertical one brings its last to the front, as its position grows upwards.
  Strip::Rotate(content, (position > limitPosition[1]) == (axis == kHorizontal));
  return true;
}

void ScrollRectChildCenter::FindCompanions() {
  if (!scrollRect) scrollRect = GetComponent<ScrollView>();
  if (!src) src = GetComponent<ScrollRectCircle>();
}

void ScrollRectChildCenter::OnStart() {
  scrollRect->onValueChanged.Add(this, [this](Vec2) { ReportDistances(); });
  scrollRect->onWheelEnd.Add(this, [this] { Replace(WatchSpeed()); });
  const auto listener = UGUIEventListenerContainDrag::Get(scrollRect->Host());
  listener->onDrag.Add(this, [this] {
    pending.Stop();
    autoMoving = false;
  });
  listener->onDragEnd.Add(this, [this] { Replace(WatchSpeed()); });
}

void ScrollRectChildCenter::Init() {
  // A jump asked for while the wheel was hidden must outlive the OnEnable that shows it. A set tff
  // alone does not prove that one is waiting, since a drag stops pending without clearing it.
  if (PadContent() && !(tff && pending.IsRunning())) Replace(WatchSpeed());
}

void ScrollRectChildCenter::SetCenter(std::string_view gameObjectName) {
  FindCompanions();
  if (!scrollRect) return EngineLog::Error("scrollRect is null  !!!");
  SetCenter(scrollRect->Content()->Find(gameObjectName));
}

void ScrollRectChildCenter::SetCenter(const Ref<SceneObject>& goCenter) {
  FindCompanions();
  if (!goCenter || goCenter->Parent() != scrollRect->Content()) return;
  currentCenter = goCenter;
  SceneObject& content = *goCenter->Parent();
  // On an endless wheel, item 0 of 5 takes two moves to reach index 2, which leaves as many items
  // on either side of it.
  const int middle = content.ChildCount() / 2;
  while (src && currentCenter->SiblingIndex() < middle) content.Child(content.ChildCount() - 1)->SetAsFirstSibling();
  while (src && currentCenter->SiblingIndex() > middle) content.Child(0)->SetAsLastSibling();
  Replace(Jump());
}

void ScrollRectChildCenter::OnPointerClick(const PointerEvent& event) {
  for (const Ref<SceneObject>& item : scrollRect->Content()->Children()) {
    if (!item || !item->IsActive() || !item->WorldRect().Contains(event.position)) continue;
    pending.Stop();
    return GlideTo(item);
  }
}

void ScrollRectChildCenter::Set() { scrollRect->Content()->SetPivot({0.5f, 1}); }

bool ScrollRectChildCenter::PadContent() {
  const Ref<SceneObject> content = scrollRect ? scrollRect->Content() : nullptr;
  const Ref<LayoutGroup> group = content ? content->GetComponent<LayoutGroup>() : nullptr;
  if (!group) return content && content->ChildCount() > 0;
  Layout::Rebuild();
  const auto items = group->LayoutChildren();
  if (items.empty()) return false;
  // A host 500 long and a first item of 100 give a padding of 200 before it; an item longer than
  // the host gives 0. The padding across the wheel is kept.
  const Vec2 before = glm::max((Host()->Size() - items.front()->Size()) / 2.f, 0.f);
  const Vec2 after = glm::max((Host()->Size() - items.back()->Size()) / 2.f, 0.f);
  const Insets old = group->Padding();
  group->SetPadding(WheelAxis() == kHorizontal ? Insets{old.top, after.x, old.bottom, before.x}
                                               : Insets{before.y, old.right, after.y, old.left});
  Layout::Rebuild();
  return true;
}

void ScrollRectChildCenter::PauseWrapping() {
  if (src) src->isDraging = true;
}

void ScrollRectChildCenter::Replace(Routine next) {
  pending.Stop();
  // Cleared before the next routine starts, so that the tff which Jump sets is not wiped.
  tff = nullptr;
  autoMoving = false;
  pending = Strip::LastingHost().StartRoutine(std::move(next));
}

Routine ScrollRectChildCenter::WatchSpeed() {
  co_await EndOfFrame();
  PadContent();
  while (std::abs(scrollRect->Velocity()[WheelAxis()]) >= minSpeed) co_await NextFrame();
  // The routine runs on a lasting host, so the wheel may be hidden by now; OnEnable starts a new
  // watch when it is shown again.
  if (IsActive()) GlideTo(Strip::NearestToCenter(*scrollRect->Content(), WheelAxis()));
}

Routine ScrollRectChildCenter::Jump() {
  tff = currentCenter;
  PauseWrapping();
  scrollRect->StopMovement();
  // Positions are known only once it is shown and laid out.
  while (!IsActive()) co_await NextFrame();
  co_await EndOfFrame();
  const Ref<SceneObject> item = std::exchange(tff, nullptr);
  if (!item) co_return;
  PadContent();
  scrollRect->Content()->SetLocalPosition(Strip::CenteringPosition(*item, WheelAxis()));
  // The item is in place already, so this glide holds it there for moveTime: Update works out the
  // target afresh each frame and follows a layout that still shifts.
  GlideTo(item);
  // New items in an old position raise no scroll event.
  ReportDistances();
}

void ScrollRectChildCenter::GlideTo(const Ref<SceneObject>& item) {
  PauseWrapping();
  scrollRect->StopMovement();
  currentCenter = item;
  startPos = scrollRect->Content()->LocalPosition();
  t = 0;
  autoMoving = true;
}

void ScrollRectChildCenter::Update() {
  autoMoving = autoMoving && currentCenter && !scrollRect->IsFollowingWheel();
  if (!autoMoving) return;
  // With a moveTime of 0.5, a frame of 0.1 seconds adds 0.2 to t; a moveTime of 0 arrives in a
  // single frame.
  t = moveTime > 0 ? Clamp01(t + Clock::DeltaTime() / moveTime) : 1;
  scrollRect->Content()->SetLocalPosition(Lerp(startPos, Strip::CenteringPosition(*currentCenter, WheelAxis()), t));
  scrollRect->SetVelocity(Vec2(0));
  autoMoving = t < 1;
}

void ScrollRectChildCenter::ReportDistances() {
  const auto items = scrollRect->Content()->Children();
  if (items.size() < 2) return;
  for (const auto& item : items) {
    if (!item) continue;
    const float distance = std::abs(Strip::OffsetFromCenter(*item)[WheelAxis()]);
    // An item 200 long whose middle is 50 away gives 0.25, so an edgeAlpha of 0.6 makes its
    // opacity 0.9.
    const float scaleSpaceToCenter = InverseLerp(0, item->Size()[WheelAxis()], distance);
    if (edgeAlpha != 1) item->GetOrAddComponent<CanvasGroup>()->SetAlpha(Lerp(1.f, edgeAlpha, scaleSpaceToCenter));
    if (edgeScale != 1) item->SetScale(Lerp(1.f, edgeScale, scaleSpaceToCenter));
    onItemChanged.Invoke(item, scaleSpaceToCenter);
  }
}
