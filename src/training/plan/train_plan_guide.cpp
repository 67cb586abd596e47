/*
 * Shows a spoken guide around one button until it is tapped. ShowGuide hooks the tap and starts
 * the sound; ReportGuide reports the step, runs `closeAction` and hides the guide.
 */
#include "training/plan/train_plan_guide.h"

#include "core/assets/bundle_manager.h"
#include "core/guides/new_guide_manager.h"
#include "engine/media/audio.h"
#include "engine/ui/button.h"
#include "util/log_utils.h"
#include "widgets/animation/sequence_animation.h"

REFLECT(TrainPlanGuide, HotFixBaseInheritMono, target, audioAnim, audioSource, ReportGuide)

void TrainPlanGuide::ShowGuide() {
  HOTFIX();
  SetActive(true);
  target->onClick.Add(this, &TrainPlanGuide::ReportGuide);
  PlayAudio();
}

void TrainPlanGuide::PlayAudio() {
  HOTFIX();
  const AudioClipPtr clip = BundleManager::Instance()->GetAudioClip("BannerGuide", "Sound");
  // Without the clip the guide stays up and can still be tapped.
  if (!clip) return LogUtils::LogError("没有对应音频:BannerGuide");
  audioSource->SetClip(clip);
  audioSource->Play();
  audioAnim->Play(static_cast<float>(clip->Length()), false);
}

void TrainPlanGuide::ReportGuide() {
  HOTFIX();
  NewGuideManager::Instance()->SendMessageUserAction(protocol::ACTION_FIRST_TRAIN_PLAN);
  // ShowGuide adds a listener each time, so without this a second showing would report twice.
  target->onClick.RemoveAll(this);
  closeAction();
  SetActive(false);
}
