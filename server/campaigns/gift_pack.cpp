// The three-day gift pack: bought once, it runs for three days, and it cannot be bought again until it has run out.

#include "server/campaigns/campaigns.h"
#include "server/core/domain.h"
#include "server/membership/orders.h"

namespace server {
namespace {

constexpr int kPackDays = 3;

RequestGiftPackState_S2C PackState(Call& call, const RequestGiftPackState_C2S&) {
  RequestGiftPackState_S2C reply;
  const auto pack = call.db.First("SELECT endsAt FROM gift_packs WHERE user = ?", call.user);
  reply.set_giftpackstate(pack ? ALREADY_BUY : NOT_BUY);
  reply.set_giftpackendtime(pack ? pack->Long("endsAt") : 0);
  return reply;
}

void DeliverPack(Call& call, const ProductBought& bought) {
  if (bought.productId != kGiftPackProduct) return;
  call.db.Run("REPLACE INTO gift_packs (user, endsAt) VALUES (?, ?)", call.user, call.now + kPackDays * kDay);
}

const DomainEntry kGiftPack("gift_pack", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE gift_packs (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      endsAt INTEGER NOT NULL))");
  domain.Handle(PackState);
  domain.On(DeliverPack);
});

}  // namespace
}  // namespace server
