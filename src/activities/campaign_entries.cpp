/*
 * Shows the gift pack's entry according to the festival flag, which is read each time this object
 * is enabled, and opens the gift pack's screen on request.
 */
#include "activities/campaign_entries.h"

#include "activities/gift_pack/buy_spring_festival_package_node.h"
#include "core/campaigns/double11_or_12_activity_manager.h"

REFLECT(CampaignEntries, HotFixBaseInheritMono, entries, OpenGiftPack)

void CampaignEntries::OnEnable() { entries->SetActive(Double11Or12ActivityManager::Instance()->m_bActivityOpend); }

void CampaignEntries::OpenGiftPack() {
  HOTFIX();
  BuySpringFestivalPackageNode::OpenBuySpringFestivalPackageNode(false);
}
