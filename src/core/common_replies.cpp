// The global listeners: what the app does with a common result, and with the replies that concern everyone.

#include "core/common_replies.h"

#include <fmt/format.h>

#include "core/constants/language_constant_utils.h"
#include "core/eternal_game_object.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/text/strings.h"
#include "net/message_log.h"
#include "net/message_processor.h"
#include "net/oss_utils.h"
#include "net/socket_client.h"

using namespace protocol;
using Result = CommonResult_S2C;

namespace {

constexpr float kLongTipSeconds = 3;

// How a refusal is shown.

void ErrorTip(const Result& result) { RuntimeTool::AnalyisErrorCode(result.errorcode()); }
void ErrorTipInServersWords(const Result& result) {
  RuntimeTool::AnalyisErrorCode(result.errorcode(), result.params());
}
void Silence(const Result&) {}
/// As the device's own storage is told of, once for a while, by the root of the app; by its error's tip without one.
void TellOfFullStorage(const Result& result) {
  if (const auto root = EternalGameObject::Instance()) return root->TellOfStorageTrouble();
  ErrorTip(result);
}

// The framework's own part in a success, or in any answer.

void RefetchUser(const Result&) { MessageProcessor::SendHttpMessage(REQUEST_USER_INFO_C2S); }

void ConfirmPassword(const Result&) {
  Toast(UserInfoModel::Instance()->IsFinishSetPswd() ? "31001000300" : "31001000540");
}

void RecordBinding(const Result& result) {
  UserOtherInfoModel& account = UserInfoModel::Instance()->userOtherInfo;
  const std::string kind = result.params().substr(0, result.params().find(','));
  account.isFinishBindWechat |= kind == BindAccountType_Name(BIND_WECHAT);
  account.isFinishBindQQ |= kind == BindAccountType_Name(BIND_QQ);
  account.isFinishBindPhone |= kind == BindAccountType_Name(BIND_PHONE);
  if (UserInfoModel::Run().checkPhoneCodeType == CheckPhoneCodeType::BindPhoneCheck) {
    MessageProcessor::SendHttpMessage(REQUEST_USER_INFO_C2S);
  }
}

void LeaveDeletedAccount(const Result&) {
  RuntimeTool::ExitLogin();
  // Afterwards, because opening the login page closes every tip.
  Toast(LanguageConstantUtils::TipLanguage120);
}

void ConfirmDeletedBooks(const Result&) { TipManager::Instance()->OpenTip(TipType::AlertTip, "31011000220"); }
void ConfirmImport(const Result&) { MessageProcessor::Shared().action("sucessage"); }
void ConfirmShelfChange(const Result&) { Toast(MessageProcessor::Shared().isBookAdded ? "已加入书架" : "已移出书架"); }

void ConfirmInvoice(const Result&) {
  Toast("31011000230");
  MessageProcessor::SendHttpMessage(REQUEST_INVOICE_INFO_C2S);
}

void GameSettleFailed(const Result&) { Toast("游戏结算失败", kLongTipSeconds); }
void GameDetailFailed(const Result&) { Toast("获取游戏详情失败", kLongTipSeconds); }

void AnswerWithNoCampaign(const Result&) {
  MessageEventPoolManager::ExecuteTargetListener(ReplyOf(RequestActiveInfo_S2C()));
}

/// What the framework does with the server's result before the features hear of it.
struct Reaction {
  ProtoId request;
  void (*onRefusal)(const Result&);
  void (*onSuccess)(const Result&) = Silence;
  const char* successTip = nullptr;
};

/// A request that is not listed gets `ShowRefusal` when refused. A kind with a reply of its own has failed whenever a
/// common result comes instead, so it reacts alike to both.
constexpr Reaction kReactions[] = {
    {REQUEST_RESET_USER_INFO_C2S, ErrorTip, RefetchUser},
    {REQUEST_LOGIN_C2S, ErrorTipInServersWords},
    {REQUEST_PHONE_CODE_C2S, ErrorTip, Silence, "31001000290"},
    {REQUEST_RESET_PSWD_C2S, ErrorTip, ConfirmPassword},
    {REQUEST_BIND_THIRD_ACCOUNT_C2S, ErrorTip, RecordBinding},
    {REQUEST_CHECK_PHONE_CODE_C2S, ErrorTip},
    {REQUEST_CANCEL_ACCOUNT_C2S, Silence, LeaveDeletedAccount},
    // The user has left already: the login ends on the server, or runs out there by itself. So does a page's token.
    {REQUEST_LOGOUT_C2S, Silence},
    {REQUEST_END_UPLOAD_TOKEN_C2S, Silence},
    {REQUEST_USER_MAIL_ADDRESS_C2S, ErrorTip},
    {REPORT_USER_ACTION_C2S, ErrorTip},
    {REQUEST_SERVER_TIME_C2S, Silence},
    // Reports of the device, of visits, shares and time on a page: one that fails is no concern of the user's.
    {REPORT_PHONE_INFO_C2S, Silence},
    {REPORT_USER_INFO_C2S, Silence},
    {REPORT_DEVICE_TRACK_C2S, Silence},
    {REPORT_USER_TRACK_C2S, Silence},
    {REPORT_SHARE_C2S, Silence},
    {REPORT_USER_FIRST_TASK_PAGE_STOP_TIME_C2S, Silence},
    {REQUEST_OSS_CONFIG_C2S, Silence},

    // The feedback page hears its own result, and shows it.
    {REPORT_FEEDBACK_C2S, Silence},
    {REQUEST_DELETE_MESSAGE_C2S, ErrorTip, Silence, "31001000440"},
    {REQUEST_UNREAD_MESSAGE_STATE_C2S, ErrorTip},
    {REQUEST_UNREAD_MESSAGE_STATE_ALL_C2S, ErrorTip},
    {REQUEST_INVEST_USER_DISCUSS_C2S, ErrorTip},
    {REQUEST_DISCUSS_PRAISE_C2S, ErrorTip},

    {REQUEST_GAME_SETTLE_C2S, GameSettleFailed, GameSettleFailed},
    {REQUEST_GAME_DETAIL_C2S, GameDetailFailed, GameDetailFailed},
    {REQUEST_USER_ANSWER_C2S, ErrorTip},
    {REPORT_USER_ANSWER_C2S, ErrorTip},
    {REQUEST_MULTI_MODALITY_TASK_C2S, Silence},
    {REQUEST_RECORD_CENSUS_C2S, ErrorTip},
    {REQUEST_UPD_VISION_RANGE_C2S, ErrorTip},

    {REQUEST_DELETE_BOOK_C2S, ErrorTip, ConfirmDeletedBooks},
    {REQUEST_UPDATE_BOOK_C2S, ErrorTip},
    {REQUEST_BOOK_INFORMATION_C2S, ErrorTip},
    {REQUEST_USER_IMPORT_YOURSELF_BOOK_C2S, ErrorTip, ConfirmImport},
    {REQUEST_RESTORE_DELETE_BOOK_C2S, ErrorTip},
    {REPORT_BOOK_STATUS_C2S, ErrorTip, ConfirmShelfChange},
    // The challenge feature marks the bookshelf and opens the progress when it succeeds.
    {REQUEST_USER_JOIN_30_CHALLENGE_ACTIVE_C2S, ErrorTip},

    {REQUEST_LABORATORY_COOPERATION_C2S, ErrorTip},
    // The exam's home and its result panel follow these through `MessageRoutes`.
    {REPORT_USER_SIGN_UP_VSRT_EXAM_C2S, ErrorTip},
    {REPORT_USER_JOIN_VSRT_EXAM_C2S, ErrorTip},
    {REQUEST_USER_VSRT_EXAM_RESULT_C2S, Silence},
    {REQUEST_USER_RECEIVE_VSRT_EXAM_CERT, ErrorTip},

    {REQUEST_WRITE_INVOICE_C2S, ErrorTip, ConfirmInvoice},
    // The wallet asks for itself again when either succeeds.
    {REQUEST_USER_BIND_DRAW_MONEY_ACCOUNT_C2S, ErrorTip},
    {REQUEST_USER_UNTIE_DRAW_MONEY_ACCOUNT_C2S, ErrorTip, Silence, "解绑成功"},
    {REPORT_STUDENT_PERSONAL_INFO_C2S, ErrorTip},

    {REQUEST_GIFT_PACK_STATE_C2S, Silence},
    {REQUEST_USER_ACTIVATION_GIFT_PACT_C2S, ErrorTip},
    {REQUEST_ACTIVE_INFO_C2S, AnswerWithNoCampaign, AnswerWithNoCampaign},
    // Both lottery pages free their wheels on `failed`.
    {REQUEST_USER_BVL_ACTIVE_LOTTERY_C2S, CommonReplies::ShowRefusal, CommonReplies::ShowRefusal},
};

Reaction ReactionTo(ProtoId request) {
  const auto found = std::ranges::find(kReactions, request, &Reaction::request);
  return found == std::end(kReactions) ? Reaction{request, CommonReplies::ShowRefusal} : *found;
}

/// The screens read which flow is under way when they hear of its success, so it is forgotten only afterwards.
void EndAccountFlow(ProtoId request) {
  auto& run = UserInfoModel::Run();
  if (request == REQUEST_RESET_PSWD_C2S) run.setResetPwdType = SetResetPwdType::None;
  if (request == REQUEST_CHECK_PHONE_CODE_C2S) run.checkPhoneCodeType = CheckPhoneCodeType::None;
}

/// Most lost requests pass in silence.
void ShowLoss(ProtoId request) {
  switch (request) {
    case REQUEST_LOGIN_C2S: return Toast("登录失败,请稍后重试");
    case REQUEST_PHONE_CODE_C2S:
    case REQUEST_RESET_PSWD_C2S: return Toast("网络不给力，请稍后重试");
    case REQUEST_GAME_SETTLE_C2S: return Toast("请求训练结算失败");
    case REQUEST_START_GAME_C2S: return Toast("请求开始训练失败");
    case REQUEST_APP_INFO_C2S:
      return TipManager::Instance()->OpenTip(TipType::ChooseTip, "31001000340", 0, MessageProcessor::Shared().enterApp,
                                             {AppLifetime(), Engine::Quit});
    default: return;
  }
}

void CommonResult(const Msg_S2C& message) {
  const Result& result = message.commonresult();
  const ProtoId request = result.protoid();
  MessageLog::Keep(fmt::format("errorCode:{}   protoId:{}", ErrorName(result.errorcode()), ProtoId_Name(request)));

  const Reaction reaction = ReactionTo(request);
  const ResultRoute& route = MessageRoutes::ResultOf(request);
  if (result.errorcode() == TRANSPORT_FAILURE) {
    ShowLoss(request);
    route.lost.Invoke(result);
    route.failed.Invoke();
  } else if (result.success()) {
    if (reaction.successTip) Toast(reaction.successTip);
    reaction.onSuccess(result);
    route.answered.Invoke(result);
    route.succeeded.Invoke(result);
    EndAccountFlow(request);
  } else {
    // A refusal for want of room says why, but not for a report, which is no concern of the user's.
    if (result.errorcode() == ERROR_STORAGE_FULL && reaction.onRefusal != Silence) {
      TellOfFullStorage(result);
    } else {
      reaction.onRefusal(result);
    }
    route.answered.Invoke(result);
    route.refused.Invoke(result);
    route.failed.Invoke();
  }
}

void Share(const Msg_S2C& reply) { MessageRoutes::ReplyTo(reply.protoid()).Invoke(reply); }

void RequestUserAction(const Msg_S2C& reply) {
  RuntimeTool::RequestUserAction(reply);
  Share(reply);
  MessageProcessor::Shared().reqeustUserAction(reply.requestuseraction());
}

void RequestUserInfoS2C(const Msg_S2C& reply) {
  UserInfoModel::Instance()->RefreshUserSimpleData(reply.requestuserinfo().simpleinfo());
  UserInfoModel::Instance()->RefreshUserOtherInfoData(reply.requestuserinfo().otherinfo());
}

void RequestAbilityTrainingS2C(const Msg_S2C& reply) {
  const TodayTask& today = reply.requestabilitytraining().todaytask();
  int& currentTaskNum = UserInfoModel::Instance()->currentTaskNum;
  if (currentTaskNum == 0)
    currentTaskNum = today.tasknumber().empty() ? today.taskcount() : ParseInt(today.tasknumber());
  Share(reply);
}

void RequestSocketHost(const Msg_S2C& reply) { SocketClient::Instance()->Init(reply.requestsockethost().sockethost()); }

void AlertVipExpiredS2C(const Msg_S2C&) {
  EngineLog::Error("会员到期");
  UserInfoModel::Instance()->RefreshVIP(false);
}

void RequestOssConfigS2C(const Msg_S2C& reply) { OSSUtils::Instance()->OnGetOSSConfig(reply.requestossconfig()); }

constexpr std::pair<ProtoId, void (*)(const Msg_S2C&)> kGlobalListeners[] = {
    {COMMON_RESULT_S2C, CommonResult},
    {REQUEST_USER_ACTION_S2C, RequestUserAction},
    {REQUEST_PHONE_REGISTERED_STATUS_S2C, Share},
    {REQUEST_USER_INFO_S2C, RequestUserInfoS2C},
    {REQUEST_ABILITY_TRAINING_S2C, RequestAbilityTrainingS2C},
    {REQUEST_SOCKET_HOST_S2C, RequestSocketHost},
    // The plan settings screen and the tool's detail screen listen; the detail screen gives way while the other is
    // open.
    {REQUEST_USER_TASK_BREATH_TOOL_S2C, Share},
    // The pack's manager takes it, and then the pack's page opens for a partner's gift (activities).
    {REQUEST_GIFT_PACK_STATE_S2C, Share},
    {ALERT_VIP_EXPIRED_S2C, AlertVipExpiredS2C},
    {REQUEST_SKU_LIST_S2C, Share},
    // The reading page shows its report, and a book's open detail page counts its readers again.
    {REQUEST_READER_SETTLE_S2C, Share},
    {REQUEST_OSS_CONFIG_S2C, RequestOssConfigS2C},
};

}  // namespace

void CommonReplies::Listen() {
  for (const auto& [id, listener] : kGlobalListeners) MessageEventPoolManager::AddMessageListener(id, listener);
}

void CommonReplies::ShowRefusal(const Result& commonResult) {
  const std::string errorName = ErrorName(commonResult.errorcode());
  MessageLog::Keep(fmt::format("success:{}  errorCode:{}  protoId:{}  params:{}", commonResult.success(), errorName,
                               ProtoId_Name(commonResult.protoid()), commonResult.params()));
  if (commonResult.errorcode() != ERROR_LOGIN_TOKEN_EXPIRED) return Toast(errorName);
  TipManager::Instance()->OpenTip(TipType::AlertTip, LanguageConstantUtils::MatchLanguage31, 0,
                                  {AppLifetime(), [] { RuntimeTool::ExitLogin(); }});
}
