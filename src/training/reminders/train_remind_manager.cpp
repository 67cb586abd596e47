/*
 * Keeps the reminders in memory, reports them to the server and mirrors them as push tags, one for
 * each day. Init clears everything, then requests the saved reminder, which Restore registers like
 * one that the user has just set.
 */
#include "training/reminders/train_remind_manager.h"

#include "core/platform/push_manager.h"
#include "core/runtime_tool.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "util/log_utils.h"

namespace {

using RemindEnum = TrainRemindManager::RemindEnum;
using RemindData = TrainRemindManager::RemindData;

constexpr const char* kCommonTag = "Reminder";

// Each prefix starts with the common tag, so ClearAll can remove the tags of both types at once,
// while RegistNotifation removes those of one type.
std::string PrefixOf(RemindEnum type) {
  return Format("{0}_{1}", kCommonTag, type == RemindEnum::Train ? "Train" : "BrainMatch");
}

void AddTags(RemindEnum type, const RemindData& reminder) {
  const std::string prefix = (RuntimeTool::IsTestChannel() ? "Test_" : "") + PrefixOf(type);
  PushManager::Tags tags;
  for (const int day : reminder.weeks) {
    // A training reminder for Wednesday at 19:00 gives "Reminder_Train_3_19_0", with "Test_" in
    // front on the test channel.
    tags.push_back(Format("{0}_{1}_{2}_{3}", prefix, day, reminder.hour, reminder.mintue));
    LogUtils::Log("新增推送标签就绪:" + tags.back());
  }
  if (!tags.empty()) PushManager::Instance()->AddTags(tags);
}

void Restore(const protocol::RequestTrainRemind_S2C& saved) {
  if (saved.days().empty()) return;
  // "19:30" gives 19 and 30. A time without a colon makes `at(1)` throw.
  const std::vector<std::string> time = Split(saved.time(), ":");
  TrainRemindManager::Instance()->RegistNotifation(
      RemindEnum::Train, {{saved.days().begin(), saved.days().end()}, ParseInt(time.at(0)), ParseInt(time.at(1))});
}

}  // namespace

// The user owns each continuation, so that none of them runs for whoever signs in next.
void TrainRemindManager::Init() {
  const auto user = UserInfoModel::Instance();
  ClearAll({user, [user] { MessageProcessor::RequestTrainRemind({user, Restore}); }});
}

void TrainRemindManager::ClearAll(Callback<> action) {
  remindData.clear();
  PushManager::Instance()->RemoveContainTag(kCommonTag, std::move(action));
}

void TrainRemindManager::RegistNotifation(RemindEnum type, const RemindData& reminder) {
  remindData[type] = reminder;
  MessageProcessor::ReportTrainRemind(reminder.weeks, reminder.hour, reminder.mintue);
  // The new tags contain this prefix too, so they are added only once the removal is done. The
  // reminder is captured by copy, as the caller's may be gone by then.
  PushManager::Instance()->RemoveContainTag(PrefixOf(type),
                                            {UserInfoModel::Instance(), [=] { AddTags(type, reminder); }});
}

RemindData TrainRemindManager::GetDataForType(RemindEnum type) const {
  return remindData.contains(type) ? remindData.at(type) : RemindData();
}
