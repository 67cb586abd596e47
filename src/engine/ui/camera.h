#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"

/// Draws its object's tree, as far as it lies in the object's rectangle, into a texture whenever the screen is drawn.
/// The object may lie outside the canvas, so that it is seen only through that texture.
class Camera : public Component {
 public:
  const TexturePtr& Target() const { return target; }
  /// Takes a blank texture, or null.
  void SetTarget(TexturePtr texture);

  /// The engine's side.
  static void DrawAll();

 private:
  void OnEnable() override;
  void OnDisable() override;

  TexturePtr target;

  REFLECTED(Camera)
};
