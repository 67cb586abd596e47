#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "server/assessment/exam.h"
#include "server/core/allowance.h"
#include "server/core/domain.h"
#include "server/core/paging.h"

// The certificates that finished papers earned: the candidate's latest and earlier ones, the lookup by number that
// anyone may make, the claim of a paper copy by post, and the page behind a certificate's QR code.

namespace server {
namespace {

constexpr int kMostRows = 50;
constexpr size_t kLongestNumber = 32;

/// The name as the certificate's English line writes it: a name in Latin letters as it is, and none for a name in
/// characters, which the sign-up gives no English spelling of.
std::string EnglishName(const std::string& name) {
  const bool isLatin = std::ranges::all_of(name, [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '.' || c == '\'';
  });
  return isLatin ? name : "";
}

std::optional<Row> FindCertificate(Call& call, const std::string& number) {
  if (number.empty() || number.size() > kLongestNumber) return std::nullopt;
  return call.db.First("SELECT * FROM vsrtCerts WHERE number = ?", number);
}

/// A number is the year and eight random digits, so guessing finds a certificate only in some ten thousand tries for
/// each thousand that a year granted. Whoever checks one types its number, mistyping a few times at most. Past ten
/// misses in an hour an address looks up nothing more until the oldest is an hour old, and past a hundred misses of
/// all addresses in an hour, only an address that has missed no more than a checker mistypes looks up, so that a
/// guessing attack refuses the guessers and not whoever typed once wrong, nor those who share his address: every
/// lookup of those is refused, a hit too, so that a refusal tells nothing of the number.
constexpr int kMissesPerClientHour = 10;
constexpr int kMissesHour = 100;
constexpr int kMistypesPerClientHour = 3;

class Misses {
 public:
  bool Allow(const std::string& client, Time now) {
    const std::lock_guard lock(mutex);
    return perClient.Allows(client, now) && (inAll.Allows(0, now) || missedAtAll.Allows(client, now));
  }
  void Count(const std::string& client, Time now) {
    const std::lock_guard lock(mutex);
    perClient.Count(client, now);
    missedAtAll.Count(client, now);
    inAll.Count(0, now);
  }

 private:
  std::mutex mutex;
  Allowance<std::string> perClient{kMissesPerClientHour, kHour};
  Allowance<std::string> missedAtAll{kMistypesPerClientHour, kHour};
  Allowance<int> inAll{kMissesHour, kHour};
};

/// Anyone's certificate by its number, within the bounds of guessing; nothing past them.
enum class Lookup { Found, Missed, Refused };
std::pair<Lookup, std::optional<Row>> LookUpByNumber(Call& call, const std::string& number) {
  Misses& misses = call.Guarded<Misses>();
  if (!misses.Allow(call.client, call.now)) return {Lookup::Refused, std::nullopt};
  auto row = FindCertificate(call, number);
  if (!row) {
    misses.Count(call.client, call.now);
    return {Lookup::Missed, std::nullopt};
  }
  return {Lookup::Found, std::move(row)};
}

RequestUserVsrtExamResult_S2C LatestResult(Call& call, const RequestUserVsrtExamResult_C2S&) {
  const auto row =
      call.db.First("SELECT * FROM vsrtCerts WHERE user = ? ORDER BY grantDate DESC, rowid DESC LIMIT 1", call.user);
  Require(row.has_value(), ERROR_NO_USER_APPLY_EXAM);
  RequestUserVsrtExamResult_S2C reply;
  *reply.mutable_vsrtexamcert() = CertificateOf(call, *row);
  return reply;
}

RequestUserHistoryVsrtExamRecord_S2C History(Call& call, const RequestUserHistoryVsrtExamRecord_C2S& request) {
  const Page page(request.page(), std::min(request.rows(), kMostRows));
  RequestUserHistoryVsrtExamRecord_S2C reply;
  reply.set_page(request.page());
  for (const Row& row :
       call.db.Rows("SELECT * FROM vsrtCerts WHERE user = ? ORDER BY grantDate DESC, rowid DESC LIMIT ? OFFSET ?",
                    call.user, page.rows, page.offset))
    *reply.add_vsrtexamcert() = CertificateOf(call, row);
  return reply;
}

/// Anyone's certificate, so that it can be checked: what the certificate itself shows, and no more. The holder's
/// account, the English line that the lookup does not show and whether a paper copy was claimed are nobody else's
/// business.
RequestUserVsrtExamCertificate_S2C LookUp(Call& call, const RequestUserVsrtExamCertificate_C2S& request) {
  const auto [lookup, row] = LookUpByNumber(call, request.certnum());
  Require(lookup != Lookup::Refused, ERROR_NORMAL);
  Require(lookup == Lookup::Found, ERROR_EXAM_CART_NUM_NULL);
  RequestUserVsrtExamCertificate_S2C reply;
  VsrtExamCert& cert = *reply.mutable_vsrtexamcert() = CertificateOf(call, *row);
  cert.set_userid(0);
  cert.set_englishname("");
  cert.clear_certreceivestatus();
  return reply;
}

/// Sends the paper certificate to the address that the holder saved.
void Claim(Call& call, const RequestUserReceiveVsrtExamCert_C2S& request) {
  const auto row = FindCertificate(call, request.certnum());
  Require(row && row->Long("user") == call.user, ERROR_EXAM_CART_NUM_NULL);
  Require(row->Int("receive") == UNRECEIVED, ERROR_EXAM_CART_REPEAT_RECEIVE);
  Require(
      call.db.Exists("SELECT 1 FROM addresses WHERE user = ? AND kind = ? AND record = 0", call.user, SYSTEM_ADDRESS),
      ERROR_PROTO_PARAM_NOT_ENOUGH);
  call.db.Run("UPDATE vsrtCerts SET receive = ? WHERE number = ?", SENDING, request.certnum());
}

/// For the page behind the QR code: the holder's name, the level and the date, and nothing else.
WebReply CertificatePage(Call& call, const WebRequest& request) {
  const auto [lookup, row] = LookUpByNumber(call, request.rest);
  if (lookup == Lookup::Refused) return HttpStatus::TooManyRequests;
  if (lookup == Lookup::Missed) return HttpStatus::NotFound;
  return WebReply::Of({{"realName", row->Text("realName")},
                       {"level", row->Text("level")},
                       {"grantDate", row->Long("grantDate")},
                       {"isValid", row->Long("expirationDate") >= call.now}});
}

const DomainEntry kCertificates("certificates", [](Domain& domain) {
  domain.Handle(LatestResult);
  domain.Handle(History);
  domain.Handle(LookUp);
  domain.Handle(Claim);
  domain.Serve("GET", "/certificate/", CertificatePage);
});

}  // namespace

std::optional<std::string> CertifiedLevel(Call& call) {
  const auto row = call.db.First(
      "SELECT level FROM vsrtCerts WHERE user = ? AND expirationDate >= ? ORDER BY grantDate DESC, rowid DESC LIMIT 1",
      call.user, call.now);
  if (!row) return std::nullopt;
  return row->Text("level");
}

VsrtExamCert CertificateOf(Call& call, const Row& row) {
  VsrtExamCert cert;
  cert.set_userid(row.Long("user"));
  cert.set_realname(row.Text("realName"));
  cert.set_englishname(EnglishName(row.Text("realName")));
  cert.set_level(row.Text("level"));
  cert.set_vsrtexamlanguage(static_cast<VsrtExamLanguage>(row.Int("language")));
  cert.set_grantdate(row.Long("grantDate"));
  cert.set_expirationdate(row.Long("expirationDate"));
  cert.set_certnum(row.Text("number"));
  cert.set_certstatusenum(row.Long("expirationDate") >= call.now ? NORMAL : EXPIRED);
  cert.set_certreceivestatus(static_cast<CertReceiveStatus>(row.Int("receive")));
  return cert;
}

}  // namespace server
