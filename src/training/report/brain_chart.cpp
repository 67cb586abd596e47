/*
 * Draws ability scores as a radar shape with rolling numbers. InitAbilityInfo gives the shape and
 * its halo to two BrainCreater objects, which get their corners from RadarCorners, then sets the
 * total and calls InitValue, where each kind of chart fills in its own details.
 * AbilityAnalysisItem also keeps the day's scores in Prefs, under keys that include the user's id,
 * to show which way each last moved.
 */
#include "training/report/brain_chart.h"

#include <numbers>

#include "core/text_utils.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "net/server_time_manager.h"
#include "training/statistics/data_statistics_introduce_node.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/kit/theme.h"
#include "widgets/shapes/shaped_images.h"

using namespace protocol;

REFLECT(BrainCreater, HotFixBaseInheritMono, imgScale)
REFLECT(BrainChart, HotFixBaseInheritMono, evaluaText, tottleEvaluaText, brain, brainBg, brainAnim)
REFLECT(BrainItemValue, HotFixBaseInheritMono, helpTipsObj, valueTxt, addValueTxt, abilityNameTxt, upObj, ToggleHelp)
REFLECT(AnalysisBrainItem, BrainChart, brainItemValues, ShowHelpInfo)
REFLECT(AbilityAnalysisItem, BrainChart, arrowIcons, valueTxts, slider)

namespace {

/// A corner lies at its ability's share of the scale, so that untrained abilities draw nothing; the lighter halo
/// behind reaches a little further.
constexpr float kOffset = 0, kBackgroundOffset = 0.03f;
// Dividing an ability's code by this gives its position: READ_VISION gives 1, and a smaller code
// gives 0.
constexpr int kAbilityStep = READ_VISION;
constexpr float kSliderSeconds = 1;
constexpr Color kFallColor = Color::Rgb(0xF74C30);
constexpr const char *kRose = "1", *kFell = "-1";

// Where a corner points from the centre, and the index of its ability in the census.
struct RadarAxis {
  Vec2 direction;
  int position;
};

// Text that isn't a number counts as 0.
float NumberIn(const std::string& text) { return static_cast<float>(TryParseDouble(text).value_or(0)); }

void Roll(const Ref<Text>& label, const std::string& score) {
  TextUtils::NumRollAnimation(label, NumberIn(score), "{0:F0}");
}

}  // namespace

std::vector<Vec2> RadarCorners(const CensusAbilities& census, bool isNormal, float offset, float imgScale) {
  constexpr float r = std::numbers::sqrt3_v<float>;
  // The corners go round the shape in order, so that its edges don't cross; this is why position 4
  // comes before 3. Entry 0 of the census is not used.
  const std::vector<RadarAxis> diamond = {{{0, r}, 1}, {{-r, 0}, 2}, {{0, -r}, 4}, {{r, 0}, 3}};
  const std::vector<RadarAxis> triangle = {{{0, r}, 3}, {{-r, -1}, 2}, {{r, -1}, 1}};
  std::vector<Vec2> corners;
  bool isTrained = false;
  for (const auto& [direction, position] : isNormal ? diamond : triangle) {
    const auto proportion =
        position < census.size() ? TryParseDouble(census[position].abilityproportion()) : std::nullopt;
    // One missing or unreadable share drops the whole shape, as a polygon with a corner left out
    // would mislead.
    if (!proportion) return {};
    // Judged by the share alone: with the offset included, the halo would appear even when all
    // shares are 0.
    isTrained |= *proportion > 0;
    corners.push_back(direction * (static_cast<float>(*proportion) + offset) * imgScale);
  }
  if (!isTrained) return {};
  return corners;
}

void SaveStatus(const std::string& key, const std::string& value, const std::string& lastStatusKey,
                const Ref<Image>& arrowIcon) {
  // Without a saved score the new one is compared with itself, so the first call finds no change.
  const float change = NumberIn(value) - NumberIn(Prefs::GetString(key, value));
  Prefs::SetString(key, value);
  // An unchanged score keeps the last direction. Going from 80 to 85 stores a rise, and a later
  // call with 85 still shows it.
  if (change != 0) Prefs::SetString(lastStatusKey, change > 0 ? kRose : kFell);
  const std::string status = Prefs::GetString(lastStatusKey);
  arrowIcon->SetActive(status == kRose || status == kFell);
  arrowIcon->SetColor(status == kFell ? kFallColor : Theme::kBrand);
  arrowIcon->Host()->SetLocalEulerAngles({status == kFell ? -180 : 0, 0, 0});
}

// True only on the first call of a later day, because the call itself stores the date; ask once
// and keep the answer. A key with no date yet counts as unchanged. The date is the server's, not
// the device's.
bool IsChangeDay(const std::string& key) {
  const std::string today = Manager::ServerTimeManager::Instance()->Now().ToString("yyyy-MM-dd");
  const bool isChanged = Prefs::GetString(key, today) != today;
  Prefs::SetString(key, today);
  return isChanged;
}

void BrainCreater::InitBrain(const CensusAbilities& progresses, bool isNormal, float scale) {
  HOTFIX(progresses, isNormal, scale);
  // `scale` is passed on as the offset that is added to each share. The size of the shape comes
  // from `imgScale`.
  std::vector<Vec2> corners = RadarCorners(progresses, isNormal, scale, imgScale);
  SetActive(!corners.empty());
  if (corners.empty()) return;
  const auto polygon = GetComponent<CustomImage>();
  polygon->allPoints = std::move(corners);
  polygon->MarkDirty();
}

void BrainChart::InitAbilityInfo(const CensusAbilities& census, const std::string& tottleEvalua) {
  HOTFIX(census, tottleEvalua);
  brain->InitBrain(census, true, kOffset);
  brainBg->InitBrain(census, true, kBackgroundOffset);
  brainAnim->PlayAll();
  tottleEvaluaText->SetText(tottleEvalua);
  // If the census has no total, `totalScore` and its label keep what they had.
  if (const auto total = std::ranges::find(census, READ_TOTAL, &CensusAbility::ability); total != census.end()) {
    totalScore = total->abilityscore();
    Roll(evaluaText, totalScore);
  }
  // Comes last because AbilityAnalysisItem reads `totalScore` in it.
  InitValue(census, tottleEvalua);
}

void BrainItemValue::InitData(const CensusAbility& ability) {
  HOTFIX(ability);
  static const std::map<GameAbility, const char*> kNames = {{READ_VISION, "信息搜索"},
                                                            {READ_MEMORY, "阅读记忆"},
                                                            {READ_CONCENTRATION, "阅读专注"},
                                                            {READ_UNDERSTAND, "阅读理解"}};
  // An ability that isn't in the table leaves the label as it was.
  if (kNames.contains(ability.ability())) abilityNameTxt->SetText(kNames.at(ability.ability()));
  Roll(valueTxt, ability.abilityscore());
  upObj->SetActive(NumberIn(ability.abilityplus()) > 0);
  addValueTxt->SetText(Format("+{0}", ability.abilityplus()));
}

void BrainItemValue::ToggleHelp() {
  HOTFIX();
  // Read before the tips are hidden, since that hides this one too. Otherwise a tap on an open tip
  // would open it again.
  const bool wasShown = helpTipsObj->IsActiveSelf();
  GetComponentInParent<AnalysisBrainItem>()->HideHelpTips();
  helpTipsObj->SetActive(!wasShown);
}

void AnalysisBrainItem::HideHelpTips() {
  for (const auto& item : brainItemValues) item->helpTipsObj->SetActive(false);
}

void AnalysisBrainItem::InitValue(const CensusAbilities& census, const std::string& tottleEvalua) {
  HOTFIX(census, tottleEvalua);
  auto item = brainItemValues.begin();
  for (const CensusAbility& ability : census) {
    // Items are filled in census order, skipping the total. Abilities beyond the last item are not
    // shown.
    if (ability.ability() != READ_TOTAL && item != brainItemValues.end()) (*item++)->InitData(ability);
  }
}

void AnalysisBrainItem::ShowHelpInfo() {
  HOTFIX();
  DataStatisticsIntroduceNode::Open(totalScore);
}

void AbilityAnalysisItem::InitValue(const CensusAbilities& census, const std::string& tottleEvalua) {
  HOTFIX(census, tottleEvalua);
  const std::string userId = UserInfoModel::Instance()->UserId();
  const bool isNewDay = IsChangeDay("ServerTimeKey" + userId);
  for (const CensusAbility& ability : census) {
    const std::string key = GameAbility_Name(ability.ability()) + userId, lastStatusKey = "LastStatus" + key;
    // A new day forgets the earlier scores and directions, so the arrows tell only of changes
    // within the day.
    if (isNewDay) {
      Prefs::DeleteKey(key);
      Prefs::DeleteKey(lastStatusKey);
    }
    const int position = ability.ability() / kAbilityStep;
    // Position 0 has an arrow but no score label here, so `arrowIcons` needs one more entry than
    // `valueTxts`. A position past the end makes `at` throw.
    if (position > 0) Roll(valueTxts.at(position - 1), ability.abilityscore());
    SaveStatus(key, ability.abilityscore(), lastStatusKey, arrowIcons.at(position));
  }
  slider->SetFillAmount(0);
  const float score = NumberIn(totalScore);
  // The share can't pass 1: 600 of 1000 fills 0.6, and a total that can't be read counts as 0 and
  // fills the bar. The check also keeps 0 from being divided by 0.
  if (score > 0)
    Tween::Fill(slider, score / std::max(score, NumberIn(tottleEvalua)), kSliderSeconds).Ease(Ease::Linear);
}
