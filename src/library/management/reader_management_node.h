#pragma once

#include "core/books/bookshelf.h"
#include "core/screens/node.h"

class BookshelfItem;
class CataloguePager;
class Dropdown;
class InputField;
class Text;

/// Lets the user choose the books on the shelf, delete books and import their own. It makes its own requests.
class ReaderManagementNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;

 private:
  /// One of the three drop-downs, and the tag id of each of its options.
  struct Filter {
    Ref<Dropdown> menu;
    std::string tagType, anyLabel;
    std::vector<std::string> tagIds;
    const std::string& TagID() const;
    REFLECT_RECORD(menu, tagType, anyLabel)
  };

  void FillFilter(Filter& each);
  void Reload();
  Routine FetchShelf();
  /// Ticks the books that stand on the shelf.
  Routine FetchTicks();
  void SetServerTipe();
  bool IsUnfiltered() const;
  Books::List OwnBooks() const;
  void Changed(const std::string& str);
  void ClearKeyword();
  void ShowRows();
  void ShowCaptions();
  void SelectAll();
  int ChosenCount() const;
  void AddToShelf();
  Routine SaveShelf();

  void SetDeleting(bool isOn);
  void AskToDelete();
  Routine Delete(Books::List books);

  std::vector<Filter> filter;
  Ref<CataloguePager> pager;
  Ref<InputField> mInput;
  Ref<SceneObject> mCloseTextBtn, choosingBar, deletingBar, mLittleDelete;
  Ref<Text> Allbook, Havebook, mDeleteTxt;
  Ref<BookshelfItem> bookPrototype;
  std::vector<Ref<BookshelfItem>> mBookSelf;

  std::string keyword;
  /// The catalogue's books that stand on the shelf, once they are known: saving or deleting without them could take
  /// them all off it.
  Bookshelf::Ids mDefaultBookId;
  bool isShelfKnown = false;
  Routine ticking;
  /// Ticked for the shelf, and for deletion. They outlast a change of filter.
  Books::List chosen, marked;
  /// The catalogue's books in the unfiltered list.
  int mALLBookNum = 0;
  bool isDeleteBool = false;
  /// The shelf has changed, so the mode's detail page must ask again.
  bool isdeleTeBook = false;

  REFLECTED(ReaderManagementNode)
};
