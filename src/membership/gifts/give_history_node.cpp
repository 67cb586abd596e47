/*
 * Lists the gift cards a user has bought, fetched from the server a page at a time. Opening resets
 * the pager, removes the old rows and asks for a page; the reply is turned card by card into row
 * data, and the rows are then refreshed together. A row shows one of two faces, depending on
 * whether its card is claimed. From an unclaimed row the code can be copied, or the card handed to
 * the give panel of another page.
 */
#include "membership/gifts/give_history_node.h"

#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "membership/gifts/gift_card_links.h"
#include "membership/gifts/member_center_vip_card_node.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "widgets/scroll/scroll_rect_paged.h"

using namespace protocol;

REFLECT(GiveHistoryItemNormal, HotFixBaseInheritMono, btnCopy, btnReGive, timerText, cdkText, Copy, Give)

void GiveHistoryItemNormal::Init(Callback<> copyCdk, Callback<> reGive) {
  HOTFIX(copyCdk, reGive);
  copyAction = std::move(copyCdk);
  reGiveAction = std::move(reGive);
}

void GiveHistoryItemNormal::RefreshView(const GiveVipData& data) {
  HOTFIX(data);
  timerText->SetText(data.timer);
  cdkText->SetText(data.cdkey);
}

REFLECT(GiveHistoryItemOver, HotFixBaseInheritMono, timerText, cdkText)

void GiveHistoryItemOver::RefreshView(const GiveVipData& data) {
  HOTFIX(data);
  timerText->SetText(data.timer);
  cdkText->SetText(data.cdkey);
}

REFLECT(GiveHistoryItem, HotFixBaseInheritMono, normal, over)

void GiveHistoryItem::Init(const GiveVipData& cardData) {
  HOTFIX(cardData);
  data = cardData;
  // The buttons of this face call back into the row, which holds the card's data.
  normal->Init({this, &GiveHistoryItem::CopyCDKEY}, {this, &GiveHistoryItem::ReGive});
  over->Init();
  // Without that page the panel stays null, and ReGive then does nothing.
  if (const auto page = NodeManager::GetNode<MemberCenterVIPCardNode>()) giveVipPanel = page->GivePanel();
}

void GiveHistoryItem::RefreshView() {
  HOTFIX();
  const bool isOver = data.state == GiveVipData::GiveHistoryItemState::OVER;
  normal->SetActive(!isOver);
  over->SetActive(isOver);
  normal->RefreshView(data);
  over->RefreshView(data);
  SetActive(true);
}

void GiveHistoryItem::CopyCDKEY() {
  HOTFIX();
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(data.cdkey)) Toast("复制成功");
}

void GiveHistoryItem::ReGive() {
  HOTFIX();
  if (!giveVipPanel || !giveVipPanel->HasCard()) return;
  // The data goes in before Open, whose refresh works out the price and the picture from the
  // product id set here.
  giveVipPanel->SetGiveData(data);
  NodeManager::CloseNode<GiveHistoryNode>();
  giveVipPanel->Open();
}

REFLECT(GiveHistoryNode, Node, item, content, nullInfoMask, loading, failed, scrollView)

GiveVipData GiveHistoryNode::DataOf(const GiftCardDetail& card) {
  GiveVipData data;
  data.cardId = card.cardid();
  data.skuId = card.skuid();
  data.cdkey = card.giftcode();
  data.state = card.isuse() ? GiveVipData::GiveHistoryItemState::OVER : GiveVipData::GiveHistoryItemState::NORMAL;
  // A claimed card shows the day it was used, an unclaimed one the day it was bought.
  data.timer = GiftCardLinks::ShortDate(DateTime::FromUnixMilliseconds(card.isuse() ? card.usetime() : card.buytime()));
  return data;
}

void GiveHistoryNode::Init() {
  HOTFIX();
  Node::Init();
  MessageRoutes::ResultOf(REQUEST_GIFT_CARD_STATUS_C2S).failed.Add(this, &GiveHistoryNode::OnFailed);
}

void GiveHistoryNode::Open() {
  HOTFIX();
  Node::Open();
  // The pager is reset before RequestData, which takes its page number from it.
  pages.Reset();
  Clear();
  scrollView->SetActions({this, [this] { RequestData(); }}, {this, &GiveHistoryNode::OnDragLoadEndCallBack});
  RequestData();
}

void GiveHistoryNode::RequestData() {
  HOTFIX();
  // The request after the screen has slid in finds the first page on its way, and asks nothing.
  const std::optional<int> page = pages.Next();
  if (!page) return;
  MessageProcessor::RequestGiftCardStatus(*page, pages.RowsPerPage(), {this, &GiveHistoryNode::RefreshData},
                                          {this, &GiveHistoryNode::OnFailed});
}

void GiveHistoryNode::RefreshData(const RequestGiftCardStatus_S2C& reply) {
  HOTFIX(reply);
  if (!pages.Take(reply.cards_size())) return;
  for (const GiftCardDetail& card : reply.cards()) {
    const Ref<GiveHistoryItem> row = Instantiate(item, content);
    row->Init(DataOf(card));
    items.push_back(row);
  }
  // Rewrites the earlier rows as well: after two full pages of 10 it goes through 20 rows.
  RefreshView();
  scrollView->PageLoadComplete();
}

void GiveHistoryNode::OnFailed() {
  HOTFIX();
  pages.Fail();
  loading->SetActive(false);
  // The failure shows only while the list has no rows; when a later page fails, the rows already
  // loaded stay in view.
  failed->SetActive(items.empty());
  scrollView->PageLoadComplete();
}

void GiveHistoryNode::RefreshView() {
  HOTFIX();
  for (const Ref<GiveHistoryItem>& row : items) row->RefreshView();
  loading->SetActive(false);
  failed->SetActive(false);
  nullInfoMask->SetActive(items.empty());
}

void GiveHistoryNode::Clear() {
  HOTFIX();
  items.clear();
  for (const Ref<SceneObject>& row : content->Children()) {
    // RefreshData copies the template for each card, so it has to survive if it lies under the
    // same parent.
    if (row != item->Host()) row->Destroy();
  }
}
