// What the app asks about the service itself: status, newest version, time, socket address, and its heartbeat.

#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/system/service_state.h"

namespace server {
namespace {

/// The first two numbers of a version. The third only counts bundle updates.
using BigVersion = std::pair<int64_t, int64_t>;

// "2.14.3" gives {2, 14}. A part that is no number counts as 0, and a text with fewer than two
// parts gives {0, 0}, so that a stray folder such as "old" never wins over a real version.
BigVersion BigVersionOf(const std::string& version) {
  const auto numbers = Split(version, '.');
  if (numbers.size() < 2) return {};
  return {ParseInteger(numbers[0]).value_or(0), ParseInteger(numbers[1]).value_or(0)};
}

// An announced version is taken even if the store holds newer bundles; the folders are listed only
// when it is empty. The third number is reported as 0: "2.14.3" becomes "2.14.0", and with no
// folders either the answer is "0.0.0".
std::string NewestVersion(Call& call, const AppRelease& release) {
  const std::string& announced = release.version;
  BigVersion newest = BigVersionOf(announced);
  if (announced.empty()) {
    for (const auto& folder : call.world.store.List("client_source/Android")) {
      // Compared as numbers, so that 2.10 is above 2.9, which the order of texts would reverse.
      newest = std::max(newest, BigVersionOf(folder));
    }
  }
  return fmt::format("{}.{}.0", newest.first, newest.second);
}

// The channel's own installer goes before the common one; 0 if the store has neither.
double InstallerMegabytes(Call& call, const std::string& version, const std::string& channel) {
  constexpr double kMegabyte = 1 << 20;
  for (const std::string& name : {LowerCase(channel), std::string("own")}) {
    const auto installer = call.world.store.Find(fmt::format("apk/{}/tessary_{}.apk", version, name));
    if (installer) return static_cast<double>(std::filesystem::file_size(*installer)) / kMegabyte;
  }
  return 0;
}

RequestAppInfo_S2C AppInfo(Call& call, const RequestAppInfo_C2S& request) {
  // Read beside the writer, as it asks the object store's folders.
  const AppRelease release = call.Copy<ServiceState>().release;
  RequestAppInfo_S2C reply;
  reply.set_version(NewestVersion(call, release));
  // The installer is looked up under the version in the reply, so that must be set first. A file
  // of 52953088 bytes is given as "50.5".
  reply.set_size(fmt::format("{:.1f}", InstallerMegabytes(call, reply.version(), request.channel())));
  reply.set_forceupdate(release.forceUpdate);
  reply.set_updateinfo(release.notes);
  return reply;
}

/// A notice is a JSON text of its own, with an item for each paragraph.
std::string NoticeText(const std::string& notice) {
  Json items = Json::array();
  for (const std::string& paragraph : Split(notice, '\n')) items.push_back({{"type", "1"}, {"value", paragraph}});
  return items.empty() ? "" : items.dump();
}

WebReply Status(Call& call, const WebRequest&) {
  const auto notice = call.Copy<ServiceState>().maintenanceNotice;
  // The presence of a notice decides, not its text: an empty one stops the service too.
  const Json service = {{"running", !notice}, {"notice", NoticeText(notice.value_or(""))}};
  return WebReply::Of({{"status", 1}, {"result", {{"android", service}, {"android_temp", {{"running", false}}}}}});
}

RequestServerTime_S2C ServerTime(Call& call, const RequestServerTime_C2S&) {
  RequestServerTime_S2C reply;
  reply.set_time(call.now);
  return reply;
}

RequestSocketHost_S2C SocketHost(Call& call, const RequestSocketHost_C2S&) {
  RequestSocketHost_S2C reply;
  reply.set_sockethost(call.world.socketHost);
  return reply;
}

// It stores nothing itself; what follows is up to the handlers that domains register for the event
// with `On`.
void Heartbeat(Call& call, const SystemHeart_C2S&) { call.Notify(UserSeen{}); }

const DomainEntry kService("service", [](Domain& domain) {
  domain.Serve("GET", "/status/server/status", Status);
  domain.Serve("POST", "/status/server/status", Status);
  domain.Handle(AppInfo, Access::Everyone);
  domain.Handle(ServerTime, Access::Everyone);
  domain.Handle(SocketHost, Access::Everyone);
  domain.Handle(Heartbeat);
});

}  // namespace
}  // namespace server
