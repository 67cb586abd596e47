#pragma once

#include "server/core/call.h"

namespace server {

/// Spends the code that was last sent to the phone, or refuses the request.
void UsePhoneCode(Call& call, const std::string& phone, const std::string& code);

}  // namespace server
