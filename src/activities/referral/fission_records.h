#pragma once

#include "activities/referral/fission_promotion_node.h"

class Image;

/// A friend's purchase that earned the user money.
class FissionRecodeItem : public HotFixBaseInheritMono {
 public:
  void Init();

  protocol::SpreadActiveGainDetail data;

 private:
  Ref<Image> icon;
  Ref<Text> nickNameText, priceText;
  /// Bought a membership of another kind, a lifelong one, a yearly one.
  Ref<SceneObject> buyType1, buyType2, buyType3;

  REFLECTED(FissionRecodeItem)
};

/// The purchases of invited friends, fetched whole at every opening.
class FissionRecodePanel : public FissionSidePanel {
 public:
  void Open();
  void RequestSpreadActiveGainDetail(Callback<const protocol::RequestSpreadActiveGainDetail_S2C&> callback);
  void Create(const protocol::RequestSpreadActiveGainDetail_S2C& reply);

  protocol::RequestSpreadActiveGainDetail_S2C data;

 private:
  Ref<SceneObject> content, emptyRecodeObj;
  Ref<FissionRecodeItem> item;

  REFLECTED(FissionRecodePanel)
};

/// A promoter's place and earnings.
class FissionRankItem : public HotFixBaseInheritMono {
 public:
  void Init();

  protocol::SpreadActiveGainRanking data;
  /// From 0; -1 for one who is not in the list.
  int rankId = -1;

 private:
  Ref<Text> rankText, nickNameText, priceText;
  Ref<Image> icon;

  REFLECTED(FissionRankItem)
};

/// The promoters who have earned most, with the user's own row pinned below them.
class FissionRankPanel : public FissionSidePanel {
 public:
  void Open();
  /// Asks for the ranking, whatever its name says.
  void RequestSpreadActiveGainDetail(Callback<const protocol::RequestSpreadActiveGainRanking_S2C&> callback);
  void Create(const protocol::RequestSpreadActiveGainRanking_S2C& reply);

  protocol::RequestSpreadActiveGainRanking_S2C data;

 private:
  Ref<SceneObject> content, emptyRecodeObj;
  Ref<FissionRankItem> item, selfItem;

  REFLECTED(FissionRankPanel)
};

/// The text of a place in the ranking, counted from 0, or of none.
std::string RankTextOf(int rankId);
