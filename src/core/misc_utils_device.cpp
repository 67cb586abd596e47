// MiscUtils: time stamps, versions and the device.

#include "core/constants/constant_utils.h"
#include "core/misc_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "engine/base/service.h"
#include "engine/io/network.h"
#include "engine/io/prefs.h"
#include "engine/text/strings.h"
#include "util/log_utils.h"
#include "util/platform/native_device.h"

namespace MiscUtils {
namespace {

std::array<int, 3> VersionNumbers(const std::string& version) {
  const auto parts = Split(version, ".");
  if (parts.size() < 3) throw std::invalid_argument("\"" + version + "\" is not a version");
  return {ParseInt(parts[0]), ParseInt(parts[1]), ParseInt(parts[2])};
}

}  // namespace

DateTime GetDateTimeByMillisecondsTimeStamp(int64_t milliseconds) {
  // The zone's offset is taken at moment 0 and used for whatever time stamp is given, so summer
  // time does not shift the result. In China, moment 0 is 08:00, which makes 480 minutes.
  const auto offsetAtEpoch = std::chrono::floor<std::chrono::minutes>(DateTime::FromUnixMilliseconds(0) - DateTime());
  return DateTime::FromUnixMilliseconds(milliseconds, offsetAtEpoch);
}

DateTime GetDateTimeByTimeStamp(int64_t seconds) {
  // Clamped first, because multiplying a huge number of seconds by 1000 would overflow, which is
  // undefined for signed integers.
  return GetDateTimeByMillisecondsTimeStamp(std::clamp(seconds, INT64_MIN / 1000, INT64_MAX / 1000) * 1000);
}

DateTime GetDateTime(const std::string& seconds) { return GetDateTimeByTimeStamp(ParseLong(seconds)); }
DateTime TimestampInMillisecondsToDateTime(int64_t milliseconds) {
  return GetDateTimeByMillisecondsTimeStamp(milliseconds);
}
// Not the inverse of the functions above unless the device is on China's time: in UTC, stamp 0
// becomes 00:00, which reads back as -28,800,000.
int64_t GetMillisecondsTimeStampByDateTime(DateTime dateTime) { return dateTime.UnixMilliseconds(DateTime::kChina); }

int64_t GetTimeStampByDateTime(DateTime dateTime) {
  // Rounds to the nearest second, with halves going to the even one: 1500 ms and 2500 ms both give
  // 2.
  return std::chrono::round<std::chrono::seconds>(TimeSpan(GetMillisecondsTimeStampByDateTime(dateTime))).count();
}

int DateTimeToAge(DateTime dateTime) {
  const DateTime now = DateTime::Now();
  if (dateTime > now) throw std::invalid_argument("不要传入未来的时间！(dateTime)");
  // The comparison counts as 1 while this year's birthday is still to come. Someone born on 15
  // June 2000 is 24 - 1 = 23 on 14 June 2024, and 24 the day after.
  return now.Year() - dateTime.Year() -
         (std::pair(now.Month(), now.Day()) < std::pair(dateTime.Month(), dateTime.Day()));
}

std::string GetVersionName() {
  const std::string stored = Prefs::GetString(ConstantUtils::VersionKey);
  try {
    // The empty text is ruled out first, since CheckVersion throws on it. A stored "1.2.0" wins
    // over "1.0.0", but "0.9.9" does not.
    return !stored.empty() && CheckVersion(stored, kInstalledVersion) > 0 ? stored : kInstalledVersion;
  } catch (const std::invalid_argument& error) {
    // Every request carries the version, so one bad manifest must not stop them all for good.
    LogUtils::LogError(error.what());
    return kInstalledVersion;
  }
}

std::string GetBigVersionName() {
  const std::string version = GetVersionName();
  // Keeps everything up to and including the last dot: "1.2.3" becomes "1.2." and then "1.2.0".
  return version.substr(0, version.rfind('.') + 1) + "0";
}

int CheckVersion(const std::string& version1, const std::string& version2) {
  // Compares number by number from the left, so 1.10.0 is higher than 1.9.9, which a comparison of
  // texts would get wrong.
  const auto order = VersionNumbers(version1) <=> VersionNumbers(version2);
  return (order > 0) - (order < 0);
}

protocol::Platform GetPlatform() { return protocol::PLATFORM_ANDROID; }
std::string GetCurrentPlatform() { return FrameworkNecessaryUtils::GetCurrentPlatform(); }

std::string GetChannel() {
  struct Cache {
    // Asked for when the cache is made and then kept. Trimming makes a blank answer count as none,
    // which reads as "Test".
    std::string channel = Trim(ThirdPartySdkManager::Instance()->getChannelAndroid());
  };
  return Service<Cache>().channel.empty() ? "Test" : Service<Cache>().channel;
}

bool IsNetworkConnecting() { return Network::Current().IsOnline(); }

std::string GetDeviceIMEI_IDFA() {
  const std::string first = NativeDevice::Imei(0), second = NativeDevice::Imei(1);
  // Each number found is followed by a comma, even the last: "A" alone gives "A,", and two give
  // "A,B,".
  return (first.empty() ? "" : first + ",") + (second.empty() ? "" : second + ",");
}

std::string GetAndroidId() { return NativeDevice::AndroidId(); }

std::string GetIP(int addressType) {
  // Any type other than 2 is treated as IPv4. Of several addresses, the last is returned.
  const auto addresses = Network::LocalAddresses(addressType == 2);
  return addresses.empty() ? "" : addresses.back();
}

bool IsPad() { return ToLower(Trim(NativeDevice::Model())).starts_with("ipa"); }
// The setting is stored inverted: 0 means that messages are wanted.
bool GetMobPushStatus() { return Prefs::GetInt("MobPushOpenMessage") == 0; }

}  // namespace MiscUtils
