#pragma once

#include "util/hot_fix.h"

class HollowOutMask;
class ScrollView;
class Text;

/// Shows a newcomer, a tap at a time, where a mode's page has its books, its speed and its reading time.
class ReaderDetailGuide : public HotFixBaseInheritMono {
 public:
  /// Begins with the steps that this device has not seen for the current entrance, if there are any.
  void NewGuideEvent();

 private:
  struct Step {
    Ref<SceneObject> target;
    std::string title, caption;
    REFLECT_RECORD(target, title, caption)
  };

  void ShowStep();
  void OnInputMoseEvent();

  Step books, speed, time, closing;
  Ref<HollowOutMask> mask;
  Ref<ScrollView> page;
  Ref<SceneObject> captionCard;
  Ref<Text> stepTitle, stepCaption;
  std::vector<Step> remaining;

  REFLECTED(ReaderDetailGuide)
};
