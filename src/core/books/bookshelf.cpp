/*
 * Matches the user's files in the book folder with the server's records of them. A fetch sorts the
 * files into imports, which have a record, and unregistered ones. Registering only sends names and
 * paths, so new books join the imports at the next fetch. Deleting waits for the server's consent
 * before it touches files or the list. Each request pairs its routine with a shared flag that the
 * routine fills in.
 */
#include "core/books/bookshelf.h"

#include <algorithm>
#include <map>

#include "core/constants/global_variable_utils.h"
#include "engine/base/service.h"
#include "net/exchange.h"
#include "util/path_utils.h"

using namespace protocol;

namespace {

std::string FileNameOf(const std::string& path) { return PathUtils::GetFileNameFormURL(path, true); }

/// The user's own files, those of the older folder that all users shared included.
std::vector<std::string> OwnFiles() {
  const std::string folder = GlobalVariableUtils::MySelfBookFolderPath();
  // Runs before the listing, so that files moved over are found in the same pass.
  PathUtils::MoveFileToNewPath(GlobalVariableUtils::BookFolderPath(), folder);
  std::vector<std::string> files;
  PathUtils::GetDirs(folder, files);
  // Downloaded books of the catalogue lie in the same folder and must not pass for imports.
  std::erase_if(files, [](const std::string& file) { return Books::IsCatalogueFile(FileNameOf(file)); });
  return files;
}

}  // namespace

Ref<Bookshelf> Bookshelf::Instance() { return &Service<Bookshelf>(); }

void Bookshelf::Clear() {
  StopAllRoutines();
  imports.clear();
  unregistered.clear();
  uploadPage.clear();
}

bool Bookshelf::HasImport(const std::string& name) const {
  return std::ranges::count(imports, name, &BookDetail::bookname) > 0;
}

RoutineOf<bool> Bookshelf::FetchImports() {
  // Starts as false, so a routine that ends before its reply does not read as a success.
  const auto succeeded = std::make_shared<bool>();
  return {Fetching(succeeded), succeeded};
}

RoutineOf<bool> Bookshelf::Register(Books::List books) {
  const auto succeeded = std::make_shared<bool>();
  return {Registering(std::move(books), succeeded), succeeded};
}

RoutineOf<bool> Bookshelf::DeleteImports(Ids ids) {
  const auto succeeded = std::make_shared<bool>();
  return {Deleting(std::move(ids), succeeded), succeeded};
}

std::optional<BookDetail> Bookshelf::OnThisDevice(const BookDetail& book) const {
  if (!Books::IsImported(book)) return book;
  const auto found = std::ranges::find(imports, book.bookid(), &BookDetail::bookid);
  if (found == imports.end()) return std::nullopt;
  BookDetail here = *found;
  // `MatchFiles` does not set this flag, so it is taken from the given book. The change is made to
  // a copy, and the list stays as it was.
  here.set_isfinishread(book.isfinishread());
  return here;
}

Routine Bookshelf::Fetching(Agreed succeeded) {
  // The extra parentheses matter: without them this line would declare a function.
  Exchange records((RequestUserYourselfBookDetail_C2S()));
  co_await records;
  *succeeded = records.Succeeded();
  // After a failed fetch both lists keep their former content.
  if (*succeeded) MatchFiles(records.Reply().requestuseryourselfbookdetail());
}

/// A record only ever picks among the files of the book folder, so its path can lead nowhere else.
void Bookshelf::MatchFiles(const RequestUserYourselfBookDetail_S2C& records) {
  std::map<std::string, const YsBookDetail*> byFileName;
  // Keyed by file name alone, because the folder in a record may differ from this device's. Of two
  // records with one file name the later wins. The pointers lead into `records` and serve only
  // during this call.
  for (const YsBookDetail& record : records.ysbookdetail()) byFileName[FileNameOf(record.ysbookurl())] = &record;
  imports.clear();
  unregistered.clear();
  for (const std::string& file : OwnFiles()) {
    // For an unknown name the map inserts a null pointer, which sends the file to `unregistered`.
    const YsBookDetail* record = byFileName[FileNameOf(file)];
    BookDetail& book = (record ? imports : unregistered).emplace_back();
    book.set_bookname(Books::NameOfFile(file));
    book.set_bookfile(file);
    if (!record) continue;
    book.set_bookid(record->ysbookid());
    book.set_bookoperatingtime(record->bookoperatingtime());
    book.set_bookchoice(true);
  }
}

Routine Bookshelf::Registering(Books::List books, Agreed succeeded) {
  RequestUserImportYourselfBook_C2S request;
  for (const BookDetail& book : books) {
    YsBookDetail& record = *request.add_ysbookdetail();
    record.set_ysbookname(book.bookname());
    record.set_ysbookurl(book.bookfile());
  }
  Exchange registration(request);
  co_await registration;
  *succeeded = registration.Succeeded();
}

Routine Bookshelf::Deleting(Ids ids, Agreed succeeded) {
  *succeeded = true;
  if (ids.empty()) co_return;
  // Copied before the wait, as a fetch could rebuild `imports` meanwhile. Ids that match no import
  // still go to the server, but no file is deleted for them.
  Books::List doomed = imports;
  std::erase_if(doomed, [&](const BookDetail& book) { return !ids.contains(book.bookid()); });
  RequestDeleteYourselfBook_C2S request;
  for (const int64_t id : ids) request.add_ysbookid(id);
  Exchange deletion(request, true);
  co_await deletion;
  *succeeded = deletion.Succeeded();
  if (!*succeeded) co_return;
  for (const BookDetail& book : doomed) Books::DeleteFile(book);
  std::erase_if(imports, [&](const BookDetail& book) { return ids.contains(book.bookid()); });
}
