#pragma once

#include "core/books/bookshelf.h"
#include "core/screens/tab_panel.h"

class BookDetialItem;
class HollowMask;
class ScrollView;
class ShelfGrid;
class Text;

/// The bookshelf tab: the user's books from the catalogue and from their own files, the one used last first.
class ReaderPnlBook : public TabPanel {
 public:
  void OnTabSelected(bool isFirstTime) override;
  bool CloseOverlay() override;
  /// Asks for the shelf again. The tiles stay until the answer has come.
  void RemoveBoookObj();
  void SetTime(int64_t seconds);

 private:
  void OnCreate() override;
  void OnScroll(Vec2 position);
  void RequestNextPage();
  Routine FetchPage(int page);
  void TakePage(const protocol::RequestUserBookshelfList_S2C& reply, int page);
  Routine RequestReaderRank();
  void ShowProgress(const protocol::BookDetail& read);
  void ShowTiles();
  void FillTile(BookDetialItem& tile, int index);
  void ShowGuides();
  void DismissHint();
  void ScrollToTop();
  void OpenSearch();
  void OpenLibrary();
  void OpenRanking();
  void OpenImportMethods();
  void OpenManagement();
  /// The help on importing books.
  void OpenHelp();

  // Edit mode, in reader_pnl_book_editing.cpp.
  void SetDeletemObj(int64_t id);
  void ResetALLObj();
  void ShowEditing();
  void Select(int64_t id, bool isSelected);
  void ToggleAll();
  Routine SelectAll();
  bool IsAllSelected() const;
  void AskToDelete();
  Routine Delete(Bookshelf::Ids ids);

  Ref<ScrollView> scrollRect;
  Ref<ShelfGrid> bookDetailPar;
  Ref<SceneObject> loading, failed, ScroviewBtnReset, titleBar, BtnObj, DeleteObj;
  Ref<Text> ReadTimeTxt, m_txt_Rank, selectAllTxt, NumTxt;
  Ref<HollowMask> guidMask, m_GuideMaskSelf;

  Books::List books;
  /// The last page that has come; 0 before the first.
  int BookIndex = 0;
  /// The catalogue's books on the whole shelf.
  int BookAllNum = 0;
  bool hasNextPage = false;
  /// The page to ask for when the user tries again.
  int failedPage = 1;
  Routine fetching;

  bool isEditing = false;
  /// After select-all, also books of pages that have not come.
  Bookshelf::Ids selection;

  REFLECTED(ReaderPnlBook)
};
