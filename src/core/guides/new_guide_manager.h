#pragma once

#include <map>

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

/// What the ability analysis says of one ability.
struct AbilityAnalysisModel {
  int planType = 0, gameOrder = 0, id = 0, gameId = 0;
  std::string gameName, analysisTitle, analysisExplain, advantage, inferiorityStudent, inferiorityWork;
};

/// What the daily report says of one ability.
struct DailyReportModel {
  int planType = 0, gameOrder = 0, id = 0;
  std::string gameName, dailyInferiorityStudent, dailyInferiorityWork, dailyInferiority12, dailyAdvise;
};

/// Which one-time guides the signed-in user has finished. It is kept on the device and reported to the server.
class NewGuideManager : public HotFixBase {
 public:
  static Ref<NewGuideManager> Instance() { return &Service<NewGuideManager>(); }

  /// At each login.
  void Init();
  /// Forgets the user, and what the device has stored of their guides.
  void Clear();

  /// False also for what is no registered guide.
  bool IsFinished(protocol::ActionType actionType) const;
  /// Whether the novice guide is over, or guides are switched off.
  bool IsFinishNewGuide() const;
  /// The first forced guide that is unfinished; `ACTION_NORMAL` if none is.
  protocol::ActionType SearchIsFinishGuide() const;

  /// Marks a guide finished, reports it and moves on to the next forced one. Does nothing if it was finished.
  void SendMessageUserAction(protocol::ActionType actionType);
  /// Asks the server about the guides that were unfinished at login.
  void SendMessageRequestUserAction();
  void RequestUserAction(const protocol::Msg_S2C& msg);
  void OpenNewestGuide();

  // These finish the guides that a user in that state has no need of.
  void OldUserAutoFinishAllGuide();
  void AllFinishGuide();
  void IsSCLockAllFinishGuide();
  void SendRequest(bool isOld);

  /// By ability id, from "firstAnalysisConfig", for the user's plan type.
  std::map<int, AbilityAnalysisModel> AnalysisModelDic() const;
  std::map<int, DailyReportModel> DailyReportDic() const;

  // A list of texts that a report keeps on the device for this user.
  void Set(const std::vector<std::string>& values, const std::string& dateKey, const std::string& saveKey);
  std::vector<std::string> Get(const std::string& saveKey) const;
  bool IsHaveCacheDate(const std::string& saveKey) const { return !Get(saveKey).empty(); }

 private:
  void Save() const;

  std::map<protocol::ActionType, bool> allGuidStatusDic;
  std::vector<protocol::ActionType> unPlayGuideList;
  std::string playedKey;

  REFLECTED(NewGuideManager)
};
