// The students' membership centre: a user reports a school, an operator verifies it, and the students' prices open.
#include "server/membership/students.h"

#include "server/core/domain.h"
#include "server/membership/products.h"
#include "server/membership/shop.h"

namespace server {
namespace {

// Counted in bytes, as std::string does: a Chinese character usually takes three in UTF-8, so
// about 40 of them fit.
constexpr size_t kLongestAnswer = 120;

RequestStudentBuyVipSkuInfo_S2C StudentOffer(Call& call, const RequestStudentBuyVipSkuInfo_C2S&) {
  RequestStudentBuyVipSkuInfo_S2C reply;
  // The offers are listed for unverified users too; the status tells the app which case it has.
  reply.set_studentstatus(IsVerifiedStudent(call) ? ALREADY_VERIFY : NO_VERIFY);
  for (const Product& product : call.Memory<Products>().All()) {
    if (product.offerType != Product::kForStudents) continue;
    *reply.add_sku() = OfferOf(call, product);
    // Lists what the user has already paid for. Orders that are open, cancelled or failed do not
    // count.
    if (call.db.Exists("SELECT 1 FROM orders WHERE user = ? AND product = ? AND state = 'paid'", call.user, product.id))
      reply.add_buyskuids(product.id);
  }
  return reply;
}

/// A new report waits for an operator again, unless it says what was verified.
void Report(Call& call, const ReportStudentPersonalInfo_C2S& request) {
  // All three answers are checked before anything is written, so one empty or overlong answer
  // leaves an earlier report as it was.
  for (const std::string* answer : {&request.citystr(), &request.schoolstr(), &request.educationstr()})
    Require(!answer->empty() && answer->size() <= kLongestAnswer);
  // There is one row for a user, so a second report updates the first. SQLite evaluates the
  // right-hand sides against the old row, so the CASE compares the old answers with the new. The
  // same city, school and education keep verifiedAt; a changed school matches no branch and gives
  // NULL, which IsVerifiedStudent reads as not verified.
  call.db.Run(R"(
    INSERT INTO students (user, city, school, education, reportedAt) VALUES (?1, ?2, ?3, ?4, ?5)
    ON CONFLICT (user) DO UPDATE SET reportedAt = ?5,
      verifiedAt = CASE WHEN (city, school, education) = (?2, ?3, ?4) THEN verifiedAt END,
      city = ?2, school = ?3, education = ?4)",
              call.user, request.citystr(), request.schoolstr(), request.educationstr(), call.now);
}

std::string VerifyByHand(Call& call, const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) throw Refusal(ERROR_PROTO_PARAM_NOT_ENOUGH, "the serial number that the app shows");
  const int64_t serial = std::stoll(arguments[0]);
  // The refusal also covers a serial number that belongs to nobody, as VerifyStudent does not tell
  // the two apart.
  if (!VerifyStudent(call, serial)) throw Refusal(ERROR_PROTO_PARAM_NOT_ENOUGH, "the user has reported no school");
  return fmt::format("verified {}", serial);
}

const DomainEntry kStudents("students", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE students (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      city TEXT NOT NULL,
      school TEXT NOT NULL,
      education TEXT NOT NULL,
      reportedAt INTEGER NOT NULL,
      verifiedAt INTEGER))");
  domain.Offer("verify-student", "SERIAL", VerifyByHand);
  domain.Handle(StudentOffer);
  domain.Handle(Report);
});

}  // namespace

bool IsVerifiedStudent(Call& call) {
  // A row alone is not enough: it exists from the first report, with verifiedAt still NULL.
  return call.db.Exists("SELECT 1 FROM students WHERE user = ? AND verifiedAt IS NOT NULL", call.user);
}

bool VerifyStudent(Call& call, int64_t serialNumber) {
  // The user is the table's primary key, so at most one row changes. Zero means no such user or no
  // report; verifying again just renews the time.
  return call.db.Run("UPDATE students SET verifiedAt = ? WHERE user = (SELECT id FROM users WHERE serialNumber = ?)",
                     call.now, serialNumber) == 1;
}

}  // namespace server
