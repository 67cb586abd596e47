// Coupons for the sibling app: a code of each kind for each user, handed out once and then shown again.

#include "server/core/crypto.h"
#include "server/core/domain.h"

namespace server {
namespace {

constexpr std::array kCoupons = {TEN_COUPON, HUNDRED_COUPON};
constexpr size_t kCodeLength = 12;

std::string CodeOf(Call& call, CDKTypeEnum kind) {
  const auto row = call.db.First("SELECT code FROM siblingCoupons WHERE user = ? AND kind = ?", call.user, kind);
  return row ? row->Text("code") : "";
}

RequestUserZeruCdkDetail_S2C Detail(Call& call, const RequestUserZeruCdkDetail_C2S&) {
  RequestUserZeruCdkDetail_S2C reply;
  for (const CDKTypeEnum kind : kCoupons) {
    ZeruCdk& coupon = *reply.add_zerucdk();
    coupon.set_cdktypeenum(kind);
    coupon.set_cdkcode(CodeOf(call, kind));
  }
  return reply;
}

/// Codes are random, upper case, and never the same twice.
RequestUserZeruCdkRecord_S2C Receive(Call& call, const RequestUserZeruCdkRecord_C2S& request) {
  Require(std::ranges::find(kCoupons, request.cdktypeenum()) != kCoupons.end());
  std::string code = CodeOf(call, request.cdktypeenum());
  while (code.empty()) {
    std::string candidate = RandomSecret().substr(0, kCodeLength);
    std::ranges::transform(candidate, candidate.begin(), [](unsigned char c) { return std::toupper(c); });
    if (call.db.Exists("SELECT 1 FROM siblingCoupons WHERE code = ?", candidate)) continue;
    call.db.Run("INSERT INTO siblingCoupons (user, kind, code, receivedAt) VALUES (?, ?, ?, ?)", call.user,
                request.cdktypeenum(), candidate, call.now);
    code = candidate;
  }
  RequestUserZeruCdkRecord_S2C reply;
  reply.set_cdkcode(code);
  return reply;
}

const DomainEntry kSiblingCoupons("sibling coupons", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE sibling_coupons (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      kind INTEGER NOT NULL,
      code TEXT NOT NULL UNIQUE,
      receivedAt INTEGER NOT NULL,
      PRIMARY KEY (user, kind)))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE sibling_coupons RENAME TO siblingCoupons)");
  domain.Handle(Detail);
  domain.Handle(Receive);
});

}  // namespace
}  // namespace server
