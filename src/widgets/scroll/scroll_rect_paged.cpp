/*
 * Asks for the next page when the list is pulled or wheeled past one end, which the sign of
 * refreshThreshold picks. SendMessageGetNextPage sets isInRefreshing, and while that is set
 * neither a drag nor the wheel asks again.
 */
#include "widgets/scroll/scroll_rect_paged.h"

REFLECT(ScrollRectPaged, ScrollView, refreshThreshold, sendMessageGetList, scrollOnDragAction, PageLoadComplete,
        SendMessageGetNextPage, SetState)

namespace {

// A normalised position this near an end is at that end.
constexpr float kEndTolerance = 1e-4f;

}  // namespace

void ScrollRectPaged::OnCreate() {
  onValueChanged.Add(this, [this](Vec2) {
    if (IsDragging() && !isInRefreshing) SetState(IsPulledPast());
  });
}

void ScrollRectPaged::SetActions(const Callback<>& nextPageAction, const Callback<bool>& onDragAction) {
  sendMessageGetList.Clear();
  sendMessageGetList.Add(nextPageAction);
  scrollOnDragAction.Clear();
  scrollOnDragAction.Add(onDragAction);
}

void ScrollRectPaged::SendMessageGetNextPage() {
  // Set before the handlers run, so that it does not overwrite the flag if one of them finishes
  // the load at once.
  isInRefreshing = true;
  sendMessageGetList.Invoke();
}

bool ScrollRectPaged::IsPulledPast() const {
  const float pulledDown = -Overscroll().y;
  // A threshold of 80 needs a pull down of more than 80, and one of -80 a pull up of more than 80.
  return refreshThreshold > 0 ? pulledDown > refreshThreshold : pulledDown < refreshThreshold;
}

void ScrollRectPaged::OnEndDrag(const PointerEvent& event) {
  ScrollView::OnEndDrag(event);
  SetState(false);
  if (IsPulledPast() && !isInRefreshing) SendMessageGetNextPage();
}

void ScrollRectPaged::OnWheel(const PointerEvent& event) {
  // Read before the view scrolls, so a wheel step that merely reaches the end asks for nothing;
  // the next one does.
  const float position = NormalizedPosition().y;
  const bool pushesPastEnd = refreshThreshold > 0 ? event.wheel.y > 0 && position > 1 - kEndTolerance
                                                  : event.wheel.y < 0 && position < kEndTolerance;
  ScrollView::OnWheel(event);
  if (pushesPastEnd && !isInRefreshing) SendMessageGetNextPage();
}
