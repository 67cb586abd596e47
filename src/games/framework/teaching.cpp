/*
 * Runs a lesson as a chain of steps of which one is active at a time. A step's Run plays its
 * script and then calls Continue, which passes through the step to its Teaching; that switches to
 * the next step or, after the last, tells the TeachingNode. Captions also go to that screen, and
 * are left out where a step has none above it.
 */
#include "games/framework/teaching.h"

#include <algorithm>
#include <limits>

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "games/framework/game.h"
#include "games/framework/teaching_node.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(Games::Step, HotFixBaseInheritMono, Continue)
REFLECT(Games::Teaching, HotFixBaseInheritMono, steps, Continue)

namespace Games {
namespace {

/// The number that ends the step's class name. A step without one comes last.
int OrderOf(const Ref<Step>& step) {
  // Compared as numbers, so a name ending in 2 comes before one ending in 10, which sorting by
  // text would reverse. Without final digits the substring is empty and does not parse.
  const std::string_view name = step->GetType().Name();
  return TryParseInt(name.substr(name.find_last_not_of("0123456789") + 1)).value_or(std::numeric_limits<int>::max());
}

}  // namespace

void Step::Continue() {
  HOTFIX();
  teaching->Continue();
}

Ref<TeachingNode> Step::Screen() const { return GetComponentInParent<TeachingNode>(); }

Routine Step::Run() {
  // The script waits for the screen to finish sliding in; without a screen it starts at once.
  if (Screen()) co_await Screen()->WaitUntilSwitchAnimationCompleted();
  co_await Script();
  Continue();
}

void Step::ShowCaption(const std::string& textId) const {
  if (Screen()) Screen()->ShowLeadLanguage(Tr(textId));
}

void Step::HideCaption() const {
  if (Screen()) Screen()->HideLeadLanguage();
}

Routine Step::HideCaptionAndWait() {
  HideCaption();
  while (Screen() && Screen()->IsLeadLanguageSliding()) co_await NextFrame();
}

Routine Step::Play(Ref<CommonAnimationNew> animation) {
  animation->SetActive(true);
  // Activation may already have started the animation, and it is then not started twice. The wait
  // below also ends if the animation is destroyed meanwhile.
  if (!animation->IsPlaying()) animation->PlayAll();
  while (animation && animation->IsPlaying()) co_await NextFrame();
}

// A lesson is found by its class name alone: game 12 has one if a type called "Teaching12" is
// known to reflection.
bool Teaching::Exists(int gameID) { return TypeInfo::Find(Format("Teaching{0}", gameID)) != nullptr; }

std::vector<int> Teaching::TeachingIDs() {
  std::vector<int> ids = Games::Catalogue::GameIDs();
  std::erase_if(ids, [](int id) { return !Exists(id); });
  return ids;
}

void Teaching::OnCreate() {
  HOTFIX();
  // Stable, so steps with equal numbers, or with none, keep the order of the list.
  std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return OrderOf(a) < OrderOf(b); });
  for (const Ref<Step>& step : steps) {
    // Set before the step is switched on, since Step::Continue goes through this link.
    step->teaching = this;
    step->SetActive(step == steps.front());
  }
}

void Teaching::Continue() {
  HOTFIX();
  // A call that arrives while the lesson is switched off moves nothing on.
  if (!IsActiveAndEnabled()) return;
  // Adding to index rather than subtracting from the unsigned size keeps an empty list from
  // wrapping around: it goes straight to completion.
  if (index + 1 < steps.size()) {
    steps[index]->SetActive(false);
    steps[++index]->SetActive(true);
  } else if (const auto screen = GetComponentInParent<TeachingNode>()) {
    screen->OnTeachingCompleted();
  }
}

}  // namespace Games
