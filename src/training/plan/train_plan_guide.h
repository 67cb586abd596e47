#pragma once

#include "util/hot_fix.h"

class AudioSource;
class Button;
class SequenceAnimation;

/// Dims the plan tab around one control for a new user, until they tap it.
class TrainPlanGuide : public HotFixBaseInheritMono {
 public:
  void ShowGuide();
  void ReportGuide();

  Callback<> closeAction;

 private:
  void PlayAudio();

  Ref<Button> target;
  Ref<SequenceAnimation> audioAnim;
  Ref<AudioSource> audioSource;

  REFLECTED(TrainPlanGuide)
};
