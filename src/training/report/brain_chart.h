#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class CommonAnimationNew;
class Image;
class Text;

/// Reading ability, then vision, memory, concentration and understanding.
using CensusAbilities = google::protobuf::RepeatedPtrField<protocol::CensusAbility>;

/// The radar's corners as fractions of its size: top, left, bottom and right, or with `isNormal` off those of a
/// triangle. None if the census is too short, holds something that is no number, or has no ability trained, so that
/// nothing is drawn for four zeros.
std::vector<Vec2> RadarCorners(const CensusAbilities& census, bool isNormal, float offset, float imgScale);

/// Points the arrow the way that the figure last moved, by what the two stored settings remember of it.
void SaveStatus(const std::string& key, const std::string& value, const std::string& lastStatusKey,
                const Ref<Image>& arrowIcon);
/// Whether the day stored under `key` is past. It stores today.
bool IsChangeDay(const std::string& key);

/// One polygon of the radar, drawn by the `CustomImage` on its object.
class BrainCreater : public HotFixBaseInheritMono {
 public:
  void InitBrain(const CensusAbilities& progresses, bool isNormal, float scale);

 private:
  float imgScale = 0.23f;

  REFLECTED(BrainCreater)
};

/// The radar of the four abilities, with reading ability against the top of its scale.
class BrainChart : public HotFixBaseInheritMono {
 public:
  void InitAbilityInfo(const CensusAbilities& census, const std::string& tottleEvalua);

  /// Reading ability, as it was last given.
  std::string totalScore = "0";

 protected:
  virtual void InitValue(const CensusAbilities& census, const std::string& tottleEvalua) = 0;

 private:
  Ref<Text> evaluaText, tottleEvaluaText;
  Ref<BrainCreater> brain, brainBg;
  Ref<CommonAnimationNew> brainAnim;

  REFLECTED(BrainChart)
};

/// An ability's name and score beside the radar, with today's gain and a tip that explains it.
class BrainItemValue : public HotFixBaseInheritMono {
 public:
  void InitData(const protocol::CensusAbility& ability);

  Ref<SceneObject> helpTipsObj;

 private:
  void ToggleHelp();

  Ref<Text> valueTxt, addValueTxt, abilityNameTxt;
  Ref<SceneObject> upObj;

  REFLECTED(BrainItemValue)
};

/// The radar of the reports: "UIResources/Training/AnalysisBrainItem".
class AnalysisBrainItem : public BrainChart {
 public:
  void HideHelpTips();

 private:
  void InitValue(const CensusAbilities& census, const std::string& tottleEvalua) override;
  void ShowHelpInfo();

  std::vector<Ref<BrainItemValue>> brainItemValues;

  REFLECTED(AnalysisBrainItem)
};

/// The radar of the statistics, with an arrow for each figure that has moved since it was first seen today:
/// "UIResources/Training/AbilityAnalysisItem".
class AbilityAnalysisItem : public BrainChart {
 private:
  void InitValue(const CensusAbilities& census, const std::string& tottleEvalua) override;

  /// In the census's order; the values are without reading ability.
  std::vector<Ref<Image>> arrowIcons;
  std::vector<Ref<Text>> valueTxts;
  Ref<Image> slider;

  REFLECTED(AbilityAnalysisItem)
};
