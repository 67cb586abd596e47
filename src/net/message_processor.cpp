/*
 * Wraps a request in an envelope, posts it to the gate or queues it on the socket, and turns each
 * HTTP outcome into one message for the listeners. A readable reply is passed on as it is; a
 * failed or unreadable one is replaced by a common result made here, so both go through
 * `AnalysisMessage`. Without a network nothing is posted, and only the request's `failed` signal
 * is raised.
 */
#include "net/message_processor.h"

#include <fmt/format.h>

#include "engine/io/crypto.h"
#include "engine/io/http.h"
#include "engine/io/network.h"
#include "engine/text/strings.h"
#include "net/message_log.h"
#include "net/net_work_config_utils.h"
#include "net/session.h"
#include "net/socket_client.h"

using namespace protocol;

namespace {

constexpr double kUsualTimeout = 35, kLongTimeout = 60;
constexpr ProtoId kSlowRequests[] = {REQUEST_VERIFICATION_VOUCHER_C2S, REQUEST_APP_INFO_C2S, REQUEST_BOOK_MANAGE_C2S,
                                     REQUEST_USER_BOOKSHELF_LIST_C2S};

Msg_C2S EnvelopeOf(const google::protobuf::Message& request) {
  const auto* envelope = dynamic_cast<const Msg_C2S*>(&request);
  return envelope ? *envelope : RequestOf(request);
}

// The body is Base64 that may come in quotes. A quote is no Base64 character, so erasing every one
// loses nothing: `"QUJD"` becomes `QUJD`, which decodes to three bytes. A message without an id
// counts as unreadable, because listeners are looked up by it.
std::optional<Msg_S2C> ReadReply(std::string body) {
  std::erase(body, '"');
  const auto bytes = Crypto::FromBase64(body);
  auto reply = bytes ? ProtobufSerilizer::DeSerialize<Msg_S2C>(*bytes, MessageLog::Keep) : std::nullopt;
  return reply && reply->has_protoid() ? std::move(reply) : std::nullopt;
}

// Stands in for the server's common result, with an error code that marks the loss as one of
// transport and the whole request attached.
Msg_S2C LossOf(const Msg_C2S& request) {
  CommonResult_S2C result;
  result.set_protoid(request.protoid());
  result.set_success(false);
  result.set_errorcode(TRANSPORT_FAILURE);
  *result.mutable_c2s() = request;
  return ReplyOf(result);
}

void Finish(const Msg_C2S& request, const HttpResponse& response) {
  // Raised before the listener runs, and after every post that went out, also one without
  // `isPrevent`, which raised no `started`.
  RequestHooks::Current().ended.Invoke();
  if (auto read = response.Succeeded() ? ReadReply(response.body) : std::nullopt) {
    // Shared because the log may write the reply out after this function has returned.
    const auto reply = std::make_shared<const Msg_S2C>(std::move(*read));
    MessageLog::KeepWith(fmt::format("<color=cyan>收到HTTP返回：</color>{}  \n", ProtoId_Name(reply->protoid())),
                         reply);
    return MessageProcessor::AnalysisMessage(*reply);
  }
  MessageProcessor::AnalysisMessage(LossOf(request));
  MessageLog::Keep(fmt::format("{}，请求失败：异常协议ID：{}",
                               response.Succeeded() ? "unreadable reply" : response.Failure(),
                               ProtoId_Name(request.protoid())));
}

void Post(Msg_C2S request, bool isPrevent, float delayLoadingTime) {
  const ProtoId id = request.protoid();
  if (!Network::Current().IsOnline()) {
    MessageLog::Keep("无法连接到网络：" + ProtoId_Name(id));
    // Later, like any other outcome, so that the caller has finished asking.
    DelayReal(AppLifetime(), 0, [id] { MessageRoutes::ResultOf(id).failed.Invoke(); });
    return;
  }
  const std::string url = NetWorkConfigUtils::HttpCommonUrl();
  // As it is before its token is set.
  MessageLog::KeepWith(fmt::format("<color=yellow>发送Http请求：</color>{}  url:{}  \n", ProtoId_Name(id), url),
                       std::make_shared<const Msg_C2S>(request));
  if (isPrevent) RequestHooks::Current().started.Invoke(delayLoadingTime);

  const std::string token = Session::Current().token();
  request.set_token(token.empty() ? MessageProcessor::Shared().savedToken() : token);
  request.set_version(Session::Current().version());
  // In a form a bare `+` is read as a space, so the Base64 text is escaped: `a+b=` goes out as
  // `a%2Bb%3D`. The package has no length in front, which only the socket needs. `Finish` gets its
  // own copy of the request, from which it can report a loss.
  Http::Send({.url = url,
              .method = "POST",
              .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
              .body = "data=" + UrlEscape(Crypto::Base64(NetWorkConfigUtils::BuildPackage(request, false))),
              .timeoutSeconds = std::ranges::count(kSlowRequests, id) ? kLongTimeout : kUsualTimeout},
             {AppLifetime(), std::bind_front(Finish, request)});
}

}  // namespace

void MessageProcessor::SendHttpMessage(const google::protobuf::Message& request, bool isPrevent,
                                       float delayLoadingTime) {
  // The tip comes at once; `Post` then finds the network missing too, and raises `failed` a step
  // later.
  if (!Network::Current().IsOnline()) RequestHooks::Current().failed.Invoke("31001000250");
  Post(EnvelopeOf(request), isPrevent, delayLoadingTime);
}

void MessageProcessor::SendHttpMessage(ProtoId protoId, bool isPrevent, float delayLoadingTime) {
  Post(RequestOf(protoId), isPrevent, delayLoadingTime);
}

void MessageProcessor::SendMessage(const google::protobuf::Message& request) {
  if (SocketClient::GetSocketClient()) SocketClient::Instance()->AddSendMessageQueue(EnvelopeOf(request));
}

void MessageProcessor::SendMessage(ProtoId protoId) { SendMessage(RequestOf(protoId)); }

void MessageProcessor::AnalysisMessage(const Msg_S2C& message) {
  MessageEventPoolManager::ExecuteTargetListener(message);
}

MessageProcessor::Slots& MessageProcessor::Shared() { return Service<Slots>(); }
