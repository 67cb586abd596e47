#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Unguessable: 32 hexadecimal digits.
std::string RandomSecret();
/// Unguessable, and each number below the limit is as likely as another.
int RandomBelow(int limit);

/// What is stored in place of a random secret.
std::string Fingerprint(std::string_view secret);
/// What is stored in place of a password: salted, and slow to compute.
std::string HashPassword(std::string_view password);
bool MatchesPassword(std::string_view password, std::string_view hash);
/// Does the costly part of `MatchesPassword(password, hash)` now, so that the next check of the same password
/// against a hash of the same salt, on whichever thread, need not.
void StretchAhead(std::string_view password, std::string_view hash);
/// Takes as long wherever the two differ.
bool SameSecret(std::string_view left, std::string_view right);

std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace server
