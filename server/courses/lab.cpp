#include "server/core/domain.h"

// The applications of research teams to work with the reading lab, kept for the people who answer them.

namespace server {
namespace {

/// In UTF-8 bytes: three for a Chinese character, which the app counts as two.
constexpr size_t kLongestField = 150, kLongestSynopsis = 30000, kLongestRemarks = 30000;

void Apply(Call& call, const RequestLaboratoryCooperation_C2S& request) {
  for (const std::string* field : {&request.researchteam(), &request.name(), &request.topicdirection(),
                                   &request.personliable(), &request.phone()}) {
    Require(!field->empty() && field->size() <= kLongestField);
  }
  Require(!request.topicsynopsis().empty() && request.topicsynopsis().size() <= kLongestSynopsis &&
          request.remarks().size() <= kLongestRemarks);
  call.db.Run(
      "INSERT INTO labApplications (user, team, topic, direction, synopsis, person, phone, remarks, at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      call.user, request.researchteam(), request.name(), request.topicdirection(), request.topicsynopsis(),
      request.personliable(), request.phone(), request.remarks(), call.now);
}

const DomainEntry kLab("lab", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE labApplications (
      id INTEGER PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      team TEXT NOT NULL, topic TEXT NOT NULL, direction TEXT NOT NULL, synopsis TEXT NOT NULL, person TEXT NOT NULL,
      phone TEXT NOT NULL, remarks TEXT NOT NULL, at INTEGER NOT NULL))");
  domain.Handle(Apply);
});

}  // namespace
}  // namespace server
