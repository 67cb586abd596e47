#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/zip.h"
#include "reading/books/book_text.h"
#include "reading/books/loaded_book.h"

struct XmlElement;

/// What an EPUB whose chapters are encrypted throws: its text cannot be read here.
struct EncryptedBook : std::runtime_error {
  EncryptedBook() : std::runtime_error("the book is encrypted") {}
};

/// Gathers the text of an EPUB 2 or 3 file in reading order, some chapters at a time, with its own contents. Throws on
/// one that is damaged beyond a lost chapter, encrypted or absurdly large, or that points outside itself.
class EpubBook {
 public:
  explicit EpubBook(std::string bytes);
  /// One whose text is made into `book`, and told to `growth` as it is made.
  EpubBook(std::string bytes, BookText& book, TextGrowth* growth);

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
  /// Places the contents' entries in the text, once the chapters are read.
  void PlaceContents();
  /// What has been read so far.
  std::u16string_view Text() const { return book.text; }
  BookText TakeText();

 private:
  /// An entry's text, in UTF-8 for the XML reader.
  std::string ReadEntry(const std::string& name);
  std::u16string ReadEntryText(const std::string& name);
  void ReadSpine(const std::string& packagePath);
  void ReadReadingOrder(const std::string& packagePath, const XmlElement& package);
  /// From the navigation document at that address, or else the navigation control file; either may be empty.
  void ReadContents(const std::filesystem::path& folder, const std::string& nav, const std::string& ncx);
  void ReadMetadata(const std::string& packagePath, const XmlElement& package);
  void RefuseEncryptedChapters();
  void AppendChapter(const std::string& entry);
  /// Tells the growth what is made, with so many bytes of the chapter being read unpacked.
  void TellMade(size_t chapterBytes);
  void CutBack(size_t units);
  /// Where an entry of the contents begins in the text gathered so far; nothing for a file outside the reading order.
  std::optional<int> OffsetOf(const std::string& target) const;

  /// An entry of the navigation document, or of the older navigation control file.
  struct NavEntry {
    std::string title;
    /// The file's entry in the archive, and the fragment after "#".
    std::string target;
  };

  ZipArchive archive;
  About about;
  /// The bytes that may still be unpacked.
  size_t allowance;
  std::vector<std::string> readingOrder;
  std::vector<NavEntry> navigation;
  /// Where each chapter's text begins in the book's.
  std::map<std::string, int> chapterStarts;
  /// Where each element with an id begins in the book's text, by its chapter's entry, "#" and its id.
  std::unordered_map<std::string, int> anchors;
  size_t nextChapter = 0;
  BookText ownBook;
  BookText& book;
  TextGrowth* growth = nullptr;
  /// How much of the chapters has been unpacked, and how much there is, by what the archive claims.
  size_t bytesRead = 0, bytesClaimed = 0;
  /// What has been told as made.
  size_t made = 0;
};
