#pragma once

#include "server/core/call.h"

namespace server {

/// Sends a new code to the phone, within the limits of each phone and each client; refuses the request otherwise.
void SendPhoneCode(Call& call, const std::string& phone);
/// Spends the code that was last sent to the phone for this client, or refuses the request.
void UsePhoneCode(Call& call, const std::string& phone, const std::string& code);

}  // namespace server
