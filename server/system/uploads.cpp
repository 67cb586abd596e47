// The pictures that users upload. They are rows, so that they go with their owner's account.

#include "server/system/uploads.h"

#include <deque>
#include <map>
#include <semaphore>

#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/core/shared_bytes.h"
#include "server/system/picture_header.h"

namespace server {
namespace {

constexpr Time kCredentialLifetime = 15 * kMinute;
/// What an account, a guest's too, and an address may upload in a day, each upload counting as at least a small one,
/// so that tiny ones are bounded in number too. A day of a user's is an avatar or two and a few pictures beside
/// feedback or a reading star: six of the largest photos. An address is a family's, or a school's.
constexpr int64_t kAccountsBytesDay = 64 << 20, kAddressesBytesDay = 512 << 20, kSmallestCounted = 64 << 10;
constexpr size_t kMaxNameLength = 64;
constexpr char kUploadsFolder[] = "uploads/";
/// After an upload's name, that of its copy as large as an avatar is drawn, where it is larger: a name that no upload
/// can take.
constexpr char kAvatarCopy[] = ".avatar";
constexpr int kChecksAtOnce = 2;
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
  call.db.Run("INSERT INTO uploadCredentials VALUES (?, ?, ?, ?)",
              FingerprintOf(reply.accesskeyid(), reply.accesskeysecret(), reply.securitytoken()), call.user,
              call.now + kCredentialLifetime, Fingerprint(call.token));
  return reply;
}

/// Credentials last no longer than the login that asked for them: they end with its token, as at sign-out.
UserId UploaderOf(Call& call, const WebRequest& request) {
  return call.db.Number(
      "SELECT credentials.user FROM uploadCredentials AS credentials JOIN tokens ON tokens.fingerprint = "
      "credentials.login AND tokens.user = credentials.user AND tokens.expiresAt > ?1 "
      "WHERE credentials.fingerprint = ?2 AND credentials.expiresAt > ?1",
      call.now,
      FingerprintOf(request.Header("x-access-key-id"), request.Header("x-access-key-secret"),
                    request.Header("x-security-token")));
}

bool IsObjectName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxNameLength &&
         std::ranges::all_of(name, [](unsigned char letter) { return std::isalnum(letter) || letter == '-'; });
}

/// Only a PNG or a JPEG whose header the server has read, of a size that some use allows; the largest use bounds them
/// all.
std::optional<PictureHeader> PictureHeaderOf(const std::string& bytes) {
  const auto header = ReadPictureHeader(bytes);
  if (!header || !Fits(*header, PictureUse::Shared)) return std::nullopt;
  return header;
}

/// A refusal that says why.
WebReply Refused(std::string reason) {
  WebReply refusal(HttpStatus::UnsupportedType);
  refusal.body = std::move(reason);
  return refusal;
}

/// What the app shows of the picture, and not a byte besides, is what is kept: every viewer of a ranking fetches and
/// decodes the avatars on it. A few at once, each within the app's budget, so that many uploads side by side hold
/// no more than that.
std::optional<WebReply> CheckUpload(WebRequest& request) {
  static std::counting_semaphore<kChecksAtOnce> checking(kChecksAtOnce);
  if (!PictureHeaderOf(request.body)) return Refused("not a PNG or a JPEG of a size that is shown");
  checking.acquire();
  std::optional<KeptPicture> kept;
  std::string fault;
  try {
    kept = KeepPicture(request.body);
  } catch (const std::runtime_error& error) {
    fault = error.what();
  }
  checking.release();
  if (!kept) return Refused(fault);
  request.made = {std::move(kept->shown), std::move(kept->asAvatar), std::move(kept->type)};
  return std::nullopt;
}

/// The bytes that each address uploaded, by their time: in memory, as a restart may forget them.
struct AddressesUploads {
  std::map<std::string, std::deque<std::pair<Time, int64_t>>> byAddress;
  Time lastSweep = 0;

  int64_t DayOf(const std::string& address, Time now) {
    if (now - lastSweep >= kHour) {
      lastSweep = now;
      for (auto entry = byAddress.begin(); entry != byAddress.end();) {
        entry = DropOld(entry->second, now).empty() ? byAddress.erase(entry) : std::next(entry);
      }
    }
    const auto found = byAddress.find(address);
    if (found == byAddress.end()) return 0;
    int64_t bytes = 0;
    for (const auto& [time, counted] : DropOld(found->second, now)) bytes += counted;
    return bytes;
  }
  static std::deque<std::pair<Time, int64_t>>& DropOld(std::deque<std::pair<Time, int64_t>>& uploads, Time now) {
    while (!uploads.empty() && uploads.front().first <= now - kDay) uploads.pop_front();
    return uploads;
  }
};

int64_t Counted(int64_t bytes) { return std::max(bytes, kSmallestCounted); }

/// Whether the account and the address may upload that many bytes more today.
bool HasRoomFor(Call& call, UserId user, int64_t bytes) {
  // As they were sent; a copy that the server made counts nothing.
  const int64_t accountsDay =
      call.db.Number("SELECT SUM(max(sentBytes, ?)) FROM uploads WHERE user = ? AND uploadedAt > ? AND sentBytes > 0",
                     kSmallestCounted, user, call.now - kDay);
  return accountsDay + Counted(bytes) <= kAccountsBytesDay &&
         call.Memory<AddressesUploads>().DayOf(call.client, call.now) + Counted(bytes) <= kAddressesBytesDay;
}

HttpStatus AdmitUpload(Call& call, const WebRequest& headers) {
  const UserId user = call.user = UploaderOf(call, headers);
  if (user == kNobody) return HttpStatus::Forbidden;
  if (!IsObjectName(headers.rest)) return HttpStatus::BadRequest;
  const std::string length = headers.Header("content-length");
  return HasRoomFor(call, user, ParseInteger(length).value_or(0)) ? HttpStatus::Ok : HttpStatus::TooManyRequests;
}

WebReply Upload(Call& call, const WebRequest& request) {
  const UserId user = UploaderOf(call, request);
  if (user == kNobody) return HttpStatus::Forbidden;
  if (!IsObjectName(request.rest)) return HttpStatus::BadRequest;
  const auto size = std::ssize(request.body);
  if (!HasRoomFor(call, user, size)) return HttpStatus::TooManyRequests;
  // Made by `CheckUpload`.
  if (!KeepUpload(call, user, request.rest, {request.made.at(0), request.made.at(1), request.made.at(2)}, size)) {
    return HttpStatus::Conflict;
  }
  call.Memory<AddressesUploads>().byAddress[call.client].emplace_back(call.now, Counted(size));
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

/// Beside the upload of that name, unless it is empty. It counts nothing of the day's uploads.
void KeepCopyForAvatar(Call& call, UserId user, const std::string& name, const KeptPicture& picture) {
  if (picture.asAvatar.empty()) return;
  call.db.Run(
      "INSERT OR REPLACE INTO uploads (name, user, type, bytes, uploadedAt, sentBytes) VALUES (?, ?, ?, ?, ?, 0)",
      name + kAvatarCopy, user, picture.type, Blob{picture.asAvatar}, call.now);
}

/// Those kept as they were sent, before the server kept only what the app shows of a picture, kept so now; what the
/// app would not show of them is left as it was, for the app refuses it too. One at a time, each read once.
std::string KeepUploadsAsShown(Call& call, const std::vector<std::string>&) {
  int kept = 0, left = 0;
  for (const Row& upload : call.db.Rows("SELECT rowid, name, user FROM uploads WHERE isAsSent")) {
    const int64_t rowid = upload.Long("rowid");
    const std::string bytes = call.db.First("SELECT bytes FROM uploads WHERE rowid = ?", rowid).value().Text("bytes");
    call.db.Run("UPDATE uploads SET isAsSent = 0 WHERE rowid = ?", rowid);
    std::optional<KeptPicture> picture;
    try {
      picture = KeepPicture(bytes);
    } catch (const std::runtime_error&) {
      ++left;
      continue;
    }
    call.db.Run("UPDATE uploads SET type = ?, bytes = ? WHERE rowid = ?", picture->type, Blob{picture->shown}, rowid);
    KeepCopyForAvatar(call, upload.Long("user"), upload.Text("name"), *picture);
    ++kept;
  }
  return fmt::format("kept {} uploads as they are shown; {} that the app does not show were left as they were", kept,
                     left);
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
  // The fingerprint of the login's token; credentials issued before it was kept end at once.
  domain.Migrate(2, "ALTER TABLE uploadCredentials ADD COLUMN login TEXT");
  // When each was uploaded, so that an account's day is summed along an index; those before count as long ago.
  domain.Migrate(3, R"(
    ALTER TABLE uploads ADD COLUMN uploadedAt INTEGER NOT NULL DEFAULT 0;
    CREATE INDEX uploadsByUser ON uploads (user, uploadedAt))");
  // What was sent, which the day counts, beside what is kept of it, a picture encoded anew; none for a copy made of
  // one. Those kept before were kept as they were sent.
  domain.Migrate(4, R"(
    ALTER TABLE uploads ADD COLUMN sentBytes INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE uploads ADD COLUMN isAsSent INTEGER NOT NULL DEFAULT 0;
    UPDATE uploads SET sentBytes = length(bytes), isAsSent = 1)");
  domain.Offer("keep-uploads", "", KeepUploadsAsShown);
  domain.Handle(IssueCredentials);
  // A photo of the largest size, as a JPEG, with room.
  constexpr BodyRule kPicture{.mostBytes = 12 << 20, .admit = AdmitUpload, .check = CheckUpload};
  domain.Serve("PUT", "/store/uploads/", Upload, kPicture);
  domain.Serve("POST", "/store/uploads/", Upload, kPicture);
  domain.Serve("GET", "/store/uploads/", Download);
});

}  // namespace

bool KeepUpload(Call& call, UserId user, const std::string& name, const KeptPicture& picture, int64_t sentBytes) {
  if (!call.db.Run("INSERT OR IGNORE INTO uploads (name, user, type, bytes, uploadedAt, sentBytes) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   name, user, picture.type, Blob{picture.shown}, call.now, sentBytes)) {
    return false;
  }
  KeepCopyForAvatar(call, user, name, picture);
  call.storedUnderOwnQuota += std::ssize(picture.shown) + std::ssize(picture.asAvatar);
  return true;
}

bool IsUploadedPicture(Call& call, const std::string& path, PictureUse use) {
  if (!path.starts_with(kUploadsFolder)) return false;
  const auto row =
      call.db.First("SELECT bytes FROM uploads WHERE name = ?", path.substr(std::size(kUploadsFolder) - 1));
  const auto header = row ? ReadPictureHeader(row->Text("bytes")) : std::nullopt;
  return header && Fits(*header, use);
}

bool AddressHasRoomFor(Call& call, int64_t bytes) {
  return call.Memory<AddressesUploads>().DayOf(call.client, call.now) + Counted(bytes) <= kAddressesBytesDay;
}

void CountAddressesBytes(Call& call, int64_t bytes) {
  call.Memory<AddressesUploads>().byAddress[call.client].emplace_back(call.now, Counted(bytes));
}

std::string AvatarPathOf(Call& call, const std::string& path) {
  if (!path.starts_with(kUploadsFolder)) return path;
  const std::string copy = path + kAvatarCopy;
  return call.db.Exists("SELECT 1 FROM uploads WHERE name = ?", copy.substr(std::size(kUploadsFolder) - 1)) ? copy
                                                                                                            : path;
}

}  // namespace server
