/*
 * Drives a material's amount from elapsed time: `Update` advances it, `SetEffectFactor` clamps and
 * stores the factor, and `Show` hands it to the graphic.
 */
#include "engine/ui/material_effects.h"

#include "engine/base/clock.h"
#include "engine/ui/graphic.h"

REFLECT(MaterialEffect, Component, effectFactor, duration, autoPlay, loop, loopDelay, Play, Stop, SetEffectFactor)
REFLECT(UIDissolve, MaterialEffect)
REFLECT(UIShiny, MaterialEffect)

void MaterialEffect::Play() {
  isPlaying = true;
  elapsed = 0;
  SetEffectFactor(0);
}

void MaterialEffect::SetEffectFactor(float factor) {
  effectFactor = Clamp01(factor);
  if (IsEnabled()) Show(effectFactor);
}

void MaterialEffect::OnEnable() { autoPlay ? Play() : Show(effectFactor); }

// Clears the graphic but keeps `effectFactor`, so enabling it again without `autoPlay` shows the
// same amount.
void MaterialEffect::OnDisable() {
  Stop();
  Show(0);
}

void MaterialEffect::Update() {
  if (!isPlaying) return;
  elapsed += Clock::DeltaTime();
  SetEffectFactor(duration > 0 ? elapsed / duration : 1);
  // The factor stays at 1 through the pause: with a duration of 2 and a `loopDelay` of 1, the next
  // run starts at 3.
  if (elapsed >= duration + (loop ? loopDelay : 0)) loop ? Play() : Stop();
}

// At 0 neither material shows, and the plain one is cheaper.
void MaterialEffect::Show(float factor) {
  if (const auto graphic = GetComponent<Graphic>())
    graphic->SetMaterial(factor > 0 ? material : Material::Normal, factor);
}
