#pragma once

#include "server/core/call.h"

namespace server {

/// A new login of the calling user. Only its fingerprint is stored.
std::string IssueToken(Call& call);
/// Gives a valid token its whole lifetime again.
void RenewToken(Call& call, const std::string& token);
/// `kNobody` for a token that is unknown or has expired.
UserId UserOfToken(Call& call, const std::string& token);

std::vector<UserId> SignedInUsers(Call& call);
/// Ends the user's logins, except the one that is calling.
void RevokeOtherTokens(Call& call, UserId user);
void RevokeAllTokens(Call& call);

}  // namespace server
