/*
 * Runs one draw at a time on a grid of cells: the server's prize id picks the cell where the light
 * stops, and the prize panel opens there. isLotterying goes up before the request and comes down
 * on refusal, failure, a prize without a cell, or the end of the spin. Init has to run before a
 * draw, because the reply calls onDrawTaken untested, and Open fills the table in which the prize
 * is looked up.
 */
#include "activities/lottery/nine_grid_lottery.h"

#include "core/common_replies.h"
#include "core/tips/tip_manager.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/log_utils.h"

REFLECT(LotteryCell, HotFixBaseInheritMono)
REFLECT(LotteryPrizePanel, HotFixBaseInheritMono, Close)
REFLECT(NineGridLottery, HotFixBaseInheritMono, rwdIcons, rwdPanel, items, Lottery)

void LotteryPrizePanel::Close() {
  HOTFIX();
  SetActive(false);
}

void NineGridLottery::Init(Callback<int> drawTaken, Callback<> drawn) {
  HOTFIX(drawTaken, drawn);
  onDrawTaken = std::move(drawTaken);
  onDrawn = std::move(drawn);
  // A draw that the server refused, or whose answer was lost, frees the grid; the common handling has shown why.
  MessageRoutes::ResultOf(protocol::REQUEST_USER_BVL_ACTIVE_LOTTERY_C2S).failed.Add(this, [this] {
    isLotterying = false;
  });
}

void NineGridLottery::Open() {
  HOTFIX();
  isLotterying = false;
  lotteryDatas = ReadPrizes();
  // Leaves just the cell at curIndex lit, which is where the next spin starts.
  for (int cell = 0; cell < Cells(); ++cell) items[cell]->IsLight(cell == curIndex);
  rwdPanel->Close();
}

void NineGridLottery::Lottery() {
  HOTFIX();
  LogUtils::Log("点击抽奖");
  if (laveLotteryTimes < 1) return Toast("抽奖次数不足");
  if (isLotterying) return Toast("奖品抽取中...请稍等");
  isLotterying = true;
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_USER_BVL_ACTIVE_LOTTERY_S2C,
                                              &NineGridLottery::OnDrawn);
  MessageProcessor::SendHttpMessage(protocol::REQUEST_USER_BVL_ACTIVE_LOTTERY_C2S);
}

void NineGridLottery::OnDrawn(const protocol::Msg_S2C& reply) {
  HOTFIX(reply);
  MessageEventPoolManager::RemoveTargetListener(this, protocol::REQUEST_USER_BVL_ACTIVE_LOTTERY_S2C);
  const protocol::RequestUserBvlActiveLottery_S2C& draw = reply.requestuserbvlactivelottery();
  LogUtils::Log(draw.ShortDebugString());
  if (draw.has_commonresult() && !draw.commonresult().success()) {
    isLotterying = false;
    return CommonReplies::ShowRefusal(draw.commonresult());
  }
  onDrawTaken(draw.lavelotterytimes());
  const auto prize = lotteryDatas.find(draw.prizeid());
  // Guards the items lookup in the spin: with eight cells, an index of 8 is already out of range.
  if (prize == lotteryDatas.end() || prize->second.index >= Cells()) {
    // A prize that this version does not know is in the records, where the server keeps it.
    isLotterying = false;
    if (onDrawn) onDrawn();
    return Toast("奖品已发放，请在中奖记录中查看");
  }
  StartRoutine(LotteryAnim(prize->second));
}

// The prize is taken by value because the coroutine outlives its caller, and Open may replace
// lotteryDatas while the light is running.
Routine NineGridLottery::LotteryAnim(LotteryData prize) {
  targetIndex = prize.index;
  co_await LotteryWheel::Spin(curIndex, targetIndex, Cells(),
                              [this](int cell, bool isLit) { items[cell]->IsLight(isLit); });
  curIndex = targetIndex;
  rwdPanel->Open(prize);
  isLotterying = false;
  if (onDrawn) onDrawn();
}
