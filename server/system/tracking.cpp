// The app's reports of devices, page visits and shares. Hardware ids and coordinates are not kept.

#include "server/core/domain.h"

namespace server {
namespace {

constexpr Time kRetention = 30 * kDay;

/// Reports come before the login too. None is ever refused, as that would put a tip in the user's way.
void Record(Call& call, const char* kind, const std::string& detail) {
  call.db.Run("DELETE FROM usageReports WHERE at < ?", call.now - kRetention);
  call.db.Run("INSERT INTO usageReports VALUES (NULLIF(?, 0), ?, ?, substr(?, 1, 200))", call.user, call.now, kind,
              detail);
}

template <class Report>
void RecordDevice(Call& call, const Report& report) {
  Record(call, "device", fmt::format("{}, {}, {}", report.channel(), report.phonemodel(), report.phonesystemversion()));
}

template <class Report>
void RecordVisit(Call& call, const Report& report) {
  Record(call, "visit", report.pagename());
}

void RecordShare(Call& call, const ReportShare_C2S& report) { Record(call, "share", report.pagename()); }

const DomainEntry kTracking("tracking", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE usageReports (
      user INTEGER REFERENCES users ON DELETE CASCADE,
      at INTEGER NOT NULL,
      kind TEXT NOT NULL,
      detail TEXT NOT NULL);
    CREATE INDEX usageReportsByTime ON usageReports (at))");
  domain.Handle(RecordDevice<ReportPhoneInfo_C2S>, Access::Everyone);
  domain.Handle(RecordDevice<ReportUserInfo_C2S>, Access::Everyone);
  domain.Handle(RecordVisit<ReportDeviceTrack_C2S>, Access::Everyone);
  domain.Handle(RecordVisit<ReportUserTrack_C2S>, Access::Everyone);
  domain.Handle(RecordShare, Access::Everyone);
});

}  // namespace
}  // namespace server
