/*
 * Forwards each question to the phone's host under a fixed method name, which must match the
 * host's spelling. Nothing is cached here, so each call asks again. Without a host the answers are
 * empty, false or zero.
 */
#include "util/platform/native_device.h"

#include "util/platform/native.h"

using NativeClass::kDevice;

namespace NativeDevice {

std::string Model() { return Native::Call<std::string>(kDevice, "getModel"); }
std::string OperatingSystem() { return Native::Call<std::string>(kDevice, "getOperatingSystem"); }
std::string UniqueIdentifier() { return Native::Call<std::string>(kDevice, "getUniqueIdentifier"); }
std::string AndroidId() { return Native::Call<std::string>(kDevice, "getAndroidId"); }
std::string Imei(int slot) { return Native::Call<std::string>(kDevice, "getImei", slot); }

bool IsLocationEnabledByUser() { return Native::Call<bool>(kDevice, "isLocationEnabled"); }

void StartLocation(float desiredAccuracyInMeters, float updateDistanceInMeters) {
  Native::Call(kDevice, "startLocation", desiredAccuracyInMeters, updateDistanceInMeters);
}

void StopLocation() { Native::Call(kDevice, "stopLocation"); }
// Without a host this is `Stopped`, the enumerator with value zero.
LocationServiceStatus LocationStatus() { return Native::Call<LocationServiceStatus>(kDevice, "getLocationStatus"); }
// A missing answer reads as 0, which is also a valid coordinate, so check `LocationStatus` first.
Fix LastFix() { return {Native::Call<double>(kDevice, "getLongitude"), Native::Call<double>(kDevice, "getLatitude")}; }

}  // namespace NativeDevice

namespace NativeKeyStore {

std::string Protect(const std::string& plain) {
  return Native::Call<std::string>(NativeClass::kKeyStore, "encrypt", plain);
}

std::optional<std::string> Unprotect(const std::string& protectedText) {
  // The optional keeps a null answer apart from a text that decrypts to an empty string.
  return Native::Call<std::optional<std::string>>(NativeClass::kKeyStore, "decrypt", protectedText);
}

}  // namespace NativeKeyStore
