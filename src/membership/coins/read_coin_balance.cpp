/*
 * Keeps a label at the user's reading-coin balance, filling it from the user model when enabled
 * and from the event's value on each UserReadCoinUpdated, and opens the top-up page on request.
 */
#include "membership/coins/read_coin_balance.h"

#include "core/constants/id.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "membership/coins/read_coin_pay_node.h"
#include "zorl/core/event.h"

REFLECT(ReadCoinBalance, HotFixBaseInheritMono, balanceText, OpenTopUp)

void ReadCoinBalance::OnCreate() {
  HOTFIX();
  Zorl::CoreModule::Event::Subscribe(ID::UserReadCoinUpdated, this, &ReadCoinBalance::Show);
}

void ReadCoinBalance::OnEnable() { Show(UserInfoModel::Instance()->ReadCoin()); }

void ReadCoinBalance::Show(int readCoin) {
  HOTFIX(readCoin);
  balanceText->SetText(Format("{0}", readCoin));
}

void ReadCoinBalance::OpenTopUp() {
  HOTFIX();
  NodeManager::OpenNode<ReadCoinPayNode>();
}
