#pragma once

#include "core/hot_fix.h"
#include "net/protocol/protocol.h"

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
  /// Chooses the festival from a list of running campaigns.
  void TakeActiveList(const protocol::RequestUserActiveList_S2C& reply);

  /// A festival sale is on for this user.
  bool m_bActivityOpend = false;

 private:
  std::string TipKey() const;
  std::string TodayKey() const;
  void Finish();

  NewActiveEnum m_CurActiveEnum = NewActiveEnum::DOUBLE_11_ACTIVE;
  Callback<> loginAction;

  REFLECTED(Double11Or12ActivityManager)
};
