/*
 * Shows the time left in a sale or an activity as numbers of two digits. Init decides whether the
 * banner may be shown, then keeps the data and styles the labels. Open subscribes to the shared
 * hooks and draws at once, and Close undoes both. Refresh runs on secondChanged; when counting to
 * an activity's end, Update calls it too.
 */
#include "widgets/time/activity_count_down.h"

#include "core/misc_utils.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "net/server_time_manager.h"

REFLECT(ActivityCountDown, HotFixBaseInheritMono, bg, dayText, hourText, minuteText, secondText, isNewCd, Init, Open,
        Close)

namespace {

void ShowNumber(const Ref<Text>& label, int64_t number) {
  if (label) label->SetText(Format("{0:D2}", number));
}

}  // namespace

void ActivityCountDown::Init(const ActivityCountDownData& newData, bool followsActivity) {
  HOTFIX(newData, followsActivity);
  // Returns before anything is stored, so a refused call leaves the earlier data and mode in
  // place.
  if (!ActivityCountDownHooks::Current().isShowCd() || !newData.isShow) return SetActive(false);
  data = newData;
  isNewCd = followsActivity;
  if (bg) {
    MiscUtils::DownloadTexture2DOrGetLocal(data->bgUrl, {bg.Get(), &RawImage::SetTexture});
  }
  for (const Ref<Text>& label : {dayText, hourText, minuteText, secondText}) {
    if (const Ref<Gradient> gradient = label ? label->GetComponent<Gradient>() : nullptr) {
      gradient->SetColors(data->textColorTop, data->textColorBottom);
    }
  }
}

void ActivityCountDown::Open() {
  HOTFIX();
  ActivityCountDownHooks& activities = ActivityCountDownHooks::Current();
  if (!activities.isShowCd() || (data && !data->isShow)) return;
  // Drops earlier subscriptions, so that opening twice does not register the handlers twice.
  Unsubscribe();
  activities.activityEndEvent.Add(this, &ActivityCountDown::Close);
  activities.secondChanged.Add(this, &ActivityCountDown::Refresh);
  SetActive(true);
  Refresh();
}

void ActivityCountDown::Close() {
  HOTFIX();
  Unsubscribe();
  shownSeconds.reset();
  SetActive(false);
}

void ActivityCountDown::Update() {
  // Redraws when the second has changed, not in each frame. After Close shownSeconds is empty,
  // which keeps this idle.
  if (isNewCd && shownSeconds && *shownSeconds != SecondsLeft()) Refresh();
}

void ActivityCountDown::Refresh() {
  HOTFIX();
  const int64_t seconds = SecondsLeft();
  shownSeconds = seconds;
  const int64_t hours = seconds / 3600;
  ShowNumber(dayText, hours / 24);
  // Without a day label the hours are not wrapped: 93784 seconds show as 01 02:03:04 with days,
  // and as 26:03:04 without.
  ShowNumber(hourText, dayText ? hours % 24 : hours);
  ShowNumber(minuteText, seconds / 60 % 60);
  ShowNumber(secondText, seconds % 60);
}

int64_t ActivityCountDown::SecondsLeft() const {
  const ActivityCountDownHooks& activities = ActivityCountDownHooks::Current();
  // The activity's end is divided by 1000 to bring it to the seconds of the server's timestamp.
  return isNewCd ? activities.activityEndTime() / 1000 - Manager::ServerTimeManager::Instance()->GetServerTimestamp()
                 : activities.flashSaleSecondsLeft();
}

void ActivityCountDown::Unsubscribe() {
  ActivityCountDownHooks::Current().activityEndEvent.RemoveAll(this);
  ActivityCountDownHooks::Current().secondChanged.RemoveAll(this);
}
