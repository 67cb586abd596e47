/*
 * Answers what is on sale, at what price, and whether the calling user may buy it. The list
 * handlers walk the products in memory and price them through OfferOf, which takes the user's
 * coupon into account. ObstacleToBuying weighs the table's rule against facts about the user and
 * asks the campaigns through an event. The handlers here use it to answer the app, and orders.cpp
 * uses it both when an order is placed and when it is paid, so the two cannot disagree on the
 * rules.
 */
#include "server/membership/shop.h"

#include "server/core/domain.h"
#include "server/membership/coupons.h"
#include "server/membership/membership.h"
#include "server/membership/products.h"
#include "server/membership/students.h"

namespace server {
namespace {

// A template because the type list and the full offer use different message types that share these
// three setters.
template <class Record>
void SetPrices(Record& record, const Product& product) {
  record.set_skuid(product.id);
  record.set_price(Yuan(product.price));
  record.set_historyprice(Yuan(product.listPrice));
}

/// The lifelong membership on the list, and the upgrade that replaces it for a holder of the upgrade coupon.
constexpr int kLifelong = 1000030, kUpgrade = 1000040;
/// The combination, which the festival and group-buy pages sell.
constexpr int kCombination = 1500010;

// Drops the decimals of a whole amount: 1200 fen gives "12", while 1250 gives "12.50".
std::string PriceText(int64_t fen) {
  return fen % 100 == 0 ? std::to_string(fen / 100) : fmt::format("{}.{:02}", fen / 100, fen % 100);
}

RequestVipSKUList_S2C ListMemberships(Call& call, const RequestVipSKUList_C2S&) {
  const Products& products = call.Memory<Products>();
  // The result is dereferenced at once, so ShopConfig must have a row for the upgrade, and
  // likewise for the combination further down.
  const Product& upgrade = *products.Find(kUpgrade);
  const bool mayUpgrade = CouponFor(call, upgrade).has_value();
  RequestVipSKUList_S2C reply;
  for (const Product& product : products.All()) {
    if (!product.isRegular) continue;
    // With the coupon, the upgrade takes the lifelong membership's place in the list, so the user
    // does not see both through this entry.
    if (product.id != kLifelong || !mayUpgrade) {
      *reply.add_skulist() = OfferOf(call, product);
      continue;
    }
    SKU& sku = *reply.add_skulist() = OfferOf(call, upgrade);
    sku.set_islevelupsku(true);
    // Tells the app which product this entry stands in for.
    sku.set_oldskuid(kLifelong);
  }
  *reply.mutable_bigvipsku() = OfferOf(call, *products.Find(kCombination));
  reply.set_vipmembercount(MemberCount(call));
  // Sent once the reply is filled, since the handlers get a reference to it and add to what is
  // there.
  call.Notify(MembershipsListed{reply});
  return reply;
}

/// A member below life has, for a few days, a coupon off the upgrade to a lifelong membership.
RequestHasUpgradeCoupon_S2C UpgradeCoupon(Call& call, const RequestHasUpgradeCoupon_C2S&) {
  const Product& upgrade = *call.Memory<Products>().Find(kUpgrade);
  const auto [price, coupon] = PriceFor(call, upgrade);
  RequestHasUpgradeCoupon_S2C reply;
  reply.set_hascoupon(coupon.has_value());
  // Without a coupon the reply says just that, and the coupon's id, price and end stay unset.
  if (!coupon) return reply;
  reply.set_couponid(coupon->id);
  reply.set_laveprice(PriceText(price));
  reply.set_losttime(std::to_string(coupon->endsAt));
  reply.set_skuid(std::to_string(upgrade.id));
  return reply;
}

/// The plan tab's tip of the upgrade on offer, while the member holds its coupon.
RequestUserVipPendantIsShow_S2C UpgradeTip(Call& call, const RequestUserVipPendantIsShow_C2S&) {
  RequestUserVipPendantIsShow_S2C reply;
  reply.set_isshow(CouponFor(call, *call.Memory<Products>().Find(kUpgrade)).has_value());
  return reply;
}

RequestSkuList_S2C ListOfType(Call& call, const RequestSkuList_C2S& request) {
  RequestSkuList_S2C reply;
  for (const Product& product : call.Memory<Products>().All()) {
    if (product.type == request.skutype()) SetPrices(*reply.add_skurecord(), product);
  }
  return reply;
}

RequestActiveSKUList_S2C ListNamed(Call& call, const RequestActiveSKUList_C2S& request) {
  RequestActiveSKUList_S2C reply;
  for (const int id : request.skuids()) {
    // An unknown id is skipped, so the reply can be shorter than the request and the app must
    // match by id, not by position.
    if (const Product* product = call.Memory<Products>().Find(id)) *reply.add_skus() = OfferOf(call, *product);
  }
  return reply;
}

RequestSkuIsCanBuy_S2C CanBuy(Call& call, const RequestSkuIsCanBuy_C2S& request) {
  RequestSkuIsCanBuy_S2C reply;
  reply.set_iscanbuy(!ObstacleToBuying(call, request.skuid()));
  return reply;
}

RequestCheckSKUEnableBuy_S2C CanBuyOrWhyNot(Call& call, const RequestCheckSKUEnableBuy_C2S& request) {
  const auto obstacle = ObstacleToBuying(call, request.skuid());
  RequestCheckSKUEnableBuy_S2C reply;
  reply.set_enable(!obstacle);
  // The code is set just for a refusal; CanBuy gives the same verdict without the reason.
  if (obstacle) reply.set_errorcode(*obstacle);
  return reply;
}

const DomainEntry kShop("shop", [](Domain& domain) {
  domain.Handle(ListMemberships);
  domain.Handle(ListOfType);
  domain.Handle(ListNamed);
  domain.Handle(CanBuy);
  domain.Handle(CanBuyOrWhyNot);
  domain.Handle(UpgradeCoupon);
  domain.Handle(UpgradeTip);
});

}  // namespace

std::optional<ErrorCode> ObstacleToBuying(Call& call, int productId) {
  const Product* product = call.Memory<Products>().Find(productId);
  // A product missing from the table and one without a rule are refused alike, so callers that get
  // past this may rely on both.
  if (!product || !product->rule) return ERROR_WALLET_SKU_ERROR;
  const ShopRules::Product& rule = *product->rule;
  bool campaignRuns = false;
  std::optional<ErrorCode> campaignObstacle;
  // The handlers answer by writing to the last two variables, so these must not be read before
  // this call returns.
  call.Notify(PurchaseWeighed{productId, rule.campaign, campaignRuns, campaignObstacle});
  // The student, coupon and earlier-order lookups run just for a rule that asks for them;
  // otherwise the field stays false, which says nothing about the user.
  const ShopRules::Buyer buyer{
      .level = MembershipOf(call, call.user).level,
      .isVerifiedStudent = rule.buyers == ShopRules::Buyers::Students && IsVerifiedStudent(call),
      .holdsCoupon = rule.buyers == ShopRules::Buyers::CouponHolders && CouponFor(call, *product).has_value(),
      .boughtBefore =
          rule.once && call.db.Exists("SELECT 1 FROM orders WHERE user = ? AND product = ? AND state = 'paid'",
                                      call.user, productId),
      .campaignRuns = campaignRuns,
  };
  // The table's obstacle wins over the campaign's when both stand in the way.
  if (const auto obstacle = call.Memory<Products>().Rules().Obstacle(rule, buyer)) return obstacle;
  return campaignObstacle;
}

SKU OfferOf(Call& call, const Product& product) {
  SKU sku;
  SetPrices(sku, product);
  // This is the same pricing call that PlaceOrder makes, so the app is shown what an order placed
  // under the same conditions would cost.
  const auto [price, coupon] = PriceFor(call, product);
  sku.set_usecouponprice(Yuan(price));
  // An end of 0 means no coupon, and its id is then left unset.
  sku.set_couponendtime(coupon ? coupon->endsAt : 0);
  if (coupon) sku.set_usercouponid(coupon->id);
  return sku;
}

}  // namespace server
