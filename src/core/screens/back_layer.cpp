#include "core/screens/back_layer.h"

REFLECT(BackLayer, Component, onBack)

void BackLayer::TakeBack() {
  if (onBack.IsEmpty()) return Host()->SetActive(false);
  onBack.Invoke();
}

Ref<BackLayer> BackLayer::TopWithin(SceneObject& screen) {
  const auto layers = screen.GetComponentsInChildren<BackLayer>();
  return layers.empty() ? Ref<BackLayer>() : layers.back();
}
