#include "widgets/kit/header_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/scroll_view.h"

REFLECT(HeaderFollow, Component, reaches)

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
  // Both in world units, y up: how far the page has been pushed up, and how much of the header the bar stands on.
  const Rect viewport = page ? page->Viewport()->WorldRect() : Rect{};
  const float scrolled = page ? page->Content()->WorldRect().Max().y - viewport.Max().y : 0;
  if (reaches) Reach(scrolled);
  if (!page) return;
  const float height = Host()->WorldRect().height;
  if (height <= 0) return;
  const float behindBar = Host()->RawParent()->WorldRect().Max().y - viewport.Max().y;
  const float rise = std::clamp(scrolled, 0.f, std::max(0.f, height - behindBar));
  // By the pivot, because the layout keeps the anchored position.
  Host()->SetPivot(restPivot - Vec2(0, rise / height));
}

void HeaderFollow::Reach(float scrolled) {
  const float worldHeight = Host()->WorldRect().height, localHeight = Host()->Size().y;
  if (worldHeight <= 0 || localHeight <= 0) return;
  const float top = Host()->RawParent()->WorldRect().Max().y;
  const float reached = reaches->WorldRect().Center().y - scrolled;
  const float wanted = (top - reached) * localHeight / worldHeight;
  if (std::abs(wanted - localHeight) < 0.5f) return;
  Vec2 sizeDelta = Host()->SizeDelta();
  sizeDelta.y += wanted - localHeight;
  Host()->SetSizeDelta(sizeDelta);
}
