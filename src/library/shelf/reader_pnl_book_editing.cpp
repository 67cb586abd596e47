// The bookshelf's edit mode, in which books are selected and deleted.
#include <algorithm>

#include "core/screens/home_screen.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "library/catalogue/library_node.h"
#include "library/shelf/reader_pnl_book.h"
#include "net/exchange.h"
#include "widgets/guide/hollow_masks.h"

using namespace protocol;

// Enters edit mode with the long-pressed book as the first selection. While the trial book's guide
// is up, a long press does nothing.
void ReaderPnlBook::SetDeletemObj(int64_t id) {
  HOTFIX(id);
  if (isEditing || guidMask->IsActiveSelf()) return;
  if (m_GuideMaskSelf->IsActiveSelf()) DismissHint();
  HomeScreen::Part<LibraryGoTip>()->Close();
  isEditing = true;
  selection = {id};
  ShowEditing();
  // Fills the tiles again, so that their check boxes appear and the add-book tile goes.
  ShowTiles();
}

// May be called outside edit mode too, as OnTabSelected does.
void ReaderPnlBook::ResetALLObj() {
  HOTFIX();
  isEditing = false;
  selection.clear();
  ShowEditing();
  ShowTiles();
}

// Updates the bars and captions only. A change that affects the tiles also needs ShowTiles; Select
// does without, as the toggle already shows its new state.
void ReaderPnlBook::ShowEditing() {
  titleBar->SetActive(!isEditing);
  BtnObj->SetActive(isEditing);
  DeleteObj->SetActive(isEditing);
  selectAllTxt->SetText(IsAllSelected() ? "取消全选" : "全选");
  NumTxt->SetText(Format("删除({0})", selection.size()));
}

void ReaderPnlBook::Select(int64_t id, bool isSelected) {
  HOTFIX(id, isSelected);
  isSelected ? void(selection.insert(id)) : void(selection.erase(id));
  ShowEditing();
}

bool ReaderPnlBook::IsAllSelected() const {
  // Compares counts, not ids: 30 catalogue books and 2 imports need 32 selected, even if only 12
  // of the 30 have come.
  return std::ssize(selection) >= BookAllNum + std::ranges::count_if(books, Books::IsImported);
}

void ReaderPnlBook::ToggleAll() {
  HOTFIX();
  // Only the server knows the ids on pages that have not come, so selecting all needs a request,
  // while clearing does not.
  if (!IsAllSelected()) return void(StartRoutine(SelectAll()));
  selection.clear();
  ShowEditing();
  ShowTiles();
}

Routine ReaderPnlBook::SelectAll() {
  HOTFIX_ROUTINE();
  Exchange all(RequestUserBookshelfChooseAll_C2S(), true);
  co_await all;
  // The user may have left edit mode during the request; the selection must then stay empty.
  if (!all.Succeeded() || !isEditing) co_return;
  const auto& official = all.Reply().requestuserbookshelfchooseall().officialbookidlist();
  selection.insert(official.begin(), official.end());
  // Adds the imports, which the reply's catalogue ids leave out. Catalogue books already in the
  // set are unaffected.
  for (const BookDetail& book : books) selection.insert(book.bookid());
  ShowEditing();
  ShowTiles();
}

void ReaderPnlBook::AskToDelete() {
  HOTFIX();
  if (selection.empty()) return;
  // Not hosted here, or leaving the tab would part a record from its file.
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "是否确认删除选中的书籍？", 0,
                                  {this, [this] { Bookshelf::Instance()->StartRoutine(Delete(selection)); }});
}

Routine ReaderPnlBook::Delete(Bookshelf::Ids ids) {
  // The set is ordered, so one bound splits it: kLastImportId itself still counts as an import,
  // the next id as a catalogue book.
  const Bookshelf::Ids imported(ids.begin(), ids.upper_bound(Books::kLastImportId));
  RequestDeleteBookshelf_C2S request;
  request.mutable_bookidlist()->Add(ids.upper_bound(Books::kLastImportId), ids.end());

  // Stays true when no catalogue book was chosen, so that the outcome rests on the imports alone.
  bool areOfficialGone = true;
  if (request.bookidlist_size() > 0) {
    Exchange deletion(request, true);
    co_await deletion;
    areOfficialGone = deletion.Succeeded();
  }
  const RoutineOf<bool> importDeletion = Bookshelf::Instance()->DeleteImports(imported);
  co_await importDeletion;
  const bool areImportsGone = importDeletion.Result();

  // The two kinds succeed or fail separately. Books of a kind that failed stay listed and
  // selected, so the user can try again.
  const auto isGone = [&](int64_t id) {
    return ids.contains(id) && (imported.contains(id) ? areImportsGone : areOfficialGone);
  };
  std::erase_if(books, [&](const BookDetail& book) { return isGone(book.bookid()); });
  std::erase_if(selection, isGone);
  if (areOfficialGone) BookAllNum -= request.bookidlist_size();
  Toast(areOfficialGone && areImportsGone ? "删除成功" : "删除失败，请稍后再试");
  // Edit mode ends once nothing is left, counting catalogue books not yet loaded. It is not turned
  // on again if the user left it meanwhile.
  isEditing &= !books.empty() || BookAllNum > 0;
  ShowEditing();
  ShowTiles();
  // The later pages have moved up.
  RemoveBoookObj();
}
