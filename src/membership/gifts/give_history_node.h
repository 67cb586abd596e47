#pragma once

#include "core/screens/node.h"
#include "membership/gifts/give_vip_panel.h"
#include "widgets/scroll/paged_list.h"

class ScrollRectPaged;
class Text;

/// The face of a card not yet claimed: its code to copy, and a way to give it again.
class GiveHistoryItemNormal : public HotFixBaseInheritMono {
 public:
  void Init(Callback<> copyCdk, Callback<> reGive);
  void RefreshView(const GiveVipData& data);

 private:
  void Copy() { copyAction(); }
  void Give() { reGiveAction(); }

  Ref<SceneObject> btnCopy, btnReGive;
  Ref<Text> timerText, cdkText;
  Callback<> copyAction, reGiveAction;

  REFLECTED(GiveHistoryItemNormal)
};

/// The face of a claimed card.
class GiveHistoryItemOver : public HotFixBaseInheritMono {
 public:
  void Init() {}
  void RefreshView(const GiveVipData& data);

 private:
  Ref<Text> timerText, cdkText;

  REFLECTED(GiveHistoryItemOver)
};

/// One card of the give history.
class GiveHistoryItem : public HotFixBaseInheritMono {
 public:
  void Init(const GiveVipData& cardData);
  void RefreshView();
  void CopyCDKEY();
  void ReGive();

 private:
  GiveVipData data;
  Ref<GiveHistoryItemNormal> normal;
  Ref<GiveHistoryItemOver> over;
  Ref<GiveVipPanel_Member> giveVipPanel;

  REFLECTED(GiveHistoryItem)
};

/// The gift cards that the user has bought, page by page, with their codes.
class GiveHistoryNode : public Node {
 public:
  static constexpr int kRowsPerPage = 10;
  /// The row of a card of the server's list.
  static GiveVipData DataOf(const protocol::GiftCardDetail& card);

  void Init() override;
  void Open() override;
  void RequestData() override;

  void RefreshData(const protocol::RequestGiftCardStatus_S2C& reply);
  void RefreshView();
  void Clear();

 private:
  void OnDragLoadEndCallBack(bool) {}
  void OnFailed();

  std::vector<Ref<GiveHistoryItem>> items;
  Ref<GiveHistoryItem> item;
  Ref<SceneObject> content, nullInfoMask, loading, failed;
  Ref<ScrollRectPaged> scrollView;
  PagedList pages{kRowsPerPage};

  REFLECTED(GiveHistoryNode)
};
