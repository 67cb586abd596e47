// The pictures that users upload. They are rows, so that they go with their owner's account.

#include "server/system/uploads.h"

#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/core/shared_bytes.h"
#include "server/system/picture_header.h"

namespace server {
namespace {

constexpr Time kCredentialLifetime = 15 * kMinute;
constexpr size_t kMaxNameLength = 64;
constexpr char kUploadsFolder[] = "uploads/";
/// How large each kind of picture may be where it is used, by its sides and its pixels.
struct PictureLimits {
  uint32_t longestSide;
  uint64_t mostPixels;
};
constexpr PictureLimits kLimits[] = {
    // An avatar that the app made is 256 pixels a side; a photo that the phone took, 4032 by 3024.
    {.longestSide = 1024, .mostPixels = 1024 * 1024},
    {.longestSide = 4096, .mostPixels = 4096 * 3072},
};

bool Fits(const PictureHeader& header, PictureUse use) {
  const PictureLimits& limits = kLimits[static_cast<size_t>(use)];
  return header.width > 0 && header.height > 0 && std::max(header.width, header.height) <= limits.longestSide &&
         uint64_t{header.width} * header.height <= limits.mostPixels;
}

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

/// Only a PNG or a JPEG whose header the server has read, of a size that some use allows, and whose data decode to
/// what the header says.
std::optional<std::string> PictureTypeOf(const std::string& bytes) {
  const auto header = ReadPictureHeader(bytes);
  // The largest use bounds them all.
  if (!header || !Fits(*header, PictureUse::Shared) || !DecodesAsItsHeaderSays(bytes)) return std::nullopt;
  return header->type;
}

HttpStatus AdmitUpload(Call& call, const WebRequest& headers) {
  if (UploaderOf(call, headers) == kNobody) return HttpStatus::Forbidden;
  return IsObjectName(headers.rest) ? HttpStatus::Ok : HttpStatus::BadRequest;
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
  return {call.AddressOf(kUploadsFolder + request.rest), "text/plain"};
}

WebReply Download(Call& call, const WebRequest& request) {
  static SharedBytes sending;
  // The length of a blob is read without its bytes.
  const auto row = call.db.First("SELECT rowid, type, length(bytes) AS size FROM uploads WHERE name = ?", request.rest);
  if (!row) return HttpStatus::NotFound;
  const int64_t rowid = row->Long("rowid");
  return {sending.Of(
              call.db, rowid, row->Long("size"),
              [&] { return call.db.First("SELECT bytes FROM uploads WHERE rowid = ?", rowid).value().Text("bytes"); }),
          row->Text("type")};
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
  // A photo of the largest size, as a JPEG, with room.
  constexpr BodyRule kPicture{.mostBytes = 12 << 20, .admit = AdmitUpload};
  domain.Serve("PUT", "/store/uploads/", Upload, kPicture);
  domain.Serve("POST", "/store/uploads/", Upload, kPicture);
  domain.Serve("GET", "/store/uploads/", Download);
});

}  // namespace

bool IsUploadedPicture(Call& call, const std::string& path, PictureUse use) {
  if (!path.starts_with(kUploadsFolder)) return false;
  const auto row =
      call.db.First("SELECT bytes FROM uploads WHERE name = ?", path.substr(std::size(kUploadsFolder) - 1));
  const auto header = row ? ReadPictureHeader(row->Text("bytes")) : std::nullopt;
  return header && Fits(*header, use);
}

}  // namespace server
