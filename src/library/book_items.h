#pragma once

#include "core/books/book_cover.h"
#include "engine/input/pointer_event.h"
#include "util/hot_fix.h"

class Image;
class Text;
class Toggle;

/// A book in a grid or a list. A tap opens its detail page.
class LibraryItem : public HotFixBaseInheritMono {
 public:
  void InitData(const protocol::BookDetail& book);
  const protocol::BookDetail& Data() const { return data; }

 private:
  void OpenDetail();

  protocol::BookDetail data;
  Ref<BookCover> cover;
  Ref<Text> nameText;
  OptionalRef<Text> authorText, desText, readingNumText;
  /// Shown when the book is on the user's shelf.
  OptionalRef<SceneObject> overTag;

  REFLECTED(LibraryItem)
};

/// A row of book management, which can be ticked.
class BookshelfItem : public LibraryItem {
 public:
  Ref<Toggle> mToggle, mDeleteToggle;

  REFLECTED(BookshelfItem)
};

/// A book on a shelf, with its progress.
class BookDetialItem : public LibraryItem, public PressHandler {
 public:
  void InitData(const protocol::BookDetail& book);
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { holding.Stop(); }

  /// Covers the tile while the shelf is being edited.
  Ref<Toggle> mObjectBtn;
  Signal<> onLongPress;

 private:
  Routine WatchHold();

  Ref<Text> mProgressStartTxt;
  Routine holding;

  REFLECTED(BookDetialItem)
};

/// Shows a cell for each book, reusing those made before and hiding any that are left over.
template <class Cell>
void ShowBooks(const Books::List& books, std::vector<Ref<Cell>>& cells, const Ref<Cell>& prototype) {
  while (cells.size() < books.size()) cells.push_back(Instantiate(prototype));
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i]->SetActive(i < books.size());
    if (i < books.size()) cells[i]->InitData(books[i]);
  }
}
