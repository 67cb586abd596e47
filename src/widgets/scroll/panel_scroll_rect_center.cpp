/*
 * Turns pages by drag, by call and on a timer, and shares drags out between nested scrollers. Each
 * way of turning a page ends in SetCenter, which moves the content, updates currentIndex and
 * raises onItemChanged. A drag stops the glide and the timer, shifts the content with the finger,
 * then settles on the flicked page or else on PageAfterDrag. The two combined classes choose who
 * gets a drag in OnBeginDrag and keep that choice in isScrollSelf until the drag ends, so
 * OnBeginDrag has to come first.
 */
#include "widgets/scroll/panel_scroll_rect_center.h"

#include "engine/ui/layout.h"
#include "widgets/scroll/strip.h"

REFLECT(PanelScrollRectCenter, Pager, defaultFirst, isAutoLoop, isCircle, m_bEnbleDrag, SetCenter, GetCenter, NextPage,
        GoToFirstPage, CurrentIndex)
REFLECT(CombinedPanelScrollRect, PanelScrollRectCenter, parentScroll, isCenter, center)
REFLECT(CombinedChildScrollRect, ScrollView, parentScroll, panelScrollRect)

namespace {

constexpr float kAutoAdvanceSeconds = 5;

}  // namespace

PanelScrollRectCenter::PanelScrollRectCenter() { loopTimeSpace = kAutoAdvanceSeconds; }

// Only an animated call stops firstCentering, because CenterNearest calls this without animation
// from inside that very routine.
bool PanelScrollRectCenter::SetCenter(const Ref<SceneObject>& center, bool isPlayAnimation) {
  if (!HasPages()) return false;
  const Ref<SceneObject> page = center ? center : content->Child(0);
  // A page that was asked for holds over the one that would be picked on being shown.
  if (isPlayAnimation) firstCentering.Stop();
  MoveTo(page, isPlayAnimation);
  currentIndex = page->SiblingIndex();
  onItemChanged.Invoke(page);
  return true;
}

Ref<SceneObject> PanelScrollRectCenter::GetCenter() const {
  return content ? Strip::NearestToCenter(*content, PageAxis()) : nullptr;
}

// From -1 this goes to child 0; on the last page it does nothing, since unlike AutoAdvance it does
// not go round.
void PanelScrollRectCenter::NextPage() {
  if (currentIndex + 1 < content->ChildCount()) SetCenter(content->Child(currentIndex + 1), true);
}

void PanelScrollRectCenter::GoToFirstPage() {
  if (currentIndex != 0) SetCenter(nullptr, true);
}

void PanelScrollRectCenter::OnBeginDrag(const PointerEvent&) {
  if (!m_bEnbleDrag) return;
  pageBeforeDrag = GetCenter();
  LetGo();
  autoAdvance.Stop();
}

void PanelScrollRectCenter::OnDrag(const PointerEvent& event) {
  if (!m_bEnbleDrag || !content) return;
  const Vec2 movement = Movement(event);
  Shift(movement);
  if (!isCircle) return;
  for (int axis : {kHorizontal, kVertical}) Wrap(axis, movement[axis]);
}

void PanelScrollRectCenter::OnEndDrag(const PointerEvent& event) {
  if (!m_bEnbleDrag) return;
  const Ref<SceneObject> flicked = FlickedFrom(std::exchange(pageBeforeDrag, nullptr), event);
  // An empty page must not reach SetCenter, which would take it to mean the first one.
  if (const auto page = flicked ? flicked : PageAfterDrag()) SetCenter(page, true);
  // Only a pager whose timer was started in OnStart has an autoAdvance to renew, and the new one
  // waits the full loopTimeSpace again.
  if (autoAdvance && !autoAdvance.IsRunning()) autoAdvance = Strip::LastingHost().StartRoutine(AutoAdvance());
}

void PanelScrollRectCenter::OnEnable() {
  if (defaultFirst) firstCentering = StartRoutine(CenterNearest());
  // It may have been hidden in the middle of a drag.
  if (autoAdvance) Strip::LastingHost().StartRoutine(autoAdvance);
}

void PanelScrollRectCenter::OnStart() {
  if (isAutoLoop) autoAdvance = Strip::LastingHost().StartRoutine(AutoAdvance());
}

Routine PanelScrollRectCenter::CenterNearest() {
  co_await EndOfFrame();
  SetCenter(GetCenter(), false);
}

Routine PanelScrollRectCenter::AutoAdvance() {
  while (isAutoLoop) {
    co_await WaitRealSeconds(loopTimeSpace);
    const int count = content ? content->ChildCount() : 0;
    for (int step = 1; step <= count; ++step) {
      // With 4 pages and currentIndex 2 the order tried is 3, 0, 1, 2, so hidden pages are passed
      // over and a lone shown page is made current again.
      const Ref<SceneObject> page = content->Child((currentIndex + step) % count);
      if (!page->IsActiveSelf()) continue;
      SetCenter(page, true);
      break;
    }
  }
}

bool CombinedPanelScrollRect::WantsDrag(const PointerEvent& event) const {
  return parentScroll || PanelScrollRectCenter::WantsDrag(event);
}

void CombinedPanelScrollRect::OnBeginDrag(const PointerEvent& event) {
  // Pager's own test leaves m_bEnbleDrag out, so with dragging off a drag along the pager ends
  // here and is not handed to parentScroll.
  isScrollSelf = Pager::WantsDrag(event);
  if (isScrollSelf) return PanelScrollRectCenter::OnBeginDrag(event);
  if (parentScroll) parentScroll->OnBeginDrag(event);
}

void CombinedPanelScrollRect::OnDrag(const PointerEvent& event) {
  if (isScrollSelf) return PanelScrollRectCenter::OnDrag(event);
  if (parentScroll) parentScroll->OnDrag(event);
}

void CombinedPanelScrollRect::OnEndDrag(const PointerEvent& event) {
  if (isScrollSelf) return PanelScrollRectCenter::OnEndDrag(event);
  if (parentScroll) parentScroll->OnEndDrag(event);
}

Ref<SceneObject> CombinedPanelScrollRect::PageAfterDrag() const {
  // The first shown page under the marker wins; when the marker lies over none, the page nearest
  // the middle is taken.
  if (isCenter && center && content) {
    for (const auto& page : content->Children()) {
      if (page->IsActive() && page->ContainsWorldPoint(center->Position())) return page;
    }
  }
  return GetCenter();
}

bool CombinedChildScrollRect::WantsDrag(const PointerEvent& event) const {
  return parentScroll || panelScrollRect || ScrollView::WantsDrag(event);
}

void CombinedChildScrollRect::OnBeginDrag(const PointerEvent& event) {
  isScrollSelf = ScrollView::WantsDrag(event);
  isScrollSelf ? ScrollView::OnBeginDrag(event) : PassOn(&DragHandler::OnBeginDrag, event);
}

void CombinedChildScrollRect::OnDrag(const PointerEvent& event) {
  isScrollSelf ? ScrollView::OnDrag(event) : PassOn(&DragHandler::OnDrag, event);
}

void CombinedChildScrollRect::OnEndDrag(const PointerEvent& event) {
  isScrollSelf ? ScrollView::OnEndDrag(event) : PassOn(&DragHandler::OnEndDrag, event);
}

// A call through the member pointer is still virtual, so a CombinedPanelScrollRect held in
// panelScrollRect runs its own override. When both targets are set, both get the event.
void CombinedChildScrollRect::PassOn(void (DragHandler::*step)(const PointerEvent&), const PointerEvent& event) {
  if (panelScrollRect) (*panelScrollRect.*step)(event);
  if (parentScroll) (*parentScroll.*step)(event);
}
