/*
 * Shows the user's membership, builds the row of cards on sale and leads the chosen one to
 * payment. Open asks for the product list, and the listener added in Init passes the answer to
 * InitChoiceCardData, which creates the cards and selects one after a short delay. A selected card
 * calls SetBottom, which stores the product, title and price that Purchase later reads, whether it
 * is reached through the server's reply in OnCanBuy or through the upgrade banner. When the user
 * reaches a lifelong level, the sales parts give way to the view of what the membership grants.
 */
#include "membership/center/member_center_node.h"

#include <algorithm>

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/campaigns/activity_integration_manager.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/constant_utils.h"
#include "core/constants/id.h"
#include "core/eternal_game_object.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/assets/bundle.h"
#include "engine/base/random.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/center/member_agreement_tip_node.h"
#include "membership/center/member_center_item.h"
#include "membership/pay/pay_node.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "util/json_utils.h"
#include "widgets/time/ui_countdown_timer.h"
#include "zorl/core/event.h"

using namespace protocol;

namespace {

/// The figure of members starts at this count at this time (seconds, Beijing time), and grows every quarter hour.
constexpr int64_t kPurchasedPeopleStart = 143563, kPurchasedPeopleSince = 1685548800, kSecondsPerNewMember = 900;
constexpr int kNickNameWidth = 13;
constexpr float kSecondsBeforeSelecting = 0.1f;

/// A lifelong member has no card left to buy.
bool IsTopLevel(VipLevel level) { return MemberCenterManager::IsLifelong(level); }

bool IsLifelongLevel(int level) { return MemberCenterManager::IsLifelong(level); }

// The end time is in milliseconds and matters only to the levels that run out. A level not listed
// here reads as permanent, so a new level with an end date needs its own case.
std::string StateLine(VipLevel level, int64_t vipEndTime) {
  switch (level) {
    case VIP_NULL: return "阅读能力 | 阅读速度 | 阅读技巧一键提升";
    case VIP_TIME_LIMIT:
    case VIP_MONTH:
    case VIP_SEASON:
    case VIP_YEAR:
    case VIP_YEAR_45:
      return "会员截止日期:" + MiscUtils::TimestampInMillisecondsToDateTime(vipEndTime).ToString("yyyy-MM-dd");
    default: return "会员权益永久生效";
  }
}

}  // namespace

REFLECT(MemberCenterNode, Node, vipDes, userName, oldPrice, nowPrice, buyDes, vipDays, PurchasedPeoTex, agreeTog,
        headIcon, vipIcon, bottom, bottomSellOut, itemParent, gos, isVip, NoVip, equity, equity1, equity2,
        m_Double11CardBtn, heads, lotteryEntries, vipPromotionActive, btnLuckyNineGrids, yearLeveUpBanner,
        activityCountdown, item, itemRoot, OpenBtnClick, OnDouble11CardClick, GradeClick, CopyTxt, ShowTip,
        ShowAgreement, OpenPage, OpenFloatPage)

void MemberCenterNode::OpenNode(int i) {
  HOTFIX_STATIC(i);
  NodeManager::OpenNode<MemberCenterNode>()->index = i;
}

bool MemberCenterNode::IsReadAgreement() { return Prefs::GetInt(ConstantUtils::isReadAgreement) != 0; }
void MemberCenterNode::SetIsReadAgreement(bool isRead) {
  Prefs::SetInt(ConstantUtils::isReadAgreement, isRead ? 1 : 0);
}

// Whole quarter hours count: 1800 seconds after the start gives 143563 + 2 = 143565, while 899
// seconds still gives 143563. The argument must be in seconds, not milliseconds.
int64_t MemberCenterNode::PurchasedPeople(int64_t secondsSinceEpochInBeijing) {
  return (secondsSinceEpochInBeijing - kPurchasedPeopleSince) / kSecondsPerNewMember + kPurchasedPeopleStart;
}

// A product needs a row in the shop table to get a card, and that row's Sequencing places it,
// highest first. Values 5, 9, 5 come out as 9, 5, 5, and the stable sort keeps the two fives in
// the server's order.
std::vector<SkuSeque> MemberCenterNode::CardsOf(const RequestVipSKUList_S2C& list) {
  const auto manager = MemberCenterManager::Instance();
  const Json& shop = CommonConfigManager::GetCacheData(ConfigConstantUtils::ShopConfig);
  std::vector<SkuSeque> cards;
  for (const SKU& sku : list.skulist()) {
    const VipSku* vipSku = manager->GetVipSkuWithId(sku.skuid());
    // Group products get no card in this row.
    if (vipSku && vipSku->skuType == VipSku::SkuType::GroupVip) continue;
    const auto row = std::find_if(shop.begin(), shop.end(),
                                  [&](const Json& row) { return TryGetInt(row, "ItemId", -1) == sku.skuid(); });
    // A row without Sequencing counts as -1 and so lands behind those with zero or more.
    if (row != shop.end()) cards.push_back({sku, TryGetInt(*row, "Sequencing", -1)});
  }
  std::stable_sort(cards.begin(), cards.end(), [](const SkuSeque& a, const SkuSeque& b) { return a.Seque > b.Seque; });
  return cards;
}

// What is subscribed here stays through Close, unlike the subscriptions made in Open. A listener
// that should live only while the page is open belongs in Open, with its removal in Close.
void MemberCenterNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_SKU_IS_CAN_BUY_S2C, &MemberCenterNode::OnCanBuy);
  MemberCenterManager::Instance()->skuListReceived.Add(
      this, [this](const RequestVipSKUList_S2C& list) { InitChoiceCardData(list); });
  agreeTog->onValueChanged.Add(this, [](bool isOn) { SetIsReadAgreement(isOn); });
  SetPnl();
  // Stays hidden until a product list that carries the combination has been drawn.
  m_Double11CardBtn->SetActive(false);
}

void MemberCenterNode::SetPnl() {
  HOTFIX();
  const auto user = UserInfoModel::Instance();
  RuntimeTool::LoadHeadbySexOrUrl(user->simpleUserInfo.sex, user->simpleUserInfo.avatar, headIcon);
  userName->SetText(RuntimeTool::ReduceNickNameToLength(user->NickName(), kNickNameWidth));
  SetPurchasedPeo();
}

void MemberCenterNode::SetPurchasedPeo() {
  HOTFIX();
  SetHeads();
  const int64_t people = PurchasedPeople(MiscUtils::GetTimeStampByDateTime(DateTime::Now()));
  PurchasedPeoTex->SetText(Format("{0:N0}人已开通", people));
}

void MemberCenterNode::SetHeads() {
  HOTFIX();
  const BundlePtr avatars = EternalGameObject::Instance()->commonHeadAb;
  std::vector<SpritePtr> sprites = avatars ? avatars->Sprites() : std::vector<SpritePtr>{};
  // Leaves the pictures as they are when there is nothing to draw from, which also keeps the
  // remainder below from dividing by zero.
  if (sprites.empty()) return;
  // Each is one of them at random, and no two beside each other are the same while there are enough. They draw on a
  // stream of their own, so that opening the centre changes no game's draws.
  Random::Stream("membership.avatars").Shuffle(sprites);
  // The index wraps round when there are more places than pictures: three pictures in five places
  // go 0, 1, 2, 0, 1 in shuffled order.
  for (size_t i = 0; i < heads.size(); ++i) heads[i]->SetSprite(sprites[i % sprites.size()]);
}

// Subscriptions made here are taken back in Close, so each opening starts with one of each. The
// agreement's toggle is read again as well, because other screens can change the stored answer in
// the meantime.
void MemberCenterNode::Open() {
  HOTFIX();
  Node::Open();
  NodeManager::CloseNode("VipLevelUpNode");
  RequestLotteryState();
  Zorl::CoreModule::Event::Subscribe(ID::UserVipLevelUpdated, this, &MemberCenterNode::UserVipSkuIdUpdate);
  MemberCenterManager::Instance()->RequestVipSkuList();
  SecKillActivityManager::Instance()->activityEndEvent.Add(this, &MemberCenterNode::ActivityEnd);
  InitAgreeTogStatus();
  ShowTopLevel();
  SetCountdown();
}

void MemberCenterNode::RequestLotteryState() {
  HOTFIX();
  // Hidden before the request, so that the answer of an earlier visit does not linger. A reply
  // without the lottery's part leaves it that way.
  btnLuckyNineGrids->SetActive(false);
  ShowLotteryEntries();
  MessageProcessor::RequestActive(BUY_VIP_LOTTERY_ACTIVE,
                                  {this, [this](const Msg_S2C& reply) {
                                     const RequestActiveInfo_S2C& info = reply.requestactiveinfo();
                                     if (!info.has_buyviplotteryactiveinfo()) return;
                                     btnLuckyNineGrids->SetActive(info.buyviplotteryactiveinfo().isjoinactive());
                                     ShowLotteryEntries();
                                   }});
}

// Must run after either way in has been switched, as nothing else keeps the container in step.
// RequestLotteryState and InitChoiceCardData, which switch them, both call it.
void MemberCenterNode::ShowLotteryEntries() {
  lotteryEntries->SetActive(vipPromotionActive->IsActiveSelf() || btnLuckyNineGrids->IsActiveSelf());
}

void MemberCenterNode::ShowYearLevelUpBanner(bool isShown) { yearLeveUpBanner->SetActive(isShown); }

// Works in one direction only: for a user below a lifelong level it changes nothing, and
// InitChoiceCardData decides about the bar and the row.
void MemberCenterNode::ShowTopLevel() {
  HOTFIX();
  if (!IsTopLevel(UserInfoModel::Instance()->VipLevel())) return;
  bottom->SetActive(false);
  itemParent->SetActive(false);
  gos->Parent()->SetActive(true);
}

// Set without notifying, since the toggle's listener would otherwise write the value just read
// back to the store.
void MemberCenterNode::InitAgreeTogStatus() { agreeTog->SetIsOnWithoutNotify(IsReadAgreement()); }

void MemberCenterNode::EnterAnimationEndAction() {
  HOTFIX();
  Node::EnterAnimationEndAction();
  ReflushVipState();
}

// Exactly one of the three equity panels shows. Someone who is no member gets equity2, and so does
// a member flagged IsReadCoinNewUser, though the member badge still shows for the latter.
void MemberCenterNode::ReflushVipState() {
  HOTFIX();
  const auto user = UserInfoModel::Instance();
  const VipLevel level = user->VipLevel();
  const bool member = level != VIP_NULL;
  NoVip->SetActive(!member);
  isVip->SetActive(member);
  vipIcon->SetColor(member ? Color::White() : Color::Black());
  const bool memberPanels = member && !user->IsReadCoinNewUser;
  // This relies on the order of the enum: a level inserted between these two bounds would count as
  // one of them.
  const bool specialty = level >= VIP_LIFELONG_READ && level <= VIP_LIFELONG_SPECIALTY;
  equity->SetActive(memberPanels && specialty);
  equity1->SetActive(memberPanels && !specialty);
  equity2->SetActive(!memberPanels);
  vipDes->SetText(StateLine(level, user->VipEndTime()));
}

// Rebuilds the whole row from a list, whether freshly received or kept from before. For a lifelong
// user it stops after storing the list and emptying sKUs, so no cards are made.
void MemberCenterNode::InitChoiceCardData(const RequestVipSKUList_S2C& s2C) {
  HOTFIX(s2C);
  // Kept before the early return, because ActivityEnd draws from it later without asking the
  // server.
  _s2C = s2C;
  sKUs.clear();
  if (IsTopLevel(UserInfoModel::Instance()->VipLevel())) return;
  sKUs = CardsOf(s2C);
  // The cards are drawn afresh from each list, so that the default card is always one of them.
  for (const Ref<MemberCenterItem>& card : items) card->Host()->Destroy();
  items.clear();
  yearLeveUpBanner->SetActive(false);
  // Without a lifelong card, the first card of the row is the default.
  indexVip = 0;
  for (const SkuSeque& entry : sKUs) {
    const Ref<MemberCenterItem> card = items.emplace_back(Instantiate(item, itemRoot));
    card->Host()->SetActive(true);
    // Switched off before Init, which copies the toggle's state to the outline. No listener should
    // hear of it yet, as the selection comes later.
    card->Tab()->SetIsOnWithoutNotify(false);
    card->Init(entry.sku, this);
    if (IsLifelongLevel(MemberCenterManager::Instance()->GetVipLevelWithId(entry.sku.skuid()).value_or(-1))) {
      // The last lifelong card wins: in a row of monthly, lifelong, yearly, lifelong the index
      // ends at 3.
      indexVip = static_cast<int>(items.size()) - 1;
    }
  }
  bottomSellOut->SetActive(false);
  const bool any = !items.empty();
  if (any) Delay(this, kSecondsBeforeSelecting, [this] { SelectDefaultCard(); });
  // With an empty list both the bar and the row disappear, since there is nothing to choose or
  // buy.
  bottom->SetActive(any);
  itemParent->SetActive(any);
  vipPromotionActive->SetActive(s2C.isjoinbvlactive());
  ShowLotteryEntries();
  // The combination sells on a page of its own, while the list carries it.
  // A yearly member is not offered it either.
  const VipLevel level = UserInfoModel::Instance()->VipLevel();
  m_Double11CardBtn->SetActive(s2C.has_bigvipsku() && level != VIP_YEAR && level != VIP_YEAR_45 &&
                               MemberCenterManager::GetSkuTypeWithSkuid(s2C.bigvipsku().skuid()) >= 0);
}

void MemberCenterNode::ActivityEnd() {
  HOTFIX();
  // The user's own choice is lost here: the new cards start unselected and the default one is
  // chosen again.
  InitChoiceCardData(_s2C);
}

void MemberCenterNode::OnDouble11CardClick() {
  HOTFIX();
  NodeManager::OpenFloatNode("MemberGroupVIPNode");
}

void MemberCenterNode::SelectDefaultCard() {
  HOTFIX();
  // The list may have been replaced during the delay. If it came back empty, index 0 is no longer
  // below the size 0 and nothing is selected. Otherwise switching the toggle on runs the card's
  // TabChange, which fills the bar.
  if (indexVip < static_cast<int>(items.size())) items[indexVip]->Tab()->SetIsOn(true);
}

// Called by a card as it becomes selected. Prices come from the entry in sKUs, the length from the
// catalogue.
void MemberCenterNode::SetBottom(int newSkuId, const std::string& newTitle, float newPayMoney) {
  HOTFIX(newSkuId, newTitle, newPayMoney);
  const auto entry =
      std::find_if(sKUs.begin(), sKUs.end(), [&](const SkuSeque& s) { return s.sku.skuid() == newSkuId; });
  if (entry != sKUs.end()) {
    nowPrice->SetText(Format("{0}", entry->sku.usecouponprice()));
    oldPrice->SetText(Format("￥{0}", entry->sku.historyprice()));
    // The old price shows only as a real reduction: 298 beside 198 is shown, 198 beside 198 is
    // not.
    oldPrice->Host()->SetActive(entry->sku.historyprice() > entry->sku.usecouponprice());
    const VipSku* vipSku = MemberCenterManager::Instance()->GetVipSkuWithId(newSkuId);
    const int days = vipSku ? vipSku->vipDays : -1;
    vipDays->SetText(days == -1 ? "/永久" : Format("/{0}天", days));
    buyDes->SetText("立即开通·" + newTitle);
  }
  // These three are what Purchase passes on, so they have to change together with the selection.
  skuId = newSkuId;
  title = newTitle;
  payMoney = newPayMoney;
}

// Only asks whether the product can be bought. The purchase goes on in OnCanBuy, which Init
// registered for the reply.
void MemberCenterNode::OpenBtnClick() {
  HOTFIX();
  RequestSkuIsCanBuy_C2S request;
  request.set_skuid(skuId);
  MessageProcessor::SendHttpMessage(request);
}

// The server's refusal comes first. A user below a lifelong level then goes straight on, while a
// lifelong one can only add the VIP_BIG product, and only if isBuyBigVip is not set. So a
// VIP_LIFELONG_SPECIALTY user who picks a yearly card gets a message instead of the pay window.
void MemberCenterNode::OnCanBuy(const Msg_S2C& msg) {
  HOTFIX(msg);
  if (!msg.requestskuiscanbuy().iscanbuy()) return Toast(Tr("31005010880"));
  const auto user = UserInfoModel::Instance();
  const VipLevel level = user->VipLevel();
  if (MemberCenterManager::IsLifelong(level)) {
    const int selected = MemberCenterManager::Instance()->GetVipLevelWithId(skuId).value_or(-1);
    if (user->userOtherInfo.isBuyBigVip) return Toast("你已是最高级会员");
    if (selected != VIP_BIG) {
      return Toast(level == VIP_LIFELONG_SPECIALTY ? "你已是专业版会员用户，会员权益大于永久版会员，详情请查看站内邮件"
                                                   : "你已是永久版会员");
    }
  }
  Purchase();
}

void MemberCenterNode::GradeClick() {
  HOTFIX();
  // The banner speaks of the upgrade, so that is what it buys, whichever card was chosen.
  const auto upgrade =
      std::ranges::find_if(items, [](const Ref<MemberCenterItem>& card) { return card->Sku().islevelupsku(); });
  // Switching the card on runs SetBottom, so Purchase below already reads the upgrade's product
  // and price. Without an upgrade card in the row, the present choice is what gets bought.
  if (upgrade != items.end() && !(*upgrade)->Tab()->IsOn()) (*upgrade)->Tab()->SetIsOn(true);
  Purchase();
}

// With the agreement accepted the pay window opens at once. Otherwise the tip asks first, and as
// it is given no action of its own, it opens the pay window itself after the user agrees.
void MemberCenterNode::Purchase() {
  HOTFIX();
  if (IsReadAgreement()) return PayNode::OpenPayNode(skuId, title, PurchaseType::PurchaseMember, payMoney);
  MemberAgreementTipNode::OpenTip(skuId, title, payMoney, PurchaseType::PurchaseMember, {});
}

void MemberCenterNode::CopyTxt() {
  HOTFIX();
  const std::string text = Tr("31005000756");
  // The confirmation depends on the clipboard call reporting success; an empty text is not copied
  // at all.
  if (!text.empty() && ThirdPartySdkManager::Instance()->CopyToClipboard(text)) Toast(Tr("31033000050"));
}

void MemberCenterNode::ShowTip(const std::string& textId) { Toast(Tr(textId)); }

void MemberCenterNode::ShowAgreement() { AccountHooks::Current().showAgreement("31005000100", "31005000110", true); }

void MemberCenterNode::OpenPage(const std::string& name) { NodeManager::OpenNode(name); }

void MemberCenterNode::OpenFloatPage(const std::string& name) { NodeManager::OpenFloatNode(name); }

// Less than one second left counts as no campaign and hides the timer. A running one hides itself
// when it reaches its end.
void MemberCenterNode::SetCountdown() {
  HOTFIX();
  const int64_t seconds = ActivityIntegrationManager::Instance()->GetActivityCd();
  activityCountdown->Host()->SetActive(seconds >= 1);
  if (seconds < 1) return;
  activityCountdown->StartCountdown(seconds, {this, [this] { activityCountdown->Host()->SetActive(false); }});
}

// Lower levels are ignored and leave the subscription in place; the first lifelong level ends it.
// The redraw reads the level from UserInfoModel and not from the argument, so the model has to be
// up to date before this event is sent.
void MemberCenterNode::UserVipSkuIdUpdate(VipLevel vipLevel) {
  HOTFIX(vipLevel);
  if (!IsLifelongLevel(vipLevel)) return;
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this, &MemberCenterNode::UserVipSkuIdUpdate);
  // Drawn again for the new level where it lies: opening it again would lift it over the code or the greeting that
  // the purchase brings, whichever came first.
  ShowTopLevel();
  ReflushVipState();
  MemberCenterManager::Instance()->RequestVipSkuList();
}

// Undoes what Open started: both subscriptions and the countdown. The level subscription may
// already be gone if UserVipSkuIdUpdate removed it.
void MemberCenterNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this, &MemberCenterNode::UserVipSkuIdUpdate);
  SecKillActivityManager::Instance()->activityEndEvent.RemoveAll(this);
  activityCountdown->StopCountdown();
}
