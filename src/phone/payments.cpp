// Test payments. The server says what an order is for, and only its word makes a payment succeed.

#include "core/assets/multilingual_manager.h"
#include "engine/assets/assets.h"
#include "engine/io/http.h"
#include "engine/text/strings.h"
#include "phone/phone_screen.h"
#include "phone/services.h"
#include "util/platform/native_answers.h"

namespace {

using Report = std::function<void(SheetAnswer)>;
using Words = const std::string&;

constexpr double kTimeoutSeconds = 15;

// Posts the answer to the order's address and reports once the reply is in. A confirmation goes to
// `/paid` and turns into Fail if that request does not succeed. Cancel and Fail are reported as
// they are, whatever the reply.
void Settle(Words orderUrl, SheetAnswer answer, const Report& report) {
  const char* refusal = answer == SheetAnswer::Cancel ? "/cancelled" : "/failed";
  const bool pays = answer == SheetAnswer::Confirm;
  const auto settled = [=](const HttpResponse& reply) {
    report(pays && !reply.Succeeded() ? SheetAnswer::Fail : answer);
  };
  Http::Send({.url = orderUrl + (pays ? "/paid" : refusal), .method = "POST", .timeoutSeconds = kTimeoutSeconds},
             {AppLifetime(), settled});
}

// Fetches the order, shows it on a sheet and leaves the answer to Settle. If the order cannot be
// fetched or its body is not an object, no sheet opens and Fail is reported straight away. The
// callbacks copy what they use, as both requests and the sheet finish after this function has
// returned.
void Pay(Words service, Words orderId, Report report) {
  const std::string orderUrl = PhoneServiceUrl("/pay/" + UrlEscape(orderId));
  const auto described = [=](const HttpResponse& reply) {
    const std::optional<Json> order = Native::ParseObject(reply.body);
    if (!reply.Succeeded() || !order) return report(SheetAnswer::Fail);
    PhoneScreen::Instance()->ShowSheet({.title = "测试支付，不会扣款",
                                        .picture = Service<Assets>().LoadSprite("emoji:credit-card"),
                                        .heading = Tr(TryGetString(*order, "item")),
                                        .figure = "¥" + TryGetString(*order, "amount"),
                                        .detail = service,
                                        .confirmLabel = "支付",
                                        .answered = [=](SheetAnswer answer) { Settle(orderUrl, answer, report); }});
  };
  Http::Send({.url = orderUrl, .timeoutSeconds = kTimeoutSeconds}, {AppLifetime(), described});
}

}  // namespace

// The three services share Pay and differ in how the result goes back: a numeric code, "True" or
// "False", or the game centre's listener. Only the WeChat code tells cancelling from failing.
void ProvidePayments(SimulatedPhone& phone) {
  // The prepay id alone identifies the order; the other two arguments are there to match the
  // native call.
  phone.Provide(NativeClass::kWechatPay, "SendPay", [](Words /*appId*/, Words /*partnerId*/, Words prepayId) {
    Pay("微信支付", prepayId, [](SheetAnswer answer) {
      Native::Send(kBridgeObject, "WechatPayCallback", std::to_string(WechatCodeOf(answer)));
    });
  });
  phone.Provide(NativeClass::kAliPay, "SendPay", [](Words order) {
    Pay("支付宝", order, [](SheetAnswer answer) {
      Native::Send(kBridgeObject, "AliPayCallback", answer == SheetAnswer::Confirm ? "True" : "False");
    });
  });
  phone.Provide(NativeClass::kGameCenter, "Pay", [](Words order) {
    Pay("OPPO游戏中心", order,
        [](SheetAnswer answer) { Service<GameCenter>().Answer("PayBack", answer == SheetAnswer::Confirm); });
  });
}
