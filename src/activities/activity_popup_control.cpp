/*
 * Shows a campaign's pop-up once its two pictures have arrived. Enabling it hides the content and
 * requests both pictures; each arrival lowers a shared counter, and the last one sets up the time
 * display and reveals the content. Confirming goes through the same closing path as Close and then
 * jumps to the membership page.
 */
#include "activities/activity_popup_control.h"

#include "core/campaigns/activity_integration_manager.h"
#include "core/misc_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/server_time_manager.h"
#include "widgets/time/ui_countdown_timer.h"

using namespace ActivityIntegrationData;

REFLECT(ActivityPopupControl, HotFixBaseInheritMono, bgImg, confirmButtonImg, contentObj, countdownTimer, activityTime,
        Close, Confirm)

namespace {

// Style2 counts to the campaign's end by the server's clock: an end at 1000 and a server time of
// 940 give 60 seconds. After the end the result is negative, which ShowTime treats like 0, as no
// countdown.
int64_t SecondsToCount(const ActivityData& campaign) {
  switch (campaign.popupWindow.countDown_type) {
    case CountDownType::Style2:
      return campaign.endTimeOfSecond() - Manager::ServerTimeManager::Instance()->GetServerTimestamp();
    case CountDownType::Style3: return campaign.popupWindow.countDown;
    default: return 0;
  }
}

}  // namespace

void ActivityPopupControl::OnEnable() {
  HOTFIX();
  contentObj->SetActive(false);
  // Without a campaign nothing is requested and the content stays hidden. ShowTime relies on this
  // check when it takes the campaign's value.
  if (!ActivityIntegrationManager::Instance()->GetActivityData()) return;
  // Set before the first request, so that a picture delivered at once is already counted.
  picturesAwaited = 2;
  LoadPicture(bgImg, popup_window_oss);
  LoadPicture(confirmButtonImg, popup_window_btn_oss);
}

void ActivityPopupControl::LoadPicture(const Ref<Image>& image, const std::string& name) {
  const auto arrived = [this, image](const SpritePtr& sprite) {
    // A missing picture does not lower the counter, so the content stays hidden.
    if (!sprite) return;
    image->SetSprite(sprite);
    if (--picturesAwaited != 0) return;
    // In this order, or a countdown left from the last showing would end at once and close the pop-up.
    ShowTime();
    contentObj->SetActive(true);
  };
  MiscUtils::DownloadSpriteOrGetLocal(ActivityIntegrationManager::Instance()->GetImageUrl(name), {this, arrived});
}

void ActivityPopupControl::ShowTime() {
  HOTFIX();
  const auto campaigns = ActivityIntegrationManager::Instance();
  const ActivityData& campaign = campaigns->GetActivityData().value();
  const std::string colour = campaigns->GetBgColorPopupWindow(ActivityColorType2::CdText);
  activityTime->SetActive(campaign.popupWindow.countDown_type == CountDownType::Style1);
  activityTime->SetText(campaigns->GetActivityTimeText());
  // A colour that cannot be parsed falls back to white.
  activityTime->SetColor(Color::Parse(colour).value_or(Color::White()));

  const int64_t seconds = SecondsToCount(campaign);
  countdownTimer->SetActive(seconds > 0);
  if (seconds <= 0) return;
  countdownTimer->SetColor(colour);
  countdownTimer->StartCountdown(seconds, {}, Host());
}

void ActivityPopupControl::Close() {
  HOTFIX();
  closeAction();
  SetActive(false);
}

void ActivityPopupControl::Confirm() {
  HOTFIX();
  Close();
  ActivityIntegrationNodeManager::Instance()->BaseJumpTo(JumpToType::MemberPage1);
}
