/*
 * Rounds the slider's value up to a whole step and reports ten times that: 2.3 gives 30.
 */
#include "widgets/slider_event.h"

#include "engine/ui/slider.h"

REFLECT(SliderEvent, Component, onSpeedChosen)

namespace {

constexpr double kSpeedPerStep = 10;

}  // namespace

void SliderEvent::OnEndDrag(const PointerEvent&) {
  onSpeedChosen.Invoke(CeilToInt(GetComponent<Slider>()->GetValue()) * kSpeedPerStep);
}
