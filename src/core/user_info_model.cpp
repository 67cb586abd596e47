#include "core/user_info_model.h"

#include <filesystem>

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/constants/id.h"
#include "core/constants/language_constant_utils.h"
#include "core/eternal_game_object.h"
#include "core/message_dispatcher.h"
#include "core/runtime_tool.h"
#include "engine/io/prefs.h"
#include "net/message_event_pool_manager.h"
#include "util/path_utils.h"
#include "zorl/core/event.h"

using Zorl::CoreModule::Event;

namespace {

struct Users {
  std::unique_ptr<UserInfoModel> current;
  /// Kept until the next logout, because the code that logs out may still hold it.
  std::unique_ptr<UserInfoModel> previous;
};

template <class T>
void StoreAndAnnounceChange(T& stored, T value, int event) {
  if (std::exchange(stored, value) != value) Event::Invoke(event, value);
}

}  // namespace

SimpleUserInfoModel::SimpleUserInfoModel() : city(Tr(LanguageConstantUtils::UNKONW)) {}

void SimpleUserInfoModel::RefreshUserSimpleData(const protocol::SimpleUserInfo& simpleUserInfo) {
  simpleUser = simpleUserInfo;
  userId = simpleUser.userid();
  nick = simpleUser.nickname();
  birthday = simpleUser.birthday();
  sex = simpleUser.sex();
  if (!simpleUser.city().empty()) city = simpleUser.city();
  profession = simpleUser.profession();
  hobby = simpleUser.hobby();
  education = simpleUser.education();
  guideProfession = simpleUser.guideprofession();
  serialNumber = simpleUser.serialnumber();
  handednessType = simpleUser.handednesstype();
  userAgeSection = simpleUser.useragesection();
  creatTime = simpleUser.createtime();
  LoadHeadIconToUserInfo(simpleUser.avatar());
}

void SimpleUserInfoModel::LoadHeadIconToUserInfo(const std::string& headUrl) {
  avatar = headUrl;
  RuntimeTool::LoadHeadbySexOrUrl(sex, headUrl, {UserInfoModel::Instance(), [this](SpritePtr picture) {
                                                   if (picture) headSprite = std::move(picture);
                                                   Event::Invoke(ID::UserSimpleInfoUpdated, Ref(this));
                                                 }});
}

void UserOtherInfoModel::RefreshUserOtherInfoData(const protocol::UserOtherInfo& userOtherInfo) {
  serverData = userOtherInfo;
  goldNum = serverData.gold();
  readCoin = static_cast<int>(serverData.readgold());
  isVip = serverData.vip();
  vipLevel = serverData.viplevel();
  vipEndTime = serverData.vipendtime();
  isTestVip = serverData.istestvip();
  isBuyStudentVip = serverData.isbuystudentvip();
  isBuyBigVip = serverData.isbuybigvip();
  isGuest = serverData.guest();
  isOldUser = serverData.isolduser();
  isSCLock = serverData.issclock();
  isFinishBindPhone = serverData.finishbindphone();
  isFinishBindWechat = serverData.finishbindwechat();
  isFinishBindQQ = serverData.finishbindqq();
  isFinishSetPswd = serverData.finishsetpswd();
  phoneNum = serverData.phonenum();
  serverTime = serverData.servertime();
  planType = serverData.plan();
  planName = serverData.planname();
}

Ref<UserInfoModel> UserInfoModel::Instance() {
  auto& current = Service<Users>().current;
  if (!current) current = std::make_unique<UserInfoModel>();
  return current.get();
}

UserInfoModel::RunState& UserInfoModel::Run() { return Service<RunState>(); }

bool UserInfoModel::IsAchromatopsia() { return Prefs::GetInt(ConstantUtils::IsAchromatopsia) == 1; }
void UserInfoModel::SetIsAchromatopsia(bool isOn) { Prefs::SetInt(ConstantUtils::IsAchromatopsia, isOn); }
bool UserInfoModel::IsSetEyeshield() { return Prefs::GetInt(ConstantUtils::isSetEyeshield) == 1; }
void UserInfoModel::SetIsSetEyeshield(bool isOn) { Prefs::SetInt(ConstantUtils::isSetEyeshield, isOn); }
bool UserInfoModel::IsSetCalendar() { return Prefs::GetInt(ConstantUtils::IsSetCalendar) == 1; }
void UserInfoModel::SetIsSetCalendar(bool isOn) { Prefs::SetInt(ConstantUtils::IsSetCalendar, isOn); }

void UserInfoModel::RefreshUserSimpleData(const protocol::SimpleUserInfo& record) {
  simpleUserInfo.RefreshUserSimpleData(record);
  Event::Invoke(ID::UserSimpleInfoUpdated, Ref(&simpleUserInfo));
}

void UserInfoModel::RefreshUserOtherInfoData(const protocol::UserOtherInfo& record) {
  userOtherInfo.RefreshUserOtherInfoData(record);
  Event::Invoke(ID::UserOtherInfoUpdated, Ref(&userOtherInfo));
  RefreshGoldNum(record.gold());
  RefreshReadCoinNum(record.readgold());
  Manager::MessageDispatcher::Broadcast(MessageGameName::Game::OnRefreshActivityState);
}

void UserInfoModel::RefreshVIP(bool isVip) { StoreAndAnnounceChange(userOtherInfo.isVip, isVip, ID::UserVipUpdated); }

void UserInfoModel::RefreshVIPLevel(protocol::VipLevel vipLevel) {
  StoreAndAnnounceChange(userOtherInfo.vipLevel, vipLevel, ID::UserVipLevelUpdated);
}

void UserInfoModel::RefreshVipEndTime(int64_t endTime) {
  StoreAndAnnounceChange(userOtherInfo.vipEndTime, endTime, ID::UserVipEndTimeUpdated);
}

void UserInfoModel::RefreshGoldNum(int64_t num) {
  userOtherInfo.goldNum = num;
  Event::Invoke(ID::UserGoldUpdated, num);
}

void UserInfoModel::RefreshReadCoinNum(int64_t num) {
  userOtherInfo.readCoin = static_cast<int>(num);
  Event::Invoke(ID::UserReadCoinUpdated, userOtherInfo.readCoin);
}

void UserInfoModel::ClearLoginState() {
  if (!IsAlive()) return;
  RootHooks::Current().clearingLoginState.Invoke();
  MarkDestroyed();
  Service<Users>().previous = std::move(Service<Users>().current);
  Run().logining = false;

  std::error_code ignored;
  std::filesystem::remove(PathUtils::PersistentDataPath() + "/cur.txt", ignored);
  Prefs::DeleteKey(ConstantUtils::TokenKey);
  Prefs::DeleteKey(ConstantUtils::TokenTimeKey);
  MessageEventPoolManager::RemoveCommonListener(protocol::REQUEST_USER_INFO_C2S);
}
