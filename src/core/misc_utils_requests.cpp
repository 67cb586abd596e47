// MiscUtils: plain HTTP requests, and the location lookups that are made of them.

#include "core/eternal_game_object.h"
#include "core/misc_utils.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "util/app_settings.h"
#include "util/json_utils.h"
#include "util/log_utils.h"
#include "util/platform/native_device.h"

namespace MiscUtils {
namespace {

constexpr int kStartWaits = 20, kFixRetries = 11;
constexpr double kSecondsBetweenFixes = 3;

// When offline, `failed` is called before this returns, with only `error` filled in; otherwise the
// answer comes through the response. Callers must cope with both.
void Send(std::string_view logLine, HttpRequest request, RequestCallback succeeded, RequestCallback failed) {
  if (!IsNetworkConnecting()) return failed({.error = "the device is offline"});
  // Copied now because `request` is moved away below, while the failure log still needs the
  // address.
  const std::string url = request.url;
  LogUtils::Log(std::string(logLine) + url, true);
  Http::Send(std::move(request), {AppLifetime(), [=](const HttpResponse& response) {
                                    if (response.Succeeded()) return succeeded(response);
                                    LogUtils::LogError(response.Failure() + "，异常地址：" + url);
                                    failed(response);
                                  }});
}

/// Asks the map service, and answers `ua` with what `read` makes of the reply.
void AskMap(const std::string& path, Form form, std::function<std::vector<std::string>(const Json&)> read,
            LocationCallback ua) {
  const AppSettings& settings = AppSettings::Current();
  form["ak"] = settings.Get("mapAccessKey");
  const auto answer = [=](const HttpResponse& response) {
    std::vector<std::string> location;
    // `read` may use `at()` freely: a reply that is not JSON or lacks a field throws, and
    // `location` stays empty. `ua` is called outside the `try`, so an exception of its own is not
    // taken for a bad reply.
    try {
      location = read(Json::parse(response.body));
    } catch (const Json::exception&) {
      LogUtils::Log("获取定位信息失败");
    }
    ua(location);
  };
  SendHttpPostRequest(settings.Get("mapHost", settings.serverUrl) + path, form, {AppLifetime(), answer},
                      {AppLifetime(), [ua](const HttpResponse&) { ua({}); }});
}

// Checks once a second, up to 20 times, and only logs the outcome. Nothing waits for it:
// `LookUpFix` polls for itself.
Routine AwaitLocationService() {
  int waits = kStartWaits;
  for (; NativeDevice::LocationStatus() == LocationServiceStatus::Initializing && waits > 0; --waits) {
    co_await WaitRealSeconds(1);
  }
  const bool hasFailed = NativeDevice::LocationStatus() == LocationServiceStatus::Failed;
  LogUtils::Log(waits == 0 ? "初始化GPS超时" : hasFailed ? "启用GPS定位失败" : "开启定位成功");
}

// Tries at once, then up to 11 times more, 3 seconds apart, so an empty answer may take some 33
// seconds. `ua` is taken by value because the routine outlives the call that started it.
Routine LookUpFix(LocationCallback ua) {
  std::optional<Vec2> fix = GetLatitudeAndLongitude();
  for (int retry = 0; !fix && retry < kFixRetries; ++retry) {
    co_await WaitRealSeconds(kSecondsBetweenFixes);
    fix = GetLatitudeAndLongitude();
  }
  if (!fix) {
    LogUtils::Log("获取经纬度失败");
    co_return ua({});
  }
  // `x` holds the longitude and `y` the latitude, while the request below wants the latitude
  // first.
  const std::string longitude = ToString(fix->x), latitude = ToString(fix->y);
  // The order is longitude, latitude, province, city, city code, as in `GetLocationByIP`, so a
  // `LocationCallback` can read either by index. A failed lookup gives an empty list instead, so
  // check its size first.
  const auto read = [=](const Json& reply) -> std::vector<std::string> {
    const Json &result = reply.at("result"), &address = result.at("addressComponent");
    return {longitude, latitude, TryGetString(address, "province"), TryGetString(address, "city"),
            TryGetString(result, "cityCode")};
  };
  AskMap("/reverse_geocoding/v3",
         {{"location", latitude + "," + longitude}, {"output", "json"}, {"coordtype", "wgs84ll"}}, read, ua);
}

}  // namespace

void SendHttpGetRequest(const std::string& url, RequestCallback requestSuccessCallback,
                        RequestCallback requestFailCallback, int timeout) {
  Send("发起Get请求，URL：", {.url = url, .timeoutSeconds = double(timeout)}, requestSuccessCallback,
       requestFailCallback);
}

// Names and values are escaped before they are joined, so an `&` or `=` inside a value cannot
// split a field.
void SendHttpPostRequest(const std::string& url, const Form& wwwf, RequestCallback requestSuccessCallback,
                         RequestCallback requestFailCallback, int timeout) {
  std::vector<std::string> fields;
  for (const auto& [name, value] : wwwf) fields.push_back(UrlEscape(name) + "=" + UrlEscape(value));
  Send("发起Post请求，URL：", {url, "POST", {}, Join(fields, "&"), double(timeout)}, requestSuccessCallback,
       requestFailCallback);
}

// The request goes out with the method POST, and `bytes` is the body as it stands, not a form.
void SendHttpPutRequest(const std::string& url, std::string bytes, RequestCallback requestSuccessCallback,
                        RequestCallback requestFailCallback, int timeout) {
  Send("发起Put请求，URL：",
       {url, "POST", {{"Content-Type", "application/octet-stream"}}, std::move(bytes), double(timeout)},
       requestSuccessCallback, requestFailCallback);
}

// Returns before the service is ready. `GetLocationByGPS` does not start the service, so this has
// to be called first.
void StartGPS(float desiredAccuracyInMeters, float updateDistanceInMeters) {
  if (!NativeDevice::IsLocationEnabledByUser()) return LogUtils::Log("无法获取到定位，需要设置GPS权限");
  NativeDevice::StartLocation(desiredAccuracyInMeters, updateDistanceInMeters);
  EternalGameObject::Instance()->StartRoutine(AwaitLocationService());
}

// Gives nothing unless the service is running. A successful read also stops it, so one start
// serves one reading.
std::optional<Vec2> GetLatitudeAndLongitude() {
  if (NativeDevice::LocationStatus() != LocationServiceStatus::Running) return std::nullopt;
  const NativeDevice::Fix fix = NativeDevice::LastFix();
  NativeDevice::StopLocation();
  return Vec2(fix.longitude, fix.latitude);
}

// `ua` is called before this returns if location is switched off, and otherwise from the routine.
void GetLocationByGPS(LocationCallback ua) {
  if (!NativeDevice::IsLocationEnabledByUser()) return ua({});
  EternalGameObject::Instance()->StartRoutine(LookUpFix(std::move(ua)));
}

// Asks for `bd09ll` coordinates, whereas the GPS lookup hands on the device's own as `wgs84ll`;
// the two systems are offset, so don't compare their points directly.
void GetLocationByIP(LocationCallback ua) {
  const auto read = [](const Json& reply) -> std::vector<std::string> {
    // A missing `point` or `address_detail` throws here, which `AskMap` turns into an empty
    // answer. A missing city code alone becomes "-1".
    const Json &point = reply.at("content").at("point"), &address = reply.at("content").at("address_detail");
    return {TryGetString(point, "x"), TryGetString(point, "y"), TryGetString(address, "province"),
            TryGetString(address, "city"), TryGetString(address, "city_code", "-1")};
  };
  AskMap("/location/ip", {{"coor", "bd09ll"}}, read, std::move(ua));
}

}  // namespace MiscUtils
