#pragma once

#include "engine/scene/component.h"

enum class NodeSwitchAnimationType {
  None,
  MoveFromLeft,
  MoveFromDown,
  MoveFromRight,
  Zoom,
  MoveFromUp,
  MoveFromLeftHalf,
  MoveFromRightHalf
};

/// Moves a panel in and out, and aside while another lies above it. It keeps moving when the panel is hidden.
class UISwitchAnimation : public Component {
 public:
  /// False, with nothing run, while a movement is playing. Without a movement, `finished` runs at once.
  bool PlayEnterAnimation(Action finished = {});
  bool PlayExitAnimation(Action finished = {});
  bool ValidEnterAnimation() const;
  bool ValidExitAnimation() const;
  /// Called on the lower panel when the one with `curAnim` opens or closes above it.
  void PlayAnimMoveHalf(bool isOpen, const Ref<UISwitchAnimation>& curAnim, const Ref<UISwitchAnimation>& lastAnim);

  NodeSwitchAnimationType enterAnimationType = NodeSwitchAnimationType::None;
  float enterAnimationTime = 1;
  NodeSwitchAnimationType exitAnimationType = NodeSwitchAnimationType::None;
  float exitAnimationTime = 1;
  bool elasticAnimation = false;
  bool isSwitchAnimPlaying = false;
  /// A dimmed layer that fades in and out with the panel.
  OptionalRef<SceneObject> backdrop;

 private:
  bool Play(NodeSwitchAnimationType type, bool isEnter, Action finished);
  Routine Move(NodeSwitchAnimationType type, bool isEnter, float seconds, Action finished);
  /// `shown` is 0 when the panel is away and 1 when it is in place.
  void Pose(NodeSwitchAnimationType type, float shown);

  std::optional<Vec2> restPosition;

  REFLECTED(UISwitchAnimation)
};
