#include "widgets/kit/header_follow.h"

#include <algorithm>

#include "engine/ui/scroll_view.h"

REFLECT(HeaderFollow, Component)

void HeaderFollow::LateUpdate() {
  if (!std::exchange(isLookedFor, true)) {
    restPivot = Host()->Pivot();
    for (const Ref<ScrollView>& view : Host()->RawParent()->GetComponentsInChildren<ScrollView>()) {
      if (view->IsVertical()) {
        page = view;
        break;
      }
    }
  }
  const float height = Host()->WorldRect().height;
  if (!page || height <= 0) return;
  // Both in world units, y up: how far the page has been pushed up, and how much of the header the bar stands on.
  const Rect viewport = page->Viewport()->WorldRect();
  const float scrolled = page->Content()->WorldRect().Max().y - viewport.Max().y;
  const float behindBar = Host()->RawParent()->WorldRect().Max().y - viewport.Max().y;
  const float rise = std::clamp(scrolled, 0.f, std::max(0.f, height - behindBar));
  // By the pivot, because the layout keeps the anchored position.
  Host()->SetPivot(restPivot - Vec2(0, rise / height));
}
