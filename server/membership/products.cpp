/*
 * Turns the shop's tables into products held in memory. The constructor joins a ShopConfig row
 * with its VipSkuConfig row, if there is one, and with its rule; Find then searches the finished
 * list.
 */
#include "server/membership/products.h"

namespace server {
namespace {

constexpr int kRegularMembership = 1;

// Rounds, because 19.99 * 100 comes out just below 1999 in floating point and a plain cast would
// lose a fen.
int64_t Fen(double yuan) { return std::llround(yuan * 100); }

void ReadMembership(const Json& row, Product& product) {
  product.level = row.at("VipLevel");
  // A count of zero or less leaves the days empty, which marks the membership as lifelong.
  if (const int days = row.at("DisplayDays"); days > 0) product.days = days;
  product.offerType = row.at("Type");
  product.isRegular = product.offerType == kRegularMembership;
}

}  // namespace

Products::Products(Tables& tables)
    : rules(tables.Rows("VipLevelConfig"), tables.Rows("ShopConfig"), tables.Rows("VipSkuConfig")) {
  for (const Json& row : tables.Rows("ShopConfig")) {
    Product product{
        .id = row.at("ItemId"),
        .name = tables.ChineseText(row.at("ItemName")),
        .type = row.at("SKUType"),
        .price = Fen(std::stod(Split(row.at("CurrencyType").get<std::string>()).at(1))),
        .listPrice = Fen(row.at("HistoryPrice")),
        .allowsInstalments = row.at("IsMonthable") == 1,
    };
    // One column serves two meanings: a number of coins here, an item's id for a gift card.
    if (product.type == READ_GOLD) product.coins = row.at("GiftCardExchangeItemsId");
    if (product.type == GIFT_CARD) product.exchangeItem = row.at("GiftCardExchangeItemsId");
    if (const Json* membership = tables.Find("VipSkuConfig", product.id)) ReadMembership(*membership, product);
    product.rule = rules.Find(product.id);
    products.push_back(product);
  }
}

const Product* Products::Find(int id) const {
  const auto product = std::ranges::find(products, id, &Product::id);
  return product == products.end() ? nullptr : &*product;
}

}  // namespace server
