/*
 * Follows orders from purchase to the membership or coins that they bring. The fixture signs one
 * client in, orders through it and mostly settles the order directly on the server, while the
 * first test pays over HTTP as a phone would. Results are read back through polls, the account and
 * socket pushes. An order is settled once, and Wait moves the time on which memberships run.
 */
#include "tests/server/server_test.h"

namespace server {
namespace {

constexpr int kMonth = 1000010;
constexpr int kYear = 1000020;
constexpr int kLifelong = 1000030;
constexpr int kCoinPack = 8000010;

class MembershipTest : public ServerTest {
 protected:
  static RequestBuySKU_C2S OrderOf(int product, const char* payment = "PAY_2") {
    return Make<RequestBuySKU_C2S>("skuId: {} payment: {}", product, payment);
  }
  std::string Order(int product) { return client.Ask<RequestBuySKU_S2C>(OrderOf(product)).orderid(); }
  // ASSERT_TRUE needs a function that returns void, and its failure ends Buy alone: the calling
  // test goes on.
  void Buy(int product) { ASSERT_TRUE(server->SettleOrder(Order(product), PaymentOutcome::Paid)); }
  RequestPayResult_S2C Poll(const std::string& order) {
    return client.Ask<RequestPayResult_S2C>(Make<RequestPayResult_C2S>("orderId: '{}'", order));
  }
  UserOtherInfo Account() { return client.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()).otherinfo(); }

  const Client client = SignIn();
};

TEST_F(MembershipTest, ThePhonePaysTheListedPriceAndIsGrantedOnce) {
  const auto skus = client.Ask<RequestVipSKUList_S2C>(RequestVipSKUList_C2S()).skulist();
  const float listed = std::ranges::find(skus, kYear, &SKU::skuid)->usecouponprice();
  const auto order = client.Ask<RequestBuySKU_S2C>(OrderOf(kYear, "PAY_1"));
  // The order's info is itself JSON, and its prepayid is the last part of the address of the
  // payment page.
  const std::string address = server->Url() + "/pay/" + Json::parse(order.info())["prepayid"].get<std::string>();
  EXPECT_EQ(Json::parse(Http("GET", address).body),
            Json({{"item", "年度会员"}, {"amount", fmt::format("{:.2f}", listed)}, {"state", "open"}}));
  EXPECT_FALSE(Poll(order.orderid()).paysuccess());
  EXPECT_FALSE(Account().vip());

  EXPECT_EQ(Http("POST", address + "/paid").status, 200);
  // A repeated notice of payment is answered like the first but grants nothing more: the end stays
  // 365 days away, not 730, and one push is waiting. A cancellation after payment conflicts, hence
  // the 409.
  EXPECT_EQ(Http("POST", address + "/paid").status, 200);
  EXPECT_EQ(Http("POST", address + "/cancelled").status, 409);
  EXPECT_EQ(Account().vipendtime(), server->Now() + 365 * kDay);
  EXPECT_EQ(Poll(order.orderid()).newvipalert().endtime(), Account().vipendtime());
  EXPECT_EQ(Socket(*server).Pushes(client).size(), 1u);
}

TEST_F(MembershipTest, AnOrderThatFailedStaysUnpaid) {
  for (const auto outcome : {PaymentOutcome::Cancelled, PaymentOutcome::Failed}) {
    const std::string order = Order(kMonth);
    // The first outcome closes the order and returns true; payment reported afterwards returns
    // false and grants nothing.
    EXPECT_TRUE(server->SettleOrder(order, outcome));
    EXPECT_FALSE(server->SettleOrder(order, PaymentOutcome::Paid));
    EXPECT_FALSE(Poll(order).paysuccess());
  }
  EXPECT_FALSE(Account().vip());
}

TEST_F(MembershipTest, RefusesWhatCannotBeBoughtOrSeen) {
  EXPECT_EQ(client.ErrorOf(OrderOf(42)), ERROR_WALLET_SKU_ERROR);
  EXPECT_EQ(client.ErrorOf(OrderOf(kMonth, "PAY_6")), ERRPR_BUY_INIT_ORDER);
  // The order belongs to the fixture's client, so another account that asks for it gets an error
  // instead of its state.
  EXPECT_EQ(SignIn("13800000002").ErrorOf(Make<RequestPayResult_C2S>("orderId: '{}'", Order(kMonth))),
            ERRPR_ORDER_NULL);
  EXPECT_FALSE(server->SettleOrder("unknown", PaymentOutcome::Paid));

  // Ordered before the lifelong purchase, because membership orders are refused after it. Once the
  // second order is paid, this one can no longer be settled, while coins can still be bought.
  const std::string earlier = Order(kLifelong);
  Buy(kLifelong);
  EXPECT_FALSE(server->SettleOrder(earlier, PaymentOutcome::Paid));
  EXPECT_EQ(client.ErrorOf(OrderOf(kYear)), ERRPR_VIP_BUY_FINISH_LIFELONE);
  Buy(kCoinPack);
  EXPECT_EQ(Account().readgold(), 5000 + 600);
}

TEST_F(MembershipTest, ExtendsAtTheBetterLevelAndAnnouncesItsEndOnce) {
  Buy(kYear);
  Buy(kMonth);
  EXPECT_EQ(Account().viplevel(), VIP_YEAR_45);
  // The year and the month add up to 365 + 30 = 395 days, so after 394 the membership still runs
  // and a heartbeat brings no alert.
  Wait(394 * kDay);
  const Client later = SignIn();
  Socket socket(*server);
  // Takes whatever is already waiting, so that the next check sees only what the heartbeat causes.
  socket.Pushes(later);
  socket.Send(later, SystemHeart_C2S());
  EXPECT_THAT(socket.Pushes(later), testing::IsEmpty());

  Wait(kDay);
  EXPECT_FALSE(later.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()).otherinfo().vip());
  socket.Send(later, SystemHeart_C2S());
  // The second heartbeat must not repeat the alert, so exactly one push is expected.
  socket.Send(later, SystemHeart_C2S());
  EXPECT_THAT(socket.Pushes(later), testing::ElementsAre(testing::Property(&Msg_S2C::protoid, ALERT_VIP_EXPIRED_S2C)));
}

}  // namespace
}  // namespace server
