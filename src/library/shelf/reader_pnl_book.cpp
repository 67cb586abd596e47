/*
 * Loads the shelf page by page, merges the pages with the imported books into `books`, and has the
 * grid draw that list through FillTile. RemoveBoookObj starts again at page 1, while scrolling
 * near the end asks for the page after BookIndex; both run in `fetching`, so one page is on its
 * way at a time. An answer goes from FetchPage to TakePage, which updates the paging state before
 * it calls ShowTiles and then ShowGuides. The edit mode's flag and selection live in the same
 * object and decide how tiles are filled.
 */
#include "library/shelf/reader_pnl_book.h"

#include <algorithm>

#include "core/constants/constant_utils.h"
#include "core/hooks/assessment_hooks.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "library/book_items.h"
#include "library/catalogue/library_node.h"
#include "library/catalogue/read_search_info_book_node.h"
#include "library/catalogue_pager.h"
#include "library/import/import_method_window.h"
#include "library/management/reader_management_node.h"
#include "library/shelf/shelf_grid.h"
#include "net/exchange.h"
#include "net/protocol/durations.h"
#include "widgets/guide/hollow_masks.h"

using namespace protocol;

REFLECT(ReaderPnlBook, TabPanel, scrollRect, bookDetailPar, loading, failed, ScroviewBtnReset, titleBar, BtnObj,
        DeleteObj, ReadTimeTxt, m_txt_Rank, selectAllTxt, NumTxt, guidMask, m_GuideMaskSelf, RequestNextPage,
        DismissHint, ScrollToTop, OpenSearch, OpenLibrary, OpenRanking, OpenImportMethods, OpenManagement, OpenHelp,
        ResetALLObj, ToggleAll, AskToDelete)

namespace {

constexpr int kPageSize = 12, kRankingRows = 20;
constexpr float kScrollToTopSeconds = 0.25f;

// The user's id is part of the key, so each account on a device has its own record of having
// dismissed the hint.
std::string HintKey() { return "My_BoolDetailsKey_2025_" + UserInfoModel::Instance()->UserId(); }

bool IsGuidedToShelf() {
  return Prefs::GetInt(ConstantUtils::GuideTrainTarget + UserInfoModel::Instance()->UserId()) == HomeScreen::kShelfTab;
}

// TileOf gives null for a book that is out of sight. The mask is then hidden, and its old target
// is left alone.
void PointAt(HollowMask& mask, const Ref<BookDetialItem>& tile) {
  mask.SetActive(static_cast<bool>(tile));
  if (tile) mask.SetTarget(tile->Host());
}

}  // namespace

void ReaderPnlBook::OnCreate() {
  HOTFIX();
  scrollRect->onValueChanged.Add(this, &ReaderPnlBook::OnScroll);
  bookDetailPar->onFill.Add(this, &ReaderPnlBook::FillTile);
  Bookshelf::Instance()->onChanged.Add(this, &ReaderPnlBook::RemoveBoookObj);
  Bookshelf::Instance()->onRead.Add(this, &ReaderPnlBook::ShowProgress);
  ThirdPartySdkManager::Instance()->mBookNew = {this, [this](const std::string&) { RemoveBoookObj(); }};
}

void ReaderPnlBook::OnTabSelected(bool isFirstTime) {
  HOTFIX(isFirstTime);
  ResetALLObj();
  RemoveBoookObj();
  StartRoutine(RequestReaderRank());
}

bool ReaderPnlBook::CloseOverlay() {
  HOTFIX_VALUE();
  if (!isEditing) return false;
  ResetALLObj();
  return true;
}

void ReaderPnlBook::RemoveBoookObj() {
  HOTFIX();
  // Nothing is lost by skipping this while hidden, as OnTabSelected asks again.
  if (!IsActive()) return;
  // A later page still on its way must not be taken after the new page 1. If page 3 came last,
  // BookIndex would become 3 and page 2 would be passed over.
  fetching.Stop();
  fetching = StartRoutine(FetchPage(1));
}

void ReaderPnlBook::RequestNextPage() {
  HOTFIX();
  if (!fetching.IsRunning()) fetching = StartRoutine(FetchPage(failed->IsActiveSelf() ? failedPage : BookIndex + 1));
}

void ReaderPnlBook::OnScroll(Vec2) {
  const Rect view = scrollRect->Viewport()->WorldRect();
  const float scrolled = scrollRect->Content()->WorldRect().Max().y - view.Max().y;
  // The button appears once the content's top edge is more than one view height above the view's.
  ScroviewBtnReset->SetActive(!isEditing && scrolled > view.Size().y);
  // After a failure only a drag by the user asks again. Otherwise a list that is still coasting
  // would repeat the failing request.
  const bool mayAsk = !failed->IsActiveSelf() || scrollRect->IsDragging();
  if (hasNextPage && mayAsk && IsNearEnd(*scrollRect)) RequestNextPage();
}

Routine ReaderPnlBook::FetchPage(int page) {
  HOTFIX_ROUTINE(page);
  failed->SetActive(false);
  // A refresh of a shelf that has already come shows no loading sign, and so no failure sign
  // either.
  loading->SetActive(page > 1 || BookIndex == 0);
  RequestUserBookshelfList_C2S request;
  request.set_page(page);
  request.set_rows(kPageSize);
  Exchange shelf(request);
  co_await shelf;
  bool succeeded = shelf.Succeeded();
  // TakePage starts its list from the imports on page 1, so they must have come before it runs.
  if (succeeded && page == 1) {
    const RoutineOf<bool> imports = Bookshelf::Instance()->FetchImports();
    co_await imports;
    succeeded = imports.Result();
  }
  // A shelf that could not be refreshed is still good to read from.
  failed->SetActive(!succeeded && loading->IsActiveSelf());
  failedPage = page;
  // Hidden only now, because the failure sign above depends on whether the loading sign was up.
  loading->SetActive(false);
  if (succeeded) TakePage(shelf.Reply().requestuserbookshelflist(), page);
}

void ReaderPnlBook::TakePage(const RequestUserBookshelfList_S2C& reply, int page) {
  HOTFIX(reply, page);
  BookIndex = page;
  BookAllNum = reply.sumcount();
  // With 30 books, page 2 reaches 24, so there is more; page 3 reaches 36, so there is not.
  hasNextPage = page * kPageSize < BookAllNum;
  Bookshelf::Instance()->uploadPage = reply.bookurl();
  SetTime(reply.todayreadtime());

  if (page == 1) books = Bookshelf::Instance()->Imports();
  for (const BookDetail& book : reply.bookdetail()) {
    // If the shelf's order shifts between two requests, a book can come on both pages. It must
    // stand in the list once.
    if (std::ranges::count(books, book.bookid(), &BookDetail::bookid) == 0) books.push_back(book);
  }
  // Later pages are appended unsorted, so that books already shown keep their index. The stable
  // sort leaves imports ahead of catalogue books with the same time.
  if (page == 1) {
    std::stable_sort(books.begin(), books.end(), [](const BookDetail& left, const BookDetail& right) {
      return left.bookoperatingtime() > right.bookoperatingtime();
    });
  }
  ShowTiles();
  ShowGuides();
}

Routine ReaderPnlBook::RequestReaderRank() {
  HOTFIX_ROUTINE();
  RequestRankingList_C2S request;
  request.set_page(1);
  request.set_rows(kRankingRows);
  request.set_rankingtype(RANKING_READ_TIME);
  Exchange ranking(request);
  co_await ranking;
  if (!ranking.Succeeded()) co_return;
  const int rank = ranking.Reply().requestrankinglist().youselfrank();
  // A rank below 1 means that the user is not in the ranking; 5 gives "第5名".
  m_txt_Rank->SetText(rank < 1 ? "未上榜" : Format("第{0}名", rank));
}

void ReaderPnlBook::SetTime(int64_t seconds) {
  HOTFIX(seconds);
  ReadTimeTxt->SetText(protocol::DurationText(seconds));
}

void ReaderPnlBook::ShowProgress(const BookDetail& read) {
  HOTFIX(read);
  // The new progress shows at once, in the book's old place. The refresh below brings the new
  // order.
  if (const auto book = std::ranges::find(books, read.bookid(), &BookDetail::bookid); book != books.end()) *book = read;
  ShowTiles();
  ShowGuides();
  RemoveBoookObj();
  // The reading may have moved the reader up the ranking of reading time.
  if (IsActive()) StartRoutine(RequestReaderRank());
}

void ReaderPnlBook::ShowTiles() { bookDetailPar->Show(std::ssize(books), !isEditing && BookIndex > 0); }

void ReaderPnlBook::FillTile(BookDetialItem& tile, int index) {
  const int64_t id = books.at(index).bookid();
  tile.InitData(books[index]);
  tile.mObjectBtn->SetActive(isEditing);
  // Set without notifying, since the listener of the book that this tile showed before is still
  // attached and would change that book's selection.
  tile.mObjectBtn->SetIsOnWithoutNotify(selection.contains(id));
  tile.mObjectBtn->onValueChanged.Clear();
  // The id is captured and not the index, which may belong to another book after a refresh.
  tile.mObjectBtn->onValueChanged.Add(this, [this, id](bool isOn) { Select(id, isOn); });
  tile.onLongPress.Clear();
  tile.onLongPress.Add(this, [this, id] { SetDeletemObj(id); });
}

// Call this after ShowTiles, since it needs the tiles in place. The trial book's guide goes before
// the hint, which appears only for a shelf of exactly one book outside edit mode.
void ReaderPnlBook::ShowGuides() {
  HOTFIX();
  const auto trial = std::ranges::find_if(books, Books::IsTryToRead, &BookDetail::bookid);
  const bool showsTrial = trial != books.end() && IsGuidedToShelf();
  const bool showsHint = !showsTrial && !isEditing && books.size() == 1 && Prefs::GetInt(HintKey()) == 0;
  PointAt(*guidMask, showsTrial ? bookDetailPar->TileOf(trial - books.begin()) : nullptr);
  PointAt(*m_GuideMaskSelf, showsHint ? bookDetailPar->TileOf(0) : nullptr);
}

void ReaderPnlBook::DismissHint() {
  HOTFIX();
  Prefs::SetInt(HintKey(), 1);
  m_GuideMaskSelf->SetActive(false);
}

void ReaderPnlBook::ScrollToTop() {
  HOTFIX();
  // Leftover momentum would otherwise work against the tween.
  scrollRect->StopMovement();
  Tween::MoveAnchoredY(scrollRect->Content(), 0, kScrollToTopSeconds);
}

void ReaderPnlBook::OpenSearch() {
  HOTFIX();
  NodeManager::OpenNode<ReadSearchInfoBookNode>();
}

void ReaderPnlBook::OpenLibrary() {
  HOTFIX();
  LibraryNodeManager::Open(LibraryViewType::Tiled);
}

void ReaderPnlBook::OpenRanking() {
  HOTFIX();
  AssessmentHooks::Current().openRankings(RankingTab::ReadingTime);
}

void ReaderPnlBook::OpenImportMethods() {
  HOTFIX();
  HomeScreen::Part<ImportMethodWindow>()->Open(true);
}

void ReaderPnlBook::OpenHelp() {
  HOTFIX();
  NodeManager::OpenNode(HomeScreen::kHelpNode);
}

void ReaderPnlBook::OpenManagement() {
  HOTFIX();
  NodeManager::OpenNode<ReaderManagementNode>();
}
