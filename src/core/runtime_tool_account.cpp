// RuntimeTool: the server, logging out, avatars, and what the user types.

#include "core/assets/bundle_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/constant_utils.h"
#include "core/eternal_game_object.h"
#include "core/misc_utils.h"
#include "core/platform/native_music_tools.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/image.h"
#include "net/message_processor.h"
#include "net/socket_client.h"
#include "util/platform/native_device.h"

namespace RuntimeTool {
namespace {

SpritePtr CommonIcon(const std::string& name) {
  return BundleManager::Instance()->GetSprite(name, EternalGameObject::Instance()->commonIconAb);
}

// A template because the user's and the device's reports are separate message types with the same
// two setters. A null `json` leaves the parameter field unset.
template <class Report>
void SendTrack(Report report, const std::string& trackName, const Json& json) {
  report.set_pagename(trackName);
  if (!json.is_null()) report.set_paramjson(json.dump());
  MessageProcessor::SendHttpMessage(report);
}

}  // namespace

// The text is chosen in three steps: the caller's message, the configured text for the code, and
// last the bare number, so the tip is not blank even for a code that has no row.
void AnalyisErrorCode(int code, const std::string& msg) {
  const std::string digits = std::to_string(code);
  std::string text = msg;
  if (text.empty()) {
    text = CommonConfigManager::GetValueByKey(ConfigConstantUtils::SystemErrorConfig, "ErrorId", digits, "ErrorDes")
               .value_or("");
  }
  Toast(text.empty() ? digits : text);
}

// The token decides the kind of report. Without one there is no user to name, so the device's
// identifier is sent instead.
void RecordTrack(const std::string& trackName, const Json& json) {
  if (!UserInfoModel::Instance()->CurrentToken().empty())
    return SendTrack(protocol::ReportUserTrack_C2S(), trackName, json);
  protocol::ReportDeviceTrack_C2S report;
  report.set_machinecode(NativeDevice::UniqueIdentifier());
  SendTrack(report, trackName, json);
}

void RequestPhoneCodeC2S(const std::string& phoneNum) {
  protocol::RequestPhoneCode_C2S request;
  request.set_phonenum(phoneNum);
  MessageProcessor::SendHttpMessage(request);
}

void RequestDiscussPraiseC2S(protocol::DiscussType discussType, int64_t discussId, bool isPraise) {
  protocol::RequestDiscussPraise_C2S request;
  request.set_discussleveltype(discussType);
  request.set_discussid(discussId);
  request.set_ispraise(isPraise);
  MessageProcessor::SendHttpMessage(request);
}

void SendMessageRequestUserAction(protocol::ActionType actionType) {
  protocol::RequestUserAction_C2S request;
  request.add_actions()->set_type(actionType);
  MessageProcessor::SendHttpMessage(request);
}

// Picks the music guide out of the reply and passes its state on to the listeners; statuses of
// other actions are skipped.
void RequestUserAction(const protocol::Msg_S2C& msg) {
  for (const auto& status : msg.requestuseraction().actions()) {
    if (status.action().type() == protocol::ACTION_REPORT_MUSIC_GUIDE)
      AccountHooks::Current().musicGuideStatus.Invoke(status.finish());
  }
}

void SendMessageUserAction(protocol::ActionType actionType) {
  protocol::ReportUserAction_C2S report;
  protocol::ActionStatus& status = *report.add_actions();
  status.mutable_action()->set_type(actionType);
  status.set_finish(true);
  MessageProcessor::SendHttpMessage(report);
}

void ExitLogin() {
  // The login ends on the server too, while its token is still at hand: a copy of it signs nobody in afterwards.
  if (!UserInfoModel::Instance()->CurrentToken().empty())
    MessageProcessor::SendHttpMessage(protocol::REQUEST_LOGOUT_C2S);
  const AccountHooks& hooks = AccountHooks::Current();
  // Raised before the socket and the login state go, so listeners can still use both. `loggedOut`
  // comes last, when the state is cleared and the login page has been asked for.
  hooks.loggingOut.Invoke();
  // The client is checked for first, so logging out without one does not go on to ask for the
  // instance.
  if (SocketClient::GetSocketClient()) SocketClient::Instance()->DestroySocket();
  Prefs::DeleteKey("setFirstBtn");
  NativeMusicTools::ReleaseMusicPlayer();
  UserInfoModel::Instance()->ClearLoginState();
  SignInRoutes::Current().isBindWQ = false;
  // The hook may be unset, and calling an empty std::function throws.
  if (hooks.openLoginPage) hooks.openLoginPage();
  hooks.loggedOut.Invoke();
}

// Any value other than male, an unset one included, gets the girl's picture.
SpritePtr GetHeadSpriteWithSex(protocol::Sex sex) {
  return CommonIcon(sex == protocol::SEX_MALE ? ConstantUtils::DefaultBoyHeadIconName
                                              : ConstantUtils::DefaultGirlHeadIconName);
}

void LoadHeadbySexOrUrl(protocol::Sex sex, const std::string& headUrl, Callback<SpritePtr> callback) {
  // Captures by value, because the download may answer after this function has returned. An empty
  // picture is replaced only then.
  const auto answer = [=](SpritePtr picture) { callback(picture ? picture : GetHeadSpriteWithSex(sex)); };
  // The wrapper takes over the owner of the caller's callback, so it is bound to the same
  // lifetime.
  MiscUtils::DownloadAvatar(headUrl, {callback.GetOwner(), answer});
}

void LoadHeadbySexOrUrl(protocol::Sex sex, const std::string& headUrl, const Ref<Image>& image, Callback<> callback) {
  const auto show = [=](SpritePtr picture) {
    // The image may be gone when the picture arrives. Since the wrapper is tied to the app and not
    // to the image, `callback` is still called then.
    if (image) image->SetSprite(std::move(picture));
    callback();
  };
  LoadHeadbySexOrUrl(sex, headUrl, Callback<SpritePtr>(AppLifetime(), show));
}

SpritePtr GetSexIcon(protocol::Sex sex) { return CommonIcon("common_sex_" + std::to_string(sex)); }

// The stored number is checked against the enum before its name becomes part of the icon's name; a
// number that is no login type gives null.
SpritePtr GetLoginTypeIcon() {
  const int type = Prefs::GetInt(ConstantUtils::LoginTypeWithOutToken);
  return protocol::LoginType_IsValid(type) ? CommonIcon("common_type_" + protocol::LoginType_Name(type)) : nullptr;
}

bool IsIllicitContent(const std::string& content) {
  // The list is read and split at "|" once, when the shared object is built, and reused for later
  // checks.
  struct BannedWords {
    std::vector<std::string> illicitTxtDlls =
        Split(Trim(BundleManager::Instance()->GetCommonJson(ConfigConstantUtils::IllicitTxtConfig).value_or("")), "|");
  };
  // Empty words must be skipped: "a||b" or a missing list yields one, and an empty string is found
  // in every text, so all content would be refused.
  const auto isInContent = [&](const std::string& word) { return !word.empty() && Contains(content, word); };
  if (std::ranges::none_of(Service<BannedWords>().illicitTxtDlls, isInContent)) return false;
  TipManager::Instance()->OpenTip(TipType::AlertTip, "31001000270");
  return true;
}

bool IsRightTelNum(const std::string& telNum) { return Utf::Length(telNum) == 11 && telNum.starts_with('1'); }

// Refuses spaces and every character outside ASCII, whose UTF-8 bytes all lie above 127. The
// letter is taken as unsigned because a signed char would make those bytes negative and let them
// pass. An empty text gives false.
bool InputPassOnEndEdit(const std::string& passText) {
  return std::ranges::any_of(passText, [](unsigned char letter) { return letter > 127 || letter == ' '; });
}

// Counts UTF-16 units, one for those below 256 and two for the rest: "ab中" is 4. A character
// outside the basic plane, such as an emoji, has two units and counts 4.
int ByteLength(const std::string& str) {
  int length = 0;
  for (const char16_t unit : Utf::ToUtf16(str)) length += unit < 256 ? 1 : 2;
  return length;
}

// The size is in bytes, which equals the number of characters here because only ASCII digits get
// through.
bool IsPostalcode(const std::string& str) { return str.size() == 6 && str.find_first_not_of("0123456789") == str.npos; }

std::string ReduceNickNameToLength(const std::string& str, int length) {
  return MiscUtils::ReduceStringToLength(str, length);
}

// Lengths are in characters, not bytes. "abcdefg" has 7, so 3 stars stand in the middle:
// "ab***fg". Up to four characters nothing would be left to cover, and the text comes back
// unchanged.
std::string GetxxxString(const std::string& input) {
  const int length = Utf::Length(input);
  return length <= 4 ? input
                     : Utf::Truncate(input, 2) + std::string(length - 4, '*') + Utf::Substring(input, length - 2);
}

}  // namespace RuntimeTool
