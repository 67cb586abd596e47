#pragma once

#include "server/core/call.h"

namespace server {

/// Sends a new code to the phone, within the limits of each phone and each client; refuses the request otherwise.
void SendPhoneCode(Call& call, const std::string& phone);
/// Spends the code that was last sent to the phone for this client, once the call is kept, or refuses the request.
void UsePhoneCode(Call& call, const std::string& phone, const std::string& code);

/// Whether the phone's account has signed in from the calling client: of the latest few addresses, which the database
/// keeps. The bounds that strangers reach together do not bind its owner there.
bool IsOwnersAddress(Call& call, const std::string& phone);
/// Remembers the calling client as one of the phone's owner's, in this call's transaction.
void RememberOwnersAddress(Call& call, const std::string& phone);

}  // namespace server
