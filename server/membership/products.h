#pragma once

#include "net/tables/shop_rules.h"
#include "server/core/call.h"

namespace server {

/// A row of "ShopConfig" and, for a membership, its row of "VipSkuConfig": the tables that the app shows.
struct Product {
  int id = 0;
  std::string name;
  SkuType type = VIP;
  /// In fen, a hundredth of a yuan.
  int64_t price = 0;
  int64_t listPrice = 0;
  bool allowsInstalments = false;
  int coins = 0;
  /// For a gift card: the membership that claiming it grants.
  int exchangeItem = 0;

  VipLevel level = VIP_NULL;
  /// Nothing for a lifelong membership.
  std::optional<int> days;
  /// Whether the membership list has it. The others are sold by a campaign or to students.
  bool isRegular = false;
  /// Its "Type" in "VipSkuConfig": 1 regular, 3 an offer of its own, 4 for students, 5 the combination.
  int offerType = 0;
  static constexpr int kForStudents = 4, kCombination = 5;
  /// Who may buy it, and what it brings besides.
  const ShopRules::Product* rule = nullptr;
};

/// Everything on sale, in table order. It lives in `Call::Memory`.
class Products {
 public:
  explicit Products(Tables& tables);

  const std::vector<Product>& All() const { return products; }
  /// Null for an unknown id.
  const Product* Find(int id) const;
  const ShopRules& Rules() const { return rules; }

 private:
  ShopRules rules;
  std::vector<Product> products;
};

inline float Yuan(int64_t fen) { return static_cast<float>(fen) / 100; }

}  // namespace server
