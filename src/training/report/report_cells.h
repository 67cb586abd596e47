#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Graphic;
class Image;
class Text;

/// A line of text on a plate, both in an ability's colours.
struct AbilityLine {
  void Show(const std::string& words, int ability) const;

  Ref<Text> text;
  Ref<Graphic> bgColor;

  REFLECT_RECORD(text, bgColor)
};

/// The day's best play of one game, with a bar for how good it was.
class HightScoreItem : public HotFixBaseInheritMono {
 public:
  void InitData(const protocol::AbilityDescribe& entry, const std::string& abilityName);

 private:
  Ref<Image> gameIcon, progressColor;
  Ref<Text> gameName, level, score, abilityText;

  REFLECTED(HightScoreItem)
};

/// One day of the week's record. Trained days in a row are joined by a band.
class WeekSingleItem : public HotFixBaseInheritMono {
 public:
  /// `propr` says whether the day before was trained.
  void InitData(bool isFinish, bool propr);
  void SetDayTxt(const std::string& day);

 private:
  Ref<SceneObject> finishMark, weekNum, link;
  Ref<Text> dayText;

  REFLECTED(WeekSingleItem)
};

/// A game that is worth playing again, with the abilities that it trains.
class SuggestTrainItem : public HotFixBaseInheritMono {
 public:
  void InitData(int gameId);

 private:
  Ref<Image> gameIcon;
  Ref<Text> gameName;
  Ref<SceneObject> abilityItemPrefab;

  REFLECTED(SuggestTrainItem)
};
