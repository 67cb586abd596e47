#pragma once

#include <optional>

#include "engine/base/date_time.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

namespace Zorl::UnityCoreModule {
class Timer;
}

namespace Manager {

/// The server's clock, which the user cannot set: the time of its last reply plus the real time since. Before that
/// reply, and while another is awaited, it is the device's clock.
class ServerTimeManager : public HotFixBaseInheritMono {
 public:
  static Ref<ServerTimeManager> Instance();

  /// In the device's time zone.
  DateTime Now() const { return DateTime::FromUnixMilliseconds(NowMilliseconds()); }
  DateTime Today() const { return Now().Date(); }
  /// Since 1970 UTC: in milliseconds, and in whole seconds.
  int64_t NowMilliseconds() const;
  int64_t GetServerTimestamp() const;

  /// Sets the clock. A request that fails is repeated while someone is signed in.
  void RequestServerTime();
  void RequestFailed();

 private:
  void OnCreate() override;
  void On_REQUEST_SERVER_TIME_S2C_Received(const protocol::Msg_S2C& reply);
  void OnTimerCompleted();

  Ref<Zorl::UnityCoreModule::Timer> timer;
  bool requesting = false;
  std::optional<int64_t> originServerTime;
  double originRealtimeSinceStartup = 0;

  REFLECTED(ServerTimeManager)
};

}  // namespace Manager
