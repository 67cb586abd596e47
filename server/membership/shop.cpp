#include "server/membership/shop.h"

#include "server/campaigns/campaigns.h"
#include "server/core/domain.h"
#include "server/membership/membership.h"
#include "server/membership/products.h"

namespace server {
namespace {

template <class Record>
void SetPrices(Record& record, const Product& product) {
  record.set_skuid(product.id);
  record.set_price(Yuan(product.price));
  record.set_historyprice(Yuan(product.listPrice));
}

SKU SkuOf(const Product& product) {
  SKU sku;
  SetPrices(sku, product);
  sku.set_usecouponprice(sku.price());
  return sku;
}

RequestVipSKUList_S2C ListMemberships(Call& call, const RequestVipSKUList_C2S&) {
  RequestVipSKUList_S2C reply;
  for (const Product& product : call.Memory<Products>().All()) {
    if (product.isRegular) *reply.add_skulist() = SkuOf(product);
  }
  reply.set_vipmembercount(MemberCount(call));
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
    if (const Product* product = call.Memory<Products>().Find(id)) *reply.add_skus() = SkuOf(*product);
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
  if (obstacle) reply.set_errorcode(*obstacle);
  return reply;
}

const DomainEntry kShop("shop", [](Domain& domain) {
  domain.Handle(ListMemberships);
  domain.Handle(ListOfType);
  domain.Handle(ListNamed);
  domain.Handle(CanBuy);
  domain.Handle(CanBuyOrWhyNot);
});

}  // namespace

std::optional<ErrorCode> ObstacleToBuying(Call& call, int productId) {
  const Product* product = call.Memory<Products>().Find(productId);
  if (!product) return ERROR_WALLET_SKU_ERROR;
  if (product->level != VIP_NULL && MembershipOf(call, call.user).IsLifelong()) return ERRPR_VIP_BUY_FINISH_LIFELONE;
  return CampaignObstacle(call, productId);
}

}  // namespace server
