// The pictures that users upload. They are rows, so that they go with their owner's account.

#include "server/system/uploads.h"

#include "server/core/crypto.h"
#include "server/core/domain.h"

namespace server {
namespace {

constexpr Time kCredentialLifetime = 15 * kMinute;
constexpr size_t kMaxNameLength = 64;
constexpr char kUploadsFolder[] = "uploads/";
/// What the apps that fetch an upload would decode without refusing it.
constexpr uint32_t kLongestSide = 8192;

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

struct PictureHeader {
  std::string type;
  uint32_t width = 0, height = 0;
};

uint32_t BigEndian(std::string_view bytes, size_t offset, size_t count) {
  uint32_t number = 0;
  for (const unsigned char byte : bytes.substr(offset, count)) number = number << 8 | byte;
  return number;
}

/// A JPEG's size is in its frame header, found by walking the segments before it.
std::optional<PictureHeader> JpegHeader(std::string_view jpeg) {
  constexpr unsigned kImageData = 0xDA, kEnd = 0xD9, kHuffman = 0xC4, kExtension = 0xC8, kArithmetic = 0xCC;
  for (size_t at = 2; at + 4 <= jpeg.size(); at += 2 + BigEndian(jpeg, at + 2, 2)) {
    const unsigned marker = static_cast<unsigned char>(jpeg[at + 1]);
    if (static_cast<unsigned char>(jpeg[at]) != 0xFF || marker == kImageData || marker == kEnd) return std::nullopt;
    const bool isFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != kHuffman && marker != kExtension && marker != kArithmetic;
    if (isFrame && at + 9 <= jpeg.size())
      return PictureHeader{"image/jpeg", BigEndian(jpeg, at + 7, 2), BigEndian(jpeg, at + 5, 2)};
  }
  return std::nullopt;
}

/// What the header of a PNG or a JPEG says, which is all that is kept: the apps that fetch an upload decode it.
std::optional<PictureHeader> HeaderOf(std::string_view bytes) {
  constexpr size_t kPngHeaderSize = 24;
  if (bytes.starts_with("\x89PNG\r\n\x1A\n") && bytes.size() >= kPngHeaderSize) {
    return PictureHeader{"image/png", BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
  }
  return bytes.starts_with("\xFF\xD8\xFF") ? JpegHeader(bytes) : std::nullopt;
}

/// Only a PNG or a JPEG whose header the server has read, and of a size that an app can open.
std::optional<std::string> PictureTypeOf(const std::string& bytes) {
  const auto header = HeaderOf(bytes);
  const bool fits =
      header && header->width > 0 && header->height > 0 && std::max(header->width, header->height) <= kLongestSide;
  return fits ? std::optional(header->type) : std::nullopt;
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

bool IsUploadedPicture(Call& call, const std::string& path, uint32_t longestSide) {
  if (!path.starts_with(kUploadsFolder)) return false;
  const auto row =
      call.db.First("SELECT bytes FROM uploads WHERE name = ?", path.substr(std::size(kUploadsFolder) - 1));
  const auto header = row ? HeaderOf(row->Text("bytes")) : std::nullopt;
  return header && std::max(header->width, header->height) <= longestSide;
}

}  // namespace server
