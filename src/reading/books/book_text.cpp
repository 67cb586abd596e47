#include "reading/books/book_text.h"

#include <algorithm>
#include <stdexcept>

#include "engine/text/encoding.h"
#include "reading/books/loaded_book.h"

namespace {

constexpr char16_t kIllFormed = u'\uFFFD';
/// A stray byte is forgiven, but more than one wrong character in so many means some other encoding.
constexpr size_t kCharactersPerError = 20;

BookText Checked(std::u16string text) {
  TextCheck check;
  check.Take(text);
  check.Finish();
  return {std::move(text)};
}

}  // namespace

void TextCheck::Take(std::u16string_view piece) {
  if (piece.empty()) return;
  units += piece.size();
  illFormed += std::ranges::count(piece, kIllFormed);
  hasZero = hasZero || piece.find(u'\0') != piece.npos;
  last = piece.back();
}

void TextCheck::Finish() const {
  if (last == kIllFormed) throw std::runtime_error("非预期的byte格式");
  if (!IsText()) throw std::runtime_error("the file is not text");
}

bool TextCheck::IsText() const { return !hasZero && illFormed * kCharactersPerError <= units; }

BookText BookText::FromPlainText(std::string_view bytes) { return Checked(DecodeText(bytes)); }

BookText BookText::FromPlainTextFile(const std::filesystem::path& file) { return Checked(DecodeFile(file)); }

void BookText::FromPlainTextFile(const std::filesystem::path& file, BookText& book, TextGrowth& growth) {
  TextCheck check;
  DecodeFile(file, book.text, [&](const std::u16string& text, double share) {
    check.Take(std::u16string_view(text).substr(check.Units()));
    if (check.IsText()) growth.Made(text, text.size(), share);
  });
  check.Finish();
}

bool IsBlankText(std::u16string_view text) { return text.find_first_not_of(u" \t\r\n\u00A0\u3000\uFEFF") == text.npos; }

bool BookText::IsBlank() const { return IsBlankText(text); }
