#pragma once

#include <optional>
#include <string>

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

/// What the phone's system says of itself.
namespace NativeDevice {

std::string Model();
std::string OperatingSystem();
std::string UniqueIdentifier();
std::string AndroidId();
/// Empty for a slot without a card.
std::string Imei(int slot);

struct Fix {
  double longitude = 0, latitude = 0;
};
bool IsLocationEnabledByUser();
void StartLocation(float desiredAccuracyInMeters, float updateDistanceInMeters);
void StopLocation();
LocationServiceStatus LocationStatus();
Fix LastFix();

}  // namespace NativeDevice

/// Secrets at rest, under a key that never leaves the phone's key store.
namespace NativeKeyStore {

/// Printable text; empty if there is no key store.
std::string Protect(const std::string& plain);
/// Nothing if the text is damaged, or was not protected on this phone.
std::optional<std::string> Unprotect(const std::string& protectedText);

}  // namespace NativeKeyStore
