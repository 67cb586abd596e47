/*
 * Spreads one total progress over overlapping items. The setters only check and store their
 * values, so call `Update` after them and before reading the items.
 */
#include "zorl/engine/overlapped_uniform_progresses_calculator.h"

#include <stdexcept>

#include "engine/base/math.h"

namespace Zorl::UnityCoreModule {
namespace {

float CheckedShare(float share, const char* name) {
  // NaN throws too, since it equals nothing.
  if (Clamp01(share) != share) throw std::out_of_range(name);
  return share;
}

}  // namespace

OverlappedUniformProgressesCalculator::OverlappedUniformProgressesCalculator(int size, float proportion) {
  SetSize(size);
  SetProportion(proportion);
}

void OverlappedUniformProgressesCalculator::SetSize(int size) {
  if (size < 0) throw std::out_of_range("size");
  if (size != Size()) progresses.assign(size, 0);
}

void OverlappedUniformProgressesCalculator::SetProportion(float share) {
  proportion = CheckedShare(share, "proportion");
}

void OverlappedUniformProgressesCalculator::SetTotalProgress(float progress) {
  totalProgress = CheckedShare(progress, "progress");
}

void OverlappedUniformProgressesCalculator::Update() {
  // Both cases would divide by zero below.
  if (Size() <= 1 || proportion == 0) return progresses.assign(Size(), totalProgress);
  // The last item ends exactly at 1. Three items of proportion 0.5 start 0.25 apart, so a total of
  // 0.5 gives 1, 0.5 and 0.
  const float interval = (1 - proportion) / static_cast<float>(Size() - 1);
  for (int i = 0; i < Size(); ++i)
    progresses[i] = Clamp01((totalProgress - interval * static_cast<float>(i)) / proportion);
}

}  // namespace Zorl::UnityCoreModule
