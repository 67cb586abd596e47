// The push service. It keeps the device's tags, and delivers the training reminders that they ask for.

#include <set>

#include "core/platform/push_manager.h"
#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/routine/routine.h"
#include "engine/text/strings.h"
#include "phone/phone_screen.h"
#include "phone/services.h"

namespace {

using Tags = PushManager::Tags;

/// A reminder's tag ends in _WEEKDAY_HOUR_MINUTE. Sunday is 0 or 7, and hour 24 follows that day's end.
bool IsDue(const std::string& tag, DateTime now) {
  constexpr int kDaysInWeek = 7, kHoursInDay = 24;
  const std::vector<std::string> words = Split(tag, "_");
  // At least three words must be there, because the three places from the end are read below
  // without another check.
  if (!Contains(tag, "Reminder") || words.size() < 3) return false;
  // Places count from the end, so what stands before the weekday may hold any number of
  // underscores. Text that is no number gives -1, and as a minute that never matches the clock.
  const auto fromEnd = [&](int place) { return TryParseInt(words[words.size() - place]).value_or(-1); };
  // The remainder wraps the end of the week: 7_9_30 gives (168 + 9) % 168 = 9, which is Sunday at
  // 9, and 6_24_0 gives 168 % 168 = 0, the first hour of Sunday. 1_24_0 gives 48, the first hour
  // of Tuesday.
  const int hourOfWeek = (fromEnd(3) * kHoursInDay + fromEnd(2)) % (kDaysInWeek * kHoursInDay);
  return hourOfWeek == now.DayOfWeek() * kHoursInDay + now.Hour() && fromEnd(1) == now.Minute();
}

class PushService : public RoutineHost {
 public:
  void Start(const Ref<Object>& newListener) {
    listener = newListener;
    // A second listener must not leave two loops running, or each reminder would be delivered
    // twice.
    StopAllRoutines();
    StartRoutine(DeliverReminders());
  }

  // Sends the whole set as it stands after the operation, sorted and without duplicates, and not
  // just the tags that were changed. So the set must be changed before this is called.
  void AnswerTags(PushManager::Operation operation) const {
    Native::Notify(listener, "OnTagsHandler",
                   {kAction, ToValue(Tags(tags.begin(), tags.end())), ToValue(operation), kNoError});
  }
  void AnswerAlias(PushManager::Operation operation) const {
    Native::Notify(listener, "OnAliasHandler", {kAction, alias, ToValue(operation), kNoError});
  }

  /// This outlives the run, as the file's being there.
  bool IsStopped() const { return std::filesystem::exists(StopMark()); }
  // Only the file's presence counts, so it is written empty. The loop runs on and asks for the
  // mark when a reminder is due, so both stopping and restarting work at once.
  void Stop() { Files::Write(StopMark(), ""); }
  // Removing a mark that isn't there is no error, so this may be called when nothing was stopped.
  void Restart() { std::filesystem::remove(StopMark()); }

  Ref<Object> listener;
  std::set<std::string> tags;
  std::string alias;

 private:
  static constexpr int64_t kAction = 0, kNoError = 0;

  static std::filesystem::path StopMark() { return SimulatedPhone::Current().Folder() / "push-stopped"; }

  // Looks at the tags once after each change of the minute, and delivers the first due one in the
  // set's order. Reminders that fall due while the push is stopped are dropped, not saved up.
  Routine DeliverReminders() {
    constexpr int64_t kMinute = 60'000;
    while (true) {
      const int64_t minute = Clock::UnixMilliseconds() / kMinute;
      // Without this wait for another minute, a due tag would be delivered again and again until
      // its minute was over. A loop started at 90,000 ms is in minute 1, and looks first when the
      // clock reaches 120,000 ms.
      co_await WaitUntil{[minute] { return Clock::UnixMilliseconds() / kMinute != minute; }};
      const auto due = std::ranges::find_if(tags, [](const std::string& tag) { return IsDue(tag, DateTime::Now()); });
      // Nothing suspends between the search and the delivery, so the tag that is passed by
      // reference can't be erased in between.
      if (due != tags.end() && !IsStopped()) Deliver(*due);
    }
  }

  // The tag only chooses the wording. The same words go to the banner and, as the JSON field
  // "content", to the listener.
  void Deliver(const std::string& tag) const {
    const std::string notice =
        Contains(tag, "BrainMatch") ? "脑力比赛要开始了，快来参加吧" : "训练时间到了，来完成今天的计划吧";
    PhoneScreen::Instance()->ShowBanner("icon:bell-ringing-fill", "Velorin", notice);
    Native::Notify(listener, "OnNitifyHandler",
                   {ToValue(PushManager::kMessageReceived), Json{{"content", notice}}.dump()});
  }
};

}  // namespace

void ProvidePush(SimulatedPhone& phone) {
  using NativeClass::kPush;
  // The handlers below hold this service by reference and share its listener, tags and alias.
  PushService& push = Service<PushService>();
  // Nothing leaves this machine, so there is nothing to consent to.
  phone.Provide(kPush, "updatePrivacyPermissionStatus", [] {});
  phone.Provide(kPush, "setListener", [&](const Ref<Object>& listener) { push.Start(listener); });
  phone.Provide(kPush, "getRegistrationId",
                [&] { Native::Notify(push.listener, "OnRegIdHandler", {phone.StableId("push")}); });
  phone.Provide(kPush, "isPushStopped", [&] { return push.IsStopped(); });
  phone.Provide(kPush, "stopPush", [&] { push.Stop(); });
  phone.Provide(kPush, "restartPush", [&] { push.Restart(); });

  phone.Provide(kPush, "getTags", [&] { push.AnswerTags(PushManager::kQuery); });
  phone.Provide(kPush, "addTags", [&](const Tags& tags) {
    push.tags.insert(tags.begin(), tags.end());
    push.AnswerTags(PushManager::kAdd);
  });
  phone.Provide(kPush, "deleteTags", [&](const Tags& tags) {
    // A tag that isn't held is passed over, and the answer is sent all the same.
    for (const std::string& tag : tags) push.tags.erase(tag);
    push.AnswerTags(PushManager::kRemove);
  });
  phone.Provide(kPush, "cleanAllTags", [&] {
    push.tags.clear();
    push.AnswerTags(PushManager::kClear);
  });

  phone.Provide(kPush, "getAlias", [&] { push.AnswerAlias(PushManager::kQuery); });
  phone.Provide(kPush, "addAlias", [&](const std::string& alias) {
    // There is one alias at a time: adding another replaces it.
    push.alias = alias;
    push.AnswerAlias(PushManager::kAdd);
  });
  phone.Provide(kPush, "cleanAllAlias", [&] {
    push.alias.clear();
    push.AnswerAlias(PushManager::kClear);
  });
}
