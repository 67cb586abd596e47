/*
 * Carries a purchase from order to delivery. PlaceOrder checks the buyer, fixes the price and
 * stores an open row. The routes under /pay/ show that row and report its outcome, which EndOrder
 * turns into a final state, delivering through Grant if it was paid. The notice is both pushed and
 * stored with the row, so that PayResult can repeat it to an app that polls.
 */
#include "server/membership/orders.h"

#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/membership/coupons.h"
#include "server/membership/membership.h"
#include "server/membership/products.h"
#include "server/membership/shop.h"

namespace server {
namespace {

// EndOrder settles a row in this state and no other, which keeps a repeated report from delivering
// twice.
constexpr char kOpen[] = "open";
constexpr std::array kOutcomes = {PaymentOutcome::Paid, PaymentOutcome::Cancelled, PaymentOutcome::Failed};

/// As the database and the payment addresses spell it.
std::string NameOf(PaymentOutcome outcome) {
  // The SQL in shop.cpp and students.cpp looks for earlier purchases by the literal 'paid', so the
  // spelling must change there too.
  return outcome == PaymentOutcome::Paid ? "paid" : outcome == PaymentOutcome::Cancelled ? "cancelled" : "failed";
}

// Keeps both decimals: 1205 fen gives "12.05" and 1200 gives "12.00".
std::string PriceText(int64_t fen) { return fmt::format("{}.{:02}", fen / 100, fen % 100); }

std::optional<Row> FindOrder(Call& call, const std::string& id) {
  return call.db.First("SELECT * FROM orders WHERE id = ?", id);
}

/// What the app hands to the payment service. Only the order's id means anything to the simulated one.
std::string PaymentInfo(Call& call, Payment payment, const std::string& orderId, int64_t price) {
  // These two take the bare order id; the others get a JSON object, whose code_url leads to the
  // page that DescribeOrder answers.
  if (payment == PAY_2 || payment == PAY_6) return orderId;
  return Json{{"appid", "local"},
              {"partnerid", "local"},
              {"prepayid", orderId},
              {"noncestr", RandomSecret()},
              {"timestamp", std::to_string(call.now / kSecond)},
              {"package", "local"},
              {"sign", "none"},
              {"real_price", PriceText(price)},
              {"code_url", fmt::format("{}/pay/{}", call.world.url, orderId)}}
      .dump();
}

RequestBuySKU_S2C PlaceOrder(Call& call, const RequestBuySKU_C2S& request) {
  if (const auto obstacle = ObstacleToBuying(call, request.skuid())) throw Refusal(*obstacle);
  // An unknown id has already been refused as an obstacle, so Find cannot return null here.
  const Product& product = *call.Memory<Products>().Find(request.skuid());
  const Payment payment = request.payment();
  Require(payment == PAY_1 || payment == PAY_2 || payment == PAY_7 || (payment == PAY_6 && product.allowsInstalments),
          ERRPR_BUY_INIT_ORDER);

  const std::string orderId = RandomSecret();
  // The price is settled now and stored, and the order's page shows that amount. The coupon is
  // merely noted, with 0 for none, and is spent in EndOrder once the order is paid, so a cancelled
  // order leaves it unspent.
  const auto [price, coupon] = PriceFor(call, product);
  call.db.Run(
      "INSERT INTO orders (id, user, product, item, price, placedAt, state, coupon) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      orderId, call.user, product.id, product.name, price, call.now, kOpen, coupon ? coupon->id : 0);
  RequestBuySKU_S2C reply;
  reply.set_skuid(product.id);
  reply.set_payment(payment);
  reply.set_orderid(orderId);
  reply.set_info(PaymentInfo(call, payment, orderId, price));
  return reply;
}

/// Delivers the product and pushes the notice. Returns that notice, in the form in which a poll repeats it.
RequestPayResult_S2C Grant(Call& call, const Product& product) {
  // A plain membership gets the membership notice alone, a combination gets both notices, and
  // anything without a level gets the finished-purchase notice alone.
  RequestPayResult_S2C result;
  result.set_paysuccess(true);
  if (product.level != VIP_NULL) {
    NewVipAlert_S2C& notice = *result.mutable_newvipalert();
    notice.set_skuid(product.id);
    notice.set_endtime(GrantMembership(call, product));
    // The rule is not null: EndOrder grants what ObstacleToBuying lets through, and that turns
    // away a product without one.
    call.Notify(MembershipBought{product.id, product.level, product.price, product.rule->lotteryDraws});
    call.Push(call.user, notice);
    // A combination also brings a code, which the finished-purchase notice carries.
    if (product.type == VIP) return result;
  }
  AlertFinishBuySKU_S2C& notice = *result.mutable_alertfinishbuysku();
  notice.set_skuid(product.id);
  if (product.type == READ_GOLD) {
    AddReadingCoins(call, product.coins);
  } else {
    // The handler writes through this reference straight into the notice, so the event must come
    // before the push below.
    call.Notify(ProductBought{product.id, product.type, *notice.mutable_param1()});
  }
  call.Push(call.user, notice);
  return result;
}

RequestPayResult_S2C PayResult(Call& call, const RequestPayResult_C2S& request) {
  const auto order = FindOrder(call, request.orderid());
  // Another user's order gets the same error as one that does not exist.
  Require(order && order->Long("user") == call.user, ERRPR_ORDER_NULL);
  // The stored result lacks the request's echo and the order's number, so both are added for this
  // reply.
  auto reply = order->Message<RequestPayResult_S2C>("result");
  *reply.mutable_c2s() = request;
  reply.set_ordersurfaceid(order->Long("number"));
  return reply;
}

WebReply DescribeOrder(Call& call, const WebRequest& request) {
  const auto order = FindOrder(call, request.rest);
  if (!order) return HttpStatus::NotFound;
  return WebReply::Of(
      {{"item", order->Text("item")}, {"amount", PriceText(order->Long("price"))}, {"state", order->Text("state")}});
}

WebReply ReportPayment(Call& call, const WebRequest& request) {
  const auto steps = Split(request.rest, '/');
  if (steps.size() != 2 || !FindOrder(call, steps[0])) return HttpStatus::NotFound;
  const auto outcome = std::ranges::find(kOutcomes, steps[1], NameOf);
  if (outcome == kOutcomes.end()) return HttpStatus::NotFound;
  // Conflict means that the order had already ended otherwise, or that a payment came for
  // something the user can no longer buy.
  return EndOrder(call, steps[0], *outcome) ? HttpStatus::Ok : HttpStatus::Conflict;
}

const DomainEntry kOrders("orders", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE orders (
      number INTEGER PRIMARY KEY AUTOINCREMENT,
      id TEXT NOT NULL UNIQUE,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      product INTEGER NOT NULL,
      item TEXT NOT NULL,
      price INTEGER NOT NULL,
      placedAt INTEGER NOT NULL,
      state TEXT NOT NULL,
      result BLOB))");
  domain.Migrate(2, "ALTER TABLE orders ADD COLUMN coupon INTEGER NOT NULL DEFAULT 0");
  domain.Handle(PlaceOrder);
  domain.Handle(PayResult);
  domain.Serve("GET", "/pay/", DescribeOrder);
  domain.Serve("POST", "/pay/", ReportPayment);
});

}  // namespace

bool EndOrder(Call& call, const std::string& orderId, PaymentOutcome outcome) {
  const auto order = FindOrder(call, orderId);
  if (!order) return false;
  // A second "paid" for a paid order returns true without another grant; "cancelled" for it
  // returns false and changes nothing.
  if (order->Text("state") != kOpen) return order->Text("state") == NameOf(outcome);

  // The obstacle check, the grant and the coupon work on the calling user, so the buyer must take
  // that place first.
  call.user = order->Long("user");
  const int productId = order->Int("product");
  // Another order may have made this one pointless since it was placed.
  const bool isPaidInVain = outcome == PaymentOutcome::Paid && ObstacleToBuying(call, productId);
  const PaymentOutcome end = isPaidInVain ? PaymentOutcome::Failed : outcome;
  RequestPayResult_S2C result;
  if (end == PaymentOutcome::Paid) {
    result = Grant(call, *call.Memory<Products>().Find(productId));
    if (order->Int("coupon") != 0) SpendCoupon(call, order->Int("coupon"), orderId);
  }
  // An order paid in vain is stored as failed, with an empty result, and the caller gets false.
  call.db.Run("UPDATE orders SET state = ?, result = ? WHERE id = ?", NameOf(end), result, orderId);
  return end == outcome;
}

}  // namespace server
