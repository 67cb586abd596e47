/*
 * Plays a sound and scrolls the group's children through the centre one after another, then hides
 * the object. The caller can await the routine to know when it is over.
 */
#include "widgets/time/game321.h"

#include "core/media/audio_manager.h"
#include "zorl/engine/scroll_layout_group.h"
#include "zorl/engine/waiters.h"

REFLECT(Games::Game321, HotFixBaseInheritMono, scrollLayoutGroup, easeCurve, Play321)

namespace Games {

using Zorl::UnityCoreModule::WaitDuring;

Routine Game321::Play321() {
  HOTFIX_ROUTINE();
  const int count = scrollLayoutGroup->Host()->ChildCount();
  if (count == 0) co_return;
  AudioManager::Instance()->PlayTempSound("Sound001");
  scrollLayoutGroup->SetCenterIndex(-1);
  SetActive(true);
  // Starts one place before the first child: three children give the moves -1 to 0, 0 to 1 and 1
  // to 2.
  for (int from = -1; from < count - 1; ++from)
    co_await WaitDuring(1, [this, from](float t) { scrollLayoutGroup->SetCenterIndex(from + easeCurve.Evaluate(t)); });
  SetActive(false);
}

}  // namespace Games
