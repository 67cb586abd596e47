#pragma once

#include "server/core/call.h"

namespace server {

bool IsVerifiedStudent(Call& call);
/// An operator's check of what a user reported: the user of that serial number may buy at students' prices.
/// Returns false if there is no such user, or they have reported nothing.
bool VerifyStudent(Call& call, int64_t serialNumber);

}  // namespace server
