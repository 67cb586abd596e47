#pragma once

#include "engine/ui/scroll_view.h"

/// A list that asks for its next page when it is pulled past its end and let go, or when the wheel is turned on there.
class ScrollRectPaged : public ScrollView {
 public:
  /// `onDragAction` hears whether letting go now would load a page.
  void SetActions(const Callback<>& nextPageAction, const Callback<bool>& onDragAction = nullptr);
  /// Allows the next request. Call it once the page is shown, even if it was empty or failed.
  void PageLoadComplete() { isInRefreshing = false; }
  /// Asks for a page now, even while one is loading.
  void SendMessageGetNextPage();
  void SetState(bool isShow) { scrollOnDragAction.Invoke(isShow); }

  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

 protected:
  void OnCreate() override;

 private:
  bool IsPulledPast() const;

  /// How far it must be pulled: negative past the bottom, positive past the top.
  float refreshThreshold = -100;
  bool isInRefreshing = false;
  Signal<> sendMessageGetList;
  Signal<bool> scrollOnDragAction;

  REFLECTED(ScrollRectPaged)
};
