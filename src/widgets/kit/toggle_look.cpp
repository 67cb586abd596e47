/*
 * Moves a single number, `share`, towards the toggle's state and derives the whole look from it in
 * Show.
 */
#include "widgets/kit/toggle_look.h"

#include "engine/base/clock.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

REFLECT(ToggleLook, Component, tint, bolded, knob, travel)

namespace {

constexpr float kSeconds = 0.15f;

}  // namespace

void ToggleLook::OnEnable() {
  toggle = GetComponent<Toggle>();
  isNew = true;
  Show(toggle->IsOn());
}

void ToggleLook::LateUpdate() {
  const float goal = toggle->IsOn();
  // The first update after enabling covers the whole way; later ones take their part of kSeconds,
  // so 0.03 s moves `share` by 0.2.
  const float step = std::exchange(isNew, false) ? 1 : Clock::RealDeltaTime() / kSeconds;
  if (share != goal) Show(MoveTowards(share, goal, step));
}

void ToggleLook::Show(float newShare) {
  share = newShare;
  const float eased = glm::smoothstep(0.f, 1.f, share);
  for (const auto& [target, off, on] : tint) target->SetColor(Lerp(off, on, eased));
  // Weight cannot be eased, so it follows the toggle at once.
  if (bolded) bolded->SetBold(toggle->IsOn());
  if (knob) knob->SetAnchoredPosition({Lerp(-travel, travel, eased), 0});
}
