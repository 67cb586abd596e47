#pragma once

#include <map>
#include <vector>

#include "engine/base/service.h"
#include "engine/base/signal.h"

/// The user's reminders, which are saved on the server and reach the device through its push tags.
class TrainRemindManager : public Object {
 public:
  enum class RemindEnum { Train, BrainMatch };

  struct RemindData {
    /// 1 is Monday and 7 Sunday.
    std::vector<int> weeks;
    /// From 1 to 24, which is the hour after that day's end.
    int hour = 19;
    int mintue = 0;
  };

  static Ref<TrainRemindManager> Instance() { return &Service<TrainRemindManager>(); }

  /// Replaces the device's reminders with the one that the server has for the user.
  void Init();
  /// Forgets every reminder and removes their tags.
  void ClearAll(Callback<> action = {});
  void RegistNotifation(RemindEnum type, const RemindData& reminder);
  /// Without one, a reminder on no day at seven in the evening.
  RemindData GetDataForType(RemindEnum type) const;

 private:
  std::map<RemindEnum, RemindData> remindData;
};
