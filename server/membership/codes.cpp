// Codes bought for the sibling app: each comes from one paid order, and is entered in that app.
#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/membership/orders.h"

namespace server {
namespace {

constexpr size_t kCodeLength = 16;

/// In groups of four, as people copy it by hand: 7K3Q-…
std::string NewCode() {
  static constexpr char kLetters[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  std::string code;
  for (size_t i = 0; i < kCodeLength; ++i) {
    if (i > 0 && i % 4 == 0) code += '-';
    code += kLetters[RandomBelow(sizeof kLetters - 1)];
  }
  return code;
}

void IssueCode(Call& call, const ProductBought& bought) {
  if (bought.type != KID_VIP_CDK) return;
  bought.param = NewCode();
  call.db.Run("INSERT INTO siblingCodes (code, user, product, boughtAt) VALUES (?, ?, ?, ?)", bought.param, call.user,
              bought.productId, call.now);
}

RequestUserBuyKidVipCdkList_S2C ListCodes(Call& call, const RequestUserBuyKidVipCdkList_C2S&) {
  RequestUserBuyKidVipCdkList_S2C reply;
  for (const Row& row :
       call.db.Rows("SELECT * FROM siblingCodes WHERE user = ? ORDER BY boughtAt DESC, rowid DESC", call.user)) {
    KidVipCDK& code = *reply.add_kidvipcdk();
    code.set_cdk(row.Text("code"));
    code.set_finishuse(!row.IsNull("usedAt"));
    code.set_usetime(row.IsNull("usedAt") ? row.Long("boughtAt") : row.Long("usedAt"));
  }
  return reply;
}

const DomainEntry kCodes("sibling codes", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE siblingCodes (
      code TEXT PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      product INTEGER NOT NULL,
      boughtAt INTEGER NOT NULL,
      usedAt INTEGER))");
  domain.On(IssueCode);
  domain.Handle(ListCodes);
});

}  // namespace
}  // namespace server
