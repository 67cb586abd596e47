/*
 * Fills the cells of the reports from protocol entries and from what `GameHooks` knows of a game.
 * Each `InitData` writes straight to the cell's own widgets and keeps no copy of its data. Colours
 * go by the ability, and `InkOf` darkens the ones that text is written in.
 */
#include "training/report/report_cells.h"

#include "core/hooks/game_hooks.h"
#include "core/runtime_tool.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "training/report/report_rules.h"

REFLECT(HightScoreItem, HotFixBaseInheritMono, gameIcon, progressColor, gameName, level, score, abilityText)
REFLECT(WeekSingleItem, HotFixBaseInheritMono, finishMark, weekNum, link, dayText)
REFLECT(SuggestTrainItem, HotFixBaseInheritMono, gameIcon, gameName, abilityItemPrefab)

namespace {

// Fractions of one except for `kBarSeconds`, which is how long the bar takes to fill.
constexpr float kLeastScale = 0.01f, kBarSeconds = 1, kInkShade = 0.25f;

/// The ability's colour, dark enough to be read on its own tint.
Color InkOf(int ability) { return Lerp(RuntimeTool::BrainColor(ability), Color::Black(), kInkShade); }

}  // namespace

void AbilityLine::Show(const std::string& words, int ability) const {
  text->SetText(words);
  text->SetColor(InkOf(ability));
  bgColor->SetColor(RuntimeTool::AbilityBgHalfColor(ability));
}

void HightScoreItem::InitData(const protocol::AbilityDescribe& entry, const std::string& abilityName) {
  HOTFIX(entry, abilityName);
  gameIcon->SetSprite(GameHooks::Current().gameIcon(entry.gameid()));
  gameName->SetText(GameHooks::Current().gameName(entry.gameid()));
  level->SetText(GameHooks::Current().gradeName(entry.gamedifficulty()));
  abilityText->SetText(abilityName);
  abilityText->SetColor(InkOf(entry.ability()));
  progressColor->SetColor(RuntimeTool::BrainColor(entry.ability()));
  // Anything under 0.01 counts as none at all: 0.006 would round up to 1% in the label, but label
  // and bar both get 0.
  const float scale = ScaleOf(entry) < kLeastScale ? 0 : ScaleOf(entry);
  score->SetText(ToString(scale, "P0"));
  Tween::Fill(progressColor, scale, kBarSeconds);
}

void WeekSingleItem::InitData(bool isFinish, bool propr) {
  HOTFIX(isFinish, propr);
  finishMark->SetActive(isFinish);
  weekNum->SetActive(!isFinish);
  // The band needs both days: for trained, trained, missed, only the second cell shows it.
  link->SetActive(isFinish && propr);
}

void WeekSingleItem::SetDayTxt(const std::string& day) {
  HOTFIX(day);
  dayText->SetText(day);
}

void SuggestTrainItem::InitData(int gameId) {
  HOTFIX(gameId);
  gameIcon->SetSprite(GameHooks::Current().gameIcon(gameId));
  gameName->SetText(GameHooks::Current().gameName(gameId));
  // Tags are added and none is taken away, so a cell is to be filled once.
  for (const auto ability : GameHooks::Current().abilities(gameId)) {
    const Ref<SceneObject> tag = Instantiate(abilityItemPrefab);
    tag->GetComponentInChildren<Text>()->SetText(GameHooks::Current().abilityName(ability));
    tag->Find("icon")->GetComponent<Image>()->SetSprite(GameHooks::Current().abilityIcon(ability));
  }
}
