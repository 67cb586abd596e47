#pragma once

#include "engine/base/signal.h"
#include "util/hot_fix.h"

/// The push service: this device's tags, by which training reminders find it, and the user's alias.
class PushManager : public HotFixBase {
 public:
  using Tags = std::vector<std::string>;
  /// What an answer about tags or aliases is to.
  enum Operation { kQuery, kAdd, kRemove, kClear };
  /// What became of a notification.
  enum Notice { kCustomMessage, kMessageReceived, kMessageOpened };

  static Ref<PushManager> Instance();

  /// Leaves the channel as the device's only tag.
  void InitSdk();
  /// Makes the user's id the device's only alias.
  void LoginAfterInit();
  bool IsStopPush() const;
  void StopPushService();
  void RestartPush();

  // A later query or removal replaces the callback of an earlier one.
  void GetTags(Callback<const Tags&> action);
  void AddTag(const std::string& tag) { AddTags({tag}); }
  void AddTags(const Tags& tags);
  void RemoveTag(const std::string& tag);
  void RemoveTags(const Tags& tags, Callback<> action);
  /// `action` runs once no tag contains `containTag`.
  void RemoveContainTag(const std::string& containTag, Callback<> action);
  void ClearAllTags();

  /// Asks the vendor's server to push to one alias.
  void CreatePush(const std::string& alias, int target, int64_t taskTime, int type, const std::string& sendContent,
                  int taskCron);

 private:
  // The service's answers.
  void OnNitifyHandler(int action, const std::string& result);
  void OnTagsHandler(int action, const Tags& tags, int operation, int errorCode);
  void OnAliasHandler(int action, const std::string& alias, int operation, int errorCode);
  void OnRegIdHandler(const std::string& regId);
  void OnBindPhoneNumHandler(bool isSuccess);
  void OnPrivacyPolicyHandler(const std::string& content, int errorCode);
  void OnDemoReqHandler(bool isSuccess);

  Callback<const Tags&> getTagsAction;
  Callback<> removeTagsAction;

  REFLECTED(PushManager)
};
