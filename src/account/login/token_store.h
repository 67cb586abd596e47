#pragma once

#include <optional>
#include <string>

/// The login token, kept under the phone's key: in the settings, and in a file for when those are gone.
namespace TokenStore {

void SaveLoginData(const std::string& token);
/// The token to sign in with: nothing if none can be read, or it was saved over 60 days ago.
std::optional<std::string> FindUsable();
/// The settings' token, however old; empty if there is none.
std::string SavedToken();
void Forget();

}  // namespace TokenStore
