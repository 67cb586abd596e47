#pragma once

#include "core/membership/member_center_manager.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

/// Which of the festival sales is on for the user, as the server's list of running campaigns says after login.
class Double11Or12ActivityManager : public HotFixBase {
 public:
  enum class NewActiveEnum {
    None = -1,
    DOUBLE_11_ACTIVE,
    DOUBLE_12_ACTIVE,
    NEW_YEAR_ACTIVE,
    SPRING_FESTIVAL_ACTIVE,
    SCHOOL_OPENS_ACTIVE
  };

  static Ref<Double11Or12ActivityManager> Instance() { return &Service<Double11Or12ActivityManager>(); }

  /// Asks which campaigns run; `action` runs once the answer has been taken, and also when the request fails.
  void RequestActivityState(Callback<> action);
  NewActiveEnum GetCurActiveEnum() const { return m_CurActiveEnum; }
  /// Whether the festival's tip has been shown to this user, after which the home screen shows its icon.
  bool IsTipShown() const;
  /// Counts the festival's tip as shown; false if it had been already.
  bool MarkTipShown();
  bool CheckTodayOpened() const;
  void ChangeOpenedState();
  /// Asks for the memberships on sale, priced for the current flash sale; `action` runs once `sKUs` holds them.
  void RequestVIPSkulist(Callback<> action);
  /// Keeps the list's memberships that the shop knows, highest "Sequencing" first; nothing for a top member.
  void InitSKUList(const protocol::RequestVipSKUList_S2C& s2C, Callback<> finishAction);
  const protocol::RequestVipSKUList_S2C& GetVipSKUListS2C() const { return _s2C; }
  const std::vector<SkuSeque>& GetSkuSeques() const { return sKUs; }
  /// Once a day, the sale's screen before `then`, which runs when it closes; at once if it was shown today.
  void OpenSaleScreen(Callback<> then);
  /// What the sale's screen that has just opened runs when it closes.
  Callback<> TakeCloseAction() { return std::exchange(saleScreenClosed, {}); }
  /// Chooses the festival from a list of running campaigns.
  void TakeActiveList(const protocol::RequestUserActiveList_S2C& reply);

  /// A festival sale is on for this user.
  bool m_bActivityOpend = false;

 private:
  std::string TipKey() const;
  std::string TodayKey() const;
  void Finish();

  NewActiveEnum m_CurActiveEnum = NewActiveEnum::DOUBLE_11_ACTIVE;
  Callback<> loginAction, saleScreenClosed;
  std::vector<SkuSeque> sKUs;
  protocol::RequestVipSKUList_S2C _s2C;

  REFLECTED(Double11Or12ActivityManager)
};
