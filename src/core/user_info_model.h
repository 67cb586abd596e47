#pragma once

#include <memory>
#include <string>

#include "engine/base/object.h"
#include "engine/render/sprite.h"
#include "net/protocol/protocol.h"

/// The user's profile.
struct SimpleUserInfoModel : Object {
  SimpleUserInfoModel();
  void RefreshUserSimpleData(const protocol::SimpleUserInfo& simpleUserInfo);
  /// Fetches the avatar, and announces the profile again when it has come.
  void LoadHeadIconToUserInfo(const std::string& headUrl);

  std::string currentToken;
  protocol::LoginType loginType = protocol::LoginType_MIN;
  std::string userId, nick, avatar;
  SpritePtr headSprite;
  int64_t birthday = 0;
  protocol::Sex sex = protocol::Sex_MIN;
  std::string city, profession, hobby, education;
  protocol::GuideProfession guideProfession = protocol::GuideProfession_MIN;
  std::string serialNumber;
  protocol::HandednessType handednessType = protocol::HandednessType_MIN;
  std::string userAgeSection;
  int64_t creatTime = 0;
  /// The last record received.
  protocol::SimpleUserInfo simpleUser;
};

/// The user's membership, balances and bindings.
struct UserOtherInfoModel : Object {
  void RefreshUserOtherInfoData(const protocol::UserOtherInfo& userOtherInfo);

  int64_t goldNum = 0;
  int readCoin = 0;
  bool isVip = false;
  protocol::VipLevel vipLevel = protocol::VipLevel_MIN;
  int64_t vipEndTime = 0;
  bool isTestVip = false, isBuyStudentVip = false, isBuyBigVip = false;
  bool isGuest = false, isOldUser = false, isSCLock = false;
  bool isFinishBindPhone = false, isFinishBindWechat = false, isFinishBindQQ = false, isFinishSetPswd = false;
  std::string phoneNum, serverTime;
  int planType = 0, planName = 0;
  /// The last record received.
  protocol::UserOtherInfo serverData;
};

enum class CheckPhoneCodeType { None, BindWQCheck, BindPhoneCheck };
enum class SetResetPwdType { None, SetResetPwdNodeType, ForgetPasswordNodeType };

/// The signed-in user, from login to logout. The `Refresh…` methods raise the user events of `ID`; writing a field of
/// the two inner models raises none. As an owner, it drops callbacks at logout.
class UserInfoModel : public Object {
 public:
  /// What outlives a logout.
  struct RunState {
    /// A login has completed in this run.
    bool logining = false;
    /// The training count that the home screen last showed.
    int TimeNum = 0;
    CheckPhoneCodeType checkPhoneCodeType = CheckPhoneCodeType::None;
    SetResetPwdType setResetPwdType = SetResetPwdType::None;
  };

  /// An empty model when nobody is signed in.
  static Ref<UserInfoModel> Instance();
  static RunState& Run();

  // Display preferences of this device.
  static bool IsAchromatopsia();
  static void SetIsAchromatopsia(bool isOn);
  static bool IsSetEyeshield();
  static void SetIsSetEyeshield(bool isOn);
  static bool IsSetCalendar();
  static void SetIsSetCalendar(bool isOn);

  void RefreshUserSimpleData(const protocol::SimpleUserInfo& record);
  void RefreshUserOtherInfoData(const protocol::UserOtherInfo& record);
  void RefreshVIP(bool isVip);
  void RefreshVIPLevel(protocol::VipLevel vipLevel);
  void RefreshVipEndTime(int64_t endTime);
  void RefreshGoldNum(int64_t num);
  void RefreshReadCoinNum(int64_t num);
  /// Forgets the user and the saved login.
  void ClearLoginState();

  const std::string& CurrentToken() const { return simpleUserInfo.currentToken; }
  protocol::LoginType LoginType() const { return simpleUserInfo.loginType; }
  const std::string& UserId() const { return simpleUserInfo.userId; }
  const std::string& NickName() const { return simpleUserInfo.nick; }
  int64_t Birthday() const { return simpleUserInfo.birthday; }
  protocol::Sex Sex() const { return simpleUserInfo.sex; }
  const std::string& Profession() const { return simpleUserInfo.profession; }
  const std::string& Hobby() const { return simpleUserInfo.hobby; }
  const std::string& Education() const { return simpleUserInfo.education; }
  protocol::GuideProfession GuideProfession() const { return simpleUserInfo.guideProfession; }
  const std::string& SerialNumber() const { return simpleUserInfo.serialNumber; }
  protocol::HandednessType HandednessType() const { return simpleUserInfo.handednessType; }
  const std::string& UserAgeSection() const { return simpleUserInfo.userAgeSection; }
  int64_t CreatTime() const { return simpleUserInfo.creatTime; }
  int64_t GoldNum() const { return userOtherInfo.goldNum; }
  bool IsVip() const { return userOtherInfo.isVip; }
  bool IsGuest() const { return userOtherInfo.isGuest; }
  bool IsFinishBindPhone() const { return userOtherInfo.isFinishBindPhone; }
  bool IsFinishBindWechat() const { return userOtherInfo.isFinishBindWechat; }
  bool IsFinishBindQQ() const { return userOtherInfo.isFinishBindQQ; }
  protocol::VipLevel VipLevel() const { return userOtherInfo.vipLevel; }
  const std::string& PhoneNum() const { return userOtherInfo.phoneNum; }
  int64_t VipEndTime() const { return userOtherInfo.vipEndTime; }
  bool IsFinishSetPswd() const { return userOtherInfo.isFinishSetPswd; }
  const std::string& ServerTime() const { return userOtherInfo.serverTime; }
  int PlanType() const { return userOtherInfo.planType; }
  bool IsOldUser() const { return userOtherInfo.isOldUser; }
  bool IsSCLock() const { return userOtherInfo.isSCLock; }
  int ReadCoin() const { return userOtherInfo.readCoin; }

  SimpleUserInfoModel simpleUserInfo;
  UserOtherInfoModel userOtherInfo;
  bool IsFirstLogin = false;
  bool IsReadCoinNewUser = false;
  bool isTiktokGift = false;
  int currentTaskNum = 0;
  /// Days played in all.
  int day = 0;
};
