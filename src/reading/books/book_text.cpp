#include "reading/books/book_text.h"

#include <algorithm>
#include <stdexcept>

#include "engine/text/encoding.h"

namespace {

constexpr char16_t kIllFormed = u'\uFFFD';
/// A stray byte is forgiven, but more than one wrong character in so many means some other encoding.
constexpr size_t kCharactersPerError = 20;

/// Refuses what is no text.
BookText Checked(std::u16string text) {
  if (text.ends_with(kIllFormed)) throw std::runtime_error("非预期的byte格式");
  if (text.find(u'\0') != text.npos || std::ranges::count(text, kIllFormed) * kCharactersPerError > text.size())
    throw std::runtime_error("the file is not text");
  return {std::move(text)};
}

}  // namespace

BookText BookText::FromPlainText(std::string_view bytes) { return Checked(DecodeText(bytes)); }

BookText BookText::FromPlainTextFile(const std::filesystem::path& file) { return Checked(DecodeFile(file)); }

bool BookText::IsBlank() const { return text.find_first_not_of(u" \t\r\n\u00A0\u3000\uFEFF") == text.npos; }
