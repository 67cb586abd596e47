#pragma once

#include "engine/scene/component.h"

class Graphic;
class Text;
class Toggle;

/// Eases colours and a knob between the two states of the toggle on its object.
///
///     <ToggleLook bolded="@label"><tint target="@label" off="$hint" on="$ink"/></ToggleLook>
class ToggleLook : public Component {
 public:
  struct Tint {
    Ref<Graphic> target;
    Color off, on;

    REFLECT_RECORD(target, off, on)
  };

 private:
  void OnEnable() override;
  void LateUpdate() override;
  void Show(float newShare);

  std::vector<Tint> tint;
  /// Bold while on.
  OptionalRef<Text> bolded;
  /// It lies `travel` to the left of its anchor while off, and as far to the right while on.
  OptionalRef<SceneObject> knob;
  float travel = 0;

  Ref<Toggle> toggle;
  /// From 0 for off to 1 for on.
  float share = 0;
  /// A state that is set as the toggle appears shows at once.
  bool isNew = true;

  REFLECTED(ToggleLook)
};
