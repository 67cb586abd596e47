/*
 * Sells packs of reading coins and shows the current balance. Opening the page requests the pack
 * list and fresh user information. An accepted list is kept in data and turned by
 * ReadCoinItemData::Of into packs, and CreateItem makes a row for each. A tapped row passes its
 * pack back to the page, which sets the payment callback and opens the pay window. After a payment
 * the page asks for the user information again, and UserReadCoinUpdated redraws the balance.
 */
#include "membership/coins/read_coin_pay_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/id.h"
#include "core/hooks/account_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "membership/pay/pay_node.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "zorl/core/event.h"

using namespace protocol;

namespace {

constexpr const char* kServiceTip = "支付遇到了问题，请联系客服，为您带来的不便敬请谅解，点击确定查看客服联系方式";

bool IsCoinPack(int skuId) { return MemberCenterManager::GetSkuTypeWithSkuid(skuId) == READ_GOLD; }

}  // namespace

std::vector<ReadCoinItemData> ReadCoinItemData::Of(const RequestSkuList_S2C& list, int exchangeRate) {
  std::vector<ReadCoinItemData> packs;
  for (const SkuRecord& record : list.skurecord()) {
    ReadCoinItemData pack;
    pack.skuId = record.skuid();
    pack.price = static_cast<int>(record.price());
    pack.coin = MemberCenterManager::GetReadCoinWithSkuid(pack.skuId);
    pack.skuName = Format("{0}元兑换{1}阅读币", pack.price, pack.coin);
    // The bonus is what exceeds the plain exchange: at a rate of 100, a pack of 3300 coins for 30
    // yuan gives 3300 - 3000 = 300. With an unknown amount the sum is -1 - 3000 = -3001, and a
    // negative bonus is not shown.
    pack.rwdCoin = pack.coin - static_cast<float>(pack.price * exchangeRate);
    packs.push_back(pack);
  }
  return packs;
}

REFLECT(ReadCoinItem, HotFixBaseInheritMono, priceText, coinText, rwdText, payError, OnPayClick)

void ReadCoinItem::Init(const ReadCoinItemData& itemData, const Ref<ReadCoinPayNode>& page) {
  HOTFIX(itemData, page);
  data = itemData;
  // The row does not pay by itself; it needs the page to pass its pack to.
  node = page;
  Host()->SetName(std::to_string(data.skuId) + "_" + data.skuName);
  RefreshView();
}

void ReadCoinItem::RefreshView() {
  HOTFIX();
  // An amount of -1 marks a product that cannot be sold, so the row stays in the list but shows
  // its error mark.
  payError->SetActive(data.coin == -1);
  rwdText->SetActive(data.rwdCoin > 0);
  priceText->SetText(Format("<b>{0}</b><size=30>元</size>", data.price));
  coinText->SetText(Format("{0}阅读币", data.coin));
  rwdText->SetText(Format("额外送{0}阅读币", data.rwdCoin));
}

void ReadCoinItem::OnPayClick() {
  HOTFIX();
  // A pack without a known amount never reaches the pay window. The user gets a tip instead, whose
  // callback opens the page with the service contact.
  if (data.coin != -1) return node->OnPay(data);
  TipManager::Instance()->OpenTip(TipType::ChooseTip, kServiceTip, 0,
                                  {this, [] { NodeManager::OpenNode(AccountHooks::kAboutUsNode); }});
}

REFLECT(ReadCoinPayNode, Node, coinText, helpText, content, loading, failed, item, exchangeRate)

void ReadCoinPayNode::Init() {
  HOTFIX();
  Node::Init();
  // Every list of products comes here while the page is open; only the coin packs are its own.
  MessageRoutes::ReplyTo(REQUEST_SKU_LIST_S2C).Add(this, [this](const Msg_S2C& msg) {
    const auto& records = msg.requestskulist().skurecord();
    // The first record decides for the whole list. An empty list has no type to test and is let
    // through, so that it clears the rows and the loading sign. The call goes to the method, whose
    // name hides the message type of the same name inside this class.
    if (records.empty() || IsCoinPack(records.Get(0).skuid())) RequestSkuList_S2C(msg);
  });
  MessageRoutes::ResultOf(REQUEST_SKU_LIST_C2S).failed.Add(this, [this] {
    loading->SetActive(false);
    // Rows from an earlier list remain usable after a failed refresh, so the failure sign appears
    // just when there are none.
    failed->SetActive(items.empty());
  });
  Zorl::CoreModule::Event::Subscribe(ID::UserReadCoinUpdated, this, [this](int) { RefreshView(); });
}

void ReadCoinPayNode::Open() {
  HOTFIX();
  Node::Open();
  RequestSkuList_C2S request;
  request.set_platform(PLATFORM_ANDROID);
  request.set_skutype(READ_GOLD);
  MessageProcessor::SendHttpMessage(request);
  // The balance shown is always the server's.
  MessageProcessor::SendHttpMessage(REQUEST_USER_INFO_C2S);
  // Shows the balance known so far without waiting for the requests above; the subscription made
  // in Init redraws it later.
  RefreshView();
}

void ReadCoinPayNode::RefreshView() {
  HOTFIX();
  coinText->SetText(Format("{0}", UserInfoModel::Instance()->ReadCoin()));
  helpText->SetText(Format(Tr("92007000070"), exchangeRate));
}

void ReadCoinPayNode::RequestSkuList_S2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  // Stored first, because CreateItem builds its rows from this field.
  data = msg.requestskulist();
  CreateItem();
}

void ReadCoinPayNode::CreateItem() {
  HOTFIX();
  // A later list replaces the rows, so that a pack never shows twice.
  for (const Ref<ReadCoinItem>& row : items) row->Host()->Destroy();
  // Drops the references to the destroyed rows, and keeps items.empty() truthful for the failure
  // handler in Init.
  items.clear();
  for (const ReadCoinItemData& pack : ReadCoinItemData::Of(data, exchangeRate)) {
    const Ref<ReadCoinItem> row = Instantiate(item, content);
    row->Host()->SetActive(true);
    row->Init(pack, this);
    items.push_back(row);
  }
  loading->SetActive(false);
  failed->SetActive(false);
}

void ReadCoinPayNode::OnPay(const ReadCoinItemData& itemData) {
  HOTFIX(itemData);
  // The coins are credited by the server, once, for the order; the page only asks what the balance now is. So a
  // notice that comes both by push and by poll, or a later purchase of something else, adds nothing.
  PayRoutes::Current().payAction = {this, [](bool isPaid) {
                                      if (isPaid) MessageProcessor::SendHttpMessage(REQUEST_USER_INFO_C2S);
                                    }};
  // The callback is in place before the window opens, so no outcome can come ahead of it.
  PayNode::OpenPayNode(itemData.skuId, itemData.skuName, PurchaseType::PurchaseVipGift,
                       static_cast<float>(itemData.price));
}
