#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

/// Shrinks its object a little while it is pressed.
class ClickAnimation : public Component {
 public:
  bool isZoom = true;
  /// Over a few frames instead of at once.
  bool isGradient = false;
  float zoomScale = 0.95f;
  /// The resting scale.
  Vec3 defaultVt{1};

 private:
  void OnStart() override;
  void Update() override;
  void SetDown(bool down);
  void Show() const;

  bool isDown = false, isPlaying = false;
  /// 0 at rest and 1 pressed.
  float lerpT = 0;

  REFLECTED(ClickAnimation)
};

namespace UGUIExtend {

/// Scales its targets, or else its own object, over a few frames while its object is pressed.
class ClickEffect : public Component, public PressHandler, public HoverHandler {
 public:
  void OnPointerDown(const PointerEvent&) override { SetDown(true); }
  void OnPointerUp(const PointerEvent&) override { SetDown(false); }
  void OnPointerEnter(const PointerEvent& event) override { Follow(event, true); }
  void OnPointerExit(const PointerEvent& event) override { Follow(event, false); }

  std::vector<Ref<SceneObject>> targets;
  Vec3 fromScale{1}, toScale{1.2f, 1.2f, 1};
  /// Also lets go when the pointer slides off during the press, and takes hold again when it comes back.
  bool handleEnterAndExitEvents = false;

 private:
  void OnEnable() override { Rest(); }
  void OnDisable() override { Rest(); }
  void Update() override;
  void SetDown(bool down);
  void Follow(const PointerEvent& event, bool isOver);
  void Rest();
  void Show() const;

  bool isPointerDown = false, isPlaying = false;
  float t = 0;

  REFLECTED(ClickEffect)
};

}  // namespace UGUIExtend
