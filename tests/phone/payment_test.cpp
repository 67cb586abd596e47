/*
 * Places orders with the test server, then ends them through the simulated phone's sheet or by
 * calling the bridge's callback directly. What the app made of the answer shows in the tip, the
 * server's count of polls, and the replies and confirmations that the fixture collects from the
 * pay routes.
 */
#include "tests/phone/phone_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PaymentTest : public PhoneTest {
 protected:
  PaymentTest() {
    SignIn();
    routes.payAction = {AppLifetime(), [this](bool isPaid) { replies.push_back(isPaid); }};
    routes.paid.Add(AppLifetime(), [this](const auto&) { ++confirmations; });
  }

  /// Places an order, and returns what the payment service is to be handed.
  std::string Order(protocol::Payment payment) {
    constexpr int kSmallCoinPack = 8000010;
    std::string info;
    // The reply comes in while Settle runs below. Its order id stays in the routes, where the
    // tests read it to settle that order; without a reply the returned text is empty.
    MessageEventPoolManager::AddMessageListener(protocol::REQUEST_BUY_SKU_S2C, [&](const protocol::Msg_S2C& reply) {
      routes.memOrderNum = reply.requestbuysku().orderid();
      info = reply.requestbuysku().info();
    });
    protocol::RequestBuySKU_C2S order;
    order.set_skuid(kSmallCoinPack);
    order.set_payment(payment);
    MessageProcessor::SendHttpMessage(order);
    Settle();
    return info;
  }

  int Polls() const { return server.ReceivedCount(protocol::REQUEST_PAY_RESULT_C2S); }

  PayRoutes& routes = PayRoutes::Current();
  std::vector<bool> replies;
  int confirmations = 0;
};

TEST_F(PaymentTest, TheSheetShowsTheServersAmountAndEachOrderIsConfirmedOnce) {
  bridge->SendWechatPay(Order(protocol::PAY_1), false, 0);
  Settle();
  EXPECT_THAT(PhoneText(), testing::AllOf(HasSubstr("测试支付，不会扣款"), HasSubstr("¥6.00")));
  Press("btnConfirm");
  EXPECT_EQ(TipText(), "支付成功");

  bridge->SendAliPay(Order(protocol::PAY_2));
  Settle();
  Press("btnConfirm");
  // Longer than the twelve seconds for which an unpaid order is polled, so two polls for two
  // orders show that a success ends the polling.
  Wait(13);
  EXPECT_EQ(Polls(), 2);
  EXPECT_EQ(confirmations, 2);
  EXPECT_THAT(replies, ElementsAre(true, true));
}

TEST_F(PaymentTest, AnUnconfirmedOrderIsPolledFourTimesAndFailsAtTwelveSeconds) {
  Order(protocol::PAY_1);
  bridge->WechatPayCallback("0");
  for (int polls = 1; polls <= 4; ++polls) {
    // A round takes 3.02 seconds, so the checks fall at 2.9, 5.92, 8.94 and 11.96 seconds, still
    // without a tip. The last wait ends at 12.08, just past the limit.
    Wait(2.9);
    EXPECT_EQ(Polls(), polls);
    EXPECT_EQ(TipText(), "");
    Wait(0.12);
  }
  EXPECT_EQ(TipText(), "支付失败");
  EXPECT_THAT(replies, ElementsAre(false, false, false, false));
}

TEST_F(PaymentTest, LateSuccessesCountOnceAndDoNotConfirmTheNextOrder) {
  Order(protocol::PAY_1);
  server.SettleOrder(routes.memOrderNum, server::PaymentOutcome::Paid);
  server.Hold(protocol::REQUEST_PAY_RESULT_C2S);
  bridge->WechatPayCallback("0");
  // The server already has the order as paid but holds its answers, so all four polls go out
  // unanswered. Released together, they must still make a single confirmation.
  RunSeconds(13);
  server.Release(protocol::REQUEST_PAY_RESULT_C2S);
  Settle();
  EXPECT_EQ(Polls(), 4);
  EXPECT_EQ(confirmations, 1);

  Order(protocol::PAY_1);
  bridge->WechatPayCallback("0");
  Settle();
  EXPECT_THAT(replies, ElementsAre(true, false));
}

TEST_F(PaymentTest, NothingButTheServersWordIsASuccess) {
  const auto pay = [&](
                       const char* button, const Action& meanwhile = [] {}) {
    bridge->SendWechatPay(Order(protocol::PAY_1), false, 0);
    Settle();
    meanwhile();
    Press(button);
    return TipText();
  };
  EXPECT_EQ(pay("btnCancel"), "已取消支付");
  EXPECT_FALSE(server.SettleOrder(routes.memOrderNum, server::PaymentOutcome::Paid));
  EXPECT_EQ(pay("btnFail"), "支付失败");
  EXPECT_EQ(pay("btnCancel"), "已取消支付");
  // The server goes away while the sheet is already open, so confirming there has nobody to vouch
  // for it.
  EXPECT_EQ(pay("btnConfirm", [&] { server.Stop(); }), "支付失败");
  EXPECT_EQ(Polls(), 0);
}

}  // namespace
