#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

/// Runs the amount of a material on its object's graphic from 0 to 1, in scaled time.
class MaterialEffect : public Component {
 public:
  /// From the beginning.
  void Play();
  /// Leaves the factor where it is.
  void Stop() { isPlaying = false; }
  bool IsPlaying() const { return isPlaying; }

  float EffectFactor() const { return effectFactor; }
  void SetEffectFactor(float factor);

  float duration = 1;
  bool autoPlay = false, loop = false;
  /// The pause between two runs of a loop.
  float loopDelay = 0;

 protected:
  explicit MaterialEffect(Material material) : material(material) {}

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Show(float factor);

  Material material;
  float effectFactor = 0, elapsed = 0;
  bool isPlaying = false;

  REFLECTED(MaterialEffect)
};

/// Crumbles a graphic away.
class UIDissolve : public MaterialEffect {
 public:
  UIDissolve() : MaterialEffect(Material::Dissolve) {}

  REFLECTED(UIDissolve)
};

/// Sweeps a gleam across a graphic.
class UIShiny : public MaterialEffect {
 public:
  UIShiny() : MaterialEffect(Material::Shine) {}

  REFLECTED(UIShiny)
};
