#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/protocol/ids.pb.h"

/// What each membership level is, what each product grants and who may buy it when: the shop's tables
/// ("VipLevelConfig", and the rule columns of "ShopConfig" and "VipSkuConfig"), read alike by the app and the server.
/// No list of levels or product ids stands anywhere else.
class ShopRules {
 public:
  using Json = nlohmann::ordered_json;

  /// The groups that campaigns target, in their own numbers.
  enum class Group { None = 1, Monthly = 2, Yearly = 3, Lifelong = 4 };

  struct Level {
    int level = 0;
    Group group = Group::None;
    /// Higher ranks hold more: a product sold to those it outranks is refused to its own level and above.
    int rank = 0;
    /// Whether a holder may take the membership of a gift card. A lifelong one would gain nothing.
    bool receivesGiftCard = true;
  };

  /// Who may buy a product. Each membership is refused besides to a lifelong holder, unless it sells to the outranked.
  enum class Buyers { Anyone, Guests, NotLifelong, Lifelong, Students, CouponHolders, Outranked, Nobody };

  struct Product {
    int id = 0;
    Buyers buyers = Buyers::Anyone;
    /// The campaign of the calendar that must run for it to be sold; empty for any time.
    std::string campaign;
    /// Sold once to each account.
    bool once = false;
    /// For a membership: the level it grants, and nothing for a lifelong one's days.
    int level = 0;
    std::optional<int> days;
    /// Reading coins that come with it, when it makes its buyer a lifelong member.
    int bonusCoins = 0;
    /// Draws of the members' lottery that it brings while the lottery runs.
    int lotteryDraws = 0;

    bool IsMembership() const { return level != 0; }
  };

  /// What the buyer is, as the caller knows it.
  struct Buyer {
    int level = 0;
    bool isVerifiedStudent = false;
    bool holdsCoupon = false;
    bool boughtBefore = false;
    /// Whether the product's campaign, if it has one, runs now.
    bool campaignRuns = false;
  };

  /// Rows of "VipLevelConfig", "ShopConfig" and "VipSkuConfig". Throws on a rule that it does not know.
  ShopRules(const Json& levels, const Json& shop, const Json& memberships);

  /// An unknown level counts as no membership.
  const Level& LevelOf(int level) const;
  bool IsMember(int level) const { return LevelOf(level).group != Group::None; }
  bool IsLifelong(int level) const { return LevelOf(level).group == Group::Lifelong; }
  bool MayReceiveGiftCard(int level) const { return LevelOf(level).receivesGiftCard; }

  /// Null for an id that the shop does not sell.
  const Product* Find(int id) const;
  /// Why the buyer may not buy it now, if they may not.
  std::optional<protocol::ErrorCode> Obstacle(const Product& product, const Buyer& buyer) const;
  bool MayBuy(int id, const Buyer& buyer) const;
  /// The coins that buying it adds for one who held `levelBefore`.
  int BonusCoins(const Product& product, int levelBefore) const;

 private:
  std::unordered_map<int, Level> levels;
  std::unordered_map<int, Product> products;
};
