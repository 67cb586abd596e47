#pragma once

#include "util/hot_fix.h"

class Image;
class Text;
class UICountdownTimer;

/// The campaign's pop-up on the plan tab. Activate it to show it; it stays unseen until both its pictures have come.
class ActivityPopupControl : public HotFixBaseInheritMono {
 public:
  /// Runs when the pop-up is closed or confirmed.
  void BindCloseAction(Callback<> action) { closeAction = std::move(action); }

 private:
  void OnEnable() override;
  void LoadPicture(const Ref<Image>& image, const std::string& name);
  void ShowTime();
  void Close();
  void Confirm();

  Ref<Image> bgImg, confirmButtonImg;
  Ref<SceneObject> contentObj;
  Ref<UICountdownTimer> countdownTimer;
  Ref<Text> activityTime;
  Callback<> closeAction;
  int picturesAwaited = 0;

  REFLECTED(ActivityPopupControl)
};
