#pragma once

#include "server/core/call.h"

namespace server {

/// A system message with a paragraph for each line of the text.
MessageNature SystemMessage(SystemMessageType kind, const std::string& title, const std::string& text);

/// Gives the message its id and time, puts it into the user's message centre, and pushes it. An avatar is a path.
void Deliver(Call& call, UserId receiver, const MessageNature& message);
void AnnounceToAll(Call& call, const std::string& title, const std::string& text);

}  // namespace server
