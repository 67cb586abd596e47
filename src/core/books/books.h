#pragma once

#include <string>
#include <vector>

#include "net/protocol/protocol.h"

/// What the app knows of a book, be it the catalogue's or one that the user imported.
namespace Books {

using List = std::vector<protocol::BookDetail>;

inline constexpr int64_t kLastImportId = 99999;
inline constexpr int64_t kFirstTrialBook = 200001, kLastTrialBook = 200003;
inline constexpr float kFinishedPercent = 99;

inline bool IsImported(const protocol::BookDetail& book) { return book.bookid() <= kLastImportId; }
/// One of the three that every new user is given.
bool IsTryToRead(int64_t id);

/// A column of the book's row in "BookConfig"; empty for an import.
std::string Configured(const protocol::BookDetail& book, const std::string& column);
/// The name that the book is known and kept by: the catalogue's, or an import's file name.
std::string Name(const protocol::BookDetail& book);
/// The name to show: as `Name`, but an import's own title where its file gives one.
std::string Title(const protocol::BookDetail& book);
/// An import that lacks some of the chapters that it lists, which the shelf marks.
bool LacksChapters(const protocol::BookDetail& book);
/// An import whose rest could not be read, too large or damaged past its first part, which the shelf marks too.
bool IsReadInPart(const protocol::BookDetail& book);
/// The catalogue's author, or the one that an import's file names; empty when unknown.
std::string Author(const protocol::BookDetail& book);
/// Where the file is fetched from; for an import, where it lies.
std::string Address(const protocol::BookDetail& book);
std::string LocalFile(const protocol::BookDetail& book);
std::string CoverAddress(const protocol::BookDetail& book);
/// Where an import's own cover picture lies; empty for a book without one.
std::string CoverFile(const protocol::BookDetail& book);

/// What an imported file says of itself, kept beside it in the book folder.
struct About {
  std::string title, author;
  /// The cover as a PNG, small enough for the shelf; empty without one.
  std::string cover;
  /// Some chapters that the file lists are not in it.
  bool lacksChapters = false;
};
/// Keeps what is known of the imported file at `path`, for `Title`, `Author` and `CoverFile`.
void KeepAbout(const std::string& path, const About& about);
/// Keeps that the rest of the imported file at `path` could not be read; nothing for another book.
void KeepReadInPart(const std::string& path);
/// Whether the catalogue keeps one of its books in the book folder under that file name.
bool IsCatalogueFile(const std::string& fileName);
/// A file's name, less its folders and its final extension.
std::string NameOfFile(const std::string& path);

struct Tag {
  int id;
  std::string name;
};
/// The rows of "BookTagConfig" for "TypeTag", "LanguageTag" or "LengthTag".
std::vector<Tag> Tags(const std::string& tagType);

/// In per cent. The server keeps it for the catalogue's books, and the device for imports.
float Progress(const protocol::BookDetail& book);
void SetProgress(protocol::BookDetail& book, float percent);
/// An import's copy in the book folder, and its progress with it.
void DeleteFile(const protocol::BookDetail& book);

}  // namespace Books
