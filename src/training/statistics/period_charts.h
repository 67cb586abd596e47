#pragma once

#include "training/statistics/statistics_rules.h"
#include "util/hot_fix.h"

class BrokenLineDiagram;
class CommonAnimationNew;
class Image;
class Text;
class Toggle;

/// Fits the chart's axis to the values and draws them. Without any, it shows its empty state.
void DrawLine(BrokenLineDiagram& chart, std::vector<float> values);

/// A chart with a choice of day, week and month. It asks for each once, and keeps a reply for the period that it
/// belongs to, whichever is chosen by then.
class PeriodChart : public HotFixBaseInheritMono {
 public:
  /// Asks for the chosen period.
  virtual void SendRequest() = 0;
  /// Draws the chosen period from what has come for it.
  virtual void Draw() = 0;

 protected:
  explicit PeriodChart(const Periods& periods) : periods(periods) {}

  const Period& Chosen() const { return periods[chosen]; }
  /// Notes that a series has come, and says for which period. One of an unknown length counts for the chosen one.
  size_t Accept(int points);
  std::string LabelOf(int index, int points) const;

  size_t chosen = 0;

 private:
  void Choose(int period, const Ref<Toggle>& tab);

  Periods periods;
  std::array<bool, std::tuple_size_v<Periods>> isAnswered{};

  REFLECTED(PeriodChart)
};

/// One ability's line over a period.
class MapItem : public HotFixBaseInheritMono {
 public:
  void InitData(const protocol::RequestRecordCensus_S2C& census, bool isAnimated);

 private:
  int ability = protocol::READ_TOTAL;
  Ref<BrokenLineDiagram> diagram;
  Ref<Text> powerNameTxt;
  Ref<CommonAnimationNew> EnterAnim;

  REFLECTED(MapItem)
};

/// How much one ability has grown over a period.
class ProgressCompareItem : public HotFixBaseInheritMono {
 public:
  void InitData(const protocol::CensusAbility& census);

 private:
  Ref<Text> gameNameText, gameEvolveText;
  Ref<Image> progressColor;

  REFLECTED(ProgressCompareItem)
};

/// The abilities over time: a pager of lines, and a bar of growth for each.
class ProgressItem : public PeriodChart {
 public:
  ProgressItem() : PeriodChart(kAbilityPeriods) {}

  void SendRequest() override;
  void RefreshProgressData(const protocol::RequestRecordCensus_S2C& census);
  void Draw() override;

 private:
  void ItemChange(const Ref<SceneObject>& page);
  void DrawDates();
  void ProgressCompare();

  std::vector<Ref<MapItem>> maps;
  std::vector<Ref<Toggle>> tips;
  Ref<SceneObject> dates, progressCompareItemPre;
  Ref<Text> datePfb;
  Ref<ProgressCompareItem> progressCompareItemPfb;
  std::array<protocol::RequestRecordCensus_S2C, std::tuple_size_v<Periods>> censuses;
  std::array<bool, std::tuple_size_v<Periods>> wasDrawn{};

  REFLECTED(ProgressItem)
};

/// A bar of reading time, which tells its hours while it is picked.
class ReadTimeBar : public HotFixBaseInheritMono {
 public:
  void InitData(float hours, float top, const std::string& date, bool isNarrow);

 private:
  Ref<SceneObject> bar;
  Ref<Text> hoursText, dateText;

  REFLECTED(ReadTimeBar)
};

/// The bar chart of reading time.
class ReadTimeItem : public PeriodChart {
 public:
  ReadTimeItem() : PeriodChart(kReadingPeriods) {}

  void SendRequest() override;
  /// Hours, newest first.
  void InitData(const Figures& readChanges);
  void Draw() override;

 private:
  Ref<ReadTimeBar> itemPfb;
  Ref<SceneObject> itemParent, noData;
  Ref<Text> yText;
  std::array<std::vector<float>, std::tuple_size_v<Periods>> series;

  REFLECTED(ReadTimeItem)
};
