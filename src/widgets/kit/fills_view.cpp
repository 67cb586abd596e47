/*
 * Copies the viewport's height into the content's minimum height.
 */
#include "widgets/kit/fills_view.h"

#include "engine/ui/layout_fitters.h"
#include "engine/ui/scroll_view.h"

REFLECT(FillsView, Component)

void FillsView::Fit() const {
  const Ref<ScrollView> view = Host()->GetComponent<ScrollView>();
  const Ref<SceneObject> content = view ? view->Content() : nullptr;
  // Without a scroll view or content there is nothing to size yet.
  if (!content) return;
  content->GetOrAddComponent<LayoutElement>()->SetMinSize({-1, view->Viewport()->Size().y});
}
