#pragma once

#include <string>
#include <vector>

#include "engine/io/zip.h"
#include "reading/books/book_text.h"

/// Gathers the text of an EPUB 2 or 3 file in reading order, some chapters at a time. Throws on one that is damaged,
/// encrypted or absurdly large, or that points outside itself.
class EpubBook {
 public:
  explicit EpubBook(std::string bytes);

  /// False once the last has been read.
  bool ReadChapters(int count);
  BookText TakeText();

 private:
  std::string ReadEntry(const std::string& name);
  void ReadSpine(const std::string& packagePath);
  void RefuseEncryptedChapters();

  ZipArchive archive;
  /// The bytes that may still be unpacked.
  size_t allowance;
  std::vector<std::string> readingOrder;
  size_t nextChapter = 0;
  BookText book;
};
