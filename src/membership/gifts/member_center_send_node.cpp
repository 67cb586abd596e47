/*
 * Sells a gift card, lets the buyer pick a style and words for it and share its link, and lists
 * the cards bought before. Opening loads the styles, attaches the listeners and asks for the
 * price; the reply supplies the product that the buy button needs. A card id then switches the
 * page to its sending view, and the same path serves an unused card picked from the history.
 * History pages are requested without callbacks, and their replies come back through the
 * listeners.
 */
#include "membership/gifts/member_center_send_node.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/membership/member_center_manager.h"
#include "core/platform/share_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/assets/assets.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "membership/gifts/gift_card_links.h"
#include "membership/pay/pay_node.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/server_time_manager.h"
#include "net/tables/gift_card_styles.h"
#include "widgets/scroll/scroll_rect_paged.h"

using namespace protocol;

namespace {

constexpr int kNickNameWidth = 13;
constexpr float kFlipSeconds = 0.1f;

std::string ItemNameOf(int skuId) { return MemberCenterManager::GetSkuWithId(skuId); }

/// The styles, which the page of the card's link shows as well.
const GiftCardStyles& Styles() {
  // Built once, on the first call; later openings of the page read the same object.
  static const GiftCardStyles styles(CommonConfigManager::GetCacheData(GiftCardStyles::kTable));
  return styles;
}

}  // namespace

REFLECT(SendHistoryItem, HotFixBaseInheritMono, UnUse, Use, SendBtn, Copy, node, time, skuDes, CardCode, CopyTxt,
        SendBtnClick)

void SendHistoryItem::Init(const GiftCardDetail& card) {
  HOTFIX(card);
  id = card.cardid();
  Use->SetActive(card.isuse());
  UnUse->SetActive(!card.isuse());
  const std::string bought = GiftCardLinks::ShortDate(DateTime::FromUnixMilliseconds(card.buytime()));
  // The date, name and code are written to each text in their lists, so they are filled in whether
  // the used or the unused face is shown. The date is the day of purchase, even for a used card.
  for (const Ref<Text>& text : time) text->SetText(bought);
  for (const Ref<Text>& text : skuDes) text->SetText(ItemNameOf(ParseInt(card.skuid())));
  for (const Ref<Text>& text : CardCode) text->SetText(card.giftcode());
  SetActive(true);
}

void SendHistoryItem::CopyTxt() {
  HOTFIX();
  // Init gives the same code to each of these texts, so the first one will do.
  const std::string code = CardCode.empty() ? "" : CardCode.front()->GetText();
  if (code.empty()) return;
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(code)) Toast("复制成功");
}

void SendHistoryItem::SendBtnClick() {
  HOTFIX();
  // The active face doubles as the card's state: Init shows UnUse only for a card not yet used, so
  // a used one cannot be sent from here.
  if (UnUse->IsActiveSelf()) node->BuySussess(id);
}

REFLECT(MemberCenterSendNode, Node, sprites, colors, colors2, price, DesPrice, DesPre, sendPrice, username, date, icon,
        icon2, bg, bg2, marks, Buy, Send, SendHisterory, NullTip, Root, refreshObj, input, scroll, item, ChangeBtnClick,
        playBtnClick, SendBtnClick, HistoryBtnClick, ShowVipAgreement, ShowSendAgreement)

void MemberCenterSendNode::Open() {
  HOTFIX();
  Node::Open();
  TakeStyles();
  index = 0;
  ShowStyle();
  // The listeners are attached before the price is requested, so that the reply finds them in
  // place.
  BtnClick();
  SendRequest();
  scroll->SetActions({this, &MemberCenterSendNode::GetNextPage}, {this, &MemberCenterSendNode::SetState});
  date->SetText(GiftCardLinks::ShortDate(Manager::ServerTimeManager::Instance()->Today()));
}

void MemberCenterSendNode::BtnClick() {
  HOTFIX();
  // Open runs this each time, so the input's earlier listener is removed before it is added again.
  input->onValueChanged.RemoveAll(this);
  input->onValueChanged.Add(this, &MemberCenterSendNode::InputText);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_GIFT_CARD_PRICE_S2C, [this](const Msg_S2C& msg) {
    if (msg.has_requestgiftcardprice()) SetText(msg.requestgiftcardprice());
  });
  MessageEventPoolManager::AddMessageListener(this, REQUEST_GIFT_CARD_STATUS_S2C,
                                              [this](const Msg_S2C& msg) { InitHistory(msg.requestgiftcardstatus()); });
  MessageRoutes::ResultOf(REQUEST_GIFT_CARD_STATUS_C2S).failed.Add(this, &MemberCenterSendNode::HistoryFailed);
}

void MemberCenterSendNode::ShowVipAgreement() {
  HOTFIX();
  AccountHooks::Current().showAgreement("31005000100", "31005000110", true);
}

void MemberCenterSendNode::ShowSendAgreement() {
  HOTFIX();
  AccountHooks::Current().showAgreement("31005020010", "31005020020", true);
}

void MemberCenterSendNode::SendRequest() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(REQUEST_GIFT_CARD_PRICE_C2S);
}

void MemberCenterSendNode::SetText(const RequestGiftCardPrice_S2C& reply) {
  HOTFIX(reply);
  username->SetText(RuntimeTool::ReduceNickNameToLength(UserInfoModel::Instance()->NickName(), kNickNameWidth));
  skuId = reply.card().skuid();
  title = ItemNameOf(skuId);
  // The payment needs the price as a number; the labels keep the text as the server sent it.
  payMoney = ParseFloat(reply.card().price());
  price->SetText(reply.card().price());
  sendPrice->SetText(reply.card().price());
  DesPrice->SetText(Format(Tr("31005010520"), reply.card().price()));
  DesPre->SetText(Tr("31005010490"));
}

void MemberCenterSendNode::TakeStyles() {
  sprites.clear();
  colors.clear();
  colors2.clear();
  // The lists grow in step, so one style number picks the picture, the paper colour and the ink
  // colour of the same style.
  for (const GiftCardStyle& style : Styles().All()) {
    sprites.push_back(style.picture);
    colors.push_back(*Color::Parse(style.paper));
    colors2.push_back(*Color::Parse(style.ink));
  }
}

void MemberCenterSendNode::ShowStyle() {
  if (sprites.empty()) return;
  const size_t style = Style();
  const SpritePtr picture = Service<Assets>().LoadSprite(sprites[style]);
  icon->SetSprite(picture);
  icon2->SetSprite(picture);
  bg2->SetColor(colors.at(style));
  bg->SetColor(colors.at(style));
  marks->SetColor(colors2.at(style));
}

void MemberCenterSendNode::ChangeBtnClick() {
  HOTFIX();
  ++index;
  for (const Ref<Image>& card : {icon, icon2}) {
    // The card narrows to nothing in 0.1 s, changes its picture while it has no width, and widens
    // again in another 0.1 s. ShowStyle runs at the end of each card's first half, so twice for a
    // press, with the same result unless the style has changed in between.
    Tween::Scale(card, Vec3(0, 1, 1), kFlipSeconds).OnComplete([this, card] {
      // The card may be gone by the time the tween ends.
      if (!card) return;
      ShowStyle();
      Tween::Scale(card, 1, kFlipSeconds);
    });
  }
}

void MemberCenterSendNode::playBtnClick() {
  HOTFIX();
  // The product is known only once the price reply has arrived; until then there is nothing to
  // buy.
  if (skuId == 0) return;
  PayNode::OpenPayNode(skuId, title, PurchaseType::PurchaseVipGift, payMoney);
}

void MemberCenterSendNode::BuySussess(const std::string& newCardId) {
  HOTFIX(newCardId);
  // SendBtnClick works on this id and does nothing while it is empty.
  cardId = newCardId;
  SendHisterory->SetActive(false);
  Buy->SetActive(false);
  Send->SetActive(true);
  input->SetText("");
}

void MemberCenterSendNode::SendBtnClick() {
  HOTFIX();
  if (cardId.empty()) return;
  // When nothing is typed, the hint shown in the empty input is sent as the words.
  const std::string words = input->GetText().empty() ? input->Placeholder()->GetText() : input->GetText();
  // The style and the words reach the server here, under the card's id. The link itself carries
  // only the id, the sender's serial number and the date.
  MessageProcessor::RequestGiftCardBindMsg(cardId, Style(), words);
  const std::string link = GiftCardLinks::SharingLink(cardId, UserInfoModel::Instance()->SerialNumber(),
                                                      GiftCardLinks::ShortDate(DateTime::Today()));
  ShareManager::Instance()->OpenSharePanelForUrl(Tr("31030000400"), Tr("31030000290"), link, Tr("31030000070"));
}

void MemberCenterSendNode::HistoryBtnClick() {
  HOTFIX();
  SendHisterory->SetActive(true);
  for (const Ref<SceneObject>& row : Root->Children()) {
    // The templates are spared because they are copied again, the refresh mark just below and the
    // row in InitHistory. The copy of the mark from an earlier visit goes with the old rows.
    if (row != item->Host() && row != refreshObj) row->Destroy();
  }
  CurrefreshObj = Instantiate(refreshObj, Root);
  CurrefreshObj->SetActive(false);
  NullTip->SetActive(false);
  history.Reset();
  GetNextPage();
}

void MemberCenterSendNode::GetNextPage() {
  HOTFIX();
  const std::optional<int> page = history.Next();
  if (!page) return;
  RequestGiftCardStatus_C2S request;
  request.set_page(*page);
  request.set_rows(history.RowsPerPage());
  MessageProcessor::SendHttpMessage(request);
}

void MemberCenterSendNode::SetState(bool isPulled) {
  HOTFIX(isPulled);
  // There is no mark until the history has been opened once.
  if (!CurrefreshObj) return;
  // New rows are added after the mark, so it is moved back to the end before it shows.
  CurrefreshObj->SetAsLastSibling();
  CurrefreshObj->SetActive(isPulled);
}

void MemberCenterSendNode::InitHistory(const RequestGiftCardStatus_S2C& reply) {
  HOTFIX(reply);
  if (!history.Take(reply.cards_size())) return;
  if (CurrefreshObj) CurrefreshObj->SetActive(false);
  // The pager is asked after Take has been given the number of cards in this reply.
  NullTip->SetActive(history.IsEmpty());
  for (const GiftCardDetail& card : reply.cards()) Instantiate(item, Root)->Init(card);
  scroll->PageLoadComplete();
}

void MemberCenterSendNode::HistoryFailed() {
  HOTFIX();
  // The rows and the empty-list tip are left as they are, so a failure is not shown as an empty
  // history.
  history.Fail();
  if (CurrefreshObj) CurrefreshObj->SetActive(false);
  scroll->PageLoadComplete();
}

void MemberCenterSendNode::InputText(const std::string& text) {
  HOTFIX(text);
  const std::string allowed = GiftCardLinks::WithoutBlockedCharacters(text);
  // Written back only when something was removed: "a😀b" becomes "ab". Filtering "ab" again changes
  // nothing, so the write cannot set off an endless round of changes.
  if (allowed != text) input->SetText(allowed);
}
