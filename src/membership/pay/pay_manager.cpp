/*
 * Places an order for one remembered purchase and passes the server's answer to a payment SDK.
 * Offer stores what is being bought, the pay window may then change paymentEnum, RequestBuySKUC2S
 * sends the order under a loading overlay, and RequestBuySKUS2C closes that overlay and starts the
 * payment. Offer has to come before the request, which takes everything but the instalment count
 * from the stored fields.
 */
#include "membership/pay/pay_manager.h"

#include "core/assets/bundle_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/page_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/io/prefs.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"

using namespace protocol;

namespace {

constexpr float kLongestWait = 15;

Ref<PayLoadingPnl> FindOverlay() { return PageManager::Instance()->GetComponentInChildren<PayLoadingPnl>(); }

}  // namespace

REFLECT(PayManager, HotFixBase, skuId, itemName, RequestBuySKUC2S)

PayManager::PayManager() {
  MessageEventPoolManager::AddMessageListener(this, REQUEST_BUY_SKU_S2C, &PayManager::RequestBuySKUS2C);
  MessageRoutes::ResultOf(REQUEST_BUY_SKU_C2S).failed.Add(this, PayLoadingPnl::Close);
  MessageRoutes::ResultOf(REQUEST_BUY_SKU_C2S).lost.Add(this, [](const auto&) { Toast("下单没有成功，请稍后重试"); });
  PayRoutes::Current().openPayLoading = {this, PayLoadingPnl::Open};
}

void PayManager::Offer(int newSkuId, const std::string& newItemName, PurchaseType type) {
  HOTFIX(newSkuId, newItemName, type);
  skuId = newSkuId;
  itemName = newItemName;
  purchaseType = type;
  // Each offer starts again from PAY_1, so a service picked for an earlier purchase doesn't carry
  // over.
  paymentEnum = PAY_1;
  Prefs::SetInt("LastSkuID", skuId);
  Prefs::SetInt("LastSkuType", static_cast<int>(type));
}

void PayManager::RequestBuySKUC2S(int amortize) {
  HOTFIX(amortize);
  PayLoadingPnl::Open();
  RequestBuySKU_C2S request;
  request.set_skuid(skuId);
  request.set_payment(paymentEnum);
  request.set_isvipsku(purchaseType == PurchaseType::PurchaseMember);
  // With 0 the field stays unset, so an order paid at once carries no stages.
  if (amortize > 0) request.set_stages(amortize);
  MessageProcessor::SendHttpMessage(request);
}

void PayManager::RequestBuySKUS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  PayLoadingPnl::Close();
  const RequestBuySKU_S2C& order = msg.requestbuysku();
  PayRoutes::Current().memOrderNum = order.orderid();
  const Ref<ThirdPartySdkManager> bridge = ThirdPartySdkManager::Instance();
  switch (order.payment()) {
    case PAY_1:
    case PAY_7: return bridge->SendWechatPay(order.info(), order.payment() == PAY_7, skuId);
    case PAY_2:
    case PAY_6: return bridge->SendAliPay(order.info());
    default: return;
  }
}

REFLECT(PayLoadingPnl, HotFixBaseInheritMono)

void PayLoadingPnl::Open() {
  HOTFIX_STATIC();
  // Close removes just the one overlay it finds, so an earlier one has to go before another is
  // added.
  Close();
  const Ref<SceneObject> overlay =
      BundleManager::Instance()->GetGameObject("PayLoadingPnl", "OtherSundry", PageManager::Instance()->Host());
  UIUtils::DelayExecuteAction(overlay, kLongestWait, Close);
}

void PayLoadingPnl::Close() {
  HOTFIX_STATIC();
  // Finding no overlay is normal, for instance when the answer comes after the time limit, and
  // then nothing happens.
  if (const Ref<PayLoadingPnl> overlay = FindOverlay()) overlay->Host()->Destroy();
}

bool PayLoadingPnl::IsLoading() { return static_cast<bool>(FindOverlay()); }
