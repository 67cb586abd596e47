#pragma once

#include "net/protocol/protocol.h"

/// The step from a successful login to a signed-in user.
namespace SignedIn {

/// Connects the socket, fills the user model, saves the token, and starts what needs a user. Throws, with nobody signed
/// in, if the reply names no socket.
void Begin(const protocol::RequestLogin_S2C& reply);

}  // namespace SignedIn
