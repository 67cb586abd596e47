/*
 * Keeps the medal lists that the server sends, looks up medals and titles in the config tables,
 * and shows new medals one pop-up at a time. Replies and pushes arrive through the listeners that
 * Init adds; a list is stored under its family and ability and then announced through
 * listReceived. A push updates the kept list and joins a queue, which ShowMedalNewTip and
 * LateShowMedalTip work off. Both share the routine `check`, which is stopped before it is
 * replaced, so that one look at the queue is pending at a time.
 */
#include "assessment/medals/medal_manager.h"

#include "assessment/medals/medal_detail_node.h"
#include "core/assets/bundle_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/constant_utils.h"
#include "core/eternal_game_object.h"
#include "core/hooks/game_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/hooks/tool_hooks.h"
#include "core/misc_utils.h"
#include "core/reading/reading_request.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "net/message_processor.h"
#include "util/json_utils.h"
#include "util/log_utils.h"

using namespace protocol;

REFLECT(MedalManager, HotFixBaseInheritMono, curMedalId, ShowMedalNewTip)

namespace {

// When nothing holds it back, a pop-up opens about 1.5 seconds after the last push: 1 second of
// quiet, then 0.5 before it shows.
constexpr double kSecondsAfterLastPush = 1, kSecondsBeforePopup = 0.5, kSecondsBetweenLooksWhileReading = 1;

const char* TableOf(MedalType type) {
  switch (type) {
    case MEDAL_TRAIN: return ConfigConstantUtils::TrainMedal;
    case MEDAL_GROW_UP: return ConfigConstantUtils::AdolesceMedal;
    case MEDAL_READER: return ConfigConstantUtils::ReaderMedal;
    // Families without a case of their own read the activity table. GetAssetBundleWithCurMedalType
    // falls back in the same way, so a new family with its own table and pictures needs a case in
    // both.
    default: return ConfigConstantUtils::activityMedal;
  }
}

std::string Cell(int64_t medalId, MedalType type, const char* key) {
  return TryGetString(MedalManager::GetJsonWithCurMedalType(medalId, type), key);
}

SpritePtr PictureIn(int64_t medalId, MedalType type, const char* key) {
  return BundleManager::Instance()->GetSprite(Cell(medalId, type, key),
                                              MedalManager::GetAssetBundleWithCurMedalType(type));
}

/// Whether a pop-up would break into a game, a book or an offer.
bool IsUserBusy() {
  const Ref<Node> top = NodeManager::GetLastNode(true, true);
  if (ReadingHooks::Current().isReading()) return true;
  // The settle screen holds a pop-up back in task mode only; outside it, the check of the screen's
  // type below decides.
  if (top && top->Name() == GameHooks::kSettleNode && GameHooks::Current().isTaskMode()) return true;
  // A new-medal pop-up that is already open counts as busy. It asks for the next one itself when
  // it is destroyed.
  if (NodeManager::GetNode<MedalGetNewNode>()) return true;
  return top && MedalManager::HoldsBackPopup(top->GetType());
}

}  // namespace

bool MedalManager::HoldsBackPopup(const TypeInfo& screen) {
  constexpr std::array kBusyKinds = {MembershipHooks::kGuideNode, ToolHooks::kToolNode, GameHooks::kGameNode};
  // Climbs from the screen's own type through its bases, so a class derived from a listed kind is
  // found without being listed.
  for (const TypeInfo* kind = &screen; kind; kind = kind->Base()) {
    if (std::ranges::count(kBusyKinds, kind->Name()) > 0) return true;
  }
  return false;
}

Ref<MedalManager> MedalManager::Instance() { return SceneSingleton<MedalManager>(); }

void MedalManager::Init() {
  HOTFIX();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_MEDAL_LIST_S2C, &MedalManager::RequestMedalListS2C);
  MessageEventPoolManager::AddMessageListener(this, OBTAIN_NEW_MEDAL_S2C, &MedalManager::ObtainNewMedalS2C);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_MEDAL_DETAIL_S2C, [this](const Msg_S2C& msg) {
    detailReceived.Invoke(msg.requestmedaldetail().medallist());
  });
  lists.clear();
  medalList.clear();
}

void MedalManager::RequestMedalListC2S(MedalType medalType, GameTypeAbility typeAbility) {
  HOTFIX(medalType, typeAbility);
  RequestMedalList_C2S request;
  request.set_medaltype(medalType);
  request.set_gametypeability(typeAbility);
  MessageProcessor::SendHttpMessage(request);
}

void MedalManager::RequestMedalDetailC2S(int64_t medalId, MedalType medalType, bool isFininsh) {
  HOTFIX(medalId, medalType, isFininsh);
  RequestMedalDetail_C2S request;
  request.set_medalid(medalId);
  request.set_medaltype(medalType);
  request.set_isfinish(isFininsh);
  MessageProcessor::SendHttpMessage(request);
}

MedalManager::ListKey MedalManager::KeyOf(MedalType type, GameTypeAbility ability) {
  // Only training lists are kept apart by ability. For the other families the ability is replaced,
  // so MEDAL_READER with READ_TYPE_VISION becomes {MEDAL_READER, READ_NORMAL}, and storing and
  // looking up meet at the same key whatever ability was given.
  return {type, type == MEDAL_TRAIN ? ability : READ_NORMAL};
}

void MedalManager::RequestMedalListS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const MedalData& list = msg.requestmedallist().medallist();
  // Listeners get a reference to the stored list and not to the one in the message.
  // MedalDetailItemList compares that address with the result of GetDataWithType to tell whether
  // the list is its own.
  listReceived.Invoke(lists[KeyOf(list.medaltype(), list.gametypeability())] = list);
}

void MedalManager::ObtainNewMedalS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  // The kept list is updated right away, even if the pop-up has to wait, so a page that is filled
  // from it meanwhile shows the new state.
  GetNewMedalRefreshStatus(msg.obtainnewmedal().medallist());
  medalList.push_back(msg.obtainnewmedal());
  // Each push starts the wait again: pushes at 0 and 0.6 seconds lead to a single look at the
  // queue, at 1.6 seconds.
  check.Stop();
  check = Delay(UserInfoModel::Instance(), kSecondsAfterLastPush, [this] { ShowMedalNewTip(); });
}

void MedalManager::GetNewMedalRefreshStatus(const MedalData& medalData) {
  const auto list = lists.find(KeyOf(medalData.medaltype(), medalData.gametypeability()));
  // No list of this kind has come yet, so there is nothing to update.
  if (list == lists.end()) return;
  auto& kept = *list->second.mutable_medallist();
  for (const MedalList& medal : medalData.medallist()) {
    const auto entry =
        std::find_if(kept.begin(), kept.end(), [&](const MedalList& old) { return old.medalid() == medal.medalid(); });
    // Entries are replaced where they stand. A pushed medal that the list does not hold is logged
    // and not appended, so the list keeps the length and order it was received with.
    if (entry != kept.end()) {
      *entry = medal;
    } else {
      LogUtils::Log("MedalType." + MedalType_Name(medalData.medaltype()) + "  haveMedal is null!!!");
    }
  }
}

void MedalManager::ShowMedalNewTip() {
  HOTFIX();
  if (medalList.empty()) return;
  // The reading page tells the server of a reading as it goes: a medal that it wins waits for the reading to end.
  if (ReadingHooks::Current().isReading()) {
    check.Stop();
    check = DelayReal(UserInfoModel::Instance(), kSecondsBetweenLooksWhileReading, [this] { ShowMedalNewTip(); });
    return;
  }
  // Unlike reading, which is checked again every second, these states schedule no new look. The
  // queue stays as it is until something calls this method again, such as the next push or a
  // pop-up that closes.
  if (IsUserBusy()) return;
  check.Stop();
  check = DelayReal(UserInfoModel::Instance(), kSecondsBeforePopup, [this] { LateShowMedalTip(); });
}

void MedalManager::LateShowMedalTip() {
  HOTFIX();
  // The user may have started something during the half second, so the conditions are tested
  // again. If it is reading, ShowMedalNewTip takes over the waiting.
  if (ReadingHooks::Current().isReading()) return ShowMedalNewTip();
  if (medalList.empty() || IsUserBusy()) return;
  MedalGetNewNode::OpenNode(medalList.front());
  // One push leaves the queue per pop-up. With three queued, the second opens after the first is
  // closed, and the third after the second.
  medalList.pop_front();
}

const MedalData* MedalManager::GetDataWithType(MedalType type, GameTypeAbility typeAbility) const {
  const auto list = lists.find(KeyOf(type, typeAbility));
  // This points into the map and is not a copy: later replies and pushes for the same key change
  // the list behind it, and Init ends its life. Callers should use it at once and not keep it.
  return list == lists.end() ? nullptr : &list->second;
}

int MedalManager::GetObtainMedalNum(const MedalData& medalData) {
  return std::count_if(medalData.medallist().begin(), medalData.medallist().end(), std::mem_fn(&MedalList::isfinish));
}

std::optional<TitleModel> MedalManager::GetTitleModel(int64_t id) {
  const Json& titles = CommonConfigManager::GetCacheData(ConfigConstantUtils::TitleConfig);
  if (titles.is_null()) LogUtils::Log("为获取TitleConfig配表！！！");
  const Json row = MiscUtils::MathJsonByIndex(titles, std::to_string(id), "Titleid");
  // An id without a row gives no title, which lets TitleIconItem try its other id.
  if (row.is_null()) return std::nullopt;
  return TitleModel{TryGetString(row, "Titleid"), TryGetString(row, "MedalId"), TryGetString(row, "Color"),
                    TryGetString(row, "AchievementTerm")};
}

Json MedalManager::GetJsonWithCurMedalType(int64_t medalId, MedalType medalType) {
  // Medal rows are matched by index 0, whereas title rows are matched by the column name
  // "Titleid".
  return MiscUtils::MathJsonByIndex(CommonConfigManager::GetCacheData(TableOf(medalType)), std::to_string(medalId), 0);
}

std::string MedalManager::GetMedalNameId(int64_t medalId, MedalType medalType) {
  return Tr(Cell(medalId, medalType, "NameId"));
}

std::string MedalManager::GetMedalTagId(int64_t medalId, MedalType medalType) {
  return Tr(Cell(medalId, medalType, medalType == MEDAL_TRAIN ? "TagId2" : "TagId"));
}

std::string MedalManager::GetMedalGameName(int64_t medalId, MedalType medalType) {
  if (medalType != MEDAL_TRAIN) return "";
  const Json row = GetJsonWithCurMedalType(medalId, medalType);
  const int game = TryGetInt(row, "GameId"), grade = TryGetInt(row, "Grade");
  // Both parts are needed: if either number is 0 the text is left empty, so no half of the pair
  // appears alone.
  if (game == 0 || grade == 0) return "";
  return Format("{0} · {1}", GameHooks::Current().gameName(game), GameHooks::Current().gradeName(grade));
}

SpritePtr MedalManager::GetMedalPicture(int64_t medalId, MedalType medalType) {
  return PictureIn(medalId, medalType, "MedalPicture");
}
SpritePtr MedalManager::GetMedalBgPicture(int64_t medalId, MedalType medalType) {
  return PictureIn(medalId, medalType, "MedalBGPicture");
}
SpritePtr MedalManager::GetMedalGamePicture(int64_t medalId, MedalType medalType) {
  const auto bundles = BundleManager::Instance();
  // The game icon lies in the bundle of game pictures and not in the family's medal bundle, so
  // PictureIn cannot fetch it.
  return bundles->GetSprite(Cell(medalId, medalType, "MedalGameIcon"),
                            bundles->GetSpriteBundle(ConstantUtils::GameDisPlayBundleName));
}
bool MedalManager::IsCommonPicture(int64_t medalId, MedalType medalType) {
  // The table writes "0" where a medal has no game icon. ShowPictures tests this first and then
  // does not ask for the sprite.
  return Cell(medalId, medalType, "MedalGameIcon") == "0";
}

BundlePtr MedalManager::GetAssetBundleWithCurMedalType(MedalType medalType) {
  const auto root = EternalGameObject::Instance();
  switch (medalType) {
    case MEDAL_TRAIN: return root->trainMedalBundle;
    case MEDAL_GROW_UP: return root->adolesceMedalBundle;
    case MEDAL_READER: return root->readerMedalBundle;
    default: return root->activityMedalBundle;
  }
}
