/*
 * Lets the buyer of a gift card write a few words and share a claim link, and pops up the notice
 * that leads there after payment. The give panel needs Init first, then a card id, then Open,
 * because Init clears the card data that the id is part of. Pressing give asks the server for the
 * time; the reply sends the words to the server, builds the link and opens the share panel.
 */
#include "membership/gifts/give_vip_panel.h"

#include "core/membership/member_center_manager.h"
#include "core/platform/share_manager.h"
#include "core/runtime_tool.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "membership/gifts/gift_card_links.h"
#include "net/message_processor.h"

using namespace protocol;

namespace {

constexpr float kPopSeconds = 0.2f;
constexpr const char* kShareTitle = "赠您一Velorin会员卡，还给您留言，快来领取吧！";
constexpr const char* kShareContent = "和TA一块，提升阅读能力";

}  // namespace

REFLECT(GiveVipPanel, SecondaryWindow, btnGiveVip, m_Card_168, m_Card_198, inputGiveMessage, signText, fontRecodeText,
        cardPrice, messageLimit, GiveVip)
REFLECT(DonateVIPGivePanel, GiveVipPanel)
REFLECT(GiveVipPanel_Member, GiveVipPanel)

void GiveVipPanel::Init(const GiftCard& cardData) {
  HOTFIX(cardData);
  m_CardData = cardData;
  hasCard = true;
  giveData = {};
  curCardIndex = 0;
  // Removing the old listener first keeps a repeated Init from handling each change twice.
  inputGiveMessage->onValueChanged.RemoveAll(this);
  inputGiveMessage->onValueChanged.Add(this, [this](const std::string& text) {
    SetGiveMessage(text);
    // Counts the text as typed, while SetGiveMessage keeps the filtered words. With a limit of 40
    // the greeting reads 12/40.
    fontRecodeText->SetText(Format("{0}/{1}", Utf::Length(text), messageLimit));
  });
  inputGiveMessage->SetText(kGreeting);
}

void GiveVipPanel::Open() {
  HOTFIX();
  RefreshView();
  SetActive(true);
}

std::string GiveVipPanel::PriceValue() const {
  // No product id means a card just bought, which carries its own price; a card of the history is
  // priced by its product.
  if (giveData.skuId.empty()) return GiftCardLinks::ShortPrice(m_CardData.price());
  return Format("{0}", MemberCenterManager::GetPriceWithId(ParseInt(giveData.skuId)));
}

void GiveVipPanel::RefreshView() {
  HOTFIX();
  const UserInfoModel& user = *UserInfoModel::Instance();
  signText->SetText(user.NickName() + "\n" + GiftCardLinks::ShortDate(DateTime::Today()));
  const std::string price = PriceValue();
  // A price of 168 is not above 170 and shows the 168 picture; 198 is above it and shows the
  // other.
  const bool isDear = GiftCardLinks::UsesDearPicture(ParseFloat(price));
  m_Card_198->SetActive(isDear);
  m_Card_168->SetActive(!isDear);
  cardPrice->SetText("￥" + price);
}

void GiveVipPanel::SetGiveMessage(const std::string& msg) {
  HOTFIX(msg);
  giveMessage = BlockWordsHandler(msg);
}

std::string GiveVipPanel::BlockWordsHandler(const std::string& msg) {
  return GiftCardLinks::WithoutBlockedCharacters(msg);
}

void GiveVipPanel::GiveVip() {
  HOTFIX();
  if (!hasCard || giveData.cardId.empty()) return;
  // The date in the link comes from the server, not from the device's clock. The card and the
  // words are read when the reply arrives, not when the button is pressed.
  MessageProcessor::RequestServerTime({this, [this](const RequestServerTime_S2C& reply) {
                                         MessageProcessor::RequestGiftCardBindMsg(giveData.cardId, curCardIndex,
                                                                                  giveMessage);
                                         GiveVipCallBack(reply.time());
                                       }});
}

void GiveVipPanel::GiveVipCallBack(int64_t serverTime) {
  HOTFIX(serverTime);
  const std::string date = GiftCardLinks::ShortDate(RuntimeTool::ConvertToDateTime(std::to_string(serverTime)));
  const std::string link =
      GiftCardLinks::ClaimLink(giveData.cardId, date, UserInfoModel::Instance()->NickName(), giveMessage, PriceValue());
  // The server takes the same words twice without change; the second makes sure that they are there before the
  // friend opens the link.
  MessageProcessor::RequestGiftCardBindMsg(giveData.cardId, curCardIndex, giveMessage);
  // The panel closes whatever the result of the sharing.
  ShareManager::Instance()->OpenSharePanelForUrl("GiveVipPanel", kShareTitle, link, kShareContent,
                                                 {this, [this](ShareResult) { Close(); }});
}

REFLECT(CardBuySucceedPanel, SecondaryWindow, m_btnShare, m_TransTipsBg, Share)
REFLECT(VIPCardPaySuccessPanel_Donate, CardBuySucceedPanel)
REFLECT(CardBuySucceedPanel_Member, CardBuySucceedPanel)

void CardBuySucceedPanel::Init(Callback<> OnBtnShareClick) {
  HOTFIX(OnBtnShareClick);
  // Open only scales up to 1, so the tips must start at 0 for the pop to be seen.
  m_TransTipsBg->SetLocalScale(Vec3(0));
  shareAction = std::move(OnBtnShareClick);
}

void CardBuySucceedPanel::Open() {
  HOTFIX();
  SetActive(true);
  Tween::Scale(m_TransTipsBg, 1, kPopSeconds);
}
