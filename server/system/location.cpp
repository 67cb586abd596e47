// Stands in for the map service. It has no map, so every address and every fix is in the same city.

#include "server/core/domain.h"

namespace server {
namespace {

constexpr char kCity[] = "北京市";
constexpr int kCityCode = 131;
constexpr char kLongitude[] = "116.40";
constexpr char kLatitude[] = "39.91";

WebReply LocateAddress(Call&, const WebRequest&) {
  const Json point = {{"x", kLongitude}, {"y", kLatitude}};
  const Json detail = {{"province", kCity}, {"city", kCity}, {"city_code", kCityCode}};
  return WebReply::Of({{"status", 0}, {"content", {{"point", point}, {"address_detail", detail}}}});
}

WebReply NameFix(Call&, const WebRequest&) {
  const Json address = {{"province", kCity}, {"city", kCity}};
  return WebReply::Of({{"status", 0}, {"result", {{"addressComponent", address}, {"cityCode", kCityCode}}}});
}

const DomainEntry kLocation("location", [](Domain& domain) {
  domain.Serve("POST", "/location/ip", LocateAddress);
  domain.Serve("POST", "/reverse_geocoding/v3", NameFix);
});

}  // namespace
}  // namespace server
