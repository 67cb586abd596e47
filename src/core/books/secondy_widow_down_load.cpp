/*
 * Downloads one book in a window and then runs a stored callback; if the file is already there,
 * the callback runs at once and no window opens. When the enter animation ends, `Begin` checks the
 * network and shows a failure, asks about mobile data or starts the download. One of these three
 * views is up at a time. Completion shows a message briefly, closes the window and then continues.
 */
#include "core/books/secondy_widow_down_load.h"

#include "core/books/down_load.h"
#include "core/screens/node_manager.h"
#include "engine/io/network.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

REFLECT(SecondyWidowDownLoad, Node, mBomSelectObj, mDownLoadSlider, failedView, mCancelBtn, mSelectTog, mSliderValue,
        mSliderTXT, mDescribe, failureText, Begin, Continue)

namespace {

constexpr const char* kAllowsMobileDataKey = "Toggle";
constexpr double kSuccessSeconds = 1;

}  // namespace

void SecondyWidowDownLoad::OnSetBookUrl(const std::string& url, Callback<> whenOnDevice) {
  HOTFIX_STATIC(url, whenOnDevice);
  if (DownLoad::IsHaveFile(DownLoad::GetUrlRead(url))) return whenOnDevice();
  // The address and callback are filled in after opening, so they must be in place before `Begin`
  // runs.
  const auto window = NodeManager::OpenNode<SecondyWidowDownLoad>();
  window->mBookUrl = DownLoad::WebAddress(url);
  window->continuation = std::move(whenOnDevice);
}

void SecondyWidowDownLoad::EnterAnimationEndAction() {
  HOTFIX();
  Node::EnterAnimationEndAction();
  Begin();
}

void SecondyWidowDownLoad::Begin() {
  HOTFIX();
  const Network& network = Network::Current();
  if (!network.IsOnline()) return ShowFailure("当前没有网络！");
  // The key's presence is what counts, not its value.
  if (network.reachability == Reachability::MobileData && !Prefs::HasKey(kAllowsMobileDataKey))
    return ShowOnly(mBomSelectObj);
  OnDownLoadBook();
}

void SecondyWidowDownLoad::Continue() {
  HOTFIX();
  // Left unticked, the consent holds for this download alone and the question returns next time.
  if (mSelectTog->IsOn()) Prefs::SetInt(kAllowsMobileDataKey, 1);
  OnDownLoadBook();
}

void SecondyWidowDownLoad::OnDownLoadBook() {
  HOTFIX();
  ShowOnly(mDownLoadSlider);
  ShowProgress(0);
  DownLoad::Instance()->init(mBookUrl, "",
                             {{this, &SecondyWidowDownLoad::ShowProgress}, {this, &SecondyWidowDownLoad::ShowFailure}});
}

void SecondyWidowDownLoad::ShowProgress(double percent) {
  mSliderTXT->SetText(Format("{0:F0}%", percent));
  mSliderValue->SetValue(percent / DownLoad::kComplete);
  if (mCancelBtn) mCancelBtn->SetActive(percent < DownLoad::kComplete);
  // 100 is reported once per download, so the closing below is scheduled once.
  if (percent < DownLoad::kComplete) return;
  mDescribe->SetText("下载当前书籍成功！");
  DelayReal(this, kSuccessSeconds, [this] {
    // The window may have begun to leave during the delay; then it is not closed again and the
    // callback does not run.
    if (IsLeaving()) return;
    Close(false);
    continuation();
  });
}

void SecondyWidowDownLoad::ShowFailure(const std::string& reason) {
  failureText->SetText(reason);
  ShowOnly(failedView);
}

void SecondyWidowDownLoad::ShowOnly(const Ref<SceneObject>& view) {
  for (const Ref<SceneObject>& each : {mBomSelectObj, mDownLoadSlider, failedView}) each->SetActive(each == view);
}
