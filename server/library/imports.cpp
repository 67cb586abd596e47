// The users' own books: the records of the files on their phones, and the files on their way there from a browser.
#include <algorithm>
#include <fstream>
#include <mutex>

#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/core/doors.h"
#include "server/core/events.h"
#include "server/core/fields.h"
#include "server/core/shared_bytes.h"
#include "server/library/books.h"
#include "server/system/uploads.h"

namespace server {
namespace {

using namespace doors;

constexpr const char* kUploadPath = "/upload";
constexpr const char* kSentFolder = "sent/";
constexpr size_t kLongestFileName = 200;

/// A path that is on record already keeps its id. Ids are never used again, as bookmarks refer to them.
void RegisterImports(Call& call, const RequestUserImportYourselfBook_C2S& request) {
  for (const YsBookDetail& book : request.ysbookdetail()) {
    Require(IsBookName(book.ysbookname()) && !book.ysbookurl().empty() && book.ysbookurl().size() <= kLongestPath);
    if (call.db.Exists("SELECT 1 FROM importedBooks WHERE user = ? AND path = ? AND NOT isDeleted", call.user,
                       book.ysbookurl())) {
      continue;
    }
    const int64_t id = call.db.Number("SELECT max(id) FROM importedBooks WHERE user = ?", call.user) + 1;
    Require(id <= kLastImportId && call.db.Number("SELECT count(*) FROM importedBooks WHERE user = ? AND NOT isDeleted",
                                                  call.user) < kMostImports);
    call.db.Run("INSERT INTO importedBooks VALUES (?, ?, ?, ?, ?, 0)", call.user, id, book.ysbookname(),
                book.ysbookurl(), call.now);
  }
}

RequestUserYourselfBookDetail_S2C ListImports(Call& call, const RequestUserYourselfBookDetail_C2S&) {
  RequestUserYourselfBookDetail_S2C reply;
  for (const Row& row :
       call.db.Rows("SELECT * FROM importedBooks WHERE user = ? AND NOT isDeleted ORDER BY id", call.user)) {
    YsBookDetail& book = *reply.add_ysbookdetail();
    book.set_ysbookid(row.Long("id"));
    book.set_ysbookname(row.Text("name"));
    book.set_ysbookurl(row.Text("path"));
    book.set_bookoperatingtime(row.Long("usedAt"));
  }
  return reply;
}

void DeleteImports(Call& call, const RequestDeleteYourselfBook_C2S& request) {
  for (const int64_t id : request.ysbookid()) {
    Require(call.db.Run("UPDATE importedBooks SET isDeleted = 1, name = '', path = '' WHERE user = ? AND id = ?",
                        call.user, id),
            ERROR_NOR_BOOK_TO_FIND);
  }
}

/// The import itself is recorded by `RegisterImports`.
void AcknowledgeImport(Call&, const ReportFinishUploadBook_C2S&) {}

/// The push and the reply have the same fields.
template <class Announcement>
Announcement Announce(Call& call, const Row& sent) {
  Announcement announcement;
  announcement.set_bookname(sent.Text("name"));
  announcement.set_bookurl(call.AddressOf(kSentFolder + sent.Text("object")));
  announcement.set_bookid(sent.Long("id"));
  announcement.set_userid(call.user);
  return announcement;
}

RequestBookInformation_S2C FindWaitingBook(Call& call, const RequestBookInformation_C2S&) {
  const auto sent = call.db.First("SELECT id, name, object FROM sentBooks WHERE user = ? ORDER BY id", call.user);
  Require(sent.has_value(), ERROR_USER_NO_IMPORT_BOOK);
  return Announce<RequestBookInformation_S2C>(call, *sent);
}

/// Another's file is refused as an unknown one is.
void ForgetSentBook(Call& call, const RequestUpdateUserImportBookStatus_C2S& request) {
  Require(call.db.Run("DELETE FROM sentBooks WHERE user = ? AND id = ?", call.user, request.bookid()) > 0);
}

/// Long enough to walk to a computer and send a few books; the app ends it sooner, as its page closes.
constexpr Time kUploadTokenLifetime = 2 * kHour;

/// The address of the upload page holds this token, not the login's: a copy of it sends books to the account, and
/// does nothing else, for as long as the page that shows it is open and the login that asked for it lasts.
RequestUploadToken_S2C IssueUploadToken(Call& call, const RequestUploadToken_C2S&) {
  RequestUploadToken_S2C reply;
  reply.set_token(RandomSecret());
  call.db.Run("DELETE FROM uploadTokens WHERE expiresAt <= ?", call.now);
  call.db.Run("INSERT INTO uploadTokens (fingerprint, user, expiresAt, login) VALUES (?, ?, ?, ?)",
              Fingerprint(reply.token()), call.user, call.now + kUploadTokenLifetime, Fingerprint(call.token));
  return reply;
}

void EndUploadToken(Call& call, const RequestEndUploadToken_C2S& request) {
  call.db.Run("DELETE FROM uploadTokens WHERE fingerprint = ? AND user = ?", Fingerprint(request.token()), call.user);
}

/// Signing out ends the pages of sending that the login asked for, and no other device's.
void EndUploadTokens(Call& call, const SignedOut&) {
  call.db.Run("DELETE FROM uploadTokens WHERE user = ? AND login = ?", call.user, Fingerprint(call.token));
}

/// A page's token ends with its login, however that ends: signed out, or revoked by a password's reset.
UserId SenderOf(Call& call, const WebRequest& request) {
  return call.db.Number(
      "SELECT page.user FROM uploadTokens AS page JOIN tokens ON tokens.fingerprint = page.login AND "
      "tokens.user = page.user AND tokens.expiresAt > ?1 WHERE page.fingerprint = ?2 AND page.expiresAt > ?1",
      call.now, Fingerprint(request.Header("x-token")));
}

WebReply ShowUploadPage(Call& call, const WebRequest&) {
  std::ifstream page(call.world.store.Find("library/upload.html").value());
  return {{std::istreambuf_iterator<char>(page), {}}, "text/html; charset=utf-8"};
}

bool IsPlainFileName(const std::string& name) {
  return name.size() <= kLongestFileName && std::ranges::none_of(name, [](unsigned char letter) {
           return letter < ' ' || letter == '/' || letter == '\\';
         });
}

/// Whether the account's waiting books and the address's bytes of the day leave room for a book of that many bytes.
bool HasRoomForBook(Call& call, int64_t bytes) {
  const auto waiting =
      call.db.First("SELECT count(*) AS books, total(length(bytes)) AS bytes FROM sentBooks WHERE user = ?", call.user);
  return waiting->Long("books") < kMostWaitingBooks && waiting->Long("bytes") + bytes <= kMostWaitingBytes &&
         AddressHasRoomFor(call, bytes);
}

HttpStatus AdmitBook(Call& call, const WebRequest& headers) {
  call.user = SenderOf(call, headers);
  if (call.user == kNobody) return HttpStatus::Forbidden;
  if (!IsPlainFileName(headers.rest)) return HttpStatus::BadRequest;
  // Refused by what it announces, before its bytes are read.
  return HasRoomForBook(call, ParseInteger(headers.Header("content-length")).value_or(0)) ? HttpStatus::Ok
                                                                                          : HttpStatus::Conflict;
}

/// Whether the file is the book that its name says, read beside the writer, since an EPUB's directory may list many
/// entries; one at a time, so that many sent at once hold no more than one.
std::optional<WebReply> CheckBook(WebRequest& request) {
  static std::mutex checking;
  const std::lock_guard checked(checking);
  if (!IsBookFile(LowerCase(std::filesystem::path(request.rest).extension()), request.body))
    return HttpStatus::UnsupportedType;
  return std::nullopt;
}

/// What it is, `CheckBook` has read.
WebReply ReceiveBook(Call& call, const WebRequest& request) {
  call.user = SenderOf(call, request);
  if (call.user == kNobody) return HttpStatus::Forbidden;
  if (!IsPlainFileName(request.rest) || request.body.empty()) return HttpStatus::BadRequest;
  const std::filesystem::path file = request.rest;
  if (!IsBookName(file.stem().string())) return HttpStatus::BadRequest;
  if (!HasRoomForBook(call, std::ssize(request.body))) return HttpStatus::Conflict;
  CountAddressesBytes(call, std::ssize(request.body));
  call.storedUnderOwnQuota += std::ssize(request.body);

  // The app fetches the file without its token, so the address must be one that nobody can guess.
  const auto sent =
      call.db.First("INSERT INTO sentBooks (user, name, object, bytes) VALUES (?, ?, ?, ?) RETURNING id, name, object",
                    call.user, file.stem().string(), RandomSecret() + LowerCase(file.extension()), Blob{request.body});
  call.Push(call.user, Announce<RequestActivePushBookInformation_S2C>(call, sent.value()));
  return HttpStatus::Ok;
}

/// Many readers of one book at once hold it once, as many of one picture do.
WebReply SendBook(Call& call, const WebRequest& request) {
  static SharedBytes sending;
  // The length of a blob is read without its bytes.
  const auto sent = call.db.First("SELECT id, length(bytes) AS size FROM sentBooks WHERE object = ?", request.rest);
  if (!sent) return HttpStatus::NotFound;
  const int64_t id = sent->Long("id");
  return {
      sending.Of(call.db, id, sent->Long("size"),
                 [&] { return call.db.First("SELECT bytes FROM sentBooks WHERE id = ?", id).value().Text("bytes"); }),
      "application/octet-stream"};
}

const DomainEntry kImports("imports", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE importedBooks (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      id INTEGER NOT NULL,
      name TEXT NOT NULL,
      path TEXT NOT NULL,
      usedAt INTEGER NOT NULL,
      isDeleted INTEGER NOT NULL,
      PRIMARY KEY (user, id));
    CREATE TABLE sentBooks (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      name TEXT NOT NULL,
      object TEXT NOT NULL UNIQUE,
      bytes BLOB NOT NULL))");
  domain.Migrate(2, R"(
    CREATE TABLE uploadTokens (
      fingerprint TEXT PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      expiresAt INTEGER NOT NULL))");
  // The login that asked for each: those from before, which name none, have ended.
  domain.Migrate(3, "ALTER TABLE uploadTokens ADD COLUMN login TEXT NOT NULL DEFAULT ''");
  // An import finds its path among the account's own books without reading them all.
  domain.Migrate(4, "CREATE INDEX importedBooksByPath ON importedBooks (user, path) WHERE NOT isDeleted");
  domain.Handle(IssueUploadToken);
  domain.Handle(EndUploadToken);
  domain.On(EndUploadTokens);
  domain.Handle(RegisterImports);
  domain.Handle(ListImports);
  domain.Handle(DeleteImports);
  domain.Handle(AcknowledgeImport);
  domain.Handle(FindWaitingBook);
  domain.Handle(ForgetSentBook);
  domain.Serve("GET", kUploadPath, ShowUploadPage);
  domain.Serve("PUT", std::string(kUploadPath) + "/", ReceiveBook,
               {.mostBytes = kLargestBook, .admit = AdmitBook, .check = CheckBook});
  domain.Serve("GET", std::string("/store/") + kSentFolder, SendBook);
});

}  // namespace

std::string UploadPageAddress(const Call& call) { return call.world.url + kUploadPath; }

}  // namespace server
