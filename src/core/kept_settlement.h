#pragma once

#include <functional>
#include <string>

#include "engine/base/signal.h"
#include "net/protocol/protocol.h"

/// What a reading and a game do when the server cannot keep their result for want of room: nothing of it is lost.
/// The screen that asked for it stays as it is, and the user is asked, in the one message of a full storage, whether
/// to send it again, which settles it as it would have settled once there is room, or to give it up.
namespace KeptSettlement {

/// Whether a refusal was for want of room, which such a result outlives.
bool IsForWantOfRoom(const protocol::CommonResult_S2C& result);

/// Hears of the refusals of `request` for as long as `owner` lives; with `isAwaited`, only of those that come while it
/// holds, for a screen that also sends results that nobody waits for.
void Listen(protocol::ProtoId request, const Owner& owner, Callback<> tryAgain, Callback<> giveUp,
            const std::string& giveUpLabel, std::function<bool()> isAwaited = {});

}  // namespace KeptSettlement
