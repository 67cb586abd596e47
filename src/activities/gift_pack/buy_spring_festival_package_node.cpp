/*
 * Shows the gift pack's page, with the games, readers and tool for the user's plan, and reacts to
 * its button. The static opener is the way in: it creates the page, sets how it was opened, then
 * fills in the price, the contents and the state of the button. Later changes arrive as an event
 * from the pack's manager, whose state and end time decide between buying, dismissing the page and
 * going to the membership centre. Taps on single items of the pack are routed by their kind.
 */
#include "activities/gift_pack/buy_spring_festival_package_node.h"

#include <algorithm>

#include "activities/gift_pack/spring_festival_package_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/campaigns/money.h"
#include "core/constants/id.h"
#include "core/hooks/game_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/hooks/tool_hooks.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/server_time_manager.h"
#include "zorl/core/event.h"

using SpringFestivalPackage2020::SpringFestivalPackageManager;
using SpringFestivalPackage2020::SpringFestivalTodayContentItem;
using SpringFestivalPackage2020::SpringFestivalTodayContentItemType;

REFLECT(SpringFestivalTodayContentItem, HotFixBaseInheritMono, itemType, image, text, id, OnClick)
REFLECT(BuySpringFestivalPackageNode, Node, activationStates, gameIcons, gameNames, readerIcons, readerText1s,
        readerText2s, toolIcon, buyButton, buyButtonText, buyButtonTips, buyButtonTipsText, OnBuy)

namespace {

constexpr char kDayTable[] = "SpringFestivalGiftConfig";

/// One day of the pack for a plan type.
struct SpringFestivalGiftConfig {
  int Day = 0, Plan = 0, Game1ID = 0, Game2ID = 0, ReaderID = 0, ToolID = 0;
  std::string CouponID;

  static SpringFestivalGiftConfig Read(const Json& row) {
    // A column that the row lacks reads as 0.
    const auto number = [&](const char* column) { return row.contains(column) ? row.at(column).get<int>() : 0; };
    // The values fill the struct by position, so their order has to match the order in which the
    // fields are declared.
    return {number("Day"),     number("PlanType"), number("Game1"),          number("Game2"),
            number("Reading"), number("Tool"),     row.value("CouponId", "")};
  }
};

Ref<SpringFestivalPackageManager> Pack() { return SpringFestivalPackageManager::Instance(); }

bool IsBought() { return Pack()->giftPackState == protocol::ALREADY_BUY; }
// The end time itself still belongs to the pack. The callers ask this only together with, or
// after, a check that the pack is bought.
bool HasEnded() { return Manager::ServerTimeManager::Instance()->NowMilliseconds() > Pack()->giftPackEndTime; }

// Sorting by day lets FillContents match list positions to days, whatever the order of the table's
// rows.
std::vector<SpringFestivalGiftConfig> DaysOfPlan(int plan) {
  std::vector<SpringFestivalGiftConfig> days;
  for (const Json& row : CommonConfigManager::GetCacheData(kDayTable)) {
    if (SpringFestivalGiftConfig day = SpringFestivalGiftConfig::Read(row); day.Plan == plan) days.push_back(day);
  }
  std::ranges::sort(days, {}, &SpringFestivalGiftConfig::Day);
  return days;
}

}  // namespace

// What `id` refers to depends on `itemType`: a tool, a reader or a game.
void SpringFestivalTodayContentItem::OnClick() {
  HOTFIX();
  switch (itemType) {
    case SpringFestivalTodayContentItemType::Tool: return ToolHooks::Current().openToolDetail(id);
    case SpringFestivalTodayContentItemType::Reader:
      return ReaderManager::Instance()->RequestReaderDetailC2S(id, ReadingType::ReaderFree);
    case SpringFestivalTodayContentItemType::Game:
      return GameHooks::Current().openGame(id, protocol::GAME_MODE_FREE, {});
  }
  throw std::out_of_range("SpringFestivalTodayContentItem: no such kind");
}

void BuySpringFestivalPackageNode::OpenBuySpringFestivalPackageNode(bool isAutoOpen) {
  HOTFIX_STATIC(isAutoOpen);
  // While the manager awaits an answer or a retry, the known state may be out of date, so nothing
  // opens. A bought pack that has run out has nothing left to use.
  if (!Pack()->InValidState() || (IsBought() && HasEnded())) return;
  NodeManager::CloseNode("BuySpringFestivalPackageNode", false);
  const Ref<BuySpringFestivalPackageNode> page = NodeManager::OpenNode<BuySpringFestivalPackageNode>();
  // Refresh reads this flag, so it has to be set before that call.
  page->isAutoOpen = isAutoOpen;
  page->ReadPrice();
  page->FillContents();
  page->Refresh();
}

void BuySpringFestivalPackageNode::Open() {
  HOTFIX();
  Node::Open();
  Zorl::CoreModule::Event::Subscribe(ID::SpringFestivalPackageUpdated, this, [this] {
    // Refresh can show a toast and close the page, which an inactive page should not do on an
    // update.
    if (Host()->IsActive()) Refresh();
  });
}

void BuySpringFestivalPackageNode::ReadPrice() {
  const Json& shop = CommonConfigManager::GetCacheData("ShopConfig");
  // The row is found by its first value, which has to be a number, since a text value would be
  // dumped with its quotes.
  const auto row = std::ranges::find_if(shop, [](const Json& item) { return item.front().dump() == "2000040"; });
  // Without a row the former price and name stay; at first these are 0 and an empty text.
  if (row == shop.end()) return;
  const std::string currency = row->at("CurrencyType").get<std::string>();
  // The amount follows the first comma: "2,30" gives 30. Without a comma `find` returns `npos`,
  // and adding 1 wraps to 0, so the whole text is parsed.
  _price = std::stof(currency.substr(currency.find(',') + 1));
  _itemName = Tr(row->at("ItemName").get<std::string>());
}

// Games are laid out two to a day, so the second day's games are at positions 2 and 3, while
// readers have one position a day. Surplus icons keep the look they had, and surplus entries are
// dropped.
void BuySpringFestivalPackageNode::FillContents() {
  std::vector<int> games, readers, tools;
  for (const SpringFestivalGiftConfig& day : DaysOfPlan(UserInfoModel::Instance()->PlanType())) {
    games.insert(games.end(), {day.Game1ID, day.Game2ID});
    readers.push_back(day.ReaderID);
    tools.push_back(day.ToolID);
  }
  const GameHooks& gameHooks = GameHooks::Current();
  for (size_t index = 0; index < gameIcons.size() && index < games.size(); ++index) {
    gameIcons[index]->SetSprite(gameHooks.gameIcon(games[index]));
    if (index < gameNames.size() && gameHooks.gameName) gameNames[index]->SetText(gameHooks.gameName(games[index]));
  }
  for (size_t index = 0; index < readerIcons.size() && index < readers.size(); ++index) {
    readerIcons[index]->SetSprite(ReaderManager::GetReaderIcon(readers[index]));
    // The two text lists need at least as many entries as there are readers shown, or `at` throws.
    readerText1s.at(index)->SetText(ReaderManager::GetReaderName(readers[index]));
    readerText2s.at(index)->SetText(ReaderManager::GetReaderSubName(readers[index]));
  }
  // There is a single tool picture, and it takes the first day's tool.
  if (!tools.empty()) toolIcon->SetSprite(ToolHooks::Current().toolIcon(tools.front()));
}

void BuySpringFestivalPackageNode::Refresh() {
  HOTFIX();
  const bool isBought = IsBought();
  activationStates.at(0)->SetActive(!isBought);
  activationStates.at(1)->SetActive(isBought);
  buyButtonTips->SetActive(!isBought);
  // This comes before the check for the end, so a page that opened by itself doesn't close under
  // the user when the pack runs out; its button only dismisses it.
  if (isBought && isAutoOpen) return buyButtonText->SetText("我知道了");
  if (isBought && HasEnded()) {
    Toast("礼包已过期");
    return Close(false);
  }
  if (isBought) return buyButtonText->SetText("立即使用10元优惠折扣");
  ReadPrice();
  buyButtonText->SetText("立即购买·￥" + Money::YuanText(_price));
  buyButtonTipsText->SetText(_itemName);
}

void BuySpringFestivalPackageNode::OnBuy() {
  HOTFIX();
  if (UserInfoModel::Instance()->VipLevel() == protocol::VIP_LIFELONG_SPECIALTY) return Toast(Tr("31009001022"));
  MembershipHooks& membership = MembershipHooks::Current();
  if (!IsBought()) {
    // Both ways lead to a purchase of the same product, but the two hooks take the price and the
    // purchase kind in opposite order. Without a read agreement the user is shown that first.
    if (membership.isReadAgreement()) return membership.openPayNode(SkuID, _itemName, PurchaseKind::Points, _price);
    return membership.openAgreementTip(SkuID, _itemName, _price, PurchaseKind::Points, {});
  }
  if (isAutoOpen) return Close(true);
  // The pack may have run out while the page stood open, so the time is checked again at the tap.
  if (HasEnded()) {
    Toast("礼包已过期");
    return Close(false);
  }
  NodeManager::OpenNode(MembershipHooks::kCenterNode);
}
