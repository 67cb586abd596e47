// The three-day gift pack: bought once, it runs for three days, and it cannot be bought again until it has run out.

#include "server/core/domain.h"
#include "server/membership/orders.h"
#include "server/membership/shop.h"

namespace server {
namespace {

constexpr int kPackProduct = 2000040, kPackDays = 3;

RequestGiftPackState_S2C PackState(Call& call, const RequestGiftPackState_C2S&) {
  RequestGiftPackState_S2C reply;
  const auto pack = call.db.First("SELECT endsAt FROM giftPacks WHERE user = ?", call.user);
  reply.set_giftpackstate(pack ? ALREADY_BUY : NOT_BUY);
  reply.set_giftpackendtime(pack ? pack->Long("endsAt") : 0);
  return reply;
}

void DeliverPack(Call& call, const ProductBought& bought) {
  if (bought.productId != kPackProduct) return;
  call.db.Run("REPLACE INTO giftPacks (user, endsAt) VALUES (?, ?)", call.user, call.now + kPackDays * kDay);
}

/// A pack cannot be bought again until the last one has run out.
void RefuseWhileRunning(Call& call, const PurchaseWeighed& weighed) {
  if (weighed.productId == kPackProduct &&
      call.db.Exists("SELECT 1 FROM giftPacks WHERE user = ? AND endsAt >= ?", call.user, call.now))
    weighed.obstacle = ERROR_WALLET_SKU_FINISH_BUY;
}

const DomainEntry kGiftPack("gift_pack", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE gift_packs (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      endsAt INTEGER NOT NULL))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE gift_packs RENAME TO giftPacks)");
  domain.Handle(PackState);
  domain.On(DeliverPack);
  domain.On(RefuseWhileRunning);
});

}  // namespace
}  // namespace server
