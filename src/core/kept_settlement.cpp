/*
 * Lets a screen offer the user another try when the server refuses a request for want of storage,
 * and passes over refusals for other reasons.
 */
#include "core/kept_settlement.h"

#include "core/eternal_game_object.h"
#include "net/message_routes.h"

bool KeptSettlement::IsForWantOfRoom(const protocol::CommonResult_S2C& result) {
  return !result.success() && result.errorcode() == protocol::ERROR_STORAGE_FULL;
}

void KeptSettlement::Listen(protocol::ProtoId request, const Owner& owner, Callback<> tryAgain, Callback<> giveUp,
                            const std::string& giveUpLabel, std::function<bool()> isAwaited) {
  MessageRoutes::ResultOf(request).refused.Add(owner, [=](const protocol::CommonResult_S2C& result) {
    if (!IsForWantOfRoom(result) || (isAwaited && !isAwaited())) return;
    // A refusal that comes while there is no root object is dropped, and neither callback runs.
    if (const auto root = EternalGameObject::Instance()) root->AskAfterStorageTrouble(tryAgain, giveUp, giveUpLabel);
  });
}
