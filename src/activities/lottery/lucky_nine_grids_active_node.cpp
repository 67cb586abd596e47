/*
 * Runs the nine-cell lottery page: the grid, the count of tries left, the prize popup and the list
 * of past wins. The page's Init hands the grid two callbacks, one that takes a new count and one
 * that opens the list. Its Open requests the past wins and the activity's data, and the replies
 * fill in the views when they arrive. The count lives in the activity data, the grid and the
 * label, and ShowCount sets them together.
 */
#include "activities/lottery/lucky_nine_grids_active_node.h"

#include "core/hooks/account_hooks.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "widgets/tickers/loop_horizontal_tool.h"

REFLECT(LuckyNineGridsLotteryItem, LotteryCell, outline, bg, text, lightColor, textColor)
REFLECT(LuckyNineGridsRwdPanel, LotteryPrizePanel, icon, titleText)
REFLECT(LuckyNineGridsLottery, NineGridLottery)
REFLECT(LuckyNineGridsRwdRecodeItem, HotFixBaseInheritMono, titleText, timeText, btnEditAddress, btnUpdateAddress, over,
        EditAddress)
REFLECT(LuckyNineGridsRwdRecode, HotFixBaseInheritMono, item, content, emptyRecode, Close)
REFLECT(LuckyNineGridsActiveNode, Node, helpPanel, lottery, rwdRecode, lotteryNumText, loopHorizontalTool, OpenHelp)

namespace {

constexpr char kPrizeTable[] = "NationalPrizePool2";

}  // namespace

void LuckyNineGridsLotteryItem::IsLight(bool isLight) {
  HOTFIX(isLight);
  outline->SetEnabled(isLight);
  // An unlit cell goes back to white, so a background that is tinted otherwise in the layout loses
  // that tint.
  bg->SetColor(isLight ? lightColor : Color::White());
}

// Keeps a copy of the prize besides showing it. The icon may be null when the table has more rows
// than there are icons.
void LuckyNineGridsRwdPanel::Open(const LotteryData& prize) {
  HOTFIX(prize);
  data = prize;
  icon->SetSprite(prize.rwdIcon);
  titleText->SetText(LotteryWheel::TitleOf(prize));
  SetActive(true);
}

std::map<int, LotteryData> LuckyNineGridsLottery::ReadPrizes() const {
  return LotteryWheel::ReadPrizes(kPrizeTable, "PrizeId", "LanguageId", rwdIcons);
}

// Only asks for the records; the list becomes visible in InitItems, once they have arrived. The
// listener is added before the request goes out, so the reply finds it in place.
void LuckyNineGridsRwdRecode::Open() {
  HOTFIX();
  MessageEventPoolManager::AddMessageListener(
      this, protocol::REQUEST_USER_BVL_WIN_LOTTERY_RECORD_S2C,
      [this](const protocol::Msg_S2C& reply) { InitItems(reply.requestuserbvlwinlotteryrecord()); });
  MessageProcessor::SendHttpMessage(protocol::REQUEST_USER_BVL_WIN_LOTTERY_RECORD_C2S);
}

void LuckyNineGridsRwdRecode::InitItems(const protocol::RequestUserBvlWinLotteryRecord_S2C& reply) {
  // The list shows only names, so no icons are passed and the prizes carry null ones.
  const auto prizes = LotteryWheel::ReadPrizes(kPrizeTable, "PrizeId", "LanguageId", {});
  const auto& records = reply.winlotteryrecord();
  for (int index = 0; index < records.size(); ++index) {
    // Items are made only when there are too few and are used again later. After five records and
    // then three, the items at 3 and 4 are hidden by the loop further down.
    if (index >= static_cast<int>(items.size())) items.push_back(Instantiate(item, content));
    const protocol::WinLotteryRecord& record = records[index];
    const auto prize = prizes.find(record.prizeid());
    // A record whose prize id isn't in the table still gets a line, under the blind box's name.
    items[index]->RefreshView(prize == prizes.end() ? LotteryWheel::kBlindBoxName : prize->second.rwdName, record);
  }
  for (size_t index = records.size(); index < items.size(); ++index) items[index]->SetActive(false);
  emptyRecode->SetActive(records.empty());
  SetActive(true);
}

void LuckyNineGridsRwdRecodeItem::RefreshView(const std::string& title, const protocol::WinLotteryRecord& record) {
  HOTFIX(title, record);
  // Kept for EditAddress, which has to name the record whose address is entered.
  recordId = record.recordid();
  titleText->SetText(title);
  timeText->SetText(Format("{0:yyyy.MM.dd HH:mm}", DateTime::FromUnixMilliseconds(record.winlotterytime())));
  // Each of these objects belongs to one status, so at most one of them shows, and any other
  // status hides all three.
  over->SetActive(record.prizestatus() == protocol::SEND_WALLET);
  btnEditAddress->SetActive(record.prizestatus() == protocol::ADD_POST_ADDRESS);
  btnUpdateAddress->SetActive(record.prizestatus() == protocol::UPDATE_POST_ADDRESS);
  // An item used again may have been hidden by a shorter list before.
  SetActive(true);
}

void LuckyNineGridsRwdRecodeItem::EditAddress() {
  HOTFIX();
  // The buttons are swapped on the spot when the callback runs, without fetching the records
  // again.
  AccountHooks::Current().openLotteryPrizeAddress(recordId, {this, [this] {
                                                               btnEditAddress->SetActive(false);
                                                               btnUpdateAddress->SetActive(true);
                                                             }});
}

void LuckyNineGridsRwdRecode::Close() {
  HOTFIX();
  SetActive(false);
}

void LuckyNineGridsActiveNode::Init() {
  HOTFIX();
  Node::Init();
  // The callbacks are set up once here, before Open starts the grid.
  lottery->Init({this, &LuckyNineGridsActiveNode::ShowCount}, {this, [this] { rwdRecode->Open(); }});
  loopHorizontalTool->Init();
}

void LuckyNineGridsActiveNode::Open() {
  HOTFIX();
  Node::Open();
  lottery->Open();
  helpPanel->SetActive(false);
  loopHorizontalTool->Open();
  rwdRecode->Open();
  RequestActiveInfo();
}

void LuckyNineGridsActiveNode::RequestActiveInfo() {
  HOTFIX();
  MessageProcessor::RequestActive(protocol::BUY_VIP_LOTTERY_ACTIVE, {this, [this](const protocol::Msg_S2C& reply) {
                                                                       const auto& info = reply.requestactiveinfo();
                                                                       // A reply without lottery data keeps the data
                                                                       // already held, and RefreshView falls back to 0
                                                                       // tries if there has been none.
                                                                       if (info.has_buyviplotteryactiveinfo())
                                                                         data = info.buyviplotteryactiveinfo();
                                                                       RefreshView();
                                                                     }});
}

void LuckyNineGridsActiveNode::RefreshView() {
  HOTFIX();
  ShowCount(data ? data->lavelotterytimes() : 0);
}

void LuckyNineGridsActiveNode::ShowCount(int count) {
  // Storing the count here as well keeps a later RefreshView from bringing back the number that
  // the server sent earlier.
  if (data) data->set_lavelotterytimes(count);
  lottery->laveLotteryTimes = count;
  lotteryNumText->SetText(Format("剩余次数:{0}次", count));
}

void LuckyNineGridsActiveNode::OpenHelp() {
  HOTFIX();
  // The help stays shut during a spin, and the user gets a toast instead.
  if (lottery->isLotterying) return Toast("正在抽奖中..请等待抽奖结果后重试");
  helpPanel->SetActive(true);
}
