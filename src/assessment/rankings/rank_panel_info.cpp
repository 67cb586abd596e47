/*
 * Fills one ranking panel page by page. The start and the scroll view's callback both lead to
 * GetNextPage, which takes a page number from the paging state and runs the request on the screen.
 * A failed reply is reported back to the paging state, while a successful one adds its rows and is
 * counted. The first page also decides which state of the panel shows and fills the user's own
 * row.
 */
#include "assessment/rankings/rank_panel_info.h"

#include <array>

#include "assessment/rankings/ranking_list_node.h"
#include "net/exchange.h"
#include "widgets/rankings/rank_info_item.h"
#include "widgets/scroll/scroll_rect_paged.h"

using namespace protocol;

REFLECT(RankPanelInfo, HotFixBaseInheritMono, rankingType, screen, rankItemFirst, rankItemSecond, rankItemThird,
        selfRankInfoItem, rankInfoItemPfb, scrollRectPage, rankInfoItemPar, refreshObj, loading, failed, nullObj,
        podiumOnly, GetNextPage)

namespace {

constexpr int kPodiumPlaces = 3;

}  // namespace

void RankPanelInfo::OnStart() {
  scrollRectPage->SetActions({this, [this] { GetNextPage(); }}, {this, [this](bool isShow) { SetState(isShow); }});
  GetNextPage();
}

void RankPanelInfo::GetNextPage() {
  HOTFIX();
  // The screen runs the request, so that its page still arrives while another tab is shown.
  if (const std::optional<int> page = pages.Next()) screen->StartRoutine(RequestRankingListC2S(*page));
}

Routine RankPanelInfo::RequestRankingListC2S(int pageNumber) {
  HOTFIX_ROUTINE(pageNumber);
  const bool isFirstRefresh = pages.IsFirst();
  if (isFirstRefresh) ShowOnly(loading);
  RequestRankingList_C2S request;
  request.set_rankingtype(rankingType);
  request.set_page(pageNumber);
  request.set_rows(pages.RowsPerPage());
  Exchange page(request);
  co_await page;

  // Comes before the success check so that a failed request ends the scroll view's load too.
  scrollRectPage->PageLoadComplete();
  if (!page.Succeeded()) {
    pages.Fail();
    if (isFirstRefresh) ShowOnly(failed);
    co_return;
  }
  if (isFirstRefresh) RefreshSelf(page.Reply().requestrankinglist());
  RefreshList(page.Reply().requestrankinglist());
}

void RankPanelInfo::RefreshSelf(const RequestRankingList_S2C& reply) {
  HOTFIX(reply);
  const int ranked = reply.rankinglist_size();
  // No entries show nullObj, one to three the podium alone, four or more the list.
  ShowOnly(ranked == 0 ? nullObj : ranked <= kPodiumPlaces ? podiumOnly : scrollRectPage->Host());
  selfRankInfoItem->SetActive(true);
  selfRankInfoItem->InitSelfData(reply.yourselfnum(), reply.youselfrank(), rankingType);
}

void RankPanelInfo::RefreshList(const RequestRankingList_S2C& reply) {
  HOTFIX(reply);
  const std::array podium = {rankItemFirst, rankItemSecond, rankItemThird};
  // With one page of twenty taken, place starts at 20 and the first new row gets rank 21. Only the
  // first page reaches places below 3, and so the podium.
  int place = pages.Taken() * pages.RowsPerPage();
  for (const RankingList& entry : reply.rankinglist()) {
    const auto row = place < kPodiumPlaces ? podium[place] : Instantiate(rankInfoItemPfb, rankInfoItemPar);
    row->Init(entry, ++place, rankingType);
  }
  // Counted last, because the starting place above is worked out from Taken.
  pages.Take(reply.rankinglist_size());
}

void RankPanelInfo::SetState(bool isShow) { refreshObj->SetActive(isShow && !pages.IsEnd()); }

void RankPanelInfo::ShowOnly(const Ref<SceneObject>& state) {
  for (const auto& candidate : {loading, failed, nullObj, podiumOnly, scrollRectPage->Host()})
    candidate->SetActive(candidate == state);
}
