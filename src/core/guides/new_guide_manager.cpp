/*
 * Tracks which guides the user has finished, reports each newly finished one, and turns config
 * rows into analysis and report models. `Init` has to run first for each user: it fills
 * `allGuidStatusDic`, and a guide missing from that map can be neither finished nor updated by the
 * server's answer. `SendMessageUserAction` is the path by which the methods here finish a guide.
 * `Set` and `Get` keep lists of text in the prefs, under keys that end in the user's id.
 */
#include "core/guides/new_guide_manager.h"

#include "core/assets/common_config_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/eternal_game_object.h"
#include "core/runtime_tool.h"
#include "core/screens/home_screen.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "util/json_utils.h"

using namespace protocol;

REFLECT(NewGuideManager, HotFixBase, IsFinished, IsFinishNewGuide, SendMessageUserAction)

namespace {

constexpr std::array kAllGuides = {ACTION_NOVICE_GUIDE,
                                   ACTION_TODAY_TASK,
                                   ACTION_EVERY_DAY_READ,
                                   ACTION_HOME_FREE_GAME,
                                   ACTION_READER_NEW,
                                   ACTION_MORE_MODE_GUIDE,
                                   ACTION_BREATH_TOOL_GUIDE,
                                   ACTION_PERSON_CUSTOM_BUY_VIP_GUIDE,
                                   ACTION_ZERU_COUPON_RECEIVE_GUIDE,
                                   ACTION_SEND_BOOK_GUIDE,
                                   ACTION_TASK_QA_IS_FINISH,
                                   ACTION_FIRST_TRAIN_PLAN,
                                   ACTION_SET_MAIN_PAGE_TRAIN_PLAN,
                                   ACTION_GAME_LEVEL_CHOOSE_GUID,
                                   ACTION_USER_BOOKSHELF_GUID,
                                   ACTION_NEW_MORE_MODE_GUIDE,
                                   ACTION_GAME_SETTLE_PLAY_AGANA_GUIDE,
                                   ACTION_REQUEST_UPGRADE_COUPON};
// The order matters: `SearchIsFinishGuide` returns the first of these that is unfinished.
constexpr std::array kForcedGuides = {ACTION_TODAY_TASK, ACTION_EVERY_DAY_READ, ACTION_HOME_FREE_GAME,
                                      ACTION_READER_NEW, ACTION_SEND_BOOK_GUIDE};
constexpr int kNotInAnalysis = -1, kMostCachedValues = 1000;

std::vector<Json> RowsOfUsersPlan() {
  std::vector<Json> rows;
  for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::FirstAnalysisConfig)) {
    if (FindInt(row, "PlanType") == UserInfoModel::Instance()->PlanType()) rows.push_back(row);
  }
  return rows;
}

std::string OfUser(const std::string& key) { return key + UserInfoModel::Instance()->UserId(); }

/// The user's id is part of it, so that one account's report never shows in another's.
std::string CachedValueKey(const std::string& dateKey, int index) { return OfUser(Format("{0}{1}_", dateKey, index)); }

}  // namespace

void NewGuideManager::Init() {
  HOTFIX();
  // The key is fixed here, and `Save` and `Clear` use it as it stands. After a change of user,
  // `Init` must run again before they touch the new user's entry.
  playedKey = OfUser("GuidIsPlayed");
  // With exceptions turned off, missing or damaged text gives a discarded value, and start-up goes
  // on.
  const Json stored = Json::parse(Prefs::GetString(playedKey), nullptr, false);
  unPlayGuideList.clear();
  for (const ActionType guide : kAllGuides) {
    allGuidStatusDic[guide] = TryGetBool(stored, ActionType_Name(guide));
    // The list is a snapshot for `SendMessageRequestUserAction`; finishing a guide later does not
    // shorten it.
    if (!allGuidStatusDic[guide]) unPlayGuideList.push_back(guide);
  }
  Save();
}

void NewGuideManager::Clear() {
  Prefs::DeleteKey(playedKey);
  // With the map empty, `SendMessageUserAction` ignores every guide until `Init` fills it again.
  allGuidStatusDic.clear();
}

void NewGuideManager::Save() const {
  Json stored;
  // Guides are stored by name, so the saved state does not depend on the numbers of the enum.
  // Walking `kAllGuides` writes an entry for each, finished or not.
  for (const ActionType guide : kAllGuides) stored[ActionType_Name(guide)] = IsFinished(guide);
  Prefs::SetString(playedKey, stored.dump());
}

bool NewGuideManager::IsFinished(ActionType actionType) const {
  // `find` adds nothing, whereas `[]` would insert the guide, and other methods take its presence
  // in the map to mean that it is known.
  const auto status = allGuidStatusDic.find(actionType);
  return status != allGuidStatusDic.end() && status->second;
}

bool NewGuideManager::IsFinishNewGuide() const {
  HOTFIX_VALUE();
  // With the new guide switched off, it counts as finished.
  return !EternalGameObject::Instance()->isStartNewGuide || IsFinished(ACTION_NOVICE_GUIDE);
}

ActionType NewGuideManager::SearchIsFinishGuide() const {
  HOTFIX_VALUE();
  const auto* guide = std::ranges::find_if_not(kForcedGuides, std::bind_front(&NewGuideManager::IsFinished, this));
  // If the first two forced guides are finished and the third is not, the answer is
  // `ACTION_HOME_FREE_GAME`; `ACTION_NORMAL` means that none is left.
  return guide == kForcedGuides.end() ? ACTION_NORMAL : *guide;
}

void NewGuideManager::SendMessageUserAction(ActionType actionType) {
  HOTFIX(actionType);
  // Makes repeated calls harmless: one report per guide. `SendRequest` relies on this when it
  // names guides that may be finished already.
  if (!allGuidStatusDic.contains(actionType) || IsFinished(actionType)) return;
  RuntimeTool::SendMessageUserAction(actionType);
  // Marked before `Save` and `OpenNewestGuide`, which both read the status.
  allGuidStatusDic[actionType] = true;
  Save();
  OpenNewestGuide();
  // This can call back into this method through `SendRequest`, but never with the novice guide, so
  // it goes no deeper.
  if (actionType == ACTION_NOVICE_GUIDE) IsSCLockAllFinishGuide();
}

void NewGuideManager::SendMessageRequestUserAction() {
  HOTFIX();
  RequestUserAction_C2S request;
  for (const ActionType guide : unPlayGuideList) request.add_actions()->set_type(guide);
  MessageProcessor::SendHttpMessage(request);
}

// An answer may have set out before a report arrived, so it never takes a finished guide back.
void NewGuideManager::RequestUserAction(const Msg_S2C& msg) {
  HOTFIX(msg);
  for (const ActionStatus& status : msg.requestuseraction().actions()) {
    // `|=` lets the answer finish a guide but not reopen it, and types that `Init` did not enter
    // are skipped.
    if (allGuidStatusDic.contains(status.action().type())) allGuidStatusDic[status.action().type()] |= status.finish();
  }
}

void NewGuideManager::OpenNewestGuide() {
  HOTFIX();
  if (!HomeScreen::Find()) return;
  // True only when the three forced guides before `ACTION_READER_NEW` are finished and it is not.
  HomeScreen::Current().readTabGuide(SearchIsFinishGuide() == ACTION_READER_NEW);
}

void NewGuideManager::OldUserAutoFinishAllGuide() {
  HOTFIX();
  if (IsFinished(ACTION_NOVICE_GUIDE)) SendRequest(true);
}

void NewGuideManager::AllFinishGuide() {
  HOTFIX();
  if (IsFinished(ACTION_TODAY_TASK)) SendRequest(false);
}

void NewGuideManager::IsSCLockAllFinishGuide() {
  HOTFIX();
  if (UserInfoModel::Instance()->IsSCLock()) SendRequest(false);
}

void NewGuideManager::SendRequest(bool isOld) {
  HOTFIX(isOld);
  if (isOld) SendMessageUserAction(ACTION_TODAY_TASK);
  for (const ActionType guide : {ACTION_EVERY_DAY_READ, ACTION_HOME_FREE_GAME, ACTION_READER_NEW})
    SendMessageUserAction(guide);
}

std::map<int, AbilityAnalysisModel> NewGuideManager::AnalysisModelDic() const {
  std::map<int, AbilityAnalysisModel> models;
  for (const Json& row : RowsOfUsersPlan()) {
    const auto text = [&](const char* key) { return TryGetString(row, key); };
    // The values are matched to the fields by position, so their order must follow the model's
    // declaration; two swapped texts would still compile.
    const AbilityAnalysisModel model{TryGetInt(row, "PlanType"),
                                     TryGetInt(row, "GameOrder"),
                                     TryGetInt(row, "AbilityID"),
                                     TryGetInt(row, "GameTaskId"),
                                     text("GameName"),
                                     text("AnalysisTitle"),
                                     text("AnalysisText"),
                                     text("AnalysisAdvantage"),
                                     text("AnalysisInferiorityStudent"),
                                     text("AnalysisInferiorityWork")};
    // Rows with a `GameOrder` of -1 are left out. If two rows share an id, `emplace` keeps the
    // first.
    if (model.gameOrder != kNotInAnalysis) models.emplace(model.id, model);
  }
  return models;
}

std::map<int, DailyReportModel> NewGuideManager::DailyReportDic() const {
  std::map<int, DailyReportModel> models;
  for (const Json& row : RowsOfUsersPlan()) {
    const auto text = [&](const char* key) { return TryGetString(row, key); };
    const DailyReportModel model{TryGetInt(row, "PlanType"),      TryGetInt(row, "GameOrder"),
                                 TryGetInt(row, "AbilityID"),     text("GameName"),
                                 text("DailyInferiorityStudent"), text("DailyInferiorityWorker"),
                                 text("DailyInferiorityChild"),   text("DailyAdvise")};
    // Unlike the analysis, this keeps rows whose `GameOrder` is -1.
    models.emplace(model.id, model);
  }
  return models;
}

// For user `u7`, the values `a` and `b` with date key `d` and save key `report` are stored as
// `d0_u7` and `d1_u7`, and `reportu7` becomes `d_2`. `Get` needs only the save key to find them
// again.
void NewGuideManager::Set(const std::vector<std::string>& values, const std::string& dateKey,
                          const std::string& saveKey) {
  HOTFIX(values, dateKey, saveKey);
  for (int i = 0; i < std::ssize(values); ++i) Prefs::SetString(CachedValueKey(dateKey, i), values[i]);
  // Written after the values, so the entry does not name a list that is yet to be stored.
  Prefs::SetString(OfUser(saveKey), Format("{0}_{1}", dateKey, values.size()));
}

std::vector<std::string> NewGuideManager::Get(const std::string& saveKey) const {
  HOTFIX_VALUE(saveKey);
  // The date key is taken as the text before the first underscore, so it must not contain one
  // itself.
  const auto index = Split(Prefs::GetString(OfUser(saveKey)), "_");
  // A count that is no number gives an empty list. The clamp keeps a damaged entry from asking for
  // a negative or huge size, and cuts lists of more than 1000 values.
  std::vector<std::string> values(std::clamp(TryParseInt(index.back()).value_or(0), 0, kMostCachedValues));
  for (int i = 0; i < std::ssize(values); ++i) values[i] = Prefs::GetString(CachedValueKey(index.front(), i));
  return values;
}
