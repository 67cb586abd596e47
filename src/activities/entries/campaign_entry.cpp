/*
 * Asks for the campaign's state each time it is enabled with a non-zero `activeEnum`, and opens
 * `node` on demand.
 */
#include "activities/entries/campaign_entry.h"

#include "core/screens/node_manager.h"
#include "net/message_processor.h"

REFLECT(CampaignEntry, HotFixBaseInheritMono, node, activeEnum, Open)

void CampaignEntry::OnEnable() {
  if (activeEnum != 0) MessageProcessor::RequestActive(static_cast<protocol::ActiveEnum>(activeEnum));
}

void CampaignEntry::Open() {
  HOTFIX();
  NodeManager::OpenNode(node);
}
