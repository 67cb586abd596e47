/*
 * Works out the time left to the server's midnight on every update and requests fresh data when
 * the date changes.
 */
#include "training/plan/midnight_countdown.h"

#include "core/ui_utils.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "net/server_time_manager.h"

REFLECT(MidnightCountdown, Component, limitTimeDiscountsTxt)

void MidnightCountdown::Update() {
  const DateTime now = Manager::ServerTimeManager::Instance()->Now();
  if (limitTimeDiscountsTxt->IsActive())
    limitTimeDiscountsTxt->SetText(
        UIUtils::GetTimeStrToHMS(static_cast<int>(TotalSeconds(now.Date().AddDays(1) - now))));
  // The first update only records the date, since value_or makes it equal; a change sends the
  // requests once, as today is already replaced.
  if (std::exchange(today, now.Date()).value_or(now.Date()) == now.Date()) return;
  MessageProcessor::SendHttpMessage(protocol::REQUEST_USER_INFO_C2S);
  MessageProcessor::SendHttpMessage(protocol::REQUEST_ABILITY_TRAINING_C2S);
}
