#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"
#include "widgets/scroll/paged_list.h"

class RankInfoItem;
class RankingListNode;
class ScrollRectPaged;

/// One ranking: its podium, the user's own row, and a list that grows by a page whenever it is pulled past its end.
class RankPanelInfo : public HotFixBaseInheritMono {
 public:
  /// Asks for the page after those shown; a page that failed is asked for again.
  void GetNextPage();

 protected:
  void OnStart() override;

 private:
  Routine RequestRankingListC2S(int pageNumber);
  void RefreshSelf(const protocol::RequestRankingList_S2C& reply);
  void RefreshList(const protocol::RequestRankingList_S2C& reply);
  void SetState(bool isShow);
  void ShowOnly(const Ref<SceneObject>& state);

  protocol::RankingType rankingType = protocol::RANKING_NORMAL;
  Ref<RankingListNode> screen;
  Ref<RankInfoItem> rankItemFirst, rankItemSecond, rankItemThird, selfRankInfoItem, rankInfoItemPfb;
  Ref<ScrollRectPaged> scrollRectPage;
  Ref<SceneObject> rankInfoItemPar, refreshObj, loading, failed, nullObj, podiumOnly;
  /// Twenty places a page, to the thousandth.
  PagedList pages{20, 50};

  REFLECTED(RankPanelInfo)
};
