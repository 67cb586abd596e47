#pragma once

#include "engine/routine/routine.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

namespace SpringFestivalPackage2020 {

/// Keeps the state of the user's three-day gift pack in step with the server, and raises
/// `ID::SpringFestivalPackageUpdated` when it changes.
class SpringFestivalPackageManager : public HotFixBaseInheritMono {
 public:
  static Ref<SpringFestivalPackageManager> Instance();

  /// Asks the server, and asks again later if it refuses.
  void Init();
  /// No answer is awaited, and no retry.
  bool InValidState() const { return !requesting && !retrying; }

  protocol::GiftPackState giftPackState = protocol::NOT_BUY;
  /// In milliseconds since 1970, as is the end of today's pack day, which is 0 when there is none.
  int64_t giftPackEndTime = 0, currentDayEndTime = 0;
  /// Today's pack day, from 1 to 3; less means none.
  int day = 0;

 private:
  void OnCreate() override;
  void Update() override;
  void On_REQUEST_GIFT_PACK_STATE_S2C_Received(const protocol::Msg_S2C& msg);
  void RequestFailed();
  Routine Retry();
  void Clear();

  Routine requestTimer;
  bool requesting = false, retrying = false;

  REFLECTED(SpringFestivalPackageManager)
};

}  // namespace SpringFestivalPackage2020
