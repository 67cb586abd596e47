#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Image;
class Text;

/// One row of a ranking: "UIResources/Ranking/RankInfoItem".
class RankInfoItem : public HotFixBaseInheritMono {
 public:
  /// Places count from 1.
  void Init(const protocol::RankingList& entry, int place, protocol::RankingType rankingType);
  /// Makes it the user's own row, which follows their profile. A place of -1 is none.
  void InitSelfData(const std::string& figure, int place, protocol::RankingType rankingType);

 private:
  void InitHeadImg();
  void ShowStanding(const std::string& figure, int place, protocol::RankingType rankingType);

  std::string placeFormat = "0";
  /// For the first three places.
  std::vector<Color> rankBgColors;
  Ref<Image> rankNumBg, headImg;
  Ref<Text> rankingsNum, nickName, score, unitTxt;

  REFLECTED(RankInfoItem)
};
