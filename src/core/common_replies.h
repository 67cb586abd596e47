#pragma once

#include "net/protocol/protocol.h"

/// What the app does with a common result, and with the replies that concern everyone.
namespace CommonReplies {

/// Registers the global listeners: the common result's, and those behind `MessageRoutes`. Once, at start-up.
void Listen();
/// What a failure without a reaction of its own leads to: its tip or, for an expired token, the login page.
void ShowRefusal(const protocol::CommonResult_S2C& commonResult);

}  // namespace CommonReplies
