#pragma once

#include <memory>

#include "net/protocol/protocol.h"
#include "reading/page/page_table.h"
#include "reading/page/reading_theme.h"
#include "util/hot_fix.h"

class BookCatalogueItem;
class BookMarkItem;
class LoadedBook;
class Text;
class Toggle;

/// The open book's chapters and bookmarks: the drawer that lists them, and the button that marks a page.
class BookCatalogue : public HotFixBaseInheritMono {
 public:
  /// The server knows the book by its name; the reader sees its title.
  void InitData(std::shared_ptr<LoadedBook> text, int64_t id, const std::string& name, const std::string& title);
  /// A book that grew is whole: its chapters are known.
  void OnBookWhole();
  /// The table must last until the next call.
  void SetPage(const PageTable& table, int page);
  void SetTheme(const ReadingTheme& newTheme) { theme = newTheme; }

  /// Open the drawer on either list.
  void OnCatalogueEvent();
  void OnBookmarkBtnObjEvent();
  void Hide() { CatalogueObj->SetActive(false); }
  bool IsOpen() const { return CatalogueObj->IsActiveSelf(); }

  /// With the offset in the text of the chapter or bookmark that was tapped.
  Signal<int> onPlaceChosen;

 private:
  void ShowTab();
  void SetFlushObj(Vec2 scrollPosition);
  void OnCloneCaplhObj(int count);
  void Choose(int offset);

  void GetBookMark() const;
  void RequestUserBookMarkListS2C(const protocol::Msg_S2C& message);
  void AddSavedMark(const protocol::CommonResult_S2C& result);
  void ShowBookMarks();
  void ShowMarkedState();
  bool IsOnThisPage(const protocol::BookMark& mark) const {
    return pages->Reaches(mark.markbyte()) && pages->PageAt(mark.markbyte()) == currentPage;
  }
  void OnSettingBookMarkEvent();
  void OnDeleteBookMark();

  Ref<SceneObject> CatalogueObj, mCatalogueObj, mBookMarkObj, SettingBookMark, SettingBookMarkOnClick, emptyState,
      contentsComing;
  Ref<Toggle> mCatalogueBtn, bookmarkBtn;
  Ref<Text> mBookNameTxt, BookMarkTitle;
  Ref<BookCatalogueItem> mPrefebObj;
  Ref<BookMarkItem> mPrefebBookMarkObj;

  std::shared_ptr<LoadedBook> book;
  int64_t bookId = 0;
  std::string bookName;
  const PageTable* pages = nullptr;
  int currentPage = 0;
  ReadingTheme theme;
  std::vector<Chapter> NameBook;
  std::vector<protocol::BookMark> bookMarks;
  std::vector<Ref<BookCatalogueItem>> chapterRows;
  std::vector<Ref<BookMarkItem>> markRows;

  REFLECTED(BookCatalogue)
};
