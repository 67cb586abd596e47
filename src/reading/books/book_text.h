#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TextGrowth;

/// Tells a decoded text from what is none, as its pieces come.
class TextCheck {
 public:
  void Take(std::u16string_view piece);
  /// Throws if what was taken ends inside a character, or is no text at all.
  void Finish() const;
  /// Whether what was taken so far reads as text, but for its end.
  bool IsText() const;
  size_t Units() const { return units; }

 private:
  size_t units = 0, illFormed = 0;
  bool hasZero = false;
  char16_t last = 0;
};

/// Whether the text holds nothing to read.
bool IsBlankText(std::u16string_view text);

/// The whole text of a book, with the line ends of its file. Lines, pages and chapters are offsets into it.
struct BookText {
  /// From a plain-text file: by its byte-order mark, else as UTF-8, else as GB18030. Throws if it is none of these,
  /// ends inside a character, or is no text at all.
  static BookText FromPlainText(std::string_view bytes);
  /// The same, read from the file a piece at a time, so that the file and its text are never held together.
  static BookText FromPlainTextFile(const std::filesystem::path& file);
  /// The same into `book`, telling `growth` what is made while it reads as text.
  static void FromPlainTextFile(const std::filesystem::path& file, BookText& book, TextGrowth& growth);

  bool IsBlank() const;

  /// An entry of the book's own contents, where its file has one.
  struct Entry {
    std::u16string title;
    int offset = 0;
  };

  std::u16string text;
  /// In the order of the book's list; empty when the file has none, and the headings of the text then serve.
  std::vector<Entry> contents;
  /// The headings of the text, which serve when there are no contents. Found while the book is read, off the main
  /// thread; absent when nobody looked.
  std::optional<std::vector<Entry>> headings;
  /// Some of the file's chapters could not be found in it, and were left out.
  bool lacksChapters = false;
};
