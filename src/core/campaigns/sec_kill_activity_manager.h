#pragma once

#include "core/campaigns/sec_kill_activity_data.h"
#include "util/hot_fix.h"

namespace Zorl::UnityCoreModule {
class Timer;
}

/// Chooses the user's flash sale at each login, and runs the one countdown that all its screens share.
class SecKillActivityManager : public HotFixBaseInheritMono {
 public:
  static Ref<SecKillActivityManager> Instance();

  /// The first sale in the table that applies becomes the current one.
  void Init();
  /// Makes that sale current whatever its dates, and leaves the countdown as it is.
  void SetData(int id);
  void ActivityEnd();

  /// There is a sale, and the user is not yet a member.
  bool GetIsShow() const;
  /// -1 without a sale.
  int GetCurActiveId() const { return data ? data->id : -1; }
  /// Which product the sale sells, for those to whom it is shown; 0 for the others.
  int GetCurrentActivityType() const { return GetIsShow() ? data->type : 0; }
  /// Whether its daily window is open now; false for no sale.
  bool CheckIsTimeLimit(const std::optional<SecKillActivityData>& sale) const;
  /// Whether the sale's page should open by itself: once a day, and only so many times.
  bool GetIsPush() const;
  /// Counts such an opening.
  void RecordPush();
  // The places where the sale shows, for those to whom it is shown.
  bool GetIsShowBubble() const { return GetIsShow() && data->isBubble; }
  bool GetIsShowDiscoverBanner() const { return GetIsShow() && data->isDiscoverBanner; }
  bool GetIsShowMemberCenter() const { return GetIsShow() && data->isMemberCenter; }
  bool GetIsShowMainMy() const { return GetIsShow() && data->isMainMy; }
  void SetData1() { SetData(1001); }
  void SetData2() { SetData(1002); }
  void SetData3() { SetData(1003); }
  void SetData4() { SetData(1008); }
  // Testing aids, which no screen calls: the sale may open by itself again, today.
  void ClearCount();
  void ClearDate();
  /// Opens the sale's page, which runs `action` when it closes. A push counts as an opening by itself.
  void OpenNode(bool isPush, Callback<> action);
  /// What the page that has just opened runs when it closes.
  Callback<> TakeEndAction() { return std::exchange(endAction, {}); }

  std::optional<SecKillActivityData> data;
  Signal<> activityEndEvent;
  /// The plan tab has shown its guides, and the sale's bubble may show.
  Signal<> bubbleDue;

 private:
  void OnCreate() override;
  void InitTimer();
  void Clear();

  std::vector<SecKillActivityData> dataList;
  Callback<> endAction;
  Ref<Zorl::UnityCoreModule::Timer> timer;

  REFLECTED(SecKillActivityManager)
};
