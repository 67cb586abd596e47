#pragma once

#include <set>

#include "engine/assets/bundle.h"
#include "net/protocol/protocol.h"
#include "net/tables/shop_rules.h"
#include "util/hot_fix.h"

/// One privilege of membership. The texts are text ids.
struct VipRight {
  int id = -1;
  std::string title, describe, iconLRA;
};

/// One membership of the catalogue.
struct VipSku {
  enum class SkuType { Normal = 1, IOSReplace, AttractingProducts, StudentProducts, GroupVip };

  int itemId = -1;
  /// A text id.
  std::string title;
  int vipLevel = -1;
  float averagedailyprice = -1;
  /// Shown as the price of a month.
  float percentageSavings = -1;
  /// -1 is for life.
  int vipDays = -1;
  SkuType skuType = SkuType::Normal;
};

/// A membership on sale and its place in a row of cards: the shop's "Sequencing", highest first.
struct SkuSeque {
  protocol::SKU sku;
  int Seque = -1;
};

/// The catalogue of what is sold, and what happens when a membership is bought. The tables say how each product is
/// named and ordered; the server says which are on sale, and at what price.
class MemberCenterManager : public HotFixBase {
 public:
  /// The membership that the guide page offers.
  static constexpr int kGuideSkuId = 1000020;

  static Ref<MemberCenterManager> Instance() { return &Service<MemberCenterManager>(); }
  /// What each level is and who may buy what: the shop's tables, as the server reads them too.
  static const ShopRules& Rules();
  static bool IsLifelong(int level) { return Rules().IsLifelong(level); }

  /// Reads the tables and listens for the server's notices.
  void Init();

  /// The reply goes to `action` alone if there is one; else it is kept, and `skuListReceived` is raised.
  void RequestVipSkuList(Callback<const protocol::Msg_S2C&> action = {});
  /// Of the first kept product of that level. Throws if there is none.
  float GetUseCouponPrice(protocol::VipLevel vipLevel) const;
  /// Whether the kept list has a product of that level, so that its price can be asked for.
  bool IsListed(protocol::VipLevel vipLevel) const { return FirstListed(vipLevel) != nullptr; }

  // Lookups in the tables. Without a row, texts are empty.
  const VipSku* GetVipSkuWithId(int skuId) const;
  /// Whether `skuId` is the combination membership, whose bought codes the payment shows on a page of their own.
  bool IsCombination(int skuId) const;
  std::optional<int> GetVipLevelWithId(int id) const;
  std::string GetVipNameWithId(int id) const;
  std::string GetVipNameWithType(int vipLevel) const;
  /// The shop's name for any product.
  static std::string GetSkuWithId(int id);
  static std::string GetCurrencyTypeWithId(int id);
  /// 0 without a row, -1 without a number.
  static float GetPriceWithId(int id);
  static float GetHistoryPriceWithId(int id);
  /// -1 without a row.
  static float GetReadCoinWithSkuid(int skuId);
  static int GetSkuTypeWithSkuid(int skuId);

  /// Makes the user a member. A notice that comes both by push and by poll counts once.
  void NewVipAlertS2c(const protocol::NewVipAlert_S2C& alert);

  std::vector<VipRight> vipRightList;
  std::vector<VipSku> vipSkuList;
  BundlePtr privilegeSpriteBundle;

  Signal<const protocol::RequestVipSKUList_S2C&> skuListReceived;
  /// The user's record is up to date. The flag says that the level has risen.
  Signal<const protocol::NewVipAlert_S2C&, bool> membershipOpened;
  /// Something other than a membership has been bought.
  Signal<> finishedBuying;

 private:
  void RequestVipSKUListS2C(const protocol::Msg_S2C& msg);
  const protocol::SKU* FirstListed(int vipLevel) const;

  protocol::RequestVipSKUList_S2C lastSkuList;
  /// User, product and end time of each notice applied.
  std::set<std::tuple<std::string, int, int64_t>> appliedAlerts;

  REFLECTED(MemberCenterManager)
};

/// When the user's coupons run out, in milliseconds since 1970. A time that has passed reads as 0.
class DeadlineManager : public Object {
 public:
  static Ref<DeadlineManager> Instance() { return &Service<DeadlineManager>(); }

  int64_t SelectedSkuCouponDeadline() const { return IfAhead(selectedSkuCouponDeadline); }
  int64_t LifelongVipCouponDeadline() const { return IfAhead(lifelongVipCouponDeadline); }

  int64_t selectedSkuCouponDeadline = 0, lifelongVipCouponDeadline = 0;

 private:
  static int64_t IfAhead(int64_t deadline);
};
