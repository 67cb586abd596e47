/*
 * Asks the server about the lottery whenever the object is enabled, and shows the buttons that its
 * answer allows.
 */
#include "activities/lottery/lottery_entries.h"

#include "core/screens/node_manager.h"
#include "net/message_processor.h"

REFLECT(LotteryEntries, HotFixBaseInheritMono, entries, btnPromotion, btnNineGrids, OpenPromotion, OpenGrid)

void LotteryEntries::OnEnable() {
  // Hidden until the reply comes, so that buttons from an earlier answer don't linger.
  entries->SetActive(false);
  MessageProcessor::RequestActive(protocol::BUY_VIP_LOTTERY_ACTIVE,
                                  {this, [this](const protocol::Msg_S2C& reply) {
                                     const auto& info = reply.requestactiveinfo();
                                     // Any end time above 0 counts as running; it isn't compared
                                     // with the clock.
                                     const bool runs = info.activeendtime() > 0;
                                     entries->SetActive(runs);
                                     btnPromotion->SetActive(runs);
                                     btnNineGrids->SetActive(runs && info.buyviplotteryactiveinfo().isjoinactive());
                                   }});
}

void LotteryEntries::OpenPromotion() {
  HOTFIX();
  NodeManager::OpenNode("VipPromotionNode");
}

void LotteryEntries::OpenGrid() {
  HOTFIX();
  NodeManager::OpenNode("LuckyNineGridsActiveNode");
}
