#pragma once

#include "core/screens/node.h"

class Slider;
class Text;
class Toggle;

/// Fetches a book of the catalogue into the book folder, asking first on mobile data.
class SecondyWidowDownLoad : public Node {
 public:
  /// Runs `whenOnDevice` once the book's file is at `DownLoad::GetUrlRead(url)`: at once if it is there already, and
  /// otherwise after this window has fetched it. Not at all if the user gives up.
  static void OnSetBookUrl(const std::string& url, Callback<> whenOnDevice);

  void EnterAnimationEndAction() override;

 private:
  void Begin();
  void Continue();
  void OnDownLoadBook();
  void ShowProgress(double percent);
  void ShowFailure(const std::string& reason);
  void ShowOnly(const Ref<SceneObject>& view);

  Ref<SceneObject> mBomSelectObj, mDownLoadSlider, failedView;
  /// Gives up the download; there is nothing left to give up once the book is here.
  OptionalRef<SceneObject> mCancelBtn;
  Ref<Toggle> mSelectTog;
  Ref<Slider> mSliderValue;
  Ref<Text> mSliderTXT, mDescribe, failureText;
  std::string mBookUrl;
  Callback<> continuation;

  REFLECTED(SecondyWidowDownLoad)
};
