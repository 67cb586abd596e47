/*
 * Starts payments and finds out from the server whether they went through. The phone's word is not
 * enough: a good answer only starts `LoopPayResult`, which asks the server, and `GetPayResult`
 * takes the replies. The two share `paidOrders`, where a confirmed order ends the polling and
 * makes later replies for it count for nothing. `memOrderNum` must hold the order before the phone
 * answers, because the callbacks carry no order number.
 */
#include "core/platform/third_party_sdk_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "util/platform/native.h"
#include "util/platform/native_answers.h"

namespace {

constexpr const char* kPayCancelledText = "31005010140";
constexpr const char* kPayFailedText = "31005000040";
constexpr const char* kPaidText = "31005000050";

constexpr int kPollCount = 4;
constexpr double kSecondsBetweenPolls = 3;

}  // namespace

void ThirdPartySdkManager::SendWechatPay(const std::string& payCode, bool qrCode, int vipSkuId) {
  const std::optional<Json> order = Native::ParseObject(payCode);
  if (!order) return Toast(kPayFailedText);
  const auto text = [&](const char* key) { return TryGetString(*order, key); };
  // A QR code is paid from elsewhere, so the native payment is not called, and this method starts
  // no polling.
  if (qrCode) return PayRoutes::Current().showQrCode(text("code_url"), vipSkuId, text("real_price"));
  Native::Call(NativeClass::kWechatPay, "SendPay", text("appid"), text("partnerid"), text("prepayid"), text("noncestr"),
               text("timestamp"), text("package"), text("sign"));
}

void ThirdPartySdkManager::SendAliPay(const std::string& payCode) {
  Native::Call(NativeClass::kAliPay, "SendPay", payCode);
}
void ThirdPartySdkManager::SendApplyPay() { PayRoutes::Current().openPayLoading(); }

void ThirdPartySdkManager::WechatPayCallback(const std::string& retCode) {
  // Text that is no number counts as a failure. Codes other than these three pass without a toast.
  switch (TryParseInt(retCode).value_or(WechatCode::kFailed)) {
    case WechatCode::kOk: StartRoutine(LoopPayResult(PayRoutes::Current().memOrderNum)); break;
    case WechatCode::kCancelled: Toast(kPayCancelledText); break;
    case WechatCode::kFailed: Toast(kPayFailedText); break;
    default: break;
  }
}

void ThirdPartySdkManager::AliPayCallback(const std::string& paySuccess) {
  if (ToLower(paySuccess) != "true") return Toast(kPayFailedText);
  StartRoutine(LoopPayResult(PayRoutes::Current().memOrderNum));
}

// Takes the number by value, because the routine lives on across its waits while `memOrderNum` may
// change to another order.
Routine ThirdPartySdkManager::LoopPayResult(std::string orderNum) {
  protocol::RequestPayResult_C2S request;
  request.set_orderid(orderNum);
  // An order that stays unpaid is asked about at 0, 3, 6 and 9 seconds, and the failure toast
  // comes at 12. If it is confirmed at 4 seconds, the loop notices at 6 and sends nothing more.
  for (int poll = 0; poll < kPollCount && !paidOrders.contains(orderNum); ++poll) {
    MessageProcessor::SendHttpMessage(request);
    co_await WaitRealSeconds(kSecondsBetweenPolls);
  }
  // Looks once more, as the last reply may have come during the final wait.
  if (!paidOrders.contains(orderNum)) Toast(kPayFailedText);
}

void ThirdPartySdkManager::GetPayResult(const protocol::Msg_S2C& message) {
  const protocol::RequestPayResult_S2C& result = message.requestpayresult();
  const std::string& order = result.c2s().orderid();
  // Several polls of one order can be answered as paid; only the first may announce the purchase.
  if (paidOrders.contains(order)) return;

  orderSurfaceId = result.ordersurfaceid();
  // Taken now, because the screens that react may begin another purchase.
  const Callback<bool> payAction = PayRoutes::Current().payAction;
  if (result.paysuccess()) {
    paidOrders.insert(order);
    Toast(kPaidText);
    MessageProcessor::SendHttpMessage(protocol::REQUEST_GIFT_PACK_STATE_C2S);
    // The membership feature hears `paid`, and hands gift cards and codes to their pages.
    PayRoutes::Current().paid.Invoke(result);
  }
  // Unpaid replies arrive here as well, so the screen may hear false several times before it hears
  // true.
  payAction(result.paysuccess());
}
