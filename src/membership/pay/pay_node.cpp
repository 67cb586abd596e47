/*
 * Runs the pay window from opening to order. OpenPayNode records the purchase in PayManager and
 * then fills the window; the user's choice of service and instalment plan goes back to PayManager,
 * which sends the order. A code to scan may come back through PayRoutes, and a completed payment
 * or a newly opened membership closes the window. Actively leaving a membership purchase raises a
 * question first, and a count of those questions, kept in Prefs for each user, decides when help
 * is offered.
 */
#include "membership/pay/pay_node.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/membership/member_center_manager.h"
#include "core/platform/share_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "util/json_utils.h"

namespace {

/// The service fee of each row of "AmortizeConfig".
constexpr std::array kFeeRates = {0.f, 0.045f, 0.075f};
constexpr int kCodePixels = 530;
/// From the third hesitation on, the user is offered help.
constexpr int kHesitationsBeforeHelp = 2;
constexpr float kSecondsBeforeHelp = 0.3f;

std::string HesitationsKey() { return "BuyVipCount_" + UserInfoModel::Instance()->UserId(); }

bool OffersInstalments(int skuId) {
  return CommonConfigManager::GetValueByKey("ShopConfig", "ItemId", std::to_string(skuId), "IsMonthable") == "1";
}

}  // namespace

std::vector<BuyMemberHModel> BuyMemberHModel::Offers(float price) {
  std::vector<BuyMemberHModel> offers;
  for (const Json& row : CommonConfigManager::GetCacheData("AmortizeConfig")) {
    // A row without this number is taken as a single payment.
    const int periods = TryGetInt(row, "Amortize", 1);
    const bool isFree = TryGetInt(row, "Responsibility") == 1;
    // The rate is picked by row position, since offers.size() is the index of the current row. For
    // a price of 100, a second row with 6 periods costs (4.5 + 100) / 6, about 17.42 a period.
    // at() throws for a row with a fee beyond the third, so a longer table needs more rates.
    const float fee = isFree ? 0 : kFeeRates.at(offers.size()) * price;
    offers.push_back({periods, (fee + price) / periods, isFree});
  }
  return offers;
}

std::string BuyMemberHModel::Describe() const {
  return Format(isFree ? "{0}期(限时免息)\n￥{1:F2}/期" : "{0}期(含服务费)\n￥{1:F2}/期", amortize, money);
}

/// Offers the customer service's contact to a user who keeps hesitating.
class ShowVipTipNode : public Node {
  void CopyTxt() {
    HOTFIX();
    const std::string number = Tr("31005010870");
    if (!number.empty() && ThirdPartySdkManager::Instance()->CopyToClipboard(number)) Toast("复制成功");
  }

  REFLECTED(ShowVipTipNode)
};

REFLECT(ShowVipTipNode, Node, CopyTxt)

REFLECT(PayNode, Node, memberPayTitle, memberPayMoney, codeShopName, codePrice, buyMemberH, instalments, exitTipsPanl,
        codePanel, buyAmortizeTgs, codeImage, ChoosePayment, ConfirmBuyGoodsClick, ShareCode, CloseAnim)

void PayNode::OpenPayNode(int skuId, const std::string& itemName, PurchaseType purchaseType, float price) {
  HOTFIX_STATIC(skuId, itemName, purchaseType, price);
  // This range test depends on the order of the enum: None, PurchaseGiftCard and PurchaseNoMember
  // throw, and a type inserted between the two bounds would be let through.
  if (purchaseType < PurchaseType::PurchaseMember || purchaseType > PurchaseType::PurchaseVsrtExam)
    throw std::out_of_range("purchaseType");
  // Has to come before Fill, which reads the title, type and SKU back from PayManager.
  PayManager::Instance()->Offer(skuId, itemName, purchaseType);
  NodeManager::OpenFloatNode<PayNode>()->Fill(price);
}

void PayNode::Init() {
  HOTFIX();
  Node::Init();
  PayRoutes::Current().showQrCode = {this, &PayNode::ReceiveWxPayNativeUrl};
  PayRoutes::Current().paid.Add(this, [this](const auto&) { ExitTipClose(); });
  MemberCenterManager::Instance()->membershipOpened.Add(this, [this](const auto&, bool) { ExitTipClose(); });
  MemberCenterManager::Instance()->finishedBuying.Add(this, &PayNode::ExitTipClose);
}

void PayNode::Fill(float price) {
  HOTFIX(price);
  const Ref<PayManager> purchase = PayManager::Instance();
  memberPayTitle->SetText(purchase->itemName);
  // An unknown price leaves the text as it is; MIRQNode opens the window that way.
  if (price != kUnknownPrice) memberPayMoney->SetText(Format("￥{0}", price));

  buyMemberH->Host()->SetActive(purchase->purchaseType == PurchaseType::PurchaseMember && price != kUnknownPrice &&
                                OffersInstalments(purchase->skuId));
  buyMemberHModels = BuyMemberHModel::Offers(price);
  // Toggle i stands for plan i, and ConfirmBuyGoodsClick relies on that pairing. There must be at
  // least as many toggles as table rows, or at() throws. The search includes inactive labels
  // because the toggles may be hidden at this point.
  for (size_t i = 0; i < buyMemberHModels.size(); ++i)
    buyAmortizeTgs.at(i)
        ->GetComponentInChildren<Text>(Search::IncludeInactive)
        ->SetText(buyMemberHModels[i].Describe());
}

void PayNode::ChoosePayment(protocol::Payment payment) {
  HOTFIX(payment);
  PayManager::Instance()->paymentEnum = payment;
  instalments->SetActive(payment == protocol::PAY_6);
}

void PayNode::ConfirmBuyGoodsClick() {
  HOTFIX();
  const auto chosen = std::ranges::find_if(buyAmortizeTgs, [](const Ref<Toggle>& option) { return option->IsOn(); });
  // chosen is end() when no option is on, so this test also keeps the index below in range. With
  // the second toggle on, the index is 1 and the order takes the periods of the second plan; 0
  // means no instalments.
  const bool isByInstalments = buyMemberH->IsOn() && chosen != buyAmortizeTgs.end();
  PayManager::Instance()->RequestBuySKUC2S(
      isByInstalments ? buyMemberHModels.at(chosen - buyAmortizeTgs.begin()).amortize : 0);
}

void PayNode::ReceiveWxPayNativeUrl(const std::string& url, int skuId, const std::string& price) {
  HOTFIX(url, skuId, price);
  codeImage->SetTexture(RuntimeTool::EncodeString2QRCode(url, kCodePixels, kCodePixels));
  codeShopName->SetText(MemberCenterManager::GetSkuWithId(skuId));
  codePrice->SetText("￥" + price);
  codePanel->SetActive(true);
}

void PayNode::ShareCode() {
  HOTFIX();
  UIUtils::PrintScreenNextFrame({this, [](const Picture& screen) {
                                   ShareManager::Instance()->OpenSharePanelForImage(ConstantUtils::SharePayCode,
                                                                                    Texture::Create(screen));
                                 }});
}

void PayNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  // An active close first only hides an open code panel, and the window itself stays. With
  // isActiveClose false, both this step and the question are skipped.
  if (isActiveClose && codePanel->IsActive()) return codePanel->SetActive(false);
  const bool asksFirst = isActiveClose && PayManager::Instance()->purchaseType == PurchaseType::PurchaseMember;
  asksFirst ? CloseClick() : ExitTipClose();
}

void PayNode::CloseClick() {
  HOTFIX();
  // A further close while the question is showing is ignored, so one question is counted once.
  if (exitTipsPanl->IsActive()) return;
  exitTipsPanl->SetActive(true);
  // The default of -1 makes the first question store 0, the second 1 and the third 2, which
  // reaches kHesitationsBeforeHelp.
  Prefs::SetInt(HesitationsKey(), Prefs::GetInt(HesitationsKey(), -1) + 1);
}

void PayNode::CloseAnim(bool isExit) {
  HOTFIX(isExit);
  exitTipsPanl->SetActive(false);
  if (isExit) ExitTipClose();
  if (Prefs::GetInt(HesitationsKey()) < kHesitationsBeforeHelp) return;
  // The delay hangs on UserInfoModel rather than on this window, which ExitTipClose may have
  // closed by then; the callback uses nothing of the window.
  UIUtils::DelayExecuteAction(UserInfoModel::Instance(), kSecondsBeforeHelp,
                              [] { NodeManager::OpenFloatNode<ShowVipTipNode>(); });
}

// Calls the base class directly, because PayNode::Close(true) could merely hide the code panel or
// ask the question again.
void PayNode::ExitTipClose() { Node::Close(true); }
