#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/xml.h"
#include "engine/io/zip.h"
#include "reading/books/book_text.h"
#include "reading/books/chapter_text.h"
#include "reading/books/loaded_book.h"

/// What an EPUB whose chapters are encrypted throws: its text cannot be read here.
struct EncryptedBook : std::runtime_error {
  EncryptedBook() : std::runtime_error("the book is encrypted") {}
};

/// Gathers the text of an EPUB 2 or 3 file in reading order, some chapters at a time, with its own contents. Throws on
/// one that is damaged beyond a lost chapter, encrypted, or that points outside itself, and `TooLarge` on one that
/// would cost more to read than any book does.
class EpubBook {
 public:
  explicit EpubBook(std::string bytes);
  /// A book read where it lies: only the parts of its file that are being read take memory.
  explicit EpubBook(std::unique_ptr<const MappedFile> file);
  /// One whose text is made into `book`, and told to `growth` as it is made.
  EpubBook(std::string bytes, BookText& book, TextGrowth* growth);
  EpubBook(std::unique_ptr<const MappedFile> file, BookText& book, TextGrowth* growth);

  /// What the package document says of the book; empty where it says nothing.
  struct About {
    std::string title, author;
    /// The cover picture's entry in the archive.
    std::string coverEntry;
  };
  const About& Describe() const { return about; }
  /// The cover picture's bytes; empty for a book without one, or whose cover is lost.
  std::string ReadCover();

  /// Whether the archive lacks a chapter of the reading order, which is then left out.
  bool LacksChapters() const;

  /// False once the last has been read.
  bool ReadChapters(int count);
  /// Places the contents' entries in the text, once the chapters are read, or those that the chapters read place. A
  /// list that cannot be read places none.
  void PlaceContents();
  /// What has been read so far.
  std::u16string_view Text() const { return book.text; }
  BookText TakeText();

 private:
  void Open();
  /// Reads an XML entry a piece at a time, decoded as a chapter is, within a document's bound. Each reading takes its
  /// handlers from `begin`, from a clean start: one that was taken for UTF-8 wrongly is read again.
  void StreamXml(const std::string& entry, const std::function<XmlStream::Handlers()>& begin) const;
  void ReadPackage(const std::string& packagePath);
  void RefuseEncryptedChapters();
  void AppendChapter(const std::string& entry);
  /// Throws `TooLarge` once the chapters, with so many bytes of the one being read, unpack to more than their text
  /// pays for.
  void RefuseCost(size_t chapterBytes) const;
  /// Tells the growth what is made, with so many bytes of the chapter being read unpacked.
  void TellMade(size_t chapterBytes);
  void CutBack(size_t units);
  /// Reads the list of contents, each entry to be placed once its chapter is read.
  void ReadContents();
  /// Places the entries of the list, in its order, as far as their chapters are read or lost, and tells the growth.
  void PlaceReadEntries();

  ZipArchive archive;
  About about;
  /// What the chapters may unpack whatever they make, and what they have unpacked.
  uint64_t freeUnpacking = 0, unpacked = 0;
  /// What the text may grow to, and what its entities may still write past what their documents hold.
  ChapterText::Bounds bounds;
  std::vector<std::string> readingOrder;
  /// The package's folder, and the addresses in it of the navigation document and the navigation control file, either
  /// of which may be empty.
  std::filesystem::path packageFolder;
  std::string nav, ncx;
  /// Where each chapter's text begins in the book's.
  std::map<std::string, int> chapterStarts;
  /// Where each element with an id begins in the book's text, by its chapter's entry, "#" and its id.
  std::unordered_map<std::string, int> anchors;
  size_t nextChapter = 0;
  /// The contents' entries as the list gives them, by chapter and fragment ("#id", or empty), and how many of them
  /// have been placed or left out.
  struct Listed {
    std::u16string title;
    std::string chapter, fragment;
  };
  std::vector<Listed> listed;
  size_t placed = 0;
  bool isContentsRead = false;
  BookText ownBook;
  BookText& book;
  TextGrowth* growth = nullptr;
  /// How much of the chapters has been unpacked, and how much there is, by what the archive claims.
  size_t bytesRead = 0, bytesClaimed = 0;
  /// What has been told as made.
  size_t made = 0;
};
