/*
 * Answers what the app asks about a book from two sources: the configuration table for the
 * catalogue, with the book's own message as a fallback for name and file, and for an import the
 * JSON and cover picture beside its file. Those two files are read once per path and then
 * remembered, so the functions that write or delete them also drop the remembered entry. An
 * import's progress lies in the preferences, under a key made of user and name.
 */
#include "core/books/books.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/assets/common_config_manager.h"
#include "core/books/down_load.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/constant_utils.h"
#include "core/reading/reader_manager.h"
#include "core/user_info_model.h"
#include "engine/base/service.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

using protocol::BookDetail;

namespace Books {
namespace {

constexpr const char* kAboutSuffix = ".about.json";
constexpr const char* kCoverSuffix = ".cover.png";

/// What each import's file said of itself, read from beside it once.
struct KnownImports {
  struct Known {
    std::string title, author;
    bool hasCover = false, lacksChapters = false, isReadInPart = false;
  };
  // Missing or malformed details leave the defaults, and these are remembered too until the entry
  // is erased. The reference stays valid while other paths are added, since map nodes do not move,
  // but not past an erase of its own path.
  const Known& Of(const std::string& path) {
    const auto found = known.find(path);
    if (found != known.end()) return found->second;
    Known about;
    std::error_code ignored;
    about.hasCover = std::filesystem::exists(path + kCoverSuffix, ignored);
    if (const auto kept = Files::TryRead(path + kAboutSuffix)) {
      // With `false` a malformed text gives a discarded value instead of an exception, and
      // `is_object` then refuses it.
      const Json json = Json::parse(*kept, nullptr, false);
      if (json.is_object()) {
        about.title = json.value("title", "");
        about.author = json.value("author", "");
        about.lacksChapters = json.value("lacksChapters", false);
        about.isReadInPart = json.value("readInPart", false);
      }
    }
    return known[path] = std::move(about);
  }
  std::map<std::string, Known> known;
};

// Null for a book of the catalogue, which callers must test before use.
const KnownImports::Known* KnownImport(const BookDetail& book) {
  return IsImported(book) ? &Service<KnownImports>().Of(book.bookfile()) : nullptr;
}

// Uses `Name` and not `Title`, so the key stays the same when an import's title becomes known.
// User "7" and book "Tale" give "Pressvalue7Tale".
std::string ProgressKey(const BookDetail& book) {
  return "Pressvalue" + UserInfoModel::Instance()->UserId() + Name(book);
}

}  // namespace

bool IsTryToRead(int64_t id) { return id >= kFirstTrialBook && id <= kLastTrialBook; }

std::string Configured(const BookDetail& book, const std::string& column) {
  // Import ids are never looked up in the table; the empty answer makes `Name` fall back to the
  // message's name.
  if (IsImported(book)) return "";
  return CommonConfigManager::GetValueByKey(ConfigConstantUtils::ReadingBookConfig, "BookID", ToString(book.bookid()),
                                            column)
      .value_or("");
}

std::string Name(const BookDetail& book) {
  const std::string name = Configured(book, "BookName");
  return name.empty() ? book.bookname() : name;
}

std::string Title(const BookDetail& book) {
  const auto* known = KnownImport(book);
  return known && !known->title.empty() ? known->title : Name(book);
}

bool LacksChapters(const BookDetail& book) {
  const auto* known = KnownImport(book);
  return known && known->lacksChapters;
}

bool IsReadInPart(const BookDetail& book) {
  const auto* known = KnownImport(book);
  return known && known->isReadInPart;
}

std::string Author(const BookDetail& book) {
  const auto* known = KnownImport(book);
  return known ? known->author : Configured(book, "Author");
}

std::string CoverFile(const BookDetail& book) {
  const auto* known = KnownImport(book);
  return known && known->hasCover ? book.bookfile() + kCoverSuffix : "";
}

void KeepAbout(const std::string& path, const About& about) {
  Service<KnownImports>().known.erase(path);
  std::error_code ignored;
  // The former cover goes first, or an import kept again without a cover would still show the old
  // one.
  std::filesystem::remove(path + kCoverSuffix, ignored);
  if (!about.cover.empty()) Files::Write(path + kCoverSuffix, about.cover, true);
  // "readInPart" is not written here, so keeping the details anew clears that mark.
  const Json kept{{"title", about.title}, {"author", about.author}, {"lacksChapters", about.lacksChapters}};
  Files::Write(path + kAboutSuffix, kept.dump(), true);
}

void KeepReadInPart(const std::string& path) {
  const auto kept = Files::TryRead(path + kAboutSuffix);
  // The mark is added to what `KeepAbout` wrote, so it has to come after that call. Without the
  // file nothing is kept.
  if (!kept) return;
  Json json = Json::parse(*kept, nullptr, false);
  if (!json.is_object() || json.value("readInPart", false)) return;
  json["readInPart"] = true;
  Files::Write(path + kAboutSuffix, json.dump(), true);
  // Dropped after the write, so that the next question reads the mark.
  Service<KnownImports>().known.erase(path);
}

std::string Address(const BookDetail& book) {
  if (IsImported(book)) return book.bookfile();
  const std::string file = Configured(book, "BookFile");
  // The table's file takes precedence over the one in the book's message.
  return DownLoad::WebAddress(file.empty() ? book.bookfile() : file);
}

std::string LocalFile(const BookDetail& book) {
  return IsImported(book) ? book.bookfile() : DownLoad::GetUrlRead(Address(book));
}

std::string CoverAddress(const BookDetail& book) {
  const std::string picture = Configured(book, "BookPicture");
  return picture.empty() ? ConstantUtils::BookSetImageURL() : DownLoad::WebAddress(picture);
}

// The stem has to be a book id: "200001.epub" gives 200001, whose configured file must then end in
// "/200001.epub". A stem that is no number becomes id 0, which counts as an import, so its column
// is empty and the answer is false.
bool IsCatalogueFile(const std::string& fileName) {
  BookDetail book;
  book.set_bookid(TryParseLong(NameOfFile(fileName)).value_or(0));
  return Configured(book, "BookFile").ends_with("/" + fileName);
}

// Only the last extension goes: "a/tale.v2.epub" gives "tale.v2".
std::string NameOfFile(const std::string& path) { return std::filesystem::path(path).stem(); }

std::vector<Tag> Tags(const std::string& tagType) {
  std::vector<Tag> tags;
  for (const Json& row : CommonConfigManager::GetCacheData("BookTagConfig")) {
    if (row.at("TagType") == tagType) tags.push_back({ParseInt(row.at("TagID").get<std::string>()), row.at("TagName")});
  }
  return tags;
}

float Progress(const BookDetail& book) {
  const std::string percent = IsImported(book) ? Prefs::GetString(ProgressKey(book)) : book.bookreadscale();
  // Text that is missing or no number counts as 0, and "150" comes back as 100.
  return std::clamp(TryParseDouble(percent).value_or(0), 0.0, 100.0);
}

void SetProgress(BookDetail& book, float percent) {
  book.set_bookreadscale(ToString(percent));
  if (IsImported(book)) Prefs::SetString(ProgressKey(book), book.bookreadscale());
}

void DeleteFile(const BookDetail& book) {
  // This overload throws when the file cannot be removed, which leaves the details and progress in
  // place; a file that is already gone is no error. The companion files below are removed with an
  // error code instead, so a failure there does not stop the rest.
  std::filesystem::remove(LocalFile(book));
  if (IsImported(book)) {
    std::error_code ignored;
    std::filesystem::remove(LocalFile(book) + kAboutSuffix, ignored);
    std::filesystem::remove(LocalFile(book) + kCoverSuffix, ignored);
    Service<KnownImports>().known.erase(LocalFile(book));
  }
  ReaderManager::Instance()->m_EpubDic.erase(LocalFile(book));
  Prefs::DeleteKey(ProgressKey(book));
}

}  // namespace Books
