/*
 * Joins three tables into two maps, levels by number and products by item id, and answers purchase
 * questions from them. The shop rows must be read before the membership rows, which only add a
 * level and days to a product already there. A purchase check then weighs the buyer's level
 * against the product's and yields the first refusal it meets, so the order of its tests decides
 * which error the caller sees.
 */
#include "net/tables/shop_rules.h"

#include <stdexcept>

namespace {

using Json = ShopRules::Json;
using protocol::ErrorCode;

// Accepts a number, a flag or a number written as text; a missing, null or empty cell gives the
// fallback. Text that does not begin with a number makes stoi throw.
int IntOf(const Json& row, const char* name, int fallback = 0) {
  const auto cell = row.find(name);
  if (cell == row.end()) return fallback;
  if (cell->is_number()) return cell->get<int>();
  if (cell->is_boolean()) return cell->get<bool>() ? 1 : 0;
  if (cell->is_string() && !cell->get<std::string>().empty()) return std::stoi(cell->get<std::string>());
  return fallback;
}

std::string TextOf(const Json& row, const char* name) {
  const auto cell = row.find(name);
  return cell != row.end() && cell->is_string() ? cell->get<std::string>() : "";
}

// A null cell counts as missing, but an empty text does not: it goes through IntOf and reads as
// false even where the fallback is true.
bool FlagOf(const Json& row, const char* name, bool fallback) {
  const auto cell = row.find(name);
  if (cell == row.end() || cell->is_null()) return fallback;
  return cell->is_boolean() ? cell->get<bool>() : IntOf(row, name) != 0;
}

ShopRules::Buyers BuyersNamed(const std::string& name, int id) {
  using enum ShopRules::Buyers;
  static const std::unordered_map<std::string, ShopRules::Buyers> kNames = {{"", Anyone},
                                                                            {"anyone", Anyone},
                                                                            {"guests", Guests},
                                                                            {"notLifelong", NotLifelong},
                                                                            {"lifelong", Lifelong},
                                                                            {"students", Students},
                                                                            {"couponHolders", CouponHolders},
                                                                            {"outranked", Outranked},
                                                                            {"nobody", Nobody}};
  const auto buyers = kNames.find(name);
  // The match is exact, case included; an unknown name stops the whole load instead of leaving the
  // product open to everyone.
  if (buyers == kNames.end()) throw std::runtime_error("product " + std::to_string(id) + " sells to " + name);
  return buyers->second;
}

}  // namespace

ShopRules::ShopRules(const Json& levelRows, const Json& shop, const Json& memberships) {
  for (const Json& row : levelRows) {
    const int level = IntOf(row, "VipLevel");
    levels[level] = {level, Group(IntOf(row, "Group", 1)), IntOf(row, "Rank"), FlagOf(row, "ReceivesGiftCard", true)};
  }
  for (const Json& row : shop) {
    const int id = IntOf(row, "ItemId");
    products[id] = {.id = id,
                    .buyers = BuyersNamed(TextOf(row, "Buyers"), id),
                    .campaign = TextOf(row, "Campaign"),
                    .once = FlagOf(row, "Once", false),
                    .bonusCoins = IntOf(row, "BonusCoins"),
                    .lotteryDraws = IntOf(row, "LotteryDraws")};
  }
  for (const Json& row : memberships) {
    const auto product = products.find(IntOf(row, "ItemId"));
    // A membership whose item has no shop row is passed over, so Find never returns it.
    if (product == products.end()) continue;
    product->second.level = IntOf(row, "VipLevel");
    // Zero, a negative number or a missing cell leaves the days empty; 30 is kept as 30.
    if (const int days = IntOf(row, "DisplayDays", -1); days > 0) product->second.days = days;
  }
}

const ShopRules::Level& ShopRules::LevelOf(int level) const {
  // Static, so that the returned reference outlives the call.
  static const Level kNone;
  const auto found = levels.find(level);
  return found == levels.end() ? kNone : found->second;
}

// The pointer leads into this object's map and must not outlive it.
const ShopRules::Product* ShopRules::Find(int id) const {
  const auto product = products.find(id);
  return product == products.end() ? nullptr : &product->second;
}

std::optional<ErrorCode> ShopRules::Obstacle(const Product& product, const Buyer& buyer) const {
  const bool isLifelong = IsLifelong(buyer.level);
  // With the product's level at rank 2, a buyer of rank 1 passes and one of rank 2 or 3 is
  // refused. This test replaces the lifelong one below, so a lifelong holder of lower rank can
  // still buy.
  if (product.buyers == Buyers::Outranked) {
    if (LevelOf(buyer.level).rank >= LevelOf(product.level).rank) return protocol::ERRPR_VIP_BUY_FINISH_LIFELONE;
  } else if (isLifelong && product.IsMembership()) {
    return protocol::ERRPR_VIP_BUY_FINISH_LIFELONE;
  }
  switch (product.buyers) {
    case Buyers::Nobody: return protocol::ERROR_WALLET_SKU_ERROR;
    case Buyers::Guests:
      if (IsMember(buyer.level)) return protocol::ERRPR_VIP_BUY_FINISH_LIFELONE;
      break;
    case Buyers::NotLifelong:
      if (isLifelong) return protocol::ERRPR_VIP_BUY_FINISH_LIFELONE;
      break;
    case Buyers::Lifelong:
      if (!isLifelong) return protocol::ERROR_WALLET_SKU_ERROR;
      break;
    case Buyers::Students:
      if (!buyer.isVerifiedStudent) return protocol::ERROR_WALLET_SKU_ERROR;
      break;
    case Buyers::CouponHolders:
      if (!buyer.holdsCoupon) return protocol::ERROR_WALLET_SKU_ERROR;
      break;
    // Anyone sets no condition, and Outranked was settled above.
    default: break;
  }
  // The caller must set campaignRuns for a product with a campaign, since its default of false
  // refuses the sale.
  if (!product.campaign.empty() && !buyer.campaignRuns) return protocol::ERROR_ACTIVE_IS_NOT_TIME_LIMIT;
  if (product.once && buyer.boughtBefore) return protocol::ERROR_WALLET_SKU_FINISH_BUY;
  return std::nullopt;
}

bool ShopRules::MayBuy(int id, const Buyer& buyer) const {
  const Product* product = Find(id);
  return product && !Obstacle(*product, buyer);
}

// Pass the level held before the purchase is applied: once the buyer has become lifelong, this
// gives 0.
int ShopRules::BonusCoins(const Product& product, int levelBefore) const {
  return IsLifelong(levelBefore) ? 0 : product.bonusCoins;
}
