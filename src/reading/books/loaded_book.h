#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "reading/books/book_text.h"

/// What the thread that makes a book's text tells of its work as it goes. The text that it writes has its room taken
/// at once: what has been told as made never moves and is never written again.
class TextGrowth {
 public:
  virtual ~TextGrowth() = default;
  /// The text up to `made` units is final, and `share` of the book has been read.
  virtual void Made(const std::u16string& text, size_t made, double share) = 0;
  /// Cuts the text back to `units`, as when a chapter is read again in another encoding. What was told as made stays
  /// where it lies, and the text goes on in a room of its own.
  virtual void CutBack(std::u16string& text, size_t units) = 0;
  /// The book's first `entries` of contents are placed, and stay as they are: their room was taken at once.
  virtual void Placed(size_t entries) { (void)entries; }
};

/// A book as the reading page reads it: whole, or growing while a thread of its own makes the rest.
///
/// Its text only grows, and what it holds never changes, until the book is whole: it may then lie elsewhere, and have
/// contents and headings that the part made so far lacked. Whoever reads it takes in what was made since, at the start
/// of a frame (`TakeMade`); a view of the text taken before the book became whole must then be taken again.
class LoadedBook {
 public:
  /// A book that is whole at once.
  explicit LoadedBook(BookText whole);
  /// One that its `Maker` makes, beginning blank.
  LoadedBook();

  /// The text made so far: all of it once the book is whole.
  std::u16string_view Text() const { return text; }
  bool IsWhole() const { return whole.has_value(); }
  /// The share of the book that is made, for estimates.
  double MadeShare() const { return IsWhole() ? 1 : share; }
  /// The whole book, with its contents and headings; a blank one while it grows.
  const BookText& Whole() const;
  /// The book's own contents as far as they are placed: the first of them while it grows, all once it is whole.
  std::span<const BookText::Entry> Contents() const { return IsWhole() ? whole->contents : contents; }
  /// Why the rest of the book could not be made, where it stopped; empty if it could.
  const std::string& Failure() const { return failure; }
  /// Whether it stopped for its size, not for damage.
  bool IsTooLarge() const { return isTooLarge; }

  /// Takes in what the thread has made since. True if the text grew or the book became whole.
  bool TakeMade();

  /// The book as its thread makes it, and what that thread tells.
  class Making : public TextGrowth {
   public:
    /// What the thread writes into, and nobody else reads.
    BookText book;

    void Made(const std::u16string& text, size_t made, double share) override;
    void CutBack(std::u16string& text, size_t units) override;
    void Placed(size_t entries) override;
    /// The end: with a failure, the book is what had been made before it, with the contents and headings that lie
    /// in it (as the reader takes it), and lacks the rest.
    void Finish(std::string failure = "", bool isTooLarge = false);

   private:
    friend LoadedBook;
    std::mutex mutex;
    const char16_t* data = nullptr;
    size_t made = 0;
    const BookText::Entry* entries = nullptr;
    size_t placed = 0;
    double share = 0;
    /// Once the text was cut back below what was made: the room in which the made part lies.
    std::optional<std::u16string> frozen;
    std::string failure;
    bool isOver = false, isTooLarge = false;
  };
  const std::shared_ptr<Making>& Maker() const { return making; }

 private:
  std::shared_ptr<Making> making;
  std::u16string_view text;
  std::span<const BookText::Entry> contents;
  double share = 0;
  std::optional<BookText> whole;
  std::string failure;
  bool isTooLarge = false;
};
