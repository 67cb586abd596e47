#include "reading/books/loaded_book.h"

#include <stdexcept>

LoadedBook::LoadedBook(BookText book) : whole(std::move(book)) { text = whole->text; }

LoadedBook::LoadedBook() : making(std::make_shared<Making>()) {}

const BookText& LoadedBook::Whole() const {
  static const BookText blank;
  return whole ? *whole : blank;
}

bool LoadedBook::TakeMade() {
  if (IsWhole()) return false;
  const std::lock_guard lock(making->mutex);
  if (making->isOver) {
    whole = std::move(making->book);
    failure = making->failure;
    // What the page may already have shown stands, and the entries that point into it. The placed entries are read
    // here alone, so they are let go of here.
    const auto isPast = [this](const BookText::Entry& entry) { return size_t(entry.offset) >= whole->text.size(); };
    if (!failure.empty()) std::erase_if(whole->contents, isPast);
    if (!failure.empty() && whole->headings) std::erase_if(*whole->headings, isPast);
    isTooLarge = making->isTooLarge;
    text = whole->text;
    share = 1;
    making->frozen.reset();
    return true;
  }
  const bool hasPlaced = making->placed != contents.size();
  contents = {making->entries, making->placed};
  if (making->made == text.size()) return hasPlaced;
  text = {making->data, making->made};
  share = making->share;
  return true;
}

void LoadedBook::Making::Made(const std::u16string& text, size_t units, double shareRead) {
  const std::lock_guard lock(mutex);
  if (frozen) return;
  // The made part is read on the main thread as it stands: a text that took new room would leave it behind.
  if (data && text.data() != data) throw std::logic_error("the book's text left the room that was read");
  data = text.data();
  made = units;
  share = shareRead;
}

void LoadedBook::Making::Placed(size_t entries) {
  const std::lock_guard lock(mutex);
  this->entries = book.contents.data();
  placed = entries;
}

void LoadedBook::Making::CutBack(std::u16string& text, size_t units) {
  const std::lock_guard lock(mutex);
  if (frozen || units >= made) return text.resize(units);
  std::u16string rest;
  rest.reserve(text.capacity());
  rest.assign(text, 0, units);
  frozen = std::exchange(text, std::move(rest));
}

void LoadedBook::Making::Finish(std::string why, bool isOverSize) {
  const std::lock_guard lock(mutex);
  if (!why.empty()) {
    if (frozen) book.text = std::move(*frozen);
    book.text.resize(made);
    book.lacksChapters = true;
  }
  failure = std::move(why);
  isTooLarge = isOverSize;
  isOver = true;
}
