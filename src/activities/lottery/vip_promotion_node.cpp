/*
 * Drives a promotion page that sells two lifetime memberships and runs a prize lottery whose draws
 * are also earned through tasks. The server's activity reply is kept in activeData, and the number
 * of draws left lives there: a finished draw and a completed task both end in ShowDraws, which
 * writes the number back and lets RefreshView copy it to the grid and the label. Until that reply
 * arrives there are no draws, no tasks and no purchases. Init connects the grid and the tasks to
 * the page, so it has to precede Open, which resets the panels and reloads the data.
 */
#include "activities/lottery/vip_promotion_node.h"

#include "core/assets/common_config_manager.h"
#include "core/campaigns/money.h"
#include "core/constants/id.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/platform/share_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "util/app_settings.h"
#include "util/json_utils.h"
#include "widgets/tickers/loop_horizontal_tool.h"
#include "zorl/core/event.h"

REFLECT(VipPromotionLotteryItem, LotteryCell, outline, bg, text, lightColor, textColor)
REFLECT(VipPromotionRwdPanel, LotteryPrizePanel, icon, titleText, money, moneyText)
REFLECT(VipPromotionLottery, NineGridLottery)
REFLECT(VipPromotionTaskItem, HotFixBaseInheritMono, taskEnum, normal, over, normalText, progressText)
REFLECT(VipPromotionTask, HotFixBaseInheritMono, items, sharePanel, Task)
REFLECT(VipPromotionRwdRecode, HotFixBaseInheritMono, item, content, emptyRecode, Close)
REFLECT(VipPromotionNode, Node, helpPanel, mainContent, lottery, rwdRecode, vipPromotionTask, lotteryNumText,
        highVipPriceText, careerVipPriceText, loopHorizontalTool, BuyHighVip, BuyCareerVip, OpenHelp, OpenRecode)

namespace {

constexpr char kPrizeTable[] = "LuckyPriceConfig";
constexpr char kDrawing[] = "正在抽奖中..请等待抽奖结果后重试";
constexpr int kSharesToFinish = 2;
constexpr int kOnlineMinutes = 30;
constexpr int64_t kMillisecondsPerMinute = 60'000;

/// The prize table with its amounts, in yuan, for the cash prize.
std::map<int, LotteryData> Prizes(const std::vector<SpritePtr>& icons) {
  auto prizes = LotteryWheel::ReadPrizes(kPrizeTable, "GiftId", "LangageID", icons);
  for (const Json& row : CommonConfigManager::GetCacheData(kPrizeTable)) {
    const auto id = TryParseInt(TryGetString(row, "GiftId"));
    // The contains test keeps operator[] from inserting a blank prize for a row that ReadPrizes
    // left out; a row whose id does not parse is skipped as well.
    if (id && prizes.contains(*id)) prizes[*id].money = TryGetFloat(row, "Money", 0);
  }
  return prizes;
}

}  // namespace

void VipPromotionLotteryItem::IsLight(bool isLight) {
  HOTFIX(isLight);
  outline->SetActive(isLight);
  bg->SetColor(isLight ? lightColor : Color::White());
  text->SetColor(isLight ? Color::White() : textColor);
}

void VipPromotionRwdPanel::Open(const LotteryData& prize) {
  HOTFIX(prize);
  icon->SetSprite(prize.rwdIcon);
  titleText->SetText(LotteryWheel::TitleOf(prize));
  // Set on every opening, so an amount shown for an earlier cash prize does not stay visible for a
  // prize of another kind.
  money->SetActive(prize.rwdId == LotteryWheel::kCashPrize);
  moneyText->SetText(Money::YuanText(prize.money) + "元");
  SetActive(true);
}

std::map<int, LotteryData> VipPromotionLottery::ReadPrizes() const { return Prizes(rwdIcons); }

void VipPromotionTaskItem::RefreshView(const protocol::ActiveTask& task) {
  HOTFIX(task);
  // The copy is what ReportUserFinishBvlActiveTask later counts up from, so it has to be kept for
  // every kind of task.
  data = task;
  // The row's own taskEnum picks the branch, not the kind in the message; ItemOf has already
  // matched the two.
  switch (taskEnum) {
    case protocol::DAY_ONLINE_30_TIME: {
      // finishtime is in milliseconds and the division drops the fraction: 750,000 ms is 12 whole
      // minutes, so 18 are shown as left. Past 30 minutes the result is held at 0.
      const int64_t left = std::max<int64_t>(0, kOnlineMinutes - task.finishtime() / kMillisecondsPerMinute);
      normalText->SetText(Format("剩余<color=#FFF2A4>{0}</color>分钟", left));
      if (progressText) progressText->SetActive(false);
      normal->SetActive(!task.isfinish());
      over->SetActive(task.isfinish());
      return;
    }
    case protocol::DAY_SHARE_ACTIVE:
      // A share row keeps its normal look even when finished; only the counter changes, from 0/2
      // to 2/2.
      if (progressText) progressText->SetText(Format("{0}/{1}", task.finishtime(), kSharesToFinish));
      normal->SetActive(true);
      over->SetActive(false);
      return;
    case protocol::DOWNLOAD_ZERU_APK:
      if (progressText) progressText->SetActive(false);
      normal->SetActive(!task.isfinish());
      over->SetActive(task.isfinish());
      return;
  }
}

void VipPromotionTask::Init(Callback<int> completed) {
  HOTFIX(completed);
  taskCompleteAction = std::move(completed);
}

// Returns the first row of that kind, or null when the page has none, so both callers test the
// result.
VipPromotionTaskItem* VipPromotionTask::ItemOf(protocol::ActiveTaskEnum kind) const {
  for (const Ref<VipPromotionTaskItem>& row : items) {
    if (row->taskEnum == kind) return row.Get();
  }
  return nullptr;
}

void VipPromotionTask::RefreshView(const protocol::RequestActiveInfo_S2C& info) {
  HOTFIX(info);
  // Kept because Task reads the membership flag from it on a later tap.
  activeData = info;
  for (const protocol::ActiveTask& task : info.buyviplotteryactiveinfo().activetask()) {
    if (VipPromotionTaskItem* row = ItemOf(task.activetaskenum())) row->RefreshView(task);
  }
}

void VipPromotionTask::Task(int taskEnum) {
  HOTFIX(taskEnum);
  // This comes before the kind is looked at, so a tap made before the activity reply has arrived
  // gets the same message as one from a user who has not joined.
  if (!activeData || !activeData->buyviplotteryactiveinfo().isjoinactive()) return Toast("购买会员后可以参与任务");
  switch (protocol::ActiveTaskEnum(taskEnum)) {
    case protocol::DOWNLOAD_ZERU_APK:
      ThirdPartySdkManager::Instance()->OpenURL(
          AppSettings::Current().Get("siblingAppStoreUrl", "https://app.velorin.app/zeru"));
      return ReportUserFinishBvlActiveTask(protocol::DOWNLOAD_ZERU_APK);
    case protocol::DAY_SHARE_ACTIVE:
      sharePanel->SetActive(true);
      ShareManager::Instance()->OpenSharePanelForPrintScreen(
          "VipPromotionTask", "购会员抽好礼", "购买会员，抽取大奖，最高可得儿童平板电脑", {sharePanel},
          {this,
           [this](ShareResult result) {
             // The panel is hidden whatever the result, but only a successful share is counted.
             sharePanel->SetActive(false);
             if (result == ShareResult::Success) ReportUserFinishBvlActiveTask(protocol::DAY_SHARE_ACTIVE);
           }},
          false);
      return;
    default:
      // The server counts the time online.
      return;
  }
}

void VipPromotionTask::ReportUserFinishBvlActiveTask(protocol::ActiveTaskEnum kind) {
  HOTFIX(kind);
  VipPromotionTaskItem* row = ItemOf(kind);
  // A finished task is not reported again, so further shares or taps add no more draws to the
  // page's count.
  if (!row || row->data.isfinish()) return;
  // Progress is counted on a copy and shown at once, without waiting for the server; the next
  // RefreshData replaces it with the server's own figures.
  protocol::ActiveTask task = row->data;
  task.set_activetaskenum(kind);
  task.set_finishtime(task.finishtime() + 1);
  const int goal = kind == protocol::DAY_SHARE_ACTIVE ? kSharesToFinish : 1;
  task.set_isfinish(task.finishtime() >= goal);
  // Sharing gives 1 draw and the download 2. A first share brings finishtime from 0 to 1, short of
  // the goal of 2, and gives nothing; the second reaches it and gives the draw.
  if (task.isfinish()) taskCompleteAction(kind == protocol::DAY_SHARE_ACTIVE ? 1 : 2);
  row->RefreshView(task);
  protocol::ReportUserFinishBvlActiveTask_C2S request;
  request.set_activetaskenum(kind);
  MessageProcessor::SendHttpMessage(request);
}

void VipPromotionRwdRecode::Open() {
  HOTFIX();
  content->DestroyChildren();
  // The list becomes visible only inside this handler, once its rows are built, so the old rows
  // cleared above are not seen being replaced. It is registered before the request goes out.
  MessageEventPoolManager::AddMessageListener(
      this, protocol::REQUEST_USER_BVL_WIN_LOTTERY_RECORD_S2C, [this](const protocol::Msg_S2C& reply) {
        // Rows here show names only, so the table is read without icons.
        const auto prizes = Prizes({});
        const auto& records = reply.requestuserbvlwinlotteryrecord().winlotteryrecord();
        emptyRecode->SetActive(records.empty());
        for (const protocol::WinLotteryRecord& record : records) {
          const Ref<SceneObject> row = Instantiate(item, content);
          const auto prize = prizes.find(record.prizeid());
          // A prize id that the table lacks still gets a row, under the blind box's name.
          row->GetComponentInChildren<Text>()->SetText(prize == prizes.end() ? LotteryWheel::kBlindBoxName
                                                                             : prize->second.rwdName);
          row->SetActive(true);
        }
        SetActive(true);
      });
  MessageProcessor::SendHttpMessage(protocol::REQUEST_USER_BVL_WIN_LOTTERY_RECORD_C2S);
}

void VipPromotionRwdRecode::Close() {
  HOTFIX();
  SetActive(false);
}

void VipPromotionNode::Init() {
  HOTFIX();
  Node::Init();
  // Held by the page, and dropped with it.
  Zorl::CoreModule::Event::Subscribe(ID::UserVipLevelUpdated, this, &VipPromotionNode::UpdateVip);
  loopHorizontalTool->Init();
  // The two callbacks differ in meaning: the grid passes the total of draws left, which replaces
  // the number, while the tasks pass a number of draws to add to it.
  lottery->Init({this, &VipPromotionNode::ShowDraws});
  vipPromotionTask->Init({this, &VipPromotionNode::AddDraws});
}

void VipPromotionNode::Open() {
  HOTFIX();
  Node::Open();
  lottery->Open();
  rwdRecode->Close();
  helpPanel->SetActive(false);
  loopHorizontalTool->Open();
  mainContent->SetLocalPosition({0, 0});
  RefreshData();
}

void VipPromotionNode::RefreshData() {
  HOTFIX();
  // This request and the one for the memberships are independent and may answer in either order;
  // each handler redraws only its own part of the page.
  MessageProcessor::RequestActive(protocol::BUY_VIP_LOTTERY_ACTIVE, {this, [this](const protocol::Msg_S2C& reply) {
                                                                       activeData = reply.requestactiveinfo();
                                                                       vipPromotionTask->RefreshView(*activeData);
                                                                       RefreshView();
                                                                     }});
  MemberCenterManager::Instance()->RequestVipSkuList(
      {this, [this](const protocol::Msg_S2C& reply) {
         for (const protocol::SKU& sku : reply.requestvipskulist().skulist()) {
           const VipSku* row = MemberCenterManager::Instance()->GetVipSkuWithId(sku.skuid());
           // A membership on sale that the local list does not know has no level to match, so it
           // is passed over.
           if (!row) continue;
           if (row->vipLevel == protocol::VIP_LIFELONG_SPECIALTY) {
             // Id and price are taken from the same entry, so the purchase opens with the price
             // that the card shows.
             careerVipSkuid = sku.skuid();
             careerVipPrice = sku.usecouponprice();
           }
           if (row->vipLevel == protocol::VIP_LIFELONG_READ_GAME) {
             highVipSkuid = sku.skuid();
             highVipPrice = sku.usecouponprice();
           }
         }
         RefreshVipCardView();
       }});
  // Shows the prices already held, at first the defaults of 158 and 298, until the list arrives.
  RefreshVipCardView();
}

void VipPromotionNode::RefreshView() {
  HOTFIX();
  // Without a reply the grid is given 0 draws, and NineGridLottery::Lottery then turns a tap away
  // before any request.
  const int left = activeData ? activeData->buyviplotteryactiveinfo().lavelotterytimes() : 0;
  lottery->laveLotteryTimes = left;
  lotteryNumText->SetText(Format("剩余抽奖次数<color=#EEE68C>{0}</color>次", left));
}

void VipPromotionNode::AddDraws(int count) {
  // With 1 draw left, a finished download makes it 3.
  if (activeData) ShowDraws(activeData->buyviplotteryactiveinfo().lavelotterytimes() + count);
}

void VipPromotionNode::ShowDraws(int left) {
  if (!activeData) return;
  // Written back into activeData rather than only shown, so that the next AddDraws starts from the
  // current number; a negative total is stored as 0.
  activeData->mutable_buyviplotteryactiveinfo()->set_lavelotterytimes(std::max(0, left));
  RefreshView();
}

void VipPromotionNode::RefreshVipCardView() {
  HOTFIX();
  highVipPriceText->SetText("<size=71>￥</size>" + Money::YuanText(highVipPrice));
  careerVipPriceText->SetText("<size=71>￥</size>" + Money::YuanText(careerVipPrice));
}

void VipPromotionNode::BuyHighVip() {
  HOTFIX();
  // BuyVip takes no arguments and reads these four fields, so all of them have to be set before it
  // is called.
  curVipLevel = protocol::VIP_LIFELONG_READ_GAME;
  curVipSku = highVipSkuid;
  curPrice = highVipPrice;
  curVipName = highVipName;
  BuyVip();
}

void VipPromotionNode::BuyCareerVip() {
  HOTFIX();
  curVipLevel = protocol::VIP_LIFELONG_SPECIALTY;
  curVipSku = careerVipSkuid;
  curPrice = careerVipPrice;
  curVipName = careerVipName;
  BuyVip();
}

void VipPromotionNode::BuyVip() {
  HOTFIX();
  // An activity whose reply has not come is treated like one that has no end time: neither can be
  // bought from.
  if (!activeData || activeData->activeendtime() < 1) return Toast("活动已结束");
  const int level = UserInfoModel::Instance()->VipLevel();
  const ShopRules& rules = MemberCenterManager::Rules();
  // Levels are compared by rank in the shop rules, not by their enum values. Only a move to a
  // higher rank opens the payment page; the same or a lower one falls through to the messages
  // below.
  if (rules.LevelOf(level).rank < rules.LevelOf(curVipLevel).rank)
    return MembershipHooks::Current().openPayNode(curVipSku, curVipName, PurchaseKind::Member, curPrice);
  if (level == protocol::VIP_LIFELONG_READ_GAME) return Toast("您已是高级版VIP");
  if (level == protocol::VIP_LIFELONG_SPECIALTY) return Toast("您已是专业版VIP");
  // Reached when the user's level ranks no lower than the one chosen, yet is neither of the two
  // lifetime levels.
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "未知错误");
}

void VipPromotionNode::UpdateVip(protocol::VipLevel vipLevel) {
  HOTFIX(vipLevel);
  // Other levels are not sold on this page, so a change to one of them does not reload it.
  if (vipLevel == protocol::VIP_LIFELONG_READ_GAME || vipLevel == protocol::VIP_LIFELONG_SPECIALTY) RefreshData();
}

void VipPromotionNode::OpenHelp() {
  HOTFIX();
  // Help and records stay shut during a draw, so neither covers the running light or the prize
  // panel that follows it.
  if (lottery->isLotterying) return Toast(kDrawing);
  helpPanel->SetActive(true);
}

void VipPromotionNode::OpenRecode() {
  HOTFIX();
  if (lottery->isLotterying) return Toast(kDrawing);
  rwdRecode->Open();
}
