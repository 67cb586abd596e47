/*
 * Sells the combination membership on a page of its own. Opening it requests the product list and,
 * without waiting for the reply, dresses the header with the campaign's colours, pictures and
 * countdown. RefreshSku turns the reply into uniteVip, and HasSku, which looks at that product's
 * id, then governs the prices, the button and the purchase. A tap on the button leads through the
 * notice to Pay, whose routine asks the server whether the product can be bought before the pay
 * window opens.
 */
#include "membership/codes/member_group_vip_node.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/campaigns/activity_integration_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "membership/pay/pay_node.h"
#include "membership/popups/vip_level_up_node.h"
#include "net/exchange.h"
#include "util/json_utils.h"
#include "widgets/time/ui_countdown_timer.h"

using namespace protocol;

namespace {

/// The goods whose campaign agreement the notice shows.
constexpr int kAgreementGoods = 1500010;
constexpr const char* kTopColour = "#FF6058";

}  // namespace

REFLECT(MemberGroupVIPNode, Node, m_VIPCardPrice, m_OldPrice, m_NowPrice, m_buyDes, m_vipDays, m_buyBtn, m_CardImage,
        titleImage1, titleImage2, bgImage, topBgImage, m_ImgBg, m_Img_Top, activityTime, activityCountdown,
        OnBuyBtnClick)

void MemberGroupVIPNode::Init() {
  HOTFIX();
  Node::Init();
  const Ref<Button> buy = m_buyBtn->GetComponent<Button>();
  // Handlers of this page are dropped before one is added, so a repeated Init does not make one
  // tap start several purchases.
  buy->onClick.RemoveAll(this);
  buy->onClick.Add(this, &MemberGroupVIPNode::OnBuyBtnClick);
}

void MemberGroupVIPNode::Open() {
  HOTFIX();
  Node::Open();
  MemberCenterManager::Instance()->RequestVipSkuList(
      {this, [this](const Msg_S2C& msg) { RefreshSku(msg.requestvipskulist()); }});
  InitHeader();
}

void MemberGroupVIPNode::InitHeader() {
  HOTFIX();
  m_Img_Top->SetColor(ColorUtils::ConvertHexColorToColor(kTopColour));
  // The card stays hidden until its campaign picture has come; without a campaign it is not shown
  // at all.
  m_CardImage->SetActive(false);
  SetActivityIntegrationImg();
  SetCountdown();
}

void MemberGroupVIPNode::SetActivityIntegrationImg() {
  HOTFIX();
  const auto campaigns = ActivityIntegrationManager::Instance();
  // Without a campaign the header keeps the template's colour, and there are no pictures to fetch.
  if (!campaigns->GetActivityData()) return;
  const std::string top = campaigns->GetBgColorLandingPage(ActivityIntegrationData::ActivityColorType::Top);
  // A campaign that names no top colour gets white, which differs from having no campaign, where
  // the template's colour stays.
  topBgImage->SetColor(top.empty() ? Color::White() : ColorUtils::ConvertHexColorToColor(top));
  const std::pair<const char*, Ref<Image>> pictures[] = {
      {"unite_top", m_CardImage}, {"unite_title1", titleImage1}, {"unite_title2", titleImage2}, {"unite_bg", bgImage}};
  for (const auto& [name, image] : pictures) {
    // Hidden until the new sprite is set, so that a picture from an earlier opening is not taken
    // for this campaign's.
    image->SetActive(false);
    MiscUtils::DownloadSpriteOrGetLocal(campaigns->GetImageUrl(name), {image, [image](const SpritePtr& sprite) {
                                                                         image->SetSprite(sprite);
                                                                         image->SetActive(true);
                                                                       }});
  }
}

void MemberGroupVIPNode::SetCountdown() {
  HOTFIX();
  const int64_t seconds = ActivityIntegrationManager::Instance()->GetActivityCd();
  // The countdown stands in a row with its label.
  activityCountdown->Host()->Parent()->SetActive(seconds >= 1);
  // At 0 seconds the row has just been hidden and no countdown starts; at 1 the row shows and the
  // countdown runs.
  if (seconds < 1) return;
  // The offer ends with the campaign.
  activityCountdown->StartCountdown(seconds, {this, [this] { SetActive(false); }});
}

void MemberGroupVIPNode::RefreshSku(const RequestVipSKUList_S2C& reply) {
  HOTFIX(reply);
  const Json& shop = CommonConfigManager::GetCacheData(ConfigConstantUtils::ShopConfig);
  // The combination has to be in the shop configuration as well as in the reply. When the reply
  // has none, the test fails for each row and the search ends at shop.end(). A row without an
  // ItemId reads as -1.
  const auto row = std::find_if(shop.begin(), shop.end(), [&](const Json& row) {
    return reply.has_bigvipsku() && TryGetInt(row, "ItemId", -1) == reply.bigvipsku().skuid();
  });
  // The former offer is cleared before the result is looked at. Otherwise a list without a
  // combination would leave HasSku true and the old product on sale.
  uniteVip = {};
  vipSkuTitle.clear();
  if (row != shop.end()) {
    uniteVip = {reply.bigvipsku(), TryGetInt(*row, "Sequencing", -1)};
    // The title comes from the manager's own product list, which may lack this id. The title then
    // stays empty, and the offer still stands.
    if (const VipSku* vipSku = MemberCenterManager::Instance()->GetVipSkuWithId(uniteVip.sku.skuid()))
      vipSkuTitle = Tr(vipSku->title);
  }
  RefreshInfo();
}

void MemberGroupVIPNode::RefreshInfo() {
  HOTFIX();
  // Without a combination on the list there is no price to show, and nothing to sell.
  m_buyBtn->SetActive(HasSku());
  m_VIPCardPrice->Host()->SetActive(HasSku());
  m_OldPrice->Host()->SetActive(HasSku());
  m_NowPrice->Host()->SetActive(HasSku());
  // The labels were hidden above, so their old texts can stay until a later list brings an offer.
  if (!HasSku()) return;
  m_OldPrice->SetText(Format("￥{0}", uniteVip.sku.historyprice()));
  m_NowPrice->SetText(Format("{0}", uniteVip.sku.usecouponprice()));
  m_buyDes->SetText("立即开通·学霸组合");
  const auto campaigns = ActivityIntegrationManager::Instance();
  // The period is tied to the campaign and not to the product, so it can be hidden while the
  // prices show.
  activityTime->Host()->SetActive(campaigns->GetActivityData().has_value());
  if (campaigns->GetActivityData()) activityTime->SetText(campaigns->GetActivityTimeText());
  m_VIPCardPrice->SetText(Format("<size=50>¥</size>{0}", uniteVip.sku.usecouponprice()));
}

void MemberGroupVIPNode::OnBuyBtnClick() {
  HOTFIX();
  // Guards the purchase itself, independently of the button's visibility: with no product,
  // uniteVip holds id 0.
  if (!HasSku()) return;
  const auto campaigns = ActivityIntegrationManager::Instance();
  // Nothing is paid here. Both branches hand Pay to the notice as a callback, and they differ in
  // the agreement text it shows.
  const Ref<BuyVIPNoticeNode> notice = NodeManager::OpenNode<BuyVIPNoticeNode>();
  // Without a campaign the notice keeps the usual agreement text of its template.
  if (campaigns->GetActivityData()) {
    notice->SetContent(campaigns->GetAgreementText(kAgreementGoods), {this, [this] { Pay(); }});
  } else {
    notice->SetContent(BuyVIPNoticeNode::VIPType::GroupVIP, {this, [this] { Pay(); }});
  }
}

void MemberGroupVIPNode::Pay() {
  HOTFIX();
  // The server's answer has to be awaited, so the rest of the purchase runs as a routine and this
  // call returns at once.
  StartRoutine(CheckAndPay(uniteVip.sku.skuid()));
}

// The id is passed by value and so lives in the routine across the wait. The id that was checked
// is then the one that goes to the pay window, whatever happens to uniteVip meanwhile.
Routine MemberGroupVIPNode::CheckAndPay(int skuId) {
  HOTFIX_ROUTINE(skuId);
  RequestSkuIsCanBuy_C2S request;
  request.set_skuid(skuId);
  // An exchange of its own, so that the centre beneath, which asks the same, does not take this answer.
  Exchange check(request);
  co_await check;
  // A failed exchange says nothing about the product, so it ends here without the refusal message
  // below.
  if (!check.Succeeded()) co_return;
  if (!check.Reply().requestskuiscanbuy().iscanbuy()) {
    Toast(Tr("31005010880"));
    co_return;
  }
  PayNode::OpenPayNode(skuId, vipSkuTitle, PurchaseType::PurchaseMember, uniteVip.sku.usecouponprice());
}

void MemberGroupVIPNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  // The countdown was started with a callback that hides this page, so it is stopped along with
  // the page.
  activityCountdown->StopCountdown();
}
