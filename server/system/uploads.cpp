// The pictures that users upload. They are rows, so that they go with their owner's account.

#include "server/core/crypto.h"
#include "server/core/domain.h"

namespace server {
namespace {

constexpr Time kCredentialLifetime = 15 * kMinute;
constexpr size_t kMaxNameLength = 64;

std::string FingerprintOf(const std::string& keyId, const std::string& secret, const std::string& token) {
  return Fingerprint(fmt::format("{}:{}:{}", keyId, secret, token));
}

RequestOSSConfig_S2C IssueCredentials(Call& call, const RequestOSSConfig_C2S&) {
  RequestOSSConfig_S2C reply;
  reply.set_accesskeyid(RandomSecret());
  reply.set_accesskeysecret(RandomSecret());
  reply.set_securitytoken(RandomSecret());
  call.db.Run("DELETE FROM uploadCredentials WHERE expiresAt <= ?", call.now);
  call.db.Run("INSERT INTO uploadCredentials VALUES (?, ?, ?)",
              FingerprintOf(reply.accesskeyid(), reply.accesskeysecret(), reply.securitytoken()), call.user,
              call.now + kCredentialLifetime);
  return reply;
}

UserId UploaderOf(Call& call, const WebRequest& request) {
  return call.db.Number("SELECT user FROM uploadCredentials WHERE fingerprint = ? AND expiresAt > ?",
                        FingerprintOf(request.Header("x-access-key-id"), request.Header("x-access-key-secret"),
                                      request.Header("x-security-token")),
                        call.now);
}

bool IsObjectName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxNameLength &&
         std::ranges::all_of(name, [](unsigned char letter) { return std::isalnum(letter) || letter == '-'; });
}

std::optional<std::string> PictureTypeOf(const std::string& bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return "image/png";
  if (bytes.starts_with("\xFF\xD8\xFF")) return "image/jpeg";
  return std::nullopt;
}

WebReply Upload(Call& call, const WebRequest& request) {
  const UserId user = UploaderOf(call, request);
  if (user == kNobody) return HttpStatus::Forbidden;
  if (!IsObjectName(request.rest)) return HttpStatus::BadRequest;
  const auto type = PictureTypeOf(request.body);
  if (!type) return HttpStatus::UnsupportedType;
  if (!call.db.Run("INSERT OR IGNORE INTO uploads VALUES (?, ?, ?, ?)", request.rest, user, *type,
                   Blob{request.body})) {
    return HttpStatus::Conflict;
  }
  return {call.AddressOf("uploads/" + request.rest), "text/plain"};
}

WebReply Download(Call& call, const WebRequest& request) {
  const auto row = call.db.First("SELECT type, bytes FROM uploads WHERE name = ?", request.rest);
  if (!row) return HttpStatus::NotFound;
  return {row->Text("bytes"), row->Text("type")};
}

const DomainEntry kUploads("uploads", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE uploadCredentials (
      fingerprint TEXT PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      expiresAt INTEGER NOT NULL);
    CREATE TABLE uploads (
      name TEXT PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      type TEXT NOT NULL,
      bytes BLOB NOT NULL))");
  domain.Handle(IssueCredentials);
  domain.Serve("PUT", "/store/uploads/", Upload);
  domain.Serve("POST", "/store/uploads/", Upload);
  domain.Serve("GET", "/store/uploads/", Download);
});

}  // namespace
}  // namespace server
