#pragma once

#include <string>
#include <string_view>

/// The whole text of a book, with the line ends of its file. Lines, pages and chapters are offsets into it.
struct BookText {
  /// From a plain-text file: by its byte-order mark, else as UTF-8, else as GB18030. Throws if it is none of these,
  /// ends inside a character, or is no text at all.
  static BookText FromPlainText(std::string_view bytes);

  bool IsBlank() const;

  std::u16string text;
};
