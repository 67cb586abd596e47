#include "activities/campaign_entries.h"

#include "activities/gift_pack/buy_spring_festival_package_node.h"
#include "core/campaigns/double11_or_12_activity_manager.h"
#include "core/screens/node_manager.h"
#include "net/message_processor.h"

REFLECT(CampaignEntries, HotFixBaseInheritMono, entries, btnGiftPack, btnPromotion, btnNineGrids, OpenGiftPack,
        OpenPromotion, OpenGrid)

void CampaignEntries::OnEnable() {
  isLotteryOn = hasJoined = false;
  Refresh();
  MessageProcessor::RequestActive(protocol::BUY_VIP_LOTTERY_ACTIVE,
                                  {this, [this](const protocol::Msg_S2C& reply) {
                                     const auto& info = reply.requestactiveinfo();
                                     isLotteryOn = info.activeendtime() > 0;
                                     hasJoined = info.buyviplotteryactiveinfo().isjoinactive();
                                     Refresh();
                                   }});
}

void CampaignEntries::Refresh() {
  const bool isFestival = Double11Or12ActivityManager::Instance()->m_bActivityOpend;
  btnGiftPack->SetActive(isFestival);
  btnPromotion->SetActive(isLotteryOn);
  btnNineGrids->SetActive(isLotteryOn && hasJoined);
  entries->SetActive(isFestival || isLotteryOn);
}

void CampaignEntries::OpenGiftPack() {
  HOTFIX();
  BuySpringFestivalPackageNode::OpenBuySpringFestivalPackageNode(false);
}

void CampaignEntries::OpenPromotion() {
  HOTFIX();
  NodeManager::OpenNode("VipPromotionNode");
}

void CampaignEntries::OpenGrid() {
  HOTFIX();
  NodeManager::OpenNode("LuckyNineGridsActiveNode");
}
