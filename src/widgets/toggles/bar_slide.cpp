/*
 * Moves an indicator under a tab by giving CommonAnimation a path of two points. OnStart hooks the
 * listed tabs' clicks to PlaySlide and, if asked, slides to the active tab at the end of the
 * frame.
 */
#include "widgets/toggles/bar_slide.h"

#include "core/controls/ugui_event_listener.h"
#include "engine/ui/toggle.h"
#include "widgets/animation/common_animation.h"

REFLECT(BarSlide, HotFixBaseInheritMono, slider, horizontal, vertical, isSetDefaultPos, slideTime, targetItems,
        AddTargetItem, SetTargetItemList, PlaySlide)

void BarSlide::AddTargetItem(const Ref<SceneObject>& target) {
  HOTFIX(target);
  targetItems.push_back(target);
}

void BarSlide::SetTargetItemList(std::vector<Ref<SceneObject>> targetList) {
  HOTFIX(targetList);
  targetItems = std::move(targetList);
}

void BarSlide::PlaySlide(const Ref<SceneObject>& go) {
  HOTFIX(go);
  if (!go) return slider->SetActive(false);
  const Vec2 from = slider->LocalPosition();
  // Takes the tab's centre into the space of the indicator's parent, then allows for the
  // indicator's pivot: a tab centred at 150 and an indicator whose own centre lies at 20 give 130.
  const Vec2 tab = slider->Parent()->ToLocal(go->WorldRect().Center()) - slider->LocalRect().Center();
  const auto animation = slider->GetOrAddComponent<CommonAnimation>();
  // Ends a slide still under way, so the new one starts from where the indicator stands now.
  animation->StopAllRoutines();
  animation->Clear();
  animation->point = true;
  animation->caSpace = CommonAnimation::CASpace::TransformSelf;
  // An axis that is switched off keeps its present coordinate.
  animation->pointList = {from, {horizontal ? tab.x : from.x, vertical ? tab.y : from.y}};
  animation->pointTime = slideTime;
  animation->Play();
}

void BarSlide::OnStart() {
  HOTFIX();
  if (isSetDefaultPos) StartRoutine(SlideToActiveTab());
  for (const auto& tab : targetItems) {
    if (tab) UGUIEventListener::Get(tab)->onClick.Add(this, &BarSlide::PlaySlide);
  }
}

Routine BarSlide::SlideToActiveTab() {
  HOTFIX_ROUTINE();
  co_await EndOfFrame();
  for (const auto& tab : targetItems) {
    const Ref<Toggle> toggle = tab ? tab->GetComponent<Toggle>() : nullptr;
    if (toggle && toggle->IsOn()) PlaySlide(tab);
  }
}
