/*
 * Turns a successful login reply into a signed-in user, in a fixed order: socket, user model,
 * saved login, reports, then the guide and the signed-in hook. Code run by the hook therefore
 * finds the model filled and the token stored. The helpers share no state of their own; each works
 * from the reply or from the singletons.
 */
#include "account/login/signed_in.h"

#include "account/launch/device_report.h"
#include "account/login/token_store.h"
#include "core/constants/constant_utils.h"
#include "core/eternal_game_object.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/account_hooks.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "net/message_processor.h"
#include "net/socket_client.h"

namespace {

constexpr const char* kLoginCountKey = "LoginCount";
constexpr int kAskForReminder = 1;

void RefreshInfo(const protocol::RequestLogin_S2C& reply) {
  const Ref<UserInfoModel> user = UserInfoModel::Instance();
  user->IsFirstLogin = reply.isnewuser();
  user->IsReadCoinNewUser = reply.isreadbookuser();
  user->day = reply.totalplaydays();
  user->isTiktokGift = reply.isbuytiktokgift();
  user->simpleUserInfo.currentToken = reply.token();
  user->simpleUserInfo.loginType = reply.logintype();
  user->RefreshUserSimpleData(reply.simpleinfo());
  user->RefreshUserOtherInfoData(reply.otherinfo());
  UserInfoModel::Run().logining = true;
}

void RememberLogin(const protocol::RequestLogin_S2C& reply) {
  TokenStore::SaveLoginData(reply.token());
  Prefs::SetInt(ConstantUtils::loginChannel, reply.logintype());
  // A token login leaves the earlier method on record. After a QQ login followed by a token login,
  // `loginChannel` holds the token type while `LoginTypeWithOutToken` still holds QQ.
  if (reply.logintype() != protocol::LOGIN_BY_TOKEN)
    Prefs::SetInt(ConstantUtils::LoginTypeWithOutToken, reply.logintype());
  // Token logins count too.
  Prefs::SetInt(kLoginCountKey, Prefs::GetInt(kLoginCountKey) + 1);
  // The unsent comment may be another user's.
  for (const char* key :
       {ConstantUtils::SaveCommentCacheKey, ConstantUtils::InputFieldHeight, ConstantUtils::TransBottom})
    Prefs::DeleteKey(key);
}

void SendReports() {
  protocol::ReportUserTrack_C2S track;
  track.set_pagename("登录");
  MessageProcessor::SendHttpMessage(track);
  protocol::RequestTrainRemind_C2S reminder;
  reminder.set_opentype(kAskForReminder);
  MessageProcessor::SendHttpMessage(reminder);
  DeviceReport::ReportUserInfo();
}

void StartServices() {
  NewGuideManager::Instance()->Init();
  if (EternalGameObject::Instance()->isStartNewGuide) NewGuideManager::Instance()->SendMessageRequestUserAction();
  AccountHooks::Current().signedIn.Invoke();
}

}  // namespace

void SignedIn::Begin(const protocol::RequestLogin_S2C& reply) {
  // Must stay first: it throws when the reply names no socket, and at that point neither the user
  // model nor the saved token has been touched.
  SocketClient::Instance()->Init(reply.sockethost());
  RefreshInfo(reply);
  RememberLogin(reply);
  SendReports();
  StartServices();
}
