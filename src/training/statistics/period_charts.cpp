/*
 * Draws ability lines, growth rows and reading bars by day, week or month from figures that the
 * server sends. Picking a tab sets the chosen period, asks for it if it has no answer yet, and
 * draws at once from what is stored. A reply goes through Accept, which files it by its number of
 * points, and is drawn only if its period is still the chosen one. Drawing replaces the old labels
 * and bars, so it can be repeated.
 */
#include "training/statistics/period_charts.h"

#include "core/assets/multilingual_manager.h"
#include "core/runtime_tool.h"
#include "core/text_utils.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"
#include "net/protocol/durations.h"
#include "net/server_time_manager.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/chart/broken_line_diagram.h"

using namespace protocol;

REFLECT(PeriodChart, HotFixBaseInheritMono, Choose)
REFLECT(MapItem, HotFixBaseInheritMono, ability, diagram, powerNameTxt, EnterAnim)
REFLECT(ProgressCompareItem, HotFixBaseInheritMono, gameNameText, gameEvolveText, progressColor)
REFLECT(ProgressItem, PeriodChart, maps, tips, dates, progressCompareItemPre, datePfb, progressCompareItemPfb,
        ItemChange)
REFLECT(ReadTimeBar, HotFixBaseInheritMono, bar, hoursText, dateText)
REFLECT(ReadTimeItem, PeriodChart, itemPfb, itemParent, noData, yText)

namespace {

constexpr float kPercent = 100, kGrowSeconds = 0.6f, kSecondsPerHour = 3600;
constexpr float kFullBarHeight = 430, kBarWidth = 50, kNarrowBarWidth = 30;

std::string AbilityName(int ability) {
  static const std::map<int, const char*> kTextIds = {{READ_TOTAL, "31004000050"},
                                                      {READ_VISION, "31004000010"},
                                                      {READ_MEMORY, "31004000020"},
                                                      {READ_CONCENTRATION, "31004000030"},
                                                      {READ_UNDERSTAND, "31004000040"}};
  return kTextIds.contains(ability) ? Tr(kTextIds.at(ability)) : "";
}

// The first ability's series stands for all. Without one the count is 0, which matches no period,
// so Accept falls back on the chosen one.
int PointsOf(const RequestRecordCensus_S2C& census) {
  return census.censusgameabilitychange().empty() ? 0 : census.censusgameabilitychange(0).gameabilitychange_size();
}

}  // namespace

void DrawLine(BrokenLineDiagram& chart, std::vector<float> values) {
  ChartLine line = FitLine(std::move(values));
  chart.values = std::move(line.values);
  chart.axisYMin = line.axisYMin;
  chart.axisYMax = line.axisYMax;
  // A line of zeros is emptied, so that it shows the empty state instead of a flat line.
  if (chart.CheckAllPointIsZero()) chart.values.clear();
  chart.CreateDiagram();
}

// The tab that is switched off is ignored. Until a reply has come for a period, each choice of it
// asks again.
void PeriodChart::Choose(int period, const Ref<Toggle>& tab) {
  HOTFIX(period, tab);
  if (!tab->IsOn()) return;
  chosen = period;
  if (!isAnswered.at(chosen)) SendRequest();
  Draw();
}

// With the reading periods of 7, 5 and 13 points, a reply of 13 is filed under index 2 even if the
// user has gone back to days. A reply of 4 matches none and goes to the chosen period.
size_t PeriodChart::Accept(int points) {
  const auto found = std::ranges::find(periods, points, &Period::points);
  const size_t period = found == periods.end() ? chosen : found - periods.begin();
  isAnswered[period] = true;
  return period;
}

// Index 0 is the oldest point. Of 13 months, index 12 is 0 steps back and keeps its caption, while
// index 11 is 1 step back and stays blank.
std::string PeriodChart::LabelOf(int index, int points) const {
  const int stepsBack = points - 1 - index;
  // There is room for only every other month.
  if (Chosen().timeUnit == TimeUnit::Month && stepsBack % 2 == 1) return "";
  return PointLabel(Chosen().timeUnit, stepsBack, Manager::ServerTimeManager::Instance()->Now());
}

void MapItem::InitData(const RequestRecordCensus_S2C& census, bool isAnimated) {
  HOTFIX(census, isAnimated);
  powerNameTxt->SetText(AbilityName(ability));
  const auto& all = census.censusgameabilitychange();
  const auto own = std::ranges::find(all, static_cast<GameAbility>(ability), &CensusAbilityChange::ability);
  // An ability that the reply leaves out gets an empty line, not that of another ability.
  DrawLine(*diagram, own == all.end() ? std::vector<float>() : OldestFirst(own->gameabilitychange()));
  if (isAnimated) EnterAnim->PlayAll();
}

// The scale is a fraction in text form: "0.25" gives 25% and a quarter of the bar. "1.3" gives
// 130%, but the fill stops at full. Text that is no number counts as 0.
void ProgressCompareItem::InitData(const CensusAbility& census) {
  HOTFIX(census);
  const auto scale = static_cast<float>(TryParseDouble(census.abilityscale()).value_or(0));
  gameNameText->SetText(AbilityName(census.ability()));
  TextUtils::NumRollAnimation(gameEvolveText, scale * kPercent, "{0:F0}%");
  progressColor->SetColor(RuntimeTool::BrainColor(census.ability()));
  Tween::Fill(progressColor, std::clamp(scale, 0.f, 1.f), kGrowSeconds);
}

void ProgressItem::SendRequest() {
  HOTFIX();
  RequestRecordCensus_C2S request;
  request.set_gamechangecount(Chosen().points);
  // The unit's value is its length in days, so five weekly points go out as count 5, interval 7.
  request.set_gamechangeinterval(static_cast<int>(Chosen().timeUnit));
  MessageProcessor::SendHttpMessage(request, true);
}

void ProgressItem::RefreshProgressData(const RequestRecordCensus_S2C& census) {
  HOTFIX(census);
  const size_t period = Accept(PointsOf(census));
  // Stored before drawing, because Draw reads only from here.
  censuses[period] = census;
  if (period == chosen) Draw();
}

void ProgressItem::Draw() {
  HOTFIX();
  // A hidden chart has no size yet. Its tab draws it when it is shown.
  if (!Host()->IsActive()) return;
  // The exchange runs only once there are points. An empty drawing before the reply therefore does
  // not use up the period's one entrance animation.
  const bool isFirstFill = PointsOf(censuses[chosen]) > 0 && !std::exchange(wasDrawn[chosen], true);
  for (const auto& map : maps) map->InitData(censuses[chosen], isFirstFill);
  DrawDates();
  ProgressCompare();
}

void ProgressItem::DrawDates() {
  dates->DestroyChildren();
  const int points = Chosen().points;
  for (int i = 0; i < points; ++i) {
    const Ref<Text> date = Instantiate(datePfb, dates);
    // Spreads the dates evenly from the left edge to the right: of 7 points, the fourth stands at
    // 3/6. This needs at least two points, which every period has.
    const Vec2 place(static_cast<float>(i) / static_cast<float>(points - 1), 0.5f);
    date->Host()->SetAnchors(place, place);
    date->Host()->SetAnchoredPosition(Vec2(0));
    date->SetText(LabelOf(i, points));
  }
}

void ProgressItem::ProgressCompare() {
  HOTFIX();
  progressCompareItemPre->DestroyChildren();
  for (const CensusAbility& ability : censuses[chosen].censusability())
    Instantiate(progressCompareItemPfb, progressCompareItemPre)->InitData(ability);
}

// The pages and their tips must be in the same order, as the page's place among its siblings picks
// the tip.
void ProgressItem::ItemChange(const Ref<SceneObject>& page) {
  HOTFIX(page);
  tips.at(page->SiblingIndex())->SetIsOn(true);
}

void ReadTimeBar::InitData(float hours, float top, const std::string& date, bool isNarrow) {
  HOTFIX(hours, top, date, isNarrow);
  // With a top of 10, 6 hours give a height of 258. TopHours is never below 1, so the division
  // holds.
  bar->SetSize({isNarrow ? kNarrowBarWidth : kBarWidth, std::max(hours / top * kFullBarHeight, 0.f)});
  hoursText->SetText(protocol::DurationText(std::lround(hours * kSecondsPerHour)));
  dateText->SetText(date);
}

void ReadTimeItem::SendRequest() {
  HOTFIX();
  // Runs parallel to kReadingPeriods; both must change together.
  constexpr std::array kDayTypes = {DAY, WEEK, MONTH};
  RequestReaderCensus_C2S request;
  request.set_readchangecount(Chosen().points);
  request.set_readchangeinterval(static_cast<int>(Chosen().timeUnit));
  request.set_daytype(kDayTypes[chosen]);
  MessageProcessor::SendHttpMessage(request);
}

void ReadTimeItem::InitData(const Figures& readChanges) {
  HOTFIX(readChanges);
  // Counts the figures before they are parsed, so a series with an unreadable figure still lands
  // in its own period, as an empty one.
  const size_t period = Accept(readChanges.size());
  series[period] = OldestFirst(readChanges);
  if (period == chosen) Draw();
}

void ReadTimeItem::Draw() {
  HOTFIX();
  const std::vector<float>& hours = series[chosen];
  // Taken from the series, not the period, so that the last bar is today's even if the series has
  // an unexpected length.
  const int points = static_cast<int>(hours.size());
  const float top = TopHours(hours);
  yText->SetText(Format("{0}小时", top));
  noData->SetActive(std::ranges::none_of(hours, [](float value) { return value > 0; }));
  itemParent->DestroyChildren();
  for (int i = 0; i < points; ++i) {
    const Ref<ReadTimeBar> bar = Instantiate(itemPfb, itemParent);
    bar->Host()->SetName(ToString(i));
    bar->InitData(hours[i], top, LabelOf(i, points), Chosen().timeUnit == TimeUnit::Month);
    const auto toggle = bar->GetComponent<Toggle>();
    toggle->SetGroup(itemParent->GetComponent<ToggleGroup>());
    // The newest bar starts out picked.
    toggle->SetIsOn(i == points - 1);
  }
}
